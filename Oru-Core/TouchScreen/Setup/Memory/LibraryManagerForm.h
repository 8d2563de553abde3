#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>
#include <QString>

class cFormRows;
class cKeyboardForm;
class cLibraryListWidgetPainter;
class cLibraryManager;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cStyledPanel;
class cSwitchWidget;

// The "Library Manager" page of the Setup screen: the user libraries on the console and the libraries on the
// USB stick in two lists sorted by name, renamed, deleted and copied between console and stick through the
// library manager. A library copied stays selected in its list and its copy is selected in the other, also after
// later rebuilds, until a delete in that list or another copy. Names typed for a rename must be names the
// keyboard could type (set 2, at most 8 characters; the empty name is taken). GUI thread.
class cLibraryManagerForm : public cFormBase
{
    Q_OBJECT

public:
    enum ePopup
    {
        POPUP_DELETE_SBC = 0,
        POPUP_DELETE_USB,
        POPUP_NAME_EXISTS,
        POPUP_COPYING,
        // A typed name outside the keyboard's characters or length.
        POPUP_INVALID_NAME,
        NUMBER_OF_POPUPS
    };
    enum eList
    {
        LIST_SBC = 0,
        LIST_USB = 1,
    };
    static constexpr int kMaximumNameLength = 8;

    explicit cLibraryManagerForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cLibraryManagerForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // Whether a typed name may become a library's name (empty, or the keyboard's characters and length).
    static bool IsAcceptableName(const QString& name);

    cListboxWidget* GetList(eList list) const;
    cStyledPanel* GetUSBPanel() const;
    cSwitchWidget* GetDeleteButton(eList list) const;
    cSwitchWidget* GetRenameButton(eList list) const;
    cSwitchWidget* GetCopyToSBCButton() const;
    cSwitchWidget* GetCopyToUSBButton() const;
    cPopupMessage* GetPopup(ePopup popup) const { return mPopups.value(popup); }
    cKeyboardForm* GetRenameKeyboard(eList list) const
    {
        return list == LIST_SBC ? mSBCRenameKeyboard : mUSBRenameKeyboard;
    }
    // The library selected in a list, the invalid key when none.
    sLibraryKey SelectedKey(eList list) const;

public slots:
    void LibraryChangedSlot(eLibraryLocation Location);
    void USBHotplugChanged(bool USBPresent);
    void DeleteButtonClicked();
    void ReNameButtonClicked();
    void CopyButtonClicked();
    void LibraryListSelectedItemChanged();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void ReNameLibraryApplyButtonPressed(QString Name);
    void ReNameLibraryCancelButtonPressed(cKeyboardForm* Source);

private:
    cOruUIManagerHolder* const mHolder;
    void BuildWidgets();
    void UpdateLibraryLists();
    void FillList(eList list, eLibraryLocation location, QList<cLibraryListWidgetPainter*>& items,
                  const sLibraryKey& select);
    void SetButtonsEnabled(eList list, bool enabled);
    void SetCopyButtonsEnabled(bool enabled);
    void RenameFrom(cKeyboardForm* keyboard, const QString& name);
    cLibraryManager* Libraries() const;

    cFormRows* mRows = nullptr;
    QList<cLibraryListWidgetPainter*> mSBCLibraryItems;
    QList<cLibraryListWidgetPainter*> mUSBLibraryItems;
    QList<cPopupMessage*> mPopups;
    cKeyboardForm* mSBCRenameKeyboard = nullptr;
    cKeyboardForm* mUSBRenameKeyboard = nullptr;
    sLibraryKey mUSBSelectKey;
    sLibraryKey mSBCSelectKey;
};
