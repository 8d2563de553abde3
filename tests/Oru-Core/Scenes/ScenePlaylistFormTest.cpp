// The cue-list editor: its model's insertions, removals and capacity; on the whole engine, a cue list built by drops
// into the page is written at once and stepped by the surface's scene keys on the scene manager page; entries
// deleted by their button; saving under a name, the overwrite question, loading and deleting saved lists through
// the two panels.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/TouchScreen/Scenes/CueListFilePanels.h"
#include "Oru-Core/TouchScreen/Scenes/CueListWidgetManager.h"
#include "Oru-Core/TouchScreen/Scenes/ScenePlaylistForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/FormBindings.h"
#include "kit/ListDrops.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/Touches.h"

#include <QFile>

#include <memory>
#include <vector>

namespace
{
std::vector<int> Scenes(const cCueListWidgetManager& model)
{
    std::vector<int> scenes;
    for (UWORD position = 0; position < model.GetCount(); ++position)
    {
        EXPECT_EQ(model.GetItem(position)->GetCuePosition(), position) << "positions follow the slots";
        scenes.push_back(model.GetItem(position)->GetIndex());
    }
    return scenes;
}
} // namespace

TEST(CueListWidgetManagerTest, InsertionsAndRemovalsKeepThePositions)
{
    cCueListWidgetManager model;
    model.AppendScene(4);
    model.AppendScene(9);
    model.InsertScene(1, 0);
    model.InsertScene(7, 2);
    model.InsertScene(3, 4);
    EXPECT_EQ(Scenes(model), (std::vector<int>{1, 4, 7, 9, 3}));
    EXPECT_EQ(model.IndexOfScene(7), 2);
    EXPECT_EQ(model.IndexOfScene(8), cCueListWidgetManager::kCapacity);

    std::unique_ptr<cSceneListWidgetPainterWithDelete> taken(model.TakeItem(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetIndex(), 4);
    EXPECT_EQ(model.TakeItem(4), nullptr) << "no entry there";
    model.DeleteScene(9);
    EXPECT_EQ(Scenes(model), (std::vector<int>{1, 7, 3}));
    UWORD scenes[cCueListWidgetManager::kCapacity];
    model.GetScenes(scenes);
    EXPECT_EQ(scenes[2], 3);
    EXPECT_EQ(scenes[3], 0xFFFF);

    cLogCapture log;
    model.InsertScene(2, 499);
    EXPECT_EQ(model.GetCount(), 3);
    EXPECT_TRUE(log.Contains("Insert Index 499 out of bounds"));
}

// 499 entries at most: an append is refused and logged, an insertion makes room by dropping the last entry.
TEST(CueListWidgetManagerTest, AFullListDropsItsLastEntryForAnInsertion)
{
    cCueListWidgetManager model;
    for (int i = 0; i < cCueListWidgetManager::kCapacity; ++i)
    {
        model.AppendScene(static_cast<UWORD>(i));
    }
    {
        cLogCapture log;
        model.AppendScene(499);
        EXPECT_TRUE(log.Contains("Playlist is full, can't add anymore"));
    }
    EXPECT_EQ(model.GetCount(), 499);
    model.InsertScene(499, 10);
    EXPECT_EQ(model.GetCount(), 499);
    const std::vector<int> scenes = Scenes(model);
    EXPECT_EQ(scenes[10], 499);
    EXPECT_EQ(scenes[11], 10);
    EXPECT_EQ(scenes[498], 497) << "scene 498 made room";
}

namespace
{
class ScenePlaylistFormTest : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        cScreensEngineFixture::SetUp();
        ASSERT_TRUE(SettleScenes());
        CueLists()->Entries().fill(cScenePlaylistManager::kEmpty);
        CueLists()->StoreCurrentPlaylist();
        mPage = new cScenePlaylistForm(mHolder, CueLists());
        mPageWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mPageWindow.get(), mPage);
        ASSERT_TRUE(Settle());
    }
    void TearDown() override
    {
        mPageWindow.reset();
        cScreensEngineFixture::TearDown();
    }
    cScenePlaylistManager* CueLists() const { return mHolder->GetScenePlaylistManager(); }
    // A scene dragged from the left list over the right one and dropped there at the y, as Qt delivers it.
    void Drop(int scene, int y)
    {
        ListDrops::Drop(mPage->GetCueList(), scene, y);
        Settle();
    }
    int RowTop(int row) const { return 2 + row * mPage->GetCueList()->GetRowHeight(); }
    std::vector<int> Current() const
    {
        std::vector<int> scenes;
        for (UWORD scene : CueLists()->Entries())
        {
            if (scene != cScenePlaylistManager::kEmpty)
            {
                scenes.push_back(scene);
            }
        }
        return scenes;
    }
    void Tap(const char* button)
    {
        Touches::Tap(mPage->GetButton(button));
        Settle();
    }
    void TypeAndApply(const QString& name)
    {
        cKeyboardForm* keyboard = mPage->GetKeyboard();
        ASSERT_TRUE(keyboard->IsOpen());
        Touches::Type(keyboard->GetKeys(), name);
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle();
    }
    static QString SavedFile(const QString& name) { return GetPatchesDirectory() + name + QStringLiteral(".cue"); }

    cScenePlaylistForm* mPage = nullptr;
    std::unique_ptr<cFormWindow> mPageWindow;
};
} // namespace

