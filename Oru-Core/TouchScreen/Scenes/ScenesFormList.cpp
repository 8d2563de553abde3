// The scene manager page's list: the items of all scenes and of the current cue list, which list is shown, the
// selected row as the scene intermediate's next scene, the edits that follow the selected scene, and the rotary's
// hold on the list.

#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"

#include <QLineEdit>
#include <QTextEdit>

namespace
{
// The buttons the controls' switch enables, and their icons.
const char* const kActionButtons[] = {"mRecallButton", "mStoreButton", "mRecallSafesButton", "mDeleteButton",
                                      "mCopyButton", "mPasteButton", "mEmbeddedPatchRecallButton"};
const char* const kActionIcons[] = {"mDeleteIcon", "mStoreIcon", "mEditIcon", "mRecallIcon",
                                    "mEmbeddedPatchRecallIcon"};
} // namespace

// Null when no valid row is selected or the row holds another kind of item, so callers must test
// the result.
cSceneListWidgetPainter* cScenesForm::SelectedItem() const
{
    cListboxWidget* list = GetSceneList();
    const int row = list->GetSelectedIndex();
    return list->IsValidIndex(row) ? dynamic_cast<cSceneListWidgetPainter*>(list->GetItems().value(row)) : nullptr;
}

// Goes through SelectedItem and not GetSelectedScene, so a change signal that arrives with no row
// selected logs no error. Items count scenes from 0 and scene numbers from 1: the item with index
// 11 shows scene 12.
bool cScenesForm::ShowsSelected(UWORD scene) const
{
    const cSceneListWidgetPainter* item = SelectedItem();
    return mControlsEnabled && item && item->GetIndex() + 1 == scene;
}

UWORD cScenesForm::GetSelectedScene() const
{
    const cSceneListWidgetPainter* item = SelectedItem();
    if (!item)
    {
        LOG_ERROR("No Scene Selected");
        return kNoScene;
    }
    return static_cast<UWORD>(item->GetIndex() + 1);
}

bool cScenesForm::IsCueListShown() const
{
    return mListSelector && mListSelector->GetSelectedButton() == GetButton("mCurrentPlaylistButton");
}

// Remakes the cue items and the position-to-row map. Empty positions get no item, so rows close
// up: entries 4, empty, 9 give items at positions 0 and 2 and the map 0, 0, 1. The page owns these
// items and deletes them here, so they must not be in the list widget when this runs.
void cScenesForm::RebuildCueListItems()
{
    qDeleteAll(mCueItems);
    mCueItems.fill(nullptr);
    mCueRowOfPosition.fill(0);
    if (!mCueLists)
    {
        return;
    }
    UWORD row = 0;
    const std::array<UWORD, cScenePlaylistManager::kEntries>& entries = mCueLists->Entries();
    for (int position = 0; position < kScenes; ++position)
    {
        if (entries[position] != cScenePlaylistManager::kEmpty && entries[position] < kScenes)
        {
            mCueItems[position] = new cSceneListWidgetPainter(entries[position], nullptr);
            mCueRowOfPosition[position] = row++;
        }
    }
}

// The same mSceneItems are added again on each switch, so taking them out of the list must leave
// them alive. The selection is then set from the intermediate's next index.
void cScenesForm::AllScenesListSelected()
{
    cListboxWidget* list = GetSceneList();
    list->RemoveAllItems();
    for (cSceneListWidgetPainter* item : mSceneItems)
    {
        list->AddListItem(item);
    }
    list->UpdateList();
    if (cPatchIntermediate* scenes = Scenes())
    {
        NextPatchIndexChanged(scenes->GetNextPatchIndex());
    }
    SetControlsEnabled(true);
}

void cScenesForm::CueListSelected()
{
    cListboxWidget* list = GetSceneList();
    list->RemoveAllItems();
    for (cSceneListWidgetPainter* item : mCueItems)
    {
        if (item)
        {
            list->AddListItem(item);
        }
    }
    list->UpdateList();
    // An empty cue list has no row to select, so the next index isn't applied and the controls go
    // off, which also clears the edits.
    const bool filled = list->GetItemCount() > 0;
    if (filled)
    {
        if (cPatchIntermediate* scenes = Scenes())
        {
            NextPatchIndexChanged(scenes->GetNextPatchIndex());
        }
    }
    SetControlsEnabled(filled);
}

void cScenesForm::PlaylistChanged()
{
    // With all scenes shown, the cue items aren't in the list widget and can be replaced without
    // touching it.
    if (!IsCueListShown())
    {
        RebuildCueListItems();
        return;
    }
    // The old items leave the list before they are deleted.
    GetSceneList()->RemoveAllItems();
    RebuildCueListItems();
    CueListSelected();
}

