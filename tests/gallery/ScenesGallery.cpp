// The scene pages on the whole engine: the scene safes page on its Inputs bank with a few safes set, its Others
// panel, the recall filter page of a stored scene on the Mixes bank with some kinds blocked, the Scenes screen:
// the scene manager on all 500 scenes (the top and the end of the list), its question, keyboard and OPTIONS menu,
// and the cue list; the cue-list editor with a list built, its load and manage panels and its overwrite question;
// and the embedded recall page of a scene with three recalls, alone and with its loop message.

#include "Gallery.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Scenes/CueListFilePanels.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenePlaylistForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesTabForm.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/EmbeddedRecallScenes.h"
#include "kit/InstalledChannelConfiguration.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <memory>

namespace
{
// Shared ground for the scene pictures. A test calls either Page, for one safes or filter form, or
// ScenesScreen, for the whole tabbed screen; both put their form on a fresh mPageWindow, which the
// test then saves. Stored scenes change asynchronously, so a step that stores, names or sends to a
// scene is followed by SettleScenes before the next one relies on it, while purely visual steps
// need only Settle.
class ScenesGallery : public cScreensEngineFixture
{
protected:
    // Builds the same form class in one of two roles. The mode picks the net object name and the
    // engine object it is tied to, so the two must stay in step with the mode passed on.
    cSceneSafesForm* Page(cSceneSafesForm::eDisplayMode mode)
    {
        mConfiguration = std::make_unique<cInstalledChannelConfiguration>(mEngine->GetAudioCore()->GetMixerConfiguration());
        // The link is set before the form is built, so the page meets a configuration with one
        // stereo-linked input from its first display. Index 2 is the third entry, counted from 0.
        mConfiguration->mInputs.mStereoLinked[2] = true;
        const bool filter = mode == cSceneSafesForm::DISPLAY_RECALL_FILTER;
        auto* page = new cSceneSafesForm(mHolder, filter ? "Recall Filters Net Object" : "Scene Safes Net Object",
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
        // The window goes first, while the configuration and the engine the page was built on
        // still exist; the base TearDown must stay last. Resetting an empty pointer does nothing,
        // so tests that never opened a page window pass through here too.
        mPageWindow.reset();
        mConfiguration.reset();
        cScreensEngineFixture::TearDown();
    }
    // A touch on the widget's centre, pressed and released.
    void Touch(QWidget* widget)
    {
        Gallery::Touch(widget, widget->rect().center());
        Settle();
    }
    // Switches one cell on in whichever safe type the model currently has selected, so SetSafeType
    // decides what a row and column mean. Both count from 0.
    void Set(cSceneSafesTableModel* model, int row, int column)
    {
        model->setData(model->index(row, column), true);
    }
    // A few stored and named scenes, the Scenes screen on its scene manager, and scene 3 selected with its
    // description and a crossfade of 2.5 s.
    cScenesForm* ScenesScreen()
    {
        cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT returns without a value and so
        // cannot be used in a function that returns a pointer. A failure here is recorded and the
        // building goes on.
        EXPECT_TRUE(SettleScenes());
        const char* const names[] = {"Preshow", "Walk In", "Opener", "Ballad", "Drum Solo", "Acoustic", "Encore"};
        for (UWORD scene = 1; scene <= 7; ++scene)
        {
            // Scene 6 is named but not stored, so the list shows both kinds of row: "Acoustic" has
            // a name and no stored contents, while the other six have both.
            if (scene != 6)
            {
                scenes->StorePatch(scene);
                EXPECT_TRUE(SettleScenes());
            }
            // Scenes count from 1 and the array from 0, so scene 3 takes names[2], "Opener".
            scenes->SetPatchName(scene, QString::fromLatin1(names[scene - 1]));
            EXPECT_TRUE(SettleScenes());
        }
        scenes->SetPatchDescription(3, QStringLiteral("Band on stage, vocal mics live, haze on."));
        EXPECT_TRUE(SettleScenes());
        mScreen = new cScenesTabForm(mHolder);
        mPageWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mPageWindow.get(), mScreen);
        Settle();
        cScenesForm* page = mScreen->GetScenesForm();
        // Row 2 is scene 3, the one that was just given a description. It is selected before the
        // crossfade is sent.
        Touch(page->GetSceneList(), 2);
        cRecordingListener other("Another Screen");
        // The time travels as two bytes, whole seconds and then 256ths: 0x02 is 2 and 0x80 is
        // 128/256, which makes 2.5 s. It comes from a separate listener, so the page has to pick
        // the change up from the engine instead of from its own controls.
        other.Send(scenes->GetHandle(), cPatchIntermediate::P_NEXT_CROSSFADE, {0x02, 0x80});
        EXPECT_TRUE(SettleScenes());
        return page;
    }
    // Selects the row through the list's own call, with no mouse event, so the row need not be
    // scrolled into view. That is what lets row 499 be chosen directly.
    void Touch(cListboxWidget* list, int row)
    {
        list->SetSelectedIndex(row);
        Settle();
    }

