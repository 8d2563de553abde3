/*
 * Implements the state and steps shared by library panels, on top of the LibraryListing functions.
 * It owns the list's rows and creates the driver, warnings and keyboard when first needed, then
 * reuses them; the overwrite question is replaced each time. The panel passes in its own list and
 * buttons, so nothing here depends on a particular page's layout.
 */
#include "Oru-Core/TouchScreen/Forms/LibraryPanelParts.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

#include <QByteArray>

void cLibraryPanelParts::ReleaseList(cListboxWidget* list)
{
    // The rows are deleted even without a list; with one, it must drop them first so that it keeps
    // no dangling pointers.
    if (list)
    {
        list->RemoveAllItems();
    }
    qDeleteAll(mPainters);
    mPainters.clear();
}

cLibraryManager* cLibraryPanelParts::Libraries() const
{
    return mHolder ? mHolder->GetLibraryManager() : nullptr;
}

void cLibraryPanelParts::ListEntries(cListboxWidget* list, const QString& type,
                                     const QList<eLibraryLocation>& locations)
{
    // An unset type leaves the list as it stands instead of emptying it.
    if (type.isEmpty())
    {
        return;
    }
    LibraryListing::Fill(list, mPainters, LibraryListing::Keys(Libraries(), type, locations));
}

void cLibraryPanelParts::SelectEntry(cListboxWidget* list, const sLibraryKey& key)
{
    LibraryListing::Select(list, mPainters, key);
}

void cLibraryPanelParts::MakeDriverAndWarnings(cListboxWidget* list, const QString& type, cFormBase* form,
                                               const QString& displayName, QObject* receiver)
{
    // By hand: the parts serve the lists of several pages, made when a page asks for them.
    if (!mListDriver)
    {
        // The limit counts bytes after the local 8-bit conversion. The suffix takes 17, so a type
        // of up to 46 bytes fits whole, and a longer one cuts into the suffix.
        const QByteArray name = (type.toLocal8Bit() + " Library List Box").left(63);
        mListDriver = new cListboxControlDriverWrapper(list, name.constData(),
                                                       mHolder ? mHolder->GetExternalControllerManager() : nullptr,
                                                       cListboxControlDriverWrapper::KIND_DELTA);
    }
    // The four popups are made together, so mRecall tells whether the set exists.
    if (!mPopups.mRecall)
    {
        mPopups = LibraryListing::MakeErrorPopups(form, displayName, receiver);
    }
}

void cLibraryPanelParts::AskForName(QWidget* parent, cFormBase* form,
                                    const std::function<void(const QString&)>& store)
{
    // Must be noted before the next line sets mKeyboard. Connecting on each opening would run
    // store several times for one applied name; as it is, the callback of the first call serves
    // every later one.
    const bool made = mKeyboard != nullptr;
    mKeyboard = LibraryListing::OpenNameKeyboard(mKeyboard, kMaximumNameLength, parent, form);
    if (!made)
    {
        QObject::connect(mKeyboard, &cKeyboardForm::KeyboardResult, parent,
                         [store](cKeyboardForm* source, eMessageResult result) {
                             QString name;
                             if (LibraryListing::TakeTypedName(source, result, name))
                             {
                                 store(name);
                             }
                         });
    }
}

void cLibraryPanelParts::ReplaceOverwriteQuestion(cPopupMessage* question)
{
    // Deleting a null pointer does nothing, so the first question needs no special case. The new
    // question must be a different object from the one held.
    delete mOverwriteQuestion;
    mOverwriteQuestion = question;
}

sLibraryKey cLibraryPanelParts::SelectedKeyOrWarn(const cListboxWidget* list, cPopupMessage* warning)
{
    const sLibraryKey key = LibraryListing::SelectedKey(list);
    // Before the warnings are made the pointer passed in is null, and the caller then just gets
    // the invalid key.
    if (!key.IsValid() && warning)
    {
        warning->Display();
    }
    return key;
}

void cLibraryPanelParts::EnableButtons(const cListboxWidget* list, bool canStore, cSwitchWidget* store,
                                       cSwitchWidget* recall, cSwitchWidget* overwrite)
{
    // Without anything to store the key stays invalid, which switches off Recall and Overwrite
    // through the same tests. With objects set, a selected factory row enables Store and Recall,
    // and a USB row enables all three.
    const sLibraryKey key = canStore ? LibraryListing::SelectedKey(list) : sLibraryKey();
    recall->setEnabled(key.IsValid());
    overwrite->setEnabled(key.IsValid() && key.mLocation != LIBRARY_LOCATION_FACTORY);
    store->setEnabled(canStore);
}
