/*
 * Turns the library manager's keys into sorted list rows and back into a selected key, and
 * supplies the popups, keyboard and name checks for storing. The functions keep no state: the
 * caller holds the rows, popups and keyboard and passes them in again. A store runs from
 * OpenNameKeyboard through TakeTypedName to MayStoreNew, which either permits a new entry, shows a
 * warning or hands back the entry already using the name.
 */
#include "Oru-Core/TouchScreen/Forms/LibraryListing.h"

#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
// Qt finds a translation by context, text and comment together, so the same text with and without
// a comment counts as two separate entries.
QString Common(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("cUICommonTr", text, comment);
}
} // namespace

namespace LibraryListing
{
QList<sLibraryKey> Keys(cLibraryManager* libraries, const QString& type, const QList<eLibraryLocation>& locations)
{
    QList<sLibraryKey> keys;
    if (libraries)
    {
        for (eLibraryLocation location : locations)
        {
            // The same list goes into each call, so the result relies on GetLibraryKeys adding to
            // it.
            libraries->GetLibraryKeys(keys, location, type);
        }
    }
    return keys;
}

void Fill(cListboxWidget* list, QList<cLibraryListWidgetPainter*>& painters, const QList<sLibraryKey>& keys)
{
    // The list lets go of its rows before they are deleted, so it holds no pointers to destroyed
    // items. The clear is needed because qDeleteAll leaves the old pointers in the container.
    list->RemoveAllItems();
    qDeleteAll(painters);
    painters.clear();
    for (const sLibraryKey& key : keys)
    {
        auto* painter = new cLibraryListWidgetPainter(key, false);
        painter->setParent(list);
        painters.append(painter);
    }
    // Stability keeps rows whose names differ only in case in the order of the keys. Factory
    // "Vocal", user "alto" and USB "vocal" become alto, Vocal, vocal.
    std::stable_sort(painters.begin(), painters.end(),
                     [](const cLibraryListWidgetPainter* a, const cLibraryListWidgetPainter* b) {
                         return a->GetKey().mName.toLower() < b->GetKey().mName.toLower();
                     });
    for (cLibraryListWidgetPainter* painter : qAsConst(painters))
    {
        list->AddListItem(painter);
    }
    list->UpdateList();
}

sLibraryKey SelectedKey(const cListboxWidget* list)
{
    // The cast gives null both for no selection and for an item of another type, and either case
    // yields the default, invalid key.
    auto* painter = list ? dynamic_cast<cLibraryListWidgetPainter*>(list->GetSelectedItem()) : nullptr;
    return painter ? painter->GetKey() : sLibraryKey();
}

void Select(cListboxWidget* list, const QList<cLibraryListWidgetPainter*>& painters, const sLibraryKey& key)
{
    if (key.IsValid())
    {
        for (cLibraryListWidgetPainter* painter : painters)
        {
            // The type is not compared, since a list is filled from the keys of a single type.
            if (painter->GetKey().mLocation == key.mLocation && painter->GetKey().mName == key.mName)
            {
                list->SetSelectedItem(painter);
                return;
            }
        }
    }
    list->SetSelectedIndex(0);
}

sLibraryKey FindUserEntry(cLibraryManager* libraries, const QString& type, const QString& name)
{
    for (const sLibraryKey& key : Keys(libraries, type, {LIBRARY_LOCATION_USER}))
    {
        if (key.mName == name)
        {
            return key;
        }
    }
    return sLibraryKey();
}

// Creates the four popups together, so callers can test one pointer to learn whether the set
// exists. The display name is inserted after translation, which lets a translation place "%1"
// where its grammar needs it.
sErrorPopups MakeErrorPopups(cFormBase* form, const QString& displayName, QObject* receiver)
{
    const sPopupButton* ok = PopupButtonSet(POPUP_BUTTONS_OK);
    sErrorPopups popups;
    popups.mRecall =
        new cPopupMessage(form, Common("Recall %1 Error", "Library popups - %1:Library type").arg(displayName),
                          Common("Select a library", "Library popups"), ok, POPUP_ICON_WARNING, true, true, receiver);
    popups.mOverwrite =
        new cPopupMessage(form, Common("Overwrite %1 Library Error", "Library popups - %1:Library type").arg(displayName),
                          Common("Select a library"), ok, POPUP_ICON_WARNING, true, true, receiver);
    popups.mEmptyName =
        new cPopupMessage(form, QCoreApplication::translate("Common Popup Messages", "Empty Name"),
                          QCoreApplication::translate("Common Popup Messages", "Please enter a name"), ok,
                          POPUP_ICON_WARNING, true, true, receiver);
    popups.mMemory = new cPopupMessage(form, Common("Memory Error", "Library popups"),
                                       Common("Out of library memory", "Library popups"), ok, POPUP_ICON_WARNING, true,
                                       true, receiver);
    return popups;
}

cPopupMessage* MakeOverwriteQuestion(cFormBase* form, const QString& name, const char* context, bool withComments,
                                     QObject* receiver)
{
    const QString title =
        QCoreApplication::translate(context, "Overwrite Library?", withComments ? "Library popups" : nullptr);
    // With the name "Kick" the untranslated text reads "Kick will lose old settings." followed by
    // "Continue?" on a new line.
    const QString message = QCoreApplication::translate(context, "%1 will lose old settings.\nContinue?",
                                                        withComments ? "Library popups - %1:Library name" : nullptr)
                                .arg(name);
    return new cPopupMessage(form, title, message, PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_QUESTION, true,
                             true, receiver);
}
// The caller must keep the returned pointer and pass it in next time, or another keyboard is made.
// The maximum length takes effect at creation; later calls just clear the text.
cKeyboardForm* OpenNameKeyboard(cKeyboardForm* keyboard, int maxLength, QWidget* parent, cFormBase* form)
{
    if (!keyboard)
    {
        keyboard = new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ALPHANUMERIC,
                                     maxLength, parent);
    }
    else
    {
        keyboard->SetText(QString());
    }
    keyboard->Open(QRect(40, 155, 734, 327), form, false);
    return keyboard;
}

// Leaves name untouched unless the answer is positive, so the caller must check the return value
// before using it.
bool TakeTypedName(cKeyboardForm* keyboard, eMessageResult result, QString& name)
{
    if (result == MESSAGE_RESULT_POSITIVE)
    {
        name = keyboard->GetText();
        keyboard->Close();
        return true;
    }
    if (result == MESSAGE_RESULT_NO_ACTION)
    {
        keyboard->Close();
    }
    return false;
}

bool MayStoreNew(cLibraryManager* libraries, const QString& type, const QString& name, const sErrorPopups& popups,
                 sLibraryKey& existing)
{
    // The popups are created as a set, so one pointer stands for the memory warning as well.
    if (!libraries || !popups.mEmptyName)
    {
        return false;
    }
    if (name.isEmpty())
    {
        popups.mEmptyName->Display();
        return false;
    }
    // Room is checked before the name is looked up, so with a full store a name already in use
    // brings the memory warning and leaves existing as the caller passed it.
    if (!libraries->CanStoreLibrary())
    {
        popups.mMemory->Display();
        return false;
    }
    existing = FindUserEntry(libraries, type, name);
    return !existing.IsValid();
}
} // namespace LibraryListing
