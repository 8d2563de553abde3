// The soft-key page's key list on the user-interface managers and the engine: one row "Soft n" per user soft key of
// the console model that the surface's hardware discovery reports, even where the managers were made for another.

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySetupForm.h"
#include "kit/ModelSurface.h"
#include "kit/ScreensEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SoftkeySetupFormModelTest : public cScreensEngineFixture
{
protected:
    void TearDown() override
    {
        mPageWindow.reset();
        mHolder->SetSurface(nullptr);
        {
            cRegistryLocker lock;
            mSurface.reset();
        }
        cScreensEngineFixture::TearDown();
    }
    // The page's key list on a console of the model.
    cListboxWidget* KeysOn(ULONG consoleId)
    {
        mPageWindow.reset();
        mHolder->SetSurface(nullptr);
        {
            cRegistryLocker lock;
            mSurface = MakeModelSurface(consoleId);
        }
        mHolder->SetSurface(mSurface.get());
        auto* page = new cSoftkeySetupForm(mHolder);
        mPageWindow = std::make_unique<cFormWindow>();
        ShownForm::Show(mPageWindow.get(), page);
        Settle();
        return page->GetSoftkeyList();
    }

    std::unique_ptr<cOruSurface> mSurface;
    std::unique_ptr<cFormWindow> mPageWindow;
};
} // namespace

TEST_F(SoftkeySetupFormModelTest, TheKeyListHasARowPerUserSoftKeyOfTheConsoleModel)
{
    ASSERT_EQ(mHolder->GetSoftControlManager()->GetNumberOfSwitches(), 10) << "managers made for the compact console";
    const struct
    {
        ULONG mConsoleId;
        int mKeys;
    } models[] = {{cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact, 10},
                  {cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide, 14}};
    for (const auto& model : models)
    {
        cListboxWidget* keys = KeysOn(model.mConsoleId);
        ASSERT_EQ(keys->GetItemCount(), model.mKeys) << model.mConsoleId;
        EXPECT_EQ(keys->GetItemText(0), "Soft 1");
        EXPECT_EQ(keys->GetItemText(model.mKeys - 1), QStringLiteral("Soft %1").arg(model.mKeys));
        EXPECT_EQ(keys->GetSelectedIndex(), 0);
    }
}
