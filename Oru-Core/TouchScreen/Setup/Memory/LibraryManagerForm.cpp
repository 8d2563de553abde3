/*
 * Shows the console's libraries beside those on the USB stick, and copies, renames or deletes the
 * selected one through the library manager. UpdateLibraryLists rebuilds both lists from the
 * manager's keys at the start, when a library changes, when USB comes or goes and after a copy;
 * list items are not edited in place. A rebuild destroys the items, so mSBCSelectKey and
 * mUSBSelectKey carry a selection across it. The button slots serve both lists and tell them apart
 * by sender(), so they must be reached through a button's signal. Delete and rename finish later,
 * when the popup or the keyboard reports its result.
 */
#include "Oru-Core/TouchScreen/Setup/Memory/LibraryManagerForm.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Forms/TypedNames.h"
#include "Oru-Core/TouchScreen/Setup/Memory/TransferPagePanels.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
using namespace FormRow;

constexpr int kListStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
// Made from two corner points, both of which belong to the rectangle: 773 - 40 + 1 = 734 wide and
// 481 - 155 + 1 = 327 high.
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));

// One list panel's children; the icons lie on the panel over the left end of their buttons.
#define ORU_LIBRARY_PANEL(P)                                                                                     \
    List("m" P "LibrariesList", "m" P "LibrariesPanel", 10, 50, 265, 360, kListStyle, 0,                       \
         EncoderList("Library Manager " P " Library List Box", false)),                                         \
        Switch("m" P "DeleteButton", "m" P "LibrariesPanel", 10, 420, 120, 30, LED_RED_STYLE, "Delete"),       \
        Switch("m" P "RenameButton", "m" P "LibrariesPanel", 155, 420, 120, 30, LED_BLUE_STYLE, "Rename"),     \
        Image("m" P "DeleteIcon", "m" P "LibrariesPanel", 15, 425, 20, 20, ":/Icons/Delete.png"),              \
        Image("m" P "RenameIcon", "m" P "LibrariesPanel", 160, 425, 20, 20, ":/Icons/Edit.png")

// The three panels have no size here, because BuildWidgets passes their names to
// LayOutTransferPanels. The names made by the macro must keep the form that RowName puts together.
const sFormRow kRows[] = {
    Panel("mSBCLibrariesPanel", nullptr, 0, 0, 0, 0, 8),
    ORU_LIBRARY_PANEL("SBC"),
    Panel("mLibraryManipulationPanel", nullptr, 0, 0, 0, 0, 8),
    Switch("mCopyToUSBButton", "mLibraryManipulationPanel", 20, 272, 160, 30, LED_GREY_STYLE, "Copy To USB >>"),
    Switch("mCopyToSBCButton", "mLibraryManipulationPanel", 20, 200, 160, 30, LED_GREY_STYLE, "<< Copy To Tarvo"),
    Panel("mUSBLibrariesPanel", nullptr, 0, 0, 0, 0, 8),
    ORU_LIBRARY_PANEL("USB"),
};
#undef ORU_LIBRARY_PANEL
const sFormRowTable kTable = Table("Library Manager", "cLibraryManagerForm", kRows);

// The form picks its popups by the POPUP_ constants, so the order of the rows must match them. The
// "Copying" popup has no buttons: the user cannot answer it, and CopyButtonClicked closes it.
const sPopupRow kPopups[cLibraryManagerForm::NUMBER_OF_POPUPS] = {
    {nullptr, "Delete?", nullptr, "Delete Tarvo library.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Delete?", nullptr, "Delete USB library.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Error", nullptr, "Library name already exists", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Copying", nullptr, "Copying libraries - do not remove USB...", POPUP_BUTTONS_NONE,
     POPUP_ICON_WARNING},
    {nullptr, "Library Name", nullptr, "Invalid Library Name.", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
};

const char* ListName(cLibraryManagerForm::eList list)
{
    return list == cLibraryManagerForm::LIST_SBC ? "SBC" : "USB";
}

// Builds the name of a row that exists once per list: LIST_USB with "DeleteButton" gives
// "mUSBDeleteButton".
QByteArray RowName(cLibraryManagerForm::eList list, const char* part)
{
    return QByteArray("m") + ListName(list) + part;
}

// Uses the context of the row table, so texts set in code are translated together with those of
// the rows.
QString Translated(const char* text)
{
    return QCoreApplication::translate("cLibraryManagerForm", text);
}
} // namespace

