// The scene pages on the whole engine: the scene safes page on its Inputs bank with a few safes set, its Others
// panel, the recall filter page of a stored scene on the Mixes bank with some kinds blocked, and the embedded
// recall page of a scene with three recalls, alone and with its loop message.

#include "Gallery.h"

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Managers/PatchIntermediate.h"
#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "kit/EmbeddedRecallScenes.h"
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

namespace
{
// The embedded recall page over a page of its owner: scene 7 holds three recalls of other units, and discovery
// found two of them.
class EmbeddedRecallGallery : public ScenesGallery
{
protected:
    void BeforeEngine() override
    {
        EmbeddedRecallScenes::WriteScene(
            7, {{"Monitor Desk", 12, 384}, {"Stage Rack", 3, 23040}, {"Local Unit", 20, 0}}, "Encore");
    }
    cEmbeddedPatchRecallForm* Page()
    {
        const QHostAddress address(QHostAddress::LocalHost);
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Monitor Desk"), QStringLiteral("Tarvo Find")});
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Stage Rack"), QStringLiteral("Mardo Stagebox Find")});
        auto* page = new cEmbeddedPatchRecallForm(mForm, &mFinder);
        int shown = 0;
        QObject::connect(page, &cEmbeddedPatchRecallForm::GotNewPatchSignal, [&shown] { ++shown; });
        page->SetScene(7);
        page->Display();
        for (int i = 0; i < 50 && shown == 0; ++i)
        {
            Settle();
        }
        Settle();
        page->GetRecallList()->SetSelectedIndex(1);
        // This console's scene 7 chosen: its name shows beside the number.
        page->GetSceneNumberDriver()->PostContinuousControllerValue(7);
        for (int i = 0; i < 50 && page->GetSceneNameDisplay()->GetText() != QLatin1String("Encore"); ++i)
        {
            Settle();
        }
        return page;
    }

    cMultiUnitFinder mFinder;
};
} // namespace

TEST_F(EmbeddedRecallGallery, EmbeddedRecalls)
{
    cEmbeddedPatchRecallForm* page = Page();
    EXPECT_EQ(page->GetRecallList()->GetItemCount(), 3);
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("EmbeddedRecalls")).isEmpty());
}

TEST_F(EmbeddedRecallGallery, EmbeddedRecallLoop)
{
    cEmbeddedPatchRecallForm* page = Page();
    page->GetLoopPopup()->Display();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("EmbeddedRecall-Loop")).isEmpty());
    Settle();
}
