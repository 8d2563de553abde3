// The scene pages on the whole engine: the scene safes page on its Inputs bank with a few safes set, its Others
// panel, and the recall filter page of a stored scene on the Mixes bank with some kinds blocked.

#include "Gallery.h"

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Managers/PatchIntermediate.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "kit/InstalledChannelConfiguration.h"
#include "kit/ScreensEngineFixture.h"

#include <QMouseEvent>

#include <memory>

namespace
{
class ScenesGallery : public cScreensEngineFixture
{
protected:
    cSceneSafesForm* Page(cSceneSafesForm::eDisplayMode mode)
    {
        mConfiguration = std::make_unique<cInstalledChannelConfiguration>(mEngine->GetAudioCore()->GetMixerConfiguration());
        mConfiguration->mInputs.mStereoLinked[2] = true;
        const bool filter = mode == cSceneSafesForm::DISPLAY_RECALL_FILTER;
        auto* page = new cSceneSafesForm(filter ? "Recall Filters Net Object" : "Scene Safes Net Object",
                                         ObjectName(filter ? OBJECT_SCENES_PAGE_RECALL_FILTER_MANAGER
                                                           : OBJECT_SCENE_SAFE_MANAGER),
                                         mode);
        mPageWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mPageWindow.get(), page);
        Settle();
        return page;
    }
    void TearDown() override
    {
        mPageWindow.reset();
        mConfiguration.reset();
        cScreensEngineFixture::TearDown();
    }
    // A touch on the widget's centre, pressed and released.
    void Touch(QWidget* widget)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        {
            const QPoint centre = widget->rect().center();
            QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
        Settle();
    }
    void Set(cSceneSafesTableModel* model, int row, int column)
    {
        model->setData(model->index(row, column), true);
    }

    std::unique_ptr<cInstalledChannelConfiguration> mConfiguration;
    std::unique_ptr<cFormWindow> mPageWindow;
};
} // namespace

TEST_F(ScenesGallery, SceneSafesInputs)
{
    cSceneSafesForm* page = Page(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    cSceneSafesTableModel* model = page->GetModel();
    Set(model, 0, 1);
    Set(model, 0, 2);
    Set(model, 1, 3);
    Set(model, 2, 0);
    Set(model, 4, 4);
    Set(model, 6, 13);
    model->SetSafeType(cSceneSafesTableModel::DCAS);
    Set(model, 3, 1);
    model->SetSafeType(cSceneSafesTableModel::INPUTS);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneSafes-Inputs")).isEmpty());
}

TEST_F(ScenesGallery, SceneSafesOthers)
{
    cSceneSafesForm* page = Page(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    page->GetOtherSafeSwitches()[0]->SetState(1);
    page->GetOtherSafeSwitches()[4]->SetState(1);
    page->GetOtherSafeSwitches()[7]->SetState(1);
    Touch(page->GetBankButton(8));
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneSafes-Others")).isEmpty());
}

TEST_F(ScenesGallery, RecallFilterMixes)
{
    ASSERT_TRUE(SettleScenes());
    mHolder->GetPatchIntermediate()->StorePatch(7);
    ASSERT_TRUE(SettleScenes());
    mHolder->GetPatchIntermediate()->SetPatchName(7, QStringLiteral("Encore"));
    ASSERT_TRUE(SettleScenes());
    cSceneSafesForm* page = Page(cSceneSafesForm::DISPLAY_RECALL_FILTER);
    page->ShowRecallFilter(7);
    ASSERT_TRUE(SettleScenes());
    Touch(page->GetBankButton(1));
    page->GetModel()->HorizontalHeaderClicked(3);
    Set(page->GetModel(), 1, 2);
    Set(page->GetModel(), 4, 1);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("RecallFilter-Mixes")).isEmpty());
}
