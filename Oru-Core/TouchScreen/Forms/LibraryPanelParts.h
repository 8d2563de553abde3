#pragma once

#include "Oru-Core/TouchScreen/Forms/LibraryListing.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>
#include <QString>

#include <functional>

class cFormBase;
class cKeyboardForm;
class cLibraryListWidgetPainter;
class cLibraryManager;
class cListboxControlDriverWrapper;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class QWidget;

// What every library panel holds beside its list: the list's rows, the driver that lets the external
// controllers turn the list, the name keyboard, the four warnings and the question asked before an overwrite.
// The panel's destructor calls ReleaseList while its list still stands (the rows are the list's children).
// GUI thread.
class cLibraryPanelParts
{
public:
    static constexpr int kMaximumNameLength = 8;

    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    const QList<cLibraryListWidgetPainter*>& GetPainters() const { return mPainters; }
    cPopupMessage* GetOverwriteQuestion() const { return mOverwriteQuestion; }
    cPopupMessage* GetRecallErrorPopup() const { return mPopups.mRecall; }
    cPopupMessage* GetOverwriteErrorPopup() const { return mPopups.mOverwrite; }
    cPopupMessage* GetEmptyNamePopup() const { return mPopups.mEmptyName; }
    cPopupMessage* GetMemoryPopup() const { return mPopups.mMemory; }

protected:
    // holder: the managers' holder whose library store the panel lists (none without one).
    explicit cLibraryPanelParts(cOruUIManagerHolder* holder)
        : mHolder(holder)
    {
    }
    ~cLibraryPanelParts() = default;
    cLibraryPanelParts(const cLibraryPanelParts&) = delete;
    cLibraryPanelParts& operator=(const cLibraryPanelParts&) = delete;

    // The console's library store, null without one.
    cLibraryManager* Libraries() const;
    // Empties the list and deletes its rows.
    void ReleaseList(cListboxWidget* list);
    // Lists the entries of the type, location after location; nothing while the type is not set.
    void ListEntries(cListboxWidget* list, const QString& type, const QList<eLibraryLocation>& locations);
    // Selects the row of the key (row 0 when it is not listed).
    void SelectEntry(cListboxWidget* list, const sLibraryKey& key);
    // On the first call: the list's driver, named "<type> Library List Box", and the warnings, hosted by the
    // form and answered to the receiver.
    void MakeDriverAndWarnings(cListboxWidget* list, const QString& type, cFormBase* form,
                               const QString& displayName, QObject* receiver);
    // Opens the name keyboard over the form (made on the first call as a child of parent); an applied name goes
    // to store.
    void AskForName(QWidget* parent, cFormBase* form, const std::function<void(const QString&)>& store);
    // Puts the question in place of the one asked before.
    void ReplaceOverwriteQuestion(cPopupMessage* question);

    // The key of the selected row; with none selected the warning (when there is one) is shown and the invalid
    // key comes back.
    static sLibraryKey SelectedKeyOrWarn(const cListboxWidget* list, cPopupMessage* warning);
    // The panel's three buttons: all off when it has nothing to store; otherwise Store on, Recall with a row
    // selected, Overwrite with a row selected that is not a factory entry.
    static void EnableButtons(const cListboxWidget* list, bool canStore, cSwitchWidget* store,
                              cSwitchWidget* recall, cSwitchWidget* overwrite);

    cOruUIManagerHolder* const mHolder;
    QList<cLibraryListWidgetPainter*> mPainters;
    cListboxControlDriverWrapper* mListDriver = nullptr;
    cKeyboardForm* mKeyboard = nullptr;
    LibraryListing::sErrorPopups mPopups;
    cPopupMessage* mOverwriteQuestion = nullptr;
};