cLibraryManagerForm::cLibraryManagerForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cLibraryManagerForm"));
    SetHelpTag(QStringLiteral("LibraryManager"));
    resize(780, 460);
    setWindowTitle(QString());
    BuildWidgets();
    if (cLibraryManager* libraries = Libraries())
    {
        connect(libraries, &cLibraryManager::LibraryChangedSignal, this, &cLibraryManagerForm::LibraryChangedSlot);
    }
    connect(cFileManager::Instance(), &cFileManager::USBHotplugChanged, this,
            &cLibraryManagerForm::USBHotplugChanged);
    mPopups = PopupRows::Make(this, "cLibraryManagerForm", kPopups);
    // The signal tells only of later changes, so the present state is passed in by hand. This call
    // also fills the lists for the first time.
    USBHotplugChanged(cFileManager::Instance()->IsUSBPresent());
}

// The form owns the items of both lists; the listboxes are handed plain pointers to them.
cLibraryManagerForm::~cLibraryManagerForm()
{
    qDeleteAll(mSBCLibraryItems);
    qDeleteAll(mUSBLibraryItems);
}

// Null without a holder; the callers test the result, and the lists then simply stay empty.
cLibraryManager* cLibraryManagerForm::Libraries() const
{
    return mHolder ? mHolder->GetLibraryManager() : nullptr;
}

void cLibraryManagerForm::BuildWidgets()
{
    mRows = new cFormRows(kTable, this, FormRow::OnScreen(mHolder));
    LayOutTransferPanels(this, mRows,
                         {"mSBCLibrariesPanel", Translated("Tarvo Libraries"), "mLibraryManipulationPanel",
                          Translated("Transfer Libraries"), "mUSBLibrariesPanel", Translated("USB Libraries")});
    for (eList list : {LIST_USB, LIST_SBC})
    {
        // Both lists share one slot without using an argument, so the slot looks at both
        // selections each time.
        connect(GetList(list), &cListboxWidget::SelectedItemChanged, this,
                &cLibraryManagerForm::LibraryListSelectedItemChanged);
        const QString deleteLabel = cUICommonTr::tr("Delete", "Button label");
        const QString renameLabel = cUICommonTr::tr("Rename", "Button label");
        // The common button text replaces the one from the row, and is given twice so that it
        // reads the same in both states.
        GetDeleteButton(list)->SetLabelText(deleteLabel, deleteLabel);
        GetRenameButton(list)->SetLabelText(renameLabel, renameLabel);
        connect(GetDeleteButton(list), &cSwitchWidget::Released, this, &cLibraryManagerForm::DeleteButtonClicked);
        connect(GetRenameButton(list), &cSwitchWidget::Released, this, &cLibraryManagerForm::ReNameButtonClicked);
    }
    connect(GetCopyToSBCButton(), &cSwitchWidget::Released, this, &cLibraryManagerForm::CopyButtonClicked);
    connect(GetCopyToUSBButton(), &cSwitchWidget::Released, this, &cLibraryManagerForm::CopyButtonClicked);
}

cListboxWidget* cLibraryManagerForm::GetList(eList list) const
{
    // The name is a temporary that lives until the end of the full expression, so its constData()
    // may be passed on directly but must not be kept in a variable.
    return mRows->Get<cListboxWidget>(RowName(list, "LibrariesList").constData());
}

cStyledPanel* cLibraryManagerForm::GetUSBPanel() const
{
    return mRows->Get<cStyledPanel>("mUSBLibrariesPanel");
}

cSwitchWidget* cLibraryManagerForm::GetDeleteButton(eList list) const
{
    return mRows->Get<cSwitchWidget>(RowName(list, "DeleteButton").constData());
}

cSwitchWidget* cLibraryManagerForm::GetRenameButton(eList list) const
{
    return mRows->Get<cSwitchWidget>(RowName(list, "RenameButton").constData());
}

cSwitchWidget* cLibraryManagerForm::GetCopyToSBCButton() const
{
    return mRows->Get<cSwitchWidget>("mCopyToSBCButton");
}