// Drops below the rows append, on a row's upper half insert before it and on its lower half after it; each change
// is the current cue list at once, which the scene manager page shows and the surface's keys step through.
TEST_F(ScenePlaylistFormTest, ACueListBuiltByDropsStepsWithTheSurfacesSceneKeys)
{
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    EXPECT_EQ(mPage->GetAllScenesList()->GetItemCount(), 500);
    EXPECT_TRUE(mPage->GetAllScenesList()->mDragSource);
    EXPECT_FALSE(mPage->GetCueList()->mDragSource) << "entries are not dragged";
    const int height = mPage->GetCueList()->GetRowHeight();
    Drop(4, 10);
    Drop(9, 400);
    Drop(1, RowTop(0) + height / 4);
    Drop(6, RowTop(0) + 3 * height / 4);
    EXPECT_EQ(Current(), (std::vector<int>{1, 6, 4, 9}));
    EXPECT_EQ(mPage->GetCueList()->GetItemText(1), "7)  ");
    EXPECT_EQ(mPage->GetCueList()->GetSelectedIndex(), 1) << "the dropped row";

    for (UWORD scene : {2, 5, 7, 10})
    {
        mHolder->GetPatchIntermediate()->StorePatch(scene);
        ASSERT_TRUE(SettleScenes());
    }
    auto* manager = new cScenesForm(mHolder, CueLists());
    auto managerWindow = std::make_unique<cFormWindow>();
    ShowOnGround(managerWindow.get(), manager);
    Settle();
    Touches::Tap(manager->GetButton("mCurrentPlaylistButton"));
    Settle();
    ASSERT_EQ(manager->GetSceneList()->GetItemCount(), 4);
    EXPECT_EQ(manager->GetSelectedScene(), 2);

    // The surface's keys, as its scene select object relays them.
    cRecordingListener surface("Surface Keys");
    cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
    surface.Send(scenes->GetHandle(), cPatchIntermediate::P_SURFACE_NEXT, {1});
    Settle();
    EXPECT_EQ(manager->GetSelectedScene(), 7);
    surface.Send(scenes->GetHandle(), cPatchIntermediate::P_SURFACE_GO, {1});
    ASSERT_TRUE(SettleScenes());
    EXPECT_EQ(scenes->GetRecalledPatch(), 7);
    surface.Send(scenes->GetHandle(), cPatchIntermediate::P_SURFACE_NEXT, {1});
    Settle();
    EXPECT_EQ(manager->GetSelectedScene(), 5);
    surface.Send(scenes->GetHandle(), cPatchIntermediate::P_SURFACE_PREVIOUS, {1});
    Settle();
    EXPECT_EQ(manager->GetSelectedScene(), 7);
    managerWindow.reset();
}

// An entry's delete button takes it out; the following entries move up and the cue list is written at once.
TEST_F(ScenePlaylistFormTest, AnEntrysDeleteButtonRemovesIt)
{
    for (int scene : {3, 5, 8})
    {
        Drop(scene, 400);
    }
    cDragAndDropListboxWidget* list = mPage->GetCueList();
    ASSERT_EQ(list->GetItemCount(), 3);
    list->grab(); // the rows as drawn place their dustbins
    const QRect bin = mPage->GetModel().GetItem(0)->GetIconRect();
    ASSERT_FALSE(bin.isEmpty());
    Touches::Tap(list, QPoint(bin.center().x() + cListboxWidget::GetListPadding(), RowTop(0) + list->GetRowHeight() / 2));
    Settle();
    EXPECT_EQ(Current(), (std::vector<int>{5, 8}));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(mPage->GetModel().GetItem(1)->GetCuePosition(), 1);
    EXPECT_EQ(list->GetItemText(0), "6)  ");
}