    // Set by ScenesScreen and null until then, so tests that use only Page must not reach for it.
    cScenesTabForm* mScreen = nullptr;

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
    // The model is switched to the DCAs for one cell and then back. Without the switch back the
    // picture would be taken with the model on the DCAs.
    model->SetSafeType(cSceneSafesTableModel::DCAS);
    Set(model, 3, 1);
    model->SetSafeType(cSceneSafesTableModel::INPUTS);
    Settle();
    // Save hands back an empty result when no picture was made, so this check is what fails the
    // test.
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneSafes-Inputs")).isEmpty());
}

TEST_F(ScenesGallery, SceneSafesOthers)
{
    cSceneSafesForm* page = Page(cSceneSafesForm::DISPLAY_SCENE_SAFES);
    // The switches are set from code before their panel is opened by the bank button below, so the
    // panel has to show states it was given while out of view.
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
    // The scene has to be stored and named before the page asks for its filter, with each step
    // settled before the next. ASSERT stops the test here, since a filter page without its scene
    // would make a useless picture.
    mHolder->GetPatchIntermediate()->StorePatch(7);
    ASSERT_TRUE(SettleScenes());
    mHolder->GetPatchIntermediate()->SetPatchName(7, QStringLiteral("Encore"));
    ASSERT_TRUE(SettleScenes());
    cSceneSafesForm* page = Page(cSceneSafesForm::DISPLAY_RECALL_FILTER);
    page->ShowRecallFilter(7);
    ASSERT_TRUE(SettleScenes());
    Touch(page->GetBankButton(1));
    // The header click is handed straight to the model, followed by two single cells outside that
    // column, so the picture mixes a header action with individual cells.
    page->GetModel()->HorizontalHeaderClicked(3);
    Set(page->GetModel(), 1, 2);
    Set(page->GetModel(), 4, 1);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("RecallFilter-Mixes")).isEmpty());
}

TEST_F(ScenesGallery, SceneManager)
{
    ScenesScreen();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-AllScenes")).isEmpty());
}

// The end of the list of 500 scenes, the last ones named, scene 500 selected.
TEST_F(ScenesGallery, SceneManagerLastScenes)
{
    cScenesForm* page = ScenesScreen();
    cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
    for (UWORD scene = 480; scene <= 500; ++scene)
    {
        // Multiples of 3 are named without being stored. From 480 to 500 that leaves 480, 483 and
        // so on up to 498 unstored, while scene 500, the one selected below, is stored.
        if (scene % 3 != 0)
        {
            scenes->StorePatch(scene);
            EXPECT_TRUE(SettleScenes());
        }
        scenes->SetPatchName(scene, QStringLiteral("Cue %1").arg(scene));
        EXPECT_TRUE(SettleScenes());
    }
    Touch(page->GetSceneList(), 499);
    // Scrolls to the largest offset and passes 499 again so that the selection stays on scene 500
    // at the bottom of the list.
    page->GetSceneList()->SetScrollOffsetAndSelect(499, page->GetSceneList()->GetMaxScrollOffset());
    Settle();
    EXPECT_EQ(page->GetSceneList()->GetItemCount(), 500);
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-Scene500")).isEmpty());
}