cSwitchWidget* cLibraryManagerForm::GetCopyToUSBButton() const
{
    return mRows->Get<cSwitchWidget>("mCopyToUSBButton");
}

// The keyboard has the same length limit, but the name is checked again because RenameFrom can
// also get one from ReNameLibraryApplyButtonPressed.
bool cLibraryManagerForm::IsAcceptableName(const QString& name)
{
    return IsAcceptableTypedName(name, kMaximumNameLength);
}

// A default key stands for "nothing selected", so callers test IsValid() and not the index. The
// key is returned by value and therefore outlives the list item it came from.
sLibraryKey cLibraryManagerForm::SelectedKey(eList list) const
{
    cListboxWidget* box = GetList(list);
    const int index = box->GetSelectedIndex();
    if (!box->IsValidIndex(index))
    {
        return sLibraryKey();
    }
    // An item of another kind, or none, gives a null painter and so a default key as well.
    const auto* painter = dynamic_cast<const cLibraryListWidgetPainter*>(box->GetItems().value(index));
    return painter ? painter->GetKey() : sLibraryKey();
}

// Expects an empty listbox and an empty item list, as UpdateLibraryLists leaves them: everything
// in items is added to the box at the end, so a leftover item would be added again.
void cLibraryManagerForm::FillList(eList list, eLibraryLocation location, QList<cLibraryListWidgetPainter*>& items,
                                   const sLibraryKey& select)
{
    QList<sLibraryKey> keys;
    if (cLibraryManager* libraries = Libraries())
    {
        libraries->GetAllLibraryKeys(keys, location);
    }
    // Kept as a pointer and not as an index, because the sort below moves the items.
    cLibraryListWidgetPainter* remembered = nullptr;
    for (const sLibraryKey& key : qAsConst(keys))
    {
        auto* painter = new cLibraryListWidgetPainter(key, true);
        items.append(painter);
        if (key == select)
        {
            remembered = painter;
        }
    }
    // Compares in lower case, so "alpha", "Beta", "gamma" keep that order; a plain comparison
    // would put "Beta" first. Names that differ only in case compare as equal, and std::sort
    // promises no order between them.
    std::sort(items.begin(), items.end(), [](const cLibraryListWidgetPainter* a, const cLibraryListWidgetPainter* b) {
        return a->GetKey().mName.toLower() < b->GetKey().mName.toLower();
    });
    cListboxWidget* box = GetList(list);
    for (cLibraryListWidgetPainter* painter : qAsConst(items))
    {
        box->AddListItem(painter);
    }
    box->UpdateList();
    // A remembered library that is gone by now leaves remembered null, and no selection is set.
    if (remembered)
    {
        box->SetSelectedItem(remembered);
    }
}

void cLibraryManagerForm::UpdateLibraryLists()
{
    // The order matters: the boxes let go of the items before these are deleted, and the item
    // lists are cleared afterwards because qDeleteAll leaves the dead pointers in them.
    GetList(LIST_SBC)->RemoveAllItems();
    GetList(LIST_USB)->RemoveAllItems();
    qDeleteAll(mSBCLibraryItems);
    qDeleteAll(mUSBLibraryItems);
    mSBCLibraryItems.clear();
    mUSBLibraryItems.clear();
    FillList(LIST_SBC, LIBRARY_LOCATION_USER, mSBCLibraryItems, mSBCSelectKey);
    if (cFileManager::Instance()->IsUSBPresent())
    {
        FillList(LIST_USB, LIBRARY_LOCATION_USB, mUSBLibraryItems, mUSBSelectKey);
        TitleTransferList(GetUSBPanel(), Translated("USB Libraries"));
    }
    else
    {
        // FillList, which otherwise updates the box, is skipped without a stick, so the emptied
        // list has to be updated here.
        GetList(LIST_USB)->UpdateList();
        TitleTransferList(GetUSBPanel(), Translated("USB - Unplugged"));
    }
    // The rebuild can change or drop the selection, so the Delete and Rename buttons are evaluated
    // again.
    LibraryListSelectedItemChanged();
}

