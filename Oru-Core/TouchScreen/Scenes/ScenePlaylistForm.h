#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Lists/DragDropListboxWidget.h"
#include "Oru-Core/TouchScreen/Scenes/CueListWidgetManager.h"

#include <array>

class cFormRows;
class cKeyboardForm;
class cLoadPlaylistForm;
class cManagePlaylistForm;
class cOruUIManagerHolder;
class cPopupMessage;
class cSceneListWidgetPainter;
class cSceneListWidgetPainterWithDelete;
class cScenePlaylistManager;
class cSwitchWidget;

// The "Cue List Editor" page: the 500 scenes on the left, the current cue list on the right. Scenes dragged from
// the left list are dropped into the right one where they land; each entry there has a delete button. Every change
// is written at once as the current cue list. The buttons save it under a name, overwrite the saved list it came
// from, load a saved one, clear it and delete saved lists; the files are the cue-list owner's. GUI thread.
class cScenePlaylistForm : public cFormBase, public cDragAndDropListboxWidgetListener
{
    Q_OBJECT

public:
    static constexpr int kScenes = 500;
    static constexpr int kNameLength = 14;

    enum ePopup
    {
        POPUP_EMPTY_NAME = 0,
        POPUP_CLEAR,
        POPUP_EMPTY_LIST,
        NUMBER_OF_POPUPS
    };

    cScenePlaylistForm(cOruUIManagerHolder* holder, cScenePlaylistManager* cueLists, QWidget* parent = nullptr);
    ~cScenePlaylistForm() override;

    void ClearCurrentList();
    void LoadCurrentList();
    void StoreCurrentList();

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;
    void ItemDropped(cDragAndDropListboxWidget* listbox, QDropEvent* event) override;

    cFormRows* GetRows() const { return mRows; }
    cDragAndDropListboxWidget* GetAllScenesList() const;
    cDragAndDropListboxWidget* GetCueList() const;
    cSwitchWidget* GetButton(const char* name) const;
    const cCueListWidgetManager& GetModel() const { return mModel; }
    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    cPopupMessage* GetPopup(ePopup popup) const { return mPopups[popup]; }
    cPopupMessage* GetOverwritePopup() const { return mOverwritePopup; }
    cLoadPlaylistForm* GetLoadPanel() const { return mLoadPanel; }
    cManagePlaylistForm* GetManagePanel() const { return mManagePanel; }

public slots:
    void PatchNameChanged(UWORD PatchNumber);
    void SaveCueListButtonPressed();
    void LoadCueListButtonPressed();
    void OverwriteCueListButtonPressed();
    void ClearCurrentCueListButtonPressed();
    void ManageCueListsButtonPressed();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void LoadPlaylist(QString FileName);
    void DeletePlaylist(QString FileName);
    void PlaylistChanged();

private slots:
    void CueListItemDeleteRequest(cSceneListWidgetPainterWithDelete* Item);

private:
    cOruUIManagerHolder* const mHolder;
    void BuildWidgets();
    // The model's entries into the right list, in position order.
    void ShowEntries();
    void AskOverwrite(const QString& name);

    cFormRows* mRows = nullptr;
    cScenePlaylistManager* mCueLists;
    std::array<cSceneListWidgetPainter*, kScenes> mSceneItems{};
    cCueListWidgetManager mModel;
    cKeyboardForm* mKeyboard = nullptr;
    QList<cPopupMessage*> mPopups;
    cPopupMessage* mOverwritePopup = nullptr;
    QString mOverwriteName;
    cLoadPlaylistForm* mLoadPanel = nullptr;
    cManagePlaylistForm* mManagePanel = nullptr;
};
