#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesFormCommon.h"

#include <array>

class cEmbeddedPatchRecallForm;
class cFormRows;
class cKeyboardForm;
class cListboxWidget;
class cOruUIManagerHolder;
class cPatchIntermediate;
class cPermissionBlockingWidget;
class cPopupMessage;
class cRadioButtonContainer;
class cSceneListWidgetPainter;
class cScenePlaylistManager;
class cSceneSafesForm;
class cSouthToolbarContextMenu;
class cSwitchWidget;
class cUserControlDriverWrapper;
class QLineEdit;
class QTextEdit;

// The "Scene Manager" page: the 500 scenes, or the scenes of the current cue list, and what the operator does
// with the selected one: recall, store, paste over, delete, copy, name, describe, set its crossfade time, edit
// its recall filter, open its embedded recalls. Selecting a row makes that scene the scene intermediate's next
// scene, which the surface's go, next and previous keys work from. The page never touches a scene file: every
// action is a request to the scene intermediate, and the list and the edits follow its signals. Recall, Store
// and Paste ask first while the scene-editing confirmation preference is on; Delete always asks. GUI thread.
class cScenesForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kScenes = ScenesFormCommon::kScenes;
    static constexpr int kNameLength = 14;
    static constexpr int kDescriptionLength = 299;
    static constexpr UWORD kNoScene = 0xFFFF;

    enum eAction
    {
        ACTION_DELETE = 0,
        ACTION_RECALL,
        ACTION_STORE,
        ACTION_PASTE,
        NUMBER_OF_ACTIONS
    };
    enum eKeyboardPurpose : UBYTE
    {
        KEYBOARD_NONE = 0,
        KEYBOARD_NAME = 1,
        KEYBOARD_DESCRIPTION = 2,
    };

    // cueLists: whose current cue list the page can show (not owned; may be null: the cue list is then empty).
    cScenesForm(cOruUIManagerHolder* holder, cScenePlaylistManager* cueLists, QWidget* parent = nullptr);
    ~cScenesForm() override;

    // The selected row's scene number 1 to 500; 0xFFFF, logged, when no row is selected.
    UWORD GetSelectedScene() const;
    void SetControlsEnabled(bool enabled);
    bool AreControlsEnabled() const { return mControlsEnabled; }
    void RebuildCueListItems();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShown() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    cFormRows* GetRows() const { return mRows; }
    cListboxWidget* GetSceneList() const;
    cSwitchWidget* GetButton(const char* name) const;
    QLineEdit* GetNameEdit() const;
    QTextEdit* GetDescriptionEdit() const;
    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    eKeyboardPurpose GetKeyboardPurpose() const { return mKeyboardPurpose; }
    cPopupMessage* GetPopup(eAction action) const { return mPopups[action]; }
    cSceneSafesForm* GetRecallFilterForm() const { return mRecallFilterForm; }
    bool IsRecallFilterShown() const { return mFilterPanelShown; }
    bool IsEmbeddedRecallShown() const { return mEmbeddedRecallShown; }
    cSwitchWidget* GetConfirmationSwitch() const { return mConfirmationSwitch; }
    cSouthToolbarContextMenu* GetOptionsMenu() const { return mOptionsMenu; }
    cUserControlDriverWrapper* GetCrossfadeDriver() const { return mCrossfadeDriver; }
    // The blocker that covers a control (by row name) while its permission is missing; null for another row.
    cPermissionBlockingWidget* GetBlocker(const char* name) const;
    // The list row of each cue-list position (0 for an empty position).
    const std::array<UWORD, kScenes>& GetCueRows() const { return mCueRowOfPosition; }

signals:
    // The Embedded Recall button for the selected scene: the embedded recall page has opened for it (and reports
    // its state back through EmbeddedPatchRecallFormState).
    void EmbeddedRecallRequested(UWORD Scene);

public slots:
    void RecallButtonPressed();
    void DeleteButtonPressed();
    void CopyButtonPressed();
    void PasteButtonPressed();
    void EmbeddedPatchRecallButtonPressed();
    void EmbeddedPatchRecallFormState(bool Displaying);
    void NameButtonPressed();
    void DescriptionButtonPressed();
    void StoreButtonPressed();
    void RecallSafesPressed();
    void RecallSafesClosing();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void SelectedSceneChanged(bool Changed);
    void PatchNameChanged(UWORD PatchNumber);
    void PatchDescriptionChanged(UWORD PatchNumber);
    void CueListSelected();
    void AllScenesListSelected();
    void PlaylistChanged();
    void NextPatchIndexChanged(UWORD PatchIndex);
    void SelectedListChanged(cSwitchWidget* Button);
    void SceneEditingConifmrationChange(UBYTE Value);
    // The OPTIONS menu's switch: stored while the logged-in user holds "Scene Edit", else put back.
    void SceneEditingConfirmationSwitched(UBYTE Value);
    void PermissionChanged(bool Granted, eUserPermissions Permission);
    void MixerConfigurationChanged();

private:
    cOruUIManagerHolder* const mHolder;
    // Construction (ScenesForm.cpp).
    void BuildWidgets();
    void BuildOptionsMenu();
    void BuildBlockers();
    void ConnectSignals();
    cPatchIntermediate* Scenes() const;
    // The list and the rotary's hold on it (ScenesFormList.cpp).
    bool IsCueListShown() const;
    cSceneListWidgetPainter* SelectedItem() const;
    // Whether the edits show that scene (the selected one, with the controls on).
    bool ShowsSelected(UWORD scene) const;
    void DetachList();
    void AttachList();
    // The actions (ScenesFormActions.cpp): asks the question of the action for the scene, or performs it at once
    // when asked not to.
    void Ask(eAction action, UWORD scene, bool confirm);
    void Perform(eAction action, UWORD scene);
    bool ConfirmationWanted() const;
    // The keyboard (ScenesFormKeyboard.cpp); the panels and the preferences are in ScenesFormPanels.cpp.
    void OpenKeyboard(eKeyboardPurpose purpose);

    cFormRows* mRows = nullptr;
    cScenePlaylistManager* mCueLists;
    cKeyboardForm* mKeyboard = nullptr;
    eKeyboardPurpose mKeyboardPurpose = KEYBOARD_NONE;
    std::array<cSceneListWidgetPainter*, kScenes> mSceneItems{};
    std::array<cSceneListWidgetPainter*, kScenes> mCueItems{};
    cRadioButtonContainer* mListSelector = nullptr;
    std::array<cPopupMessage*, NUMBER_OF_ACTIONS> mPopups{};
    cSouthToolbarContextMenu* mOptionsMenu = nullptr;
    cSwitchWidget* mConfirmationSwitch = nullptr;
    std::array<UWORD, kScenes> mCueRowOfPosition{};
    cSceneSafesForm* mRecallFilterForm = nullptr;
    bool mFilterPanelShown = false;
    bool mEmbeddedRecallShown = false;
    cEmbeddedPatchRecallForm* mEmbeddedRecallForm = nullptr;
    bool mControlsEnabled = true;
    cUserControlDriverWrapper* mCrossfadeDriver = nullptr;
    QList<cPermissionBlockingWidget*> mBlockers;
};