void cLibraryManagerForm::SetButtonsEnabled(eList list, bool enabled)
{
    GetDeleteButton(list)->setEnabled(enabled);
    GetRenameButton(list)->setEnabled(enabled);
    // The icons are widgets of their own lying over the buttons, so they are hidden separately;
    // otherwise they would stay visible on a disabled button.
    mRows->Widget(RowName(list, "DeleteIcon").constData())->setVisible(enabled);
    mRows->Widget(RowName(list, "RenameIcon").constData())->setVisible(enabled);
}

// The copy buttons depend only on the stick being present and not on a selection;
// CopyButtonClicked checks the selection itself.
void cLibraryManagerForm::SetCopyButtonsEnabled(bool enabled)
{
    GetCopyToSBCButton()->setEnabled(enabled);
    GetCopyToUSBButton()->setEnabled(enabled);
}

void cLibraryManagerForm::LibraryListSelectedItemChanged()
{
    SetButtonsEnabled(LIST_SBC, SelectedKey(LIST_SBC).IsValid());
    SetButtonsEnabled(LIST_USB, SelectedKey(LIST_USB).IsValid());
}

void cLibraryManagerForm::LibraryChangedSlot(eLibraryLocation Location)
{
    // Whichever place changed, both lists are rebuilt.
    Q_UNUSED(Location);
    UpdateLibraryLists();
}

void cLibraryManagerForm::USBHotplugChanged(bool USBPresent)
{
    // The rebuild asks the file manager itself whether a stick is present; only the copy buttons
    // follow the argument.
    UpdateLibraryLists();
    SetCopyButtonsEnabled(USBPresent);
    LibraryListSelectedItemChanged();
}

void cLibraryManagerForm::DeleteButtonClicked()
{
    // Any sender other than the console list's button counts as the USB list's.
    const eList list = sender() == GetDeleteButton(LIST_SBC) ? LIST_SBC : LIST_USB;
    if (!SelectedKey(list).IsValid())
    {
        return;
    }
    GetList(list)->PublicRequestDisconnection();
    // Nothing is deleted yet: ActionPopupResult does it once the question is answered with yes.
    mPopups[list == LIST_SBC ? POPUP_DELETE_SBC : POPUP_DELETE_USB]->Display();
}

void cLibraryManagerForm::ReNameButtonClicked()
{
    const eList list = sender() == GetRenameButton(LIST_SBC) ? LIST_SBC : LIST_USB;
    const sLibraryKey key = SelectedKey(list);
    if (!key.IsValid())
    {
        return;
    }
    // A reference to the member, so that the keyboard made below is stored in it. Each list gets
    // its own keyboard on first use and keeps it, and RenameFrom tells by the keyboard which list
    // is meant.
    cKeyboardForm*& keyboard = list == LIST_SBC ? mSBCRenameKeyboard : mUSBRenameKeyboard;
    if (!keyboard)
    {
        keyboard = new cKeyboardForm(key.mName, PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ALPHANUMERIC,
                                     kMaximumNameLength, this);
        keyboard->hide();
        connect(keyboard, &cKeyboardForm::KeyboardResult, this, &cLibraryManagerForm::KeyboardResult);
    }
    // A keyboard used before still holds its earlier text, so the name is set at each opening and
    // not just at creation.
    keyboard->SetText(key.mName);
    GetList(list)->PublicRequestDisconnection();
    keyboard->Open(kKeyboardRect, this, false);
}

void cLibraryManagerForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    // The keyboard is not closed here: RenameFrom closes it once the name is accepted. Results
    // other than these two are ignored.
    if (Result == MESSAGE_RESULT_POSITIVE)
    {
        RenameFrom(Source, Source->GetText());
    }
    else if (Result == MESSAGE_RESULT_NO_ACTION)
    {
        ReNameLibraryCancelButtonPressed(Source);
    }
}

void cLibraryManagerForm::ReNameLibraryApplyButtonPressed(QString Name)
{
    // Without a keyboard as the sender, as in a direct call, the cast gives null and RenameFrom
    // does nothing.
    RenameFrom(qobject_cast<cKeyboardForm*>(sender()), Name);
}

void cLibraryManagerForm::ReNameLibraryCancelButtonPressed(cKeyboardForm* Source)
{
    if (Source)
    {
        Source->Close();
    }
}

