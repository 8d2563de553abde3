// The direct-output source menu against the whole console in this process: the tap point and the follow
// switches of "Global Direct Outputs" chosen on the menu and shown from the engine, a point the menu does not
// offer, and the cover for a user without the audio settings permission.

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
class DirectOutSourceMenuTest : public cShellFixture
{
protected:
    // The console started, the menu made and linked, a listener on the engine's tap point and follow options.
    void Open()
    {
        ASSERT_TRUE(StartConsole());
        mMenu = std::make_unique<cDirectOutSourceSelectMenu>(Managers());
        mMenu->show();
        mEngine = Router()->FindObject("Global Direct Outputs");
        ASSERT_NE(mEngine, nullptr);
        Settle();
        mListener = std::make_unique<cRecordingListener>("Direct Out Test Listener", 3);
        for (UWORD parameter : {0x1000, 0x1001, 0x1002})
        {
            mListener->ListenTo(*mEngine, parameter);
        }
        Settle(2);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mListener.reset();
        }
        mMenu.reset();
        cShellFixture::TearDown();
    }
    std::vector<int> Heard(UWORD method) const
    {
        std::vector<int> bytes;
        for (const cKivNetMessage& message : mListener->WithMethod(method))
        {
            bytes.push_back(message.GetUBYTE(0));
        }
        return bytes;
    }

    std::unique_ptr<cDirectOutSourceSelectMenu> mMenu;
    std::unique_ptr<cRecordingListener> mListener;
    cNetObject* mEngine = nullptr;
};
} // namespace

// The menu shows the engine's point, "Post Gate" after a reset; each entry sends its point, "Post Delay" 7 past
// the point the list leaves out; the switches set the follow options.
TEST_F(DirectOutSourceMenuTest, TheMenuSetsAndShowsTheConsolesDirectOutputSettings)
{
    Open();
    cListSelectionWidget* list = mMenu->GetSourceList();
    ASSERT_EQ(list->GetList()->GetItemCount(), 7);
    EXPECT_EQ(mMenu->GetSourceText(), "Post Gate");
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    QSignalSpy changed(mMenu.get(), &cDirectOutSourceSelectMenu::SourcePointChanged);
    const struct
    {
        int mEntry;
        int mPoint;
        const char* mText;
    } cases[] = {{6, 7, "Post Delay"}, {0, 0, "Post PreAmp"}, {4, 4, "Post PEQ"}};
    for (const auto& c : cases)
    {
        mListener->Clear();
        list->SetCurrentIndex(c.mEntry);
        Settle(2);
        EXPECT_EQ(Heard(0x1000), std::vector<int>{c.mPoint}) << c.mText;
        EXPECT_EQ(mMenu->GetSourceText(), c.mText);
    }
    EXPECT_GE(changed.count(), 3);

    for (cSwitchWidget* button : {mMenu->GetFollowFaderButton(), mMenu->GetFollowMuteButton()})
    {
        const UWORD parameter = button == mMenu->GetFollowFaderButton() ? 0x1001 : 0x1002;
        const int before = button->GetCurrentState();
        mListener->Clear();
        QTest::mouseClick(button, Qt::LeftButton);
        Settle(2);
        EXPECT_NE(button->GetCurrentState(), before);
        EXPECT_EQ(Heard(parameter), std::vector<int>{button->GetCurrentState()}) << parameter;
    }
}

// A point set elsewhere is shown; "Post Limiter", which the menu does not offer, leaves the list as it was and
// goes back to nobody, while the routing page is still told.
TEST_F(DirectOutSourceMenuTest, APointFromElsewhereIsShownUnlessTheMenuLeavesItOut)
{
    Open();
    cRecordingListener other("Direct Out Other Unit", 1);
    other.Send(mEngine->GetHandle(), 0x1000, {5});
    Settle(3);
    EXPECT_EQ(mMenu->GetSourceText(), "Post Comp");

    QSignalSpy changed(mMenu.get(), &cDirectOutSourceSelectMenu::SourcePointChanged);
    mListener->Clear();
    other.Send(mEngine->GetHandle(), 0x1000, {6});
    Settle(3);
    EXPECT_EQ(mMenu->GetSourceText(), "Post Comp");
    EXPECT_EQ(Heard(0x1000), std::vector<int>{6}) << "the engine's own notice only, no echo from the menu";
    EXPECT_EQ(changed.count(), 1);
}

// Without "Audio Settings" the whole menu is covered.
TEST_F(DirectOutSourceMenuTest, AUserWithoutAudioSettingsFindsTheMenuCovered)
{
    cUserProfile guest = cUserProfileManager::DefaultProfile(2);
    guest.SetName("Guest");
    guest.SetActive(true);
    guest.SetPermission(false, static_cast<eUserPermissions>(0));
    StoreProfile(2, guest);
    Open();
    EXPECT_FALSE(mMenu->GetBlocker()->IsBlockingActive());
    ASSERT_TRUE(Profiles()->LoginUser(2, EmptyPasswordCheckValue(), nullptr));
    Settle(3);
    EXPECT_TRUE(mMenu->GetBlocker()->IsBlockingActive());
}