TEST_F(ScenesGallery, SceneManagerQuestionKeyboardAndOptions)
{
    cScenesForm* page = ScenesScreen();
    page->DeleteButtonPressed();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-DeleteQuestion")).isEmpty());
    // Each popup is closed before the next one opens, so every picture shows just one of them. The
    // question is closed, not answered.
    page->GetPopup(cScenesForm::ACTION_DELETE)->Close();
    Settle();
    page->NameButtonPressed();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-NameKeyboard")).isEmpty());
    page->GetKeyboard()->Close();
    Settle();
    page->GetOptionsMenu()->Open();
    // A fixed run of settling rounds gives the menu time to finish opening before its picture is
    // taken.
    for (int i = 0; i < 50; ++i)
    {
        Settle();
    }
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-Options")).isEmpty());
}

TEST_F(ScenesGallery, SceneManagerCueListAndRecallFilter)
{
    cScenesForm* page = ScenesScreen();
    cScenePlaylistManager* cueLists = mHolder->GetScenePlaylistManager();
    // Every slot is emptied first, so that only the six entries written below make up the list.
    // Entries is changed in place, and StoreCurrentPlaylist must follow for the change to be
    // stored.
    cueLists->Entries().fill(cScenePlaylistManager::kEmpty);
    // Entries count scenes from 0, so 4 before 3 puts "Drum Solo" ahead of "Ballad": a cue list
    // need not follow scene order. Index 5, the unstored "Acoustic", is left out.
    const UWORD order[] = {0, 1, 2, 4, 3, 6};
    for (size_t i = 0; i < sizeof(order) / sizeof(order[0]); ++i)
    {
        cueLists->Entries()[i] = order[i];
    }
    cueLists->StoreCurrentPlaylist();
    Settle();
    page->GetButton("mCurrentPlaylistButton")->SetState(1);
    // The handler is called by hand with the button whose state was just set, in place of a touch.
    page->SelectedListChanged(page->GetButton("mCurrentPlaylistButton"));
    // The rows are now cues and no longer scenes: row 3 is the fourth cue, order[3] = 4, which is
    // scene 5.
    Touch(page->GetSceneList(), 3);
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-CueList")).isEmpty());
    page->RecallSafesPressed();
    EXPECT_TRUE(SettleScenes());
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SceneManager-RecallFilter")).isEmpty());
}

// The editor on its tab with a cue list dropped together and saved, then its panels and a question.
TEST_F(ScenesGallery, CueListEditor)
{
    ScenesScreen();
    cScenePlaylistManager* cueLists = mHolder->GetScenePlaylistManager();
    // The current list is emptied and stored before the editor opens, so the drops below build it
    // from nothing.
    cueLists->Entries().fill(cScenePlaylistManager::kEmpty);
    cueLists->StoreCurrentPlaylist();
    mScreen->GetTabWidget()->RequestTabChange(mScreen->GetTab(cScenesTabForm::TAB_CUE_LIST_EDITOR));
    Settle();
    cScenePlaylistForm* editor = mScreen->GetCueListEditor();
    // The editor is fetched only after its tab has been requested and settled; a null pointer ends
    // the test before anything uses it.
    ASSERT_NE(editor, nullptr);
    for (int scene : {0, 1, 2, 4, 3, 6, 5})
    {
        // Qt's drag events only point at the mime data, so it must stay alive until the drop has
        // been delivered. The row is encoded by the list class itself, in the form its drop
        // handling reads.
        QMimeData data;
        data.setData(QStringLiteral("text/plain"), cDragAndDropListboxWidget::EncodeRow(scene));
        const QPoint at(40, 440);
        // Enter, move and drop are sent in the order a real drag delivers them, straight to the
        // list and without a drag loop. The point is in the list's own coordinates and is the same
        // for all seven scenes.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->GetCueList(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->GetCueList(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->GetCueList(), &drop);
        Settle();
    }
    // The same list is saved under three names so that the load and manage panels have several
    // rows to show and select.
    cueLists->SavePlaylistAs(QStringLiteral("Matinee"));
    cueLists->SavePlaylistAs(QStringLiteral("Evening"));
    cueLists->SavePlaylistAs(QStringLiteral("Rehearsal"));
    Settle();
    editor->GetAllScenesList()->SetSelectedIndex(2);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("CueListEditor")).isEmpty());

    editor->LoadCueListButtonPressed();
    editor->GetLoadPanel()->GetList()->SetSelectedIndex(1);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("CueListEditor-Load")).isEmpty());
    // Each panel is closed before the next opens; the overwrite question at the end is left open
    // and goes with the window.
    editor->GetLoadPanel()->Close();
    editor->ManageCueListsButtonPressed();
    editor->GetManagePanel()->GetList()->SetSelectedIndex(0);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("CueListEditor-Manage")).isEmpty());
    editor->GetManagePanel()->Close();
    editor->OverwriteCueListButtonPressed();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("CueListEditor-Overwrite")).isEmpty());
}