void cLibraryManagerForm::RenameFrom(cKeyboardForm* keyboard, const QString& name)
{
    // The null test is needed beside the comparisons: a keyboard that was not made yet is null
    // too, and a null argument would match it.
    if (!keyboard || (keyboard != mSBCRenameKeyboard && keyboard != mUSBRenameKeyboard))
    {
        return;
    }
    // A name the keyboard could not have typed goes no further than the page; the keyboard stays open with it so
    // that it can be mended.
    if (!IsAcceptableName(name))
    {
        mPopups[POPUP_INVALID_NAME]->Display();
        return;
    }
    const eList list = keyboard == mSBCRenameKeyboard ? LIST_SBC : LIST_USB;
    keyboard->Close();
    // The library to rename is the one selected now, not one remembered from the opening of the
    // keyboard. If a rebuild has dropped the selection meanwhile, nothing is renamed.
    const sLibraryKey key = SelectedKey(list);
    cLibraryManager* libraries = Libraries();
    if (!key.IsValid() || !libraries)
    {
        return;
    }
    // A result of 1 is reported as a name already in use. The lists are not refreshed here but in
    // LibraryChangedSlot, when the manager signals a change.
    if (libraries->RenameLibrary(key, name) == 1)
    {
        mPopups[POPUP_NAME_EXISTS]->Display();
    }
}

void cLibraryManagerForm::CopyButtonClicked()
{
    const bool toConsole = sender() == GetCopyToSBCButton();
    // The source is the list opposite the target: copying to the console takes the USB selection.
    // The key is a copy, so it stays valid if the lists are rebuilt while the library is being
    // copied.
    const sLibraryKey key = SelectedKey(toConsole ? LIST_USB : LIST_SBC);
    cLibraryManager* libraries = Libraries();
    if (!key.IsValid() || !libraries)
    {
        return;
    }
    const eLibraryLocation target = toConsole ? LIBRARY_LOCATION_USER : LIBRARY_LOCATION_USB;
    mPopups[POPUP_COPYING]->Display();
    const cLibraryManager::eLibraryCopyResult result = libraries->CopyLibrary(key, target);
    // Closed before the result is looked at, so the notice does not stay up beside the error popup
    // on any path.
    mPopups[POPUP_COPYING]->Close();
    switch (result)
    {
    case cLibraryManager::LIBRARY_COPIED:
    {
        // The copy has the name and type of its source and differs only in location. Both keys are
        // remembered before the rebuild, since FillList reads them: after copying "Drums" from USB
        // to the console, "Drums" is selected in both lists.
        const sLibraryKey copy(key.mName, target, key.mType);
        (toConsole ? mSBCSelectKey : mUSBSelectKey) = copy;
        (toConsole ? mUSBSelectKey : mSBCSelectKey) = key;
        UpdateLibraryLists();
        break;
    }
    case cLibraryManager::LIBRARY_EXISTS:
        // Nothing new came about, so both remembered keys are dropped. The lists are not rebuilt,
        // and the visible selection stays as it is until the next rebuild.
        mSBCSelectKey = sLibraryKey();
        mUSBSelectKey = sLibraryKey();
        mPopups[POPUP_NAME_EXISTS]->Display();
        break;
    default:
        mSBCSelectKey = sLibraryKey();
        mUSBSelectKey = sLibraryKey();
        break;
    }
}

void cLibraryManagerForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    // Finds the list whose delete question was answered; a result from any other popup matches
    // neither and has no effect.
    for (eList list : {LIST_SBC, LIST_USB})
    {
        if (source != mPopups[list == LIST_SBC ? POPUP_DELETE_SBC : POPUP_DELETE_USB])
        {
            continue;
        }
        (list == LIST_SBC ? mSBCSelectKey : mUSBSelectKey) = sLibraryKey();
        // The remembered key is dropped first, because the delete can lead to a rebuild through
        // LibraryChangedSlot, which should not look for the deleted library. The selection is read
        // again here, since it may have changed while the question was open.
        const sLibraryKey key = SelectedKey(list);
        if (key.IsValid())
        {
            if (cLibraryManager* libraries = Libraries())
            {
                libraries->DeleteLibrary(key);
            }
        }
    }
}
