#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>
#include <QString>

class cFormBase;
class cKeyboardForm;
class cLibraryListWidgetPainter;
class cLibraryManager;
class cListboxWidget;
class cPopupMessage;
class QObject;
class QWidget;

// What the library panels of the processing pages share: the listing of one library type from the store, the
// selection by key, and the popups that refuse or question a store, an overwrite or a recall. GUI thread.
namespace LibraryListing
{
// The keys of a type in the store (none without one), location after location in the order given.
QList<sLibraryKey> Keys(cLibraryManager* libraries, const QString& type, const QList<eLibraryLocation>& locations);

// Empties the list, deletes the old rows and lists one row per key, ordered by name with case ignored. No row
// is selected afterwards.
void Fill(cListboxWidget* list, QList<cLibraryListWidgetPainter*>& painters, const QList<sLibraryKey>& keys);

// The key of the selected row; the invalid key when no row is selected.
sLibraryKey SelectedKey(const cListboxWidget* list);

// Selects the first row of the key's location and name; row 0 for an invalid key or one not listed.
void Select(cListboxWidget* list, const QList<cLibraryListWidgetPainter*>& painters, const sLibraryKey& key);

// The user-location entry of the type whose name is exactly the name (case counts); the invalid key when none.
sLibraryKey FindUserEntry(cLibraryManager* libraries, const QString& type, const QString& name);

// The four warnings of a panel, with "%1" of the recall and overwrite titles filled by the display name.
struct sErrorPopups
{
    cPopupMessage* mRecall = nullptr;
    cPopupMessage* mOverwrite = nullptr;
    cPopupMessage* mEmptyName = nullptr;
    cPopupMessage* mMemory = nullptr;
};
sErrorPopups MakeErrorPopups(cFormBase* form, const QString& displayName, QObject* receiver);

// The question asked before an entry loses its settings. Its texts are translated in the given context, with the
// shared comments when withComments.
cPopupMessage* MakeOverwriteQuestion(cFormBase* form, const QString& name, const char* context, bool withComments,
                                     QObject* receiver);
// Opens the name keyboard (letters, digits and spaces, maxLength characters) over the form at the panels' place,
// empty; made on the first call as a child of parent, which then connects its answers.
cKeyboardForm* OpenNameKeyboard(cKeyboardForm* keyboard, int maxLength, QWidget* parent, cFormBase* form);
// A keyboard's answer: "Apply" closes it and gives the typed name (true); "Cancel" closes it; the others leave it
// open.
bool TakeTypedName(cKeyboardForm* keyboard, eMessageResult result, QString& name);

// Whether a typed name may be stored as a new console entry of the type: an empty name and a full console are
// refused with their popups (false); a console entry of exactly that name comes back in existing (false).
bool MayStoreNew(cLibraryManager* libraries, const QString& type, const QString& name, const sErrorPopups& popups,
                 sLibraryKey& existing);
} // namespace LibraryListing