// The Scenes screen on its third tab: the scene safes page in the tab pane.
TEST_F(ScenesGallery, ScenesScreenSafesTab)
{
    ScenesScreen();
    mScreen->GetTabWidget()->RequestTabChange(mScreen->GetTab(cScenesTabForm::TAB_SCENE_SAFES));
    Settle();
    ASSERT_NE(mScreen->GetSceneSafesForm(), nullptr);
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("Scenes-SafesTab")).isEmpty());
}

namespace
{
// The embedded recall page over a page of its owner: scene 7 holds three recalls of other units, and discovery
// found two of them.
class EmbeddedRecallGallery : public ScenesGallery
{
protected:
    // The scene is written ahead of the engine instead of being stored through it, because its
    // recalls of other units are part of the written contents. "Local Unit" is the one that Page
    // never reports as found.
    void BeforeEngine() override
    {
        EmbeddedRecallScenes::WriteScene(
            7, {{"Monitor Desk", 12, 384}, {"Stage Rack", 3, 23040}, {"Local Unit", 20, 0}}, "Encore");
    }
    // Hides the base class's Page(mode) and builds on the fixture's mForm, so these tests save
    // mWindow and leave mPageWindow empty.
    cEmbeddedPatchRecallForm* Page()
    {
        const QHostAddress address(QHostAddress::LocalHost);
        // The finder is told of the units directly, so nothing depends on a real search of the
        // network. Both share the loopback address and differ only by their names.
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Monitor Desk"), QStringLiteral("Tarvo Find")});
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Stage Rack"), QStringLiteral("Mardo Stagebox Find")});
        auto* page = new cEmbeddedPatchRecallForm(mHolder, mForm, &mFinder);
        int shown = 0;
        QObject::connect(page, &cEmbeddedPatchRecallForm::GotNewPatchSignal, [&shown] { ++shown; });
        // The signal is connected before the scene is set, so that an early answer is counted too.
        page->SetScene(7);
        page->Display();
        // Waits for the first new-patch signal, for at most fifty rounds, so a signal that never
        // comes cannot hang the test.
        for (int i = 0; i < 50 && shown == 0; ++i)
        {
            Settle();
        }
        Settle();
        page->GetRecallList()->SetSelectedIndex(1);
        // This console's scene 7 chosen: its name shows beside the number.
        page->GetSceneNumberDriver()->PostContinuousControllerValue(7);
        // Bounded in the same way, but it waits for the visible result: the name written in
        // BeforeEngine has to reach the display.
        for (int i = 0; i < 50 && page->GetSceneNameDisplay()->GetText() != QLatin1String("Encore"); ++i)
        {
            Settle();
        }
        return page;
    }

    // The page receives this by address and lives on after Page returns, so the finder is a member
    // and not a local.
    cMultiUnitFinder mFinder;
};
} // namespace

TEST_F(EmbeddedRecallGallery, EmbeddedRecalls)
{
    cEmbeddedPatchRecallForm* page = Page();
    // All three recalls are listed although only two units were found, so a recall of a missing
    // unit keeps its row.
    EXPECT_EQ(page->GetRecallList()->GetItemCount(), 3);
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("EmbeddedRecalls")).isEmpty());
}

TEST_F(EmbeddedRecallGallery, EmbeddedRecallLoop)
{
    cEmbeddedPatchRecallForm* page = Page();
    // The loop message is displayed directly; no scenes that recall each other are set up for it.
    page->GetLoopPopup()->Display();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("EmbeddedRecall-Loop")).isEmpty());
    Settle();
}