// The intermediate is told of the list first, because the list functions then read its next index,
// which counts scenes in one list and cue positions in the other.
void cScenesForm::SelectedListChanged(cSwitchWidget* Button)
{
    cPatchIntermediate* scenes = Scenes();
    if (Button == GetButton("mAllScenesButton"))
    {
        if (scenes)
        {
            scenes->SelectPlaylist(cPatchIntermediate::PLAYLIST_ALL_SCENES);
        }
        AllScenesListSelected();
    }
    else if (Button == GetButton("mCurrentPlaylistButton"))
    {
        if (scenes)
        {
            scenes->SelectPlaylist(cPatchIntermediate::PLAYLIST_CUE_LIST);
        }
        CueListSelected();
    }
}

// PatchIndex is a scene index from 0 in the full list, where it equals the row, but a position in
// the cue list, where the map turns it into a row. With entries 4, empty, 9, position 2 selects
// row 1. An empty position maps to row 0.
void cScenesForm::NextPatchIndexChanged(UWORD PatchIndex)
{
    if (PatchIndex >= kScenes)
    {
        return;
    }
    const int row = IsCueListShown() ? mCueRowOfPosition[PatchIndex] : PatchIndex;
    GetSceneList()->SetSelectedIndex(row);
}

// The reverse of NextPatchIndexChanged: fills the edits from the newly selected scene and passes
// the selection on as the intermediate's next index.
void cScenesForm::SelectedSceneChanged(bool Changed)
{
    if (!Changed)
    {
        return;
    }
    const UWORD scene = GetSelectedScene();
    // Catches the 0xFFFF of a missing selection before it is used to read a name or description.
    if (scene > kScenes)
    {
        LOG_ERROR("SelectedSceneChanged Invalid Index: %d", scene);
        return;
    }
    cPatchIntermediate* scenes = Scenes();
    if (!scenes)
    {
        return;
    }
    GetNameEdit()->setText(scenes->GetPatchName(scene));
    GetDescriptionEdit()->setPlainText(scenes->GetPatchDescription(scene));
    const int row = GetSceneList()->GetSelectedIndex();
    if (!IsCueListShown())
    {
        scenes->SetNextPatchIndex(static_cast<UWORD>(row));
        return;
    }
    // Turns the row back into its cue position. The item test is needed because empty positions
    // also hold 0 in the map: if position 0 is empty and position 1 fills row 0, both map to 0,
    // and only position 1 has an item. A scene listed twice still resolves to the right cue, since
    // rows are compared and not scene numbers.
    for (int position = 0; position < kScenes; ++position)
    {
        if (mCueItems[position] && mCueRowOfPosition[position] == row)
        {
            scenes->SetNextPatchIndex(static_cast<UWORD>(position));
            return;
        }
    }
}

void cScenesForm::PatchNameChanged(UWORD PatchNumber)
{
    cPatchIntermediate* scenes = Scenes();
    if (scenes && ShowsSelected(PatchNumber))
    {
        GetNameEdit()->setText(scenes->GetPatchName(PatchNumber));
    }
    // The list repaints for any scene's new name, not just the selected one, since its row may be
    // in view.
    GetSceneList()->update();
}

void cScenesForm::PatchDescriptionChanged(UWORD PatchNumber)
{
    cPatchIntermediate* scenes = Scenes();
    if (scenes && ShowsSelected(PatchNumber))
    {
        GetDescriptionEdit()->setPlainText(scenes->GetPatchDescription(PatchNumber));
    }
}

// Turning the controls off disables the buttons, hides the icons and empties the edits. Turning
// them on doesn't refill the edits; their text comes from SelectedSceneChanged. The flag also
// makes OpenKeyboard, eventFilter and ShowsSelected ignore the edits.
void cScenesForm::SetControlsEnabled(bool enabled)
{
    if (enabled == mControlsEnabled)
    {
        return;
    }
    mControlsEnabled = enabled;
    for (const char* button : kActionButtons)
    {
        GetButton(button)->setEnabled(enabled);
    }
    for (const char* icon : kActionIcons)
    {
        mRows->Widget(icon)->setVisible(enabled);
    }
    if (!enabled)
    {
        GetNameEdit()->clear();
        GetDescriptionEdit()->clear();
    }
}

// The rotary.

void cScenesForm::DetachList()
{
    GetSceneList()->PublicRequestDisconnection();
}

void cScenesForm::AttachList()
{
    GetSceneList()->PublicRequestConnection();
}

void cScenesForm::FormShown()
{
    // While the recall filter or the embedded recall page is up, showing the form again must not
    // pull the rotary back to the list beneath.
    if (!mFilterPanelShown && !mEmbeddedRecallShown)
    {
        AttachList();
    }
    cFormBase::FormShown();
}
