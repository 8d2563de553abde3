#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Platform/BackgroundTask.h"

#include <QList>
#include <QString>

class cFormRows;
class cKeyboardForm;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cShowListWidgetPainter;
class cStyledPanel;
class cSwitchWidget;

// The "Show Manager" page of the Setup screen: the shows on the console (factory and user shows) and on the USB
// stick in two lists, recalled, stored, overwritten with the current settings, renamed, deleted, inspected and
// copied between console and stick through the show manager, with a popup for every question and result. A copy
// runs on a thread of its own behind a popup without buttons; store and recall run here behind theirs, and a recall
// holds the screen switches until its "Show Recalled" is answered.
//
// The page never keeps a show record across a question: it keeps the show's location and name and looks the show
// up again when the answer comes (the show manager rebuilds its records at every rescan); a show gone meanwhile
// ends the operation. Names typed for a store or a rename must be names the show storage accepts as files.
// GUI thread, except the copy's worker.
class cShowManagerForm : public cFormBase
{
    Q_OBJECT

public:
    enum ePopup
    {
        POPUP_DELETE_SBC = 0,
        POPUP_DELETE_USB,
        POPUP_RENAME_REFUSED,
        POPUP_OVERWRITE_ON_STORE,
        POPUP_OVERWRITE_ON_COPY,
        POPUP_COPYING,
        POPUP_INFORMATION,
        POPUP_COPY_FAILED,
        POPUP_RECALL_CONFIRMATION,
        POPUP_STORING,
        POPUP_RECALLING,
        POPUP_EXTRACT_FAILED,
        POPUP_CORRUPT,
        POPUP_INVALID_VERSION,
        POPUP_STORED,
        POPUP_RECALLED,
        POPUP_EMPTY_NAME,
        POPUP_UPDATE_CONFIRMATION,
        // A typed name that cannot become a show (outside the keyboard's characters or length, or no safe file).
        POPUP_INVALID_NAME,
        NUMBER_OF_POPUPS
    };
    enum eList
    {
        LIST_SBC = 0,
        LIST_USB = 1,
    };
    static constexpr int kMaximumNameLength = 16;

    explicit cShowManagerForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cShowManagerForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // The information lines of a show: its name, its archive's size in kilobytes and its modification time.
    static QString InformationText(const QString& name, qint64 bytes, const QDateTime& modified);
    // Whether a typed name may become a show (the keyboard's characters and length, and a safe file name).
    static bool IsAcceptableName(const QString& name);

    cListboxWidget* GetList(eList list) const;
    cStyledPanel* GetUSBPanel() const;
    cSwitchWidget* GetButton(eList list, const char* which) const;
    cSwitchWidget* GetStoreButton() const;
    cSwitchWidget* GetCopyToSBCButton() const;
    cSwitchWidget* GetCopyToUSBButton() const;
    cPopupMessage* GetPopup(ePopup popup) const { return mPopups.value(popup); }
    cKeyboardForm* GetStoreKeyboard() const { return mStoreShowKeyboard; }
    cKeyboardForm* GetRenameKeyboard(eList list) const
    {
        return list == LIST_SBC ? mSBCRenameKeyboard : mUSBRenameKeyboard;
    }
    bool IsCopyRunning() const { return mCopying; }
    // The show selected in a list (null when none).
    cShow* SelectedShow(eList list) const;

signals:
    void InvokeActionRecall();

public slots:
    void DeleteButtonClicked();
    void ReNameButtonClicked();
    void CopyButtonClicked();
    void RecallButtonClicked();
    void ArchiveButtonClicked();
    void InfoButtonClicked();
    void UpdateButtonClicked();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void ReNameShowApplyButtonPressed(QString Name);
    void ShowsChanged();
    void USBHotplugChanged(bool USBPresent);
    void ShowListSelectedItemChanged();
    void ArchiveComplete();
    void RecallComplete();
    void CopyComplete();

private slots:
    void InvokeLateredActionRecall();
    // The show manager's word on the recall this page started: begun, or why not.
    void RecallOutcome(int result);

private:
    cOruUIManagerHolder* const mHolder;
    // A show kept across a question: where it is and what it is called.
    struct sShowRef
    {
        eShowLocation mLocation = SHOW_LOCATION_USER;
        QString mName;
        bool mSet = false;
    };

    void BuildWidgets();
    void UpdateShowLists();
    void StoreNewShow(const QString& name);
    void OverwriteShow();
    void StartShowCopy();
    void StartRecall();
    void EndRecallBlock();
    // The next popup displayed over the one it follows, then that one closed.
    void ReplacePopup(ePopup shown, ePopup next);
    void SetButtonsEnabled(eList list, bool enabled);
    void SetCopyButtonsEnabled(bool enabled);
    eList ListOfSender(const char* sbcButton) const;
    void DetachList(eList list);
    // The rename asked for from a keyboard: that keyboard picks the list.
    void RenameFrom(cKeyboardForm* keyboard, const QString& Name);
    cKeyboardForm* MakeKeyboard(const QString& text);
    // On the copy's own thread: the copy of the kept source show.
    cShowManager::eShowCopyResult CopyShowWorker(eShowLocation target);
    static sShowRef RefOf(const cShow* show);
    // The show a reference names now, null when it is gone.
    cShow* Find(const sShowRef& ref) const;
    cShowManager* Shows() const;

    cFormRows* mRows = nullptr;
    QList<cShowListWidgetPainter*> mSBCShowItems;
    QList<cShowListWidgetPainter*> mUSBShowItems;
    // The copy's thread and its result (written there, read by the completion); a copy runs from its start until
    // its result is shown.
    cBackgroundTask mCopyTask;
    cShowManager::eShowCopyResult mCopyResult = cShowManager::SHOW_COPY_FAILED;
    bool mCopying = false;
    sShowRef mPendingOverwriteShow;
    sShowRef mCopySourceShow;
    sShowRef mRecallShow;
    sShowRef mUpdateShow;
    // The store's name, taken when it is asked for (the keyboard's text may change afterwards).
    QString mStoreName;
    QList<cPopupMessage*> mPopups;
    cKeyboardForm* mSBCRenameKeyboard = nullptr;
    cKeyboardForm* mUSBRenameKeyboard = nullptr;
    cKeyboardForm* mStoreShowKeyboard = nullptr;
    bool mRecallBlocked = false;
    // A recall of this page is being unpacked; the show's name for the event log.
    bool mRecallStarting = false;
    QString mRecallName;
};