// Save asks for a name (14 characters at most) and refuses an empty list or name; a taken name asks before it is
// overwritten; Overwrite works on the list last saved or loaded; the panels load and delete saved lists.
TEST_F(ScenePlaylistFormTest, SavedListsAreSavedOverwrittenLoadedAndDeleted)
{
    EXPECT_FALSE(mPage->GetButton("mOverwritePlaylistButton")->isEnabled());
    Tap("mSavePlaylistButton");
    EXPECT_TRUE(mPage->GetPopup(cScenePlaylistForm::POPUP_EMPTY_LIST)->IsDisplayed());
    Touches::Answer(mPage->GetPopup(cScenePlaylistForm::POPUP_EMPTY_LIST), 0);
    Settle();

    Drop(11, 10);
    Drop(12, 400);
    Tap("mSavePlaylistButton");
    TypeAndApply("matineeshowlist");
    EXPECT_TRUE(QFile::exists(SavedFile("matineeshowlis"))) << "14 characters";
    EXPECT_EQ(CueLists()->GetCurrentName(), "matineeshowlis");
    EXPECT_TRUE(mPage->GetButton("mOverwritePlaylistButton")->isEnabled());

    Tap("mSavePlaylistButton");
    TypeAndApply("");
    EXPECT_TRUE(mPage->GetPopup(cScenePlaylistForm::POPUP_EMPTY_NAME)->IsDisplayed());
    Touches::Answer(mPage->GetPopup(cScenePlaylistForm::POPUP_EMPTY_NAME), 0);
    Settle();

    Drop(13, 400);
    Tap("mSavePlaylistButton");
    TypeAndApply("matineeshowlis");
    ASSERT_NE(mPage->GetOverwritePopup(), nullptr);
    EXPECT_EQ(mPage->GetOverwritePopup()->GetMessage(), "Overwrite cue list 'matineeshowlis'.\nContinue?");
    Touches::Answer(mPage->GetOverwritePopup(), 1);
    Settle();
    QByteArray saved;
    {
        QFile file(SavedFile("matineeshowlis"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
    }
    EXPECT_EQ(saved, cScenePlaylistManager::Encode([] {
                  std::array<UWORD, cScenePlaylistManager::kEntries> two;
                  two.fill(cScenePlaylistManager::kEmpty);
                  two[0] = 11;
                  two[1] = 12;
                  return two;
              }())) << "No saved nothing";
    Tap("mOverwritePlaylistButton");
    Touches::Answer(mPage->GetOverwritePopup(), 0);
    Settle();

    // Load: the panel lists the saved names; a touch outside closes it without loading.
    Tap("mClearCurrentPlaylistButton");
    Touches::Answer(mPage->GetPopup(cScenePlaylistForm::POPUP_CLEAR), 0);
    Settle();
    EXPECT_TRUE(Current().empty());
    Tap("mLoadPlaylistButton");
    cLoadPlaylistForm* load = mPage->GetLoadPanel();
    ASSERT_TRUE(load->IsShown());
    EXPECT_FALSE(load->GetActionButton()->isEnabled());
    ASSERT_EQ(load->GetList()->GetItemCount(), 1);
    EXPECT_EQ(load->GetList()->GetItemText(0), "matineeshowlis");
    load->ExternalCloseRequest(QPoint(5, 5));
    EXPECT_FALSE(load->IsShown());
    EXPECT_TRUE(Current().empty());
    Tap("mLoadPlaylistButton");
    Touches::TapRow(load->GetList(), 0);
    Settle();
    Touches::Tap(load->GetActionButton());
    Settle();
    EXPECT_FALSE(load->IsShown());
    EXPECT_EQ(Current(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(mPage->GetCueList()->GetItemCount(), 3);

    // Manage: delete the current list's file; the page's Overwrite goes off.
    Tap("mManagePlaylistButton");
    cManagePlaylistForm* manage = mPage->GetManagePanel();
    ASSERT_TRUE(manage->IsShown());
    EXPECT_FALSE(manage->GetDeleteIcon()->isVisible());
    Touches::TapRow(manage->GetList(), 0);
    Settle();
    EXPECT_TRUE(manage->GetDeleteIcon()->isVisible());
    Touches::Tap(manage->GetActionButton());
    Settle();
    EXPECT_FALSE(QFile::exists(SavedFile("matineeshowlis")));
    EXPECT_EQ(manage->GetList()->GetItemCount(), 0);
    EXPECT_TRUE(manage->IsShown()) << "open for more";
    EXPECT_FALSE(mPage->GetButton("mOverwritePlaylistButton")->isEnabled());
    Touches::Tap(manage->GetCloseButton());
    EXPECT_FALSE(manage->IsShown());
}

// A current cue list of 500 scenes shows its first 499, with one log line.
TEST_F(ScenePlaylistFormTest, AFullCurrentListShowsItsFirst499Scenes)
{
    for (int position = 0; position < cScenePlaylistManager::kEntries; ++position)
    {
        CueLists()->Entries()[position] = static_cast<UWORD>(position);
    }
    cLogCapture log;
    mPage->LoadCurrentList();
    EXPECT_EQ(mPage->GetCueList()->GetItemCount(), 499);
    EXPECT_EQ(log.Count("Playlist is full, can't add anymore"), 1);
}
