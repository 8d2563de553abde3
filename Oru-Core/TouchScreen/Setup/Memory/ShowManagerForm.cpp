/*
 * Lets the user store, recall, overwrite, rename, delete and copy shows on the console and the USB
 * stick. A static table of rows builds the widgets, which are then looked up by name, and one set
 * of slots serves both lists by asking which button sent the signal. Most actions run in stages:
 * the click checks the selection, a popup or keyboard asks, and ActionPopupResult or
 * KeyboardResult carries on. Between stages a show is kept as a location and name, or read again
 * from the selection, since its pointer may not outlive a rescan. Recalls and copies finish later,
 * through the show manager's signals and the copy task's completion, and the lists are rebuilt
 * from the manager after a change.
 */
#include "Oru-Core/TouchScreen/Setup/Memory/ShowManagerForm.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Setup/Memory/TransferPagePanels.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/Show.h"

#include <QCoreApplication>
#include <QDateTime>

namespace
{
using namespace FormRow;

constexpr int kListStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr const char* kCommonPopups = "Common Popup Messages";
// Two corner points, not a point and a size: QRect counts both corners in, so the width is 773 -
// 40 + 1 = 734 and the height 481 - 155 + 1 = 327.
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));

// One list panel's children, the same for both lists: the row names are those of the console's panel with "SBC"
// and are made "USB" for the other.
#define ORU_SHOW_PANEL(P)                                                                                        \
    List("m" P "ShowsList", "m" P "ShowsPanel", 10, 50, 265, 320, kListStyle, 0,                               \
         EncoderList(P " Show List Box", false)),                                                               \
        Switch("m" P "RecallButton", "m" P "ShowsPanel", 160, 5, 120, 30, LED_GREEN_STYLE, "Recall"),          \
        Image("m" P "RecallIcon", "m" P "RecallButton", 5, 4, 20, 20, ":/Icons/GreenDisc.png"),               \
        Switch("m" P "UpdateButton", "m" P "ShowsPanel", 10, 380, 120, 30, LED_AMBER_STYLE, "Overwrite"),      \
        Image("m" P "UpdateIcon", "m" P "UpdateButton", 5, 5, 28, 21, nullptr),                                \
        Switch("m" P "InfoButton", "m" P "ShowsPanel", 155, 380, 120, 30, LED_GREY_STYLE, "Info"),             \
        Image("m" P "InfoIcon", "m" P "InfoButton", 5, 5, 20, 20, nullptr),                                    \
        Switch("m" P "DeleteButton", "m" P "ShowsPanel", 10, 420, 120, 30, LED_RED_STYLE, "Delete"),           \
        Image("m" P "DeleteIcon", "m" P "DeleteButton", 4, 4, 20, 20, ":/Icons/Delete.png"),                   \
        Switch("m" P "RenameButton", "m" P "ShowsPanel", 155, 420, 120, 30, LED_BLUE_STYLE, "Rename"),         \
        Image("m" P "RenameIcon", "m" P "RenameButton", 4, 4, 20, 20, ":/Icons/Edit.png")

// Each parent stands before the rows placed in it. The three panels have empty rectangles here and
// are handed by name to LayOutTransferPanels. The getters below find widgets by these exact names,
// so a name changed here must be changed there too.
const sFormRow kRows[] = {
    Panel("mSBCShowsPanel", nullptr, 0, 0, 0, 0, 8),
    ORU_SHOW_PANEL("SBC"),
    Panel("mShowsManipulationPanel", nullptr, 0, 0, 0, 0, 8),
    Switch("mArchiveNewShowButton", "mShowsManipulationPanel", 20, 55, 160, 30, LED_AMBER_STYLE, "Store Show"),
    Switch("mCopyToSBCButton", "mShowsManipulationPanel", 20, 200, 160, 30, LED_GREY_STYLE, "<< Copy To Tarvo"),
    Switch("mCopyToUSBButton", "mShowsManipulationPanel", 20, 272, 160, 30, LED_GREY_STYLE, "Copy To USB >>"),
    Panel("mUSBShowsPanel", nullptr, 0, 0, 0, 0, 8),
    ORU_SHOW_PANEL("USB"),
};
#undef ORU_SHOW_PANEL
const sFormRowTable kTable = Table("Show Manager", "cShowManagerForm", kRows);

// A row's position is its ePopup value, because mPopups is indexed with that enum: a new popup
// needs its row at the same place as its enumerator. Too many rows fail to compile, but a missing
// one is silently filled with zeros. The rows without buttons (copying, storing, recalling) give
// the user nothing to press, so the code has to close them.
const sPopupRow kPopups[cShowManagerForm::NUMBER_OF_POPUPS] = {
    {nullptr, "Delete?", nullptr, "Delete Tarvo show.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Delete?", nullptr, "Delete USB show.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Error Renaming", nullptr, "Show already exists", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Overwrite?", nullptr, "Overwrite existing show.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Overwrite?", nullptr, "Overwrite existing show.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Copy", nullptr, "Copying show - do not remove USB", POPUP_BUTTONS_NONE, POPUP_ICON_WARNING},
    // The information popup is made anew for every show (below); this one stands in until the first.
    {nullptr, "Show Info", nullptr, "", POPUP_BUTTONS_OK, POPUP_ICON_INFORMATION},
    {nullptr, "Error", nullptr, "Error copying show", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Recall?", nullptr, "This will overwrite all current settings.\nContinue?", POPUP_BUTTONS_YES_NO,
     POPUP_ICON_QUESTION},
    {nullptr, "Storing Show", kCommonPopups, "Please wait...", POPUP_BUTTONS_NONE, POPUP_ICON_INFORMATION},
    {nullptr, "Recalling Show", kCommonPopups, "Please wait...", POPUP_BUTTONS_NONE, POPUP_ICON_INFORMATION},
    {nullptr, "Error", nullptr, "Failed to extract show file", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Error", nullptr, "Corrupt show file", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Error", nullptr, "Invalid show version", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Show Stored", nullptr, "Store complete", POPUP_BUTTONS_OK, POPUP_ICON_INFORMATION},
    {nullptr, "Show Recalled", nullptr, "Recall complete", POPUP_BUTTONS_OK, POPUP_ICON_INFORMATION},
    {kCommonPopups, "Empty Name", kCommonPopups, "Please enter a name", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Update?", nullptr, "This will overwrite all show settings.\nContinue?", POPUP_BUTTONS_YES_NO,
     POPUP_ICON_QUESTION},
    {nullptr, "Show Name", nullptr, "Invalid Show Name.", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
};

// The buttons of a list, by the part of their name after the list ("SBC" or "USB").
const char* const kListButtons[] = {"RecallButton", "UpdateButton", "InfoButton", "DeleteButton", "RenameButton"};
// Runs parallel to kListButtons: SetButtonsEnabled uses one index for both, so index 1 pairs
// "UpdateButton" with "UpdateIcon". Add or move entries in both arrays together.
const char* const kListIcons[] = {"RecallIcon", "UpdateIcon", "InfoIcon", "DeleteIcon", "RenameIcon"};
// The buttons a factory show does not allow (Delete, Rename, Overwrite).
bool AllowedForFactoryShow(const char* button)
{
    // The QByteArray makes this a comparison of text; comparing the bare pointers would depend on
    // where the literals are stored.
    return QByteArray(button) == "RecallButton" || QByteArray(button) == "InfoButton";
}

const char* ListName(cShowManagerForm::eList list)
{
    return list == cShowManagerForm::LIST_SBC ? "SBC" : "USB";
}

// Builds the name used in kRows: LIST_USB with "DeleteButton" gives "mUSBDeleteButton".
QByteArray RowName(cShowManagerForm::eList list, const char* part)
{
    return QByteArray("m") + ListName(list) + part;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("cShowManagerForm", text);
}
} // namespace

// The widgets must exist before the closing call to USBHotplugChanged, which fills the lists and
// sets the buttons. Without a show manager the page still opens, with empty lists.
cShowManagerForm::cShowManagerForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cShowManagerForm"));
    SetHelpTag(QStringLiteral("ShowManager"));
    resize(780, 460);
    setWindowTitle(QString());
    BuildWidgets();
    // Queued, so the recall starts only when control is back in the event loop; that gives the
    // waiting popup shown by StartRecall a chance to be painted first.
    connect(this, &cShowManagerForm::InvokeActionRecall, this, &cShowManagerForm::InvokeLateredActionRecall,
            Qt::QueuedConnection);
    if (cShowManager* shows = Shows())
    {
        connect(shows, &cShowManager::ShowsChanged, this, &cShowManagerForm::ShowsChanged);
        connect(shows, &cShowManager::ShowArchived, this, &cShowManagerForm::ArchiveComplete);
        connect(shows, &cShowManager::ShowRecalled, this, &cShowManagerForm::RecallComplete, Qt::QueuedConnection);
        connect(shows, &cShowManager::RecallOutcome, this, &cShowManagerForm::RecallOutcome);
    }
    connect(cFileManager::Instance(), &cFileManager::USBHotplugChanged, this, &cShowManagerForm::USBHotplugChanged);
    mPopups = PopupRows::Make(this, "cShowManagerForm", kPopups);
    // No hotplug signal comes for a stick that is already in, so the slot is called once by hand
    // to set the first state.
    USBHotplugChanged(cFileManager::Instance()->IsUSBPresent());
}

cShowManagerForm::~cShowManagerForm()
{
    // The copy's thread reads this page's members: it ends before any of them goes.
    mCopyTask.Discard();
    // The painters belong to this page; the listboxes are only given pointers to them.
    qDeleteAll(mSBCShowItems);
    qDeleteAll(mUSBShowItems);
}

// Null when the page has no holder, so callers check the result before they use it.
cShowManager* cShowManagerForm::Shows() const
{
    return mHolder ? mHolder->GetShowManager() : nullptr;
}

void cShowManagerForm::BuildWidgets()
{
    mRows = new cFormRows(kTable, this, FormRow::OnScreen(mHolder));
    LayOutTransferPanels(this, mRows,
                         {"mSBCShowsPanel", Translated("Tarvo Shows"), "mShowsManipulationPanel",
                          Translated("Shows Controls"), "mUSBShowsPanel", Translated("USB Shows")});

    // Both lists share the same slots, which tell the lists apart with ListOfSender or, for the
    // selection, simply look at both.
    for (eList list : {LIST_SBC, LIST_USB})
    {
        connect(GetList(list), &cListboxWidget::SelectedItemChanged, this,
                &cShowManagerForm::ShowListSelectedItemChanged);
        // The shared words of the buttons.
        const struct
        {
            const char* mButton;
            const char* mLabel;
        } kShared[] = {{"RecallButton", "Recall"}, {"DeleteButton", "Delete"}, {"RenameButton", "Rename"},
                       {"UpdateButton", "Overwrite"}};
        // These labels replace the table's texts with translations from the context shared between
        // pages. "Info" is not among them and keeps the text of its row.
        for (const auto& shared : kShared)
        {
            const QString label = cUICommonTr::tr(shared.mLabel, "Button label");
            GetButton(list, shared.mButton)->SetLabelText(label, label);
        }
        connect(GetButton(list, "DeleteButton"), &cSwitchWidget::Released, this,
                &cShowManagerForm::DeleteButtonClicked);
        connect(GetButton(list, "RenameButton"), &cSwitchWidget::Released, this,
                &cShowManagerForm::ReNameButtonClicked);
        connect(GetButton(list, "RecallButton"), &cSwitchWidget::Released, this,
                &cShowManagerForm::RecallButtonClicked);
        connect(GetButton(list, "InfoButton"), &cSwitchWidget::Released, this, &cShowManagerForm::InfoButtonClicked);
        connect(GetButton(list, "UpdateButton"), &cSwitchWidget::Released, this,
                &cShowManagerForm::UpdateButtonClicked);
    }
    connect(GetCopyToSBCButton(), &cSwitchWidget::Released, this, &cShowManagerForm::CopyButtonClicked);
    connect(GetCopyToUSBButton(), &cSwitchWidget::Released, this, &cShowManagerForm::CopyButtonClicked);
    connect(GetStoreButton(), &cSwitchWidget::Released, this, &cShowManagerForm::ArchiveButtonClicked);
}

cListboxWidget* cShowManagerForm::GetList(eList list) const
{
    return mRows->Get<cListboxWidget>(RowName(list, "ShowsList").constData());
}

cStyledPanel* cShowManagerForm::GetUSBPanel() const
{
    return mRows->Get<cStyledPanel>("mUSBShowsPanel");
}

// The second argument is the name's part after the list, as in kListButtons.
cSwitchWidget* cShowManagerForm::GetButton(eList list, const char* which) const
{
    return mRows->Get<cSwitchWidget>(RowName(list, which).constData());
}

cSwitchWidget* cShowManagerForm::GetStoreButton() const
{
    return mRows->Get<cSwitchWidget>("mArchiveNewShowButton");
}

cSwitchWidget* cShowManagerForm::GetCopyToSBCButton() const
{
    return mRows->Get<cSwitchWidget>("mCopyToSBCButton");
}

cSwitchWidget* cShowManagerForm::GetCopyToUSBButton() const
{
    return mRows->Get<cSwitchWidget>("mCopyToUSBButton");
}

// The size is shown in units of 1024 bytes with at most six significant digits: 1536 bytes gives
// "1.5KB", while 1048576 KB would appear as "1.04858e+06KB". The AP in the time format makes the
// hours run to 12, so 15:04:05 is shown as "03:04:05PM".
QString cShowManagerForm::InformationText(const QString& name, qint64 bytes, const QDateTime& modified)
{
    return QStringLiteral("%1\n%2\n%3")
        .arg(Translated("Show Name: %1").arg(name))
        .arg(Translated("Show Size: %1KB").arg(static_cast<double>(bytes) / 1024.0, 0, 'g', 6))
        .arg(Translated("Last Modified: %1").arg(modified.toString(QStringLiteral("dd.MM.yy  hh:mm:ssAP"))));
}

// A name must pass two tests: the same character set and length that MakeKeyboard gives the
// keyboards, and the show storage's own check against the user shows' directory. Both callers deal
// with the empty name separately.
bool cShowManagerForm::IsAcceptableName(const QString& name)
{
    const cCharSetValidator validator(CHAR_SET_ALPHANUMERIC, kMaximumNameLength);
    return validator.IsAcceptable(name) &&
           cShow::IsSafeName(name, cShowManager::GetLocationDirectory(SHOW_LOCATION_USER));
}

// Copies the place and name, so the result stays usable after the show object is gone. A null show
// gives an unset reference, which Find answers with null.
cShowManagerForm::sShowRef cShowManagerForm::RefOf(const cShow* show)
{
    sShowRef ref;
    if (show)
    {
        ref.mLocation = show->GetLocation();
        ref.mName = show->GetName();
        ref.mSet = true;
    }
    return ref;
}

// Looks the show up afresh at each call. Callers must expect null: the reference may be unset, or
// the show may have gone since it was taken.
cShow* cShowManagerForm::Find(const sShowRef& ref) const
{
    cShowManager* shows = Shows();
    return ref.mSet && shows ? shows->GetShow(ref.mLocation, ref.mName) : nullptr;
}

// Goes from the selected index to the painter, and from the painter's location and name to the
// manager's present show. Null means that nothing is selected or that the show no longer exists.
cShow* cShowManagerForm::SelectedShow(eList list) const
{
    cListboxWidget* box = GetList(list);
    const int index = box->GetSelectedIndex();
    if (!box->IsValidIndex(index))
    {
        return nullptr;
    }
    // value() gives null for an index outside the list and the cast gives null for another kind of
    // item, so one test below covers both.
    auto* painter = dynamic_cast<cShowListWidgetPainter*>(box->GetItems().value(index));
    // The painter's record may be gone with a rescan: the show is looked up by its place and name.
    return painter ? Find(sShowRef{static_cast<eShowLocation>(painter->GetLocation()), painter->GetDescription(), true})
                   : nullptr;
}

// Works only inside a slot called by a signal, as sender() is null otherwise. Whatever is not the
// console's button counts as the USB list, so a direct call would give LIST_USB.
cShowManagerForm::eList cShowManagerForm::ListOfSender(const char* sbcButton) const
{
    return sender() == GetButton(LIST_SBC, sbcButton) ? LIST_SBC : LIST_USB;
}

// Overwrite, rename, delete and info call this for their list before their popup or keyboard
// opens.
void cShowManagerForm::DetachList(eList list)
{
    GetList(list)->PublicRequestDisconnection();
}

// Rebuilds both lists from nothing. Painters made before this call are deleted by it, so none may
// be held across it; a show needed afterwards has to be kept as a reference.
void cShowManagerForm::UpdateShowLists()
{
    cShowManager* shows = Shows();
    const QList<cShow*> list = shows ? shows->GetShowList() : QList<cShow*>();
    // The listboxes let go of their items before the painters are deleted, or they would be left
    // with dangling pointers.
    GetList(LIST_SBC)->RemoveAllItems();
    GetList(LIST_USB)->RemoveAllItems();
    qDeleteAll(mSBCShowItems);
    qDeleteAll(mUSBShowItems);
    mSBCShowItems.clear();
    mUSBShowItems.clear();
    for (const cShow* show : list)
    {
        // Factory and user shows share the console's list; only those located on the stick go to
        // the other.
        auto* painter = new cShowListWidgetPainter(show);
        (show->GetLocation() == SHOW_LOCATION_USB ? mUSBShowItems : mSBCShowItems).append(painter);
    }
    for (cShowListWidgetPainter* painter : qAsConst(mSBCShowItems))
    {
        GetList(LIST_SBC)->AddListItem(painter);
    }
    GetList(LIST_SBC)->UpdateList();
    // Without a stick the USB painters are still made and owned here, but the list stays empty and
    // the panel's title says why.
    if (cFileManager::Instance()->IsUSBPresent())
    {
        for (cShowListWidgetPainter* painter : qAsConst(mUSBShowItems))
        {
            GetList(LIST_USB)->AddListItem(painter);
        }
        TitleTransferList(GetUSBPanel(), Translated("USB Shows"));
    }
    else
    {
        TitleTransferList(GetUSBPanel(), Translated("USB - Unplugged"));
    }
    GetList(LIST_USB)->UpdateList();
    // The buttons depend on the selected show, which the rebuild may have changed.
    ShowListSelectedItemChanged();
}

// Sets a list's five buttons from one flag, narrowed by the kind of show. With a factory show
// selected and enabled true, Recall and Info are on while Overwrite, Delete and Rename stay off.
void cShowManagerForm::SetButtonsEnabled(eList list, bool enabled)
{
    const cShow* show = enabled ? SelectedShow(list) : nullptr;
    const bool factory = show && show->GetLocation() == SHOW_LOCATION_FACTORY;
    for (size_t i = 0; i < sizeof(kListButtons) / sizeof(kListButtons[0]); ++i)
    {
        const bool on = enabled && (!factory || AllowedForFactoryShow(kListButtons[i]));
        GetButton(list, kListButtons[i])->setEnabled(on);
        QWidget* icon = mRows->Widget(RowName(list, kListIcons[i]).constData());
        // An icon is hidden with its button disabled, not greyed.
        icon->setVisible(on);
    }
}

// These two follow the presence of the stick, not the selection; CopyButtonClicked handles the
// case of nothing selected.
void cShowManagerForm::SetCopyButtonsEnabled(bool enabled)
{
    GetCopyToSBCButton()->setEnabled(enabled);
    GetCopyToUSBButton()->setEnabled(enabled);
}

// Both lists are refreshed whichever of them sent the signal.
void cShowManagerForm::ShowListSelectedItemChanged()
{
    SetButtonsEnabled(LIST_SBC, SelectedShow(LIST_SBC) != nullptr);
    SetButtonsEnabled(LIST_USB, SelectedShow(LIST_USB) != nullptr);
}

void cShowManagerForm::ShowsChanged()
{
    UpdateShowLists();
}

// The list contents follow the file manager's own answer about the stick, while the copy buttons
// follow the argument.
void cShowManagerForm::USBHotplugChanged(bool USBPresent)
{
    UpdateShowLists();
    SetCopyButtonsEnabled(USBPresent);
    ShowListSelectedItemChanged();
}

// Recall.

void cShowManagerForm::RecallButtonClicked()
{
    const cShow* show = SelectedShow(ListOfSender("RecallButton"));
    if (!show)
    {
        return;
    }
    // The answer to the question comes later, so the show is remembered by place and name. Factory
    // shows may be recalled too, hence no check of the location here.
    mRecallShow = RefOf(show);
    mPopups[POPUP_RECALL_CONFIRMATION]->Display();
}

// The popup goes up before the signal is emitted; the work itself waits in the event queue.
void cShowManagerForm::StartRecall()
{
    mPopups[POPUP_RECALLING]->Display();
    emit InvokeActionRecall();
}

void cShowManagerForm::InvokeLateredActionRecall()
{
    // The confirmation and the queued call both leave time for a rescan, so the show is looked up
    // again.
    cShow* show = Find(mRecallShow);
    cShowManager* shows = Shows();
    if (!show || !shows)
    {
        // The show went while the question was up.
        mPopups[POPUP_RECALLING]->Close();
        return;
    }
    cFormHolder* holder = GetFormHolder();
    if (cFormWindow* window = holder ? holder->GetWindow() : nullptr)
    {
        // The window stays blocked until the recall fails or the user answers the "Recall
        // complete" popup. The flag records that this page set the block, so that EndRecallBlock
        // releases it only then.
        window->SetShowRecallBlocked(true);
        mRecallBlocked = true;
    }
    // The show is unpacked on the show manager's worker; the outcome comes back as RecallOutcome.
    mRecallName = show->GetName();
    // Set before the call, so that an outcome reported while StartShowRecall is still running is
    // not dropped by RecallOutcome.
    mRecallStarting = true;
    // A recall that cannot start takes the same way out as one whose unpacking failed: the error
    // popup, the block released and an event logged.
    if (!shows->StartShowRecall(show))
    {
        RecallOutcome(cShowManager::RECALL_EXTRACT_FAILED);
    }
}

// Takes one outcome for each recall started here. The flag turns away outcomes of other recalls
// and a second report of the same one, and the range check keeps the result within the table
// below.
void cShowManagerForm::RecallOutcome(int result)
{
    if (!mRecallStarting || result < 0 || result > cShowManager::RECALL_BAD_VERSION)
    {
        return;
    }
    mRecallStarting = false;
    struct sOutcome
    {
        const char* mEvent;
        ePopup mPopup;
    };
    // Indexed by the result, so the rows must keep the order of the manager's outcome values.
    // NUMBER_OF_POPUPS stands for "no popup": result 0 is only logged and the waiting popup stays
    // for RecallComplete, while result 2 replaces it with POPUP_CORRUPT and lifts the block.
    const sOutcome kOutcomes[] = {
        {"Recall show: %1", NUMBER_OF_POPUPS},
        {"Failed to extract show: %1", POPUP_EXTRACT_FAILED},
        {"Attempt to recall corrupt show: %1", POPUP_CORRUPT},
        {"Attempt to recall invalid show: %1", POPUP_INVALID_VERSION},
    };
    const sOutcome& outcome = kOutcomes[result];
    if (outcome.mPopup != NUMBER_OF_POPUPS)
    {
        ReplacePopup(POPUP_RECALLING, outcome.mPopup);
        EndRecallBlock();
    }
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        // The temporary byte array lives until the end of the whole statement, so the pointer is
        // valid during the call.
        logger->LogEvent(QString::fromLatin1(outcome.mEvent).arg(mRecallName).toLatin1().constData());
    }
}

void cShowManagerForm::RecallComplete()
{
    // The recalled objects' links are made before the page says the recall is complete.
    WhenSystemBuilderIdle(
        this,
        [this] {
            // Only a recall still showing its waiting popup is announced as complete; one not
            // started from this page, or already replaced by an error, shows nothing.
            if (mPopups[POPUP_RECALLING]->IsDisplayed())
            {
                ReplacePopup(POPUP_RECALLING, POPUP_RECALLED);
            }
        },
        kSystemBuilderWaitForever);
}

void cShowManagerForm::ReplacePopup(const ePopup shown, const ePopup next)
{
    // The next one first: it lies over the one it follows (and its shade over the whole screen), so only its
    // showing moves the widget under the touch; closed first, the old one's going would be a second such move, and
    // Qt asks the X server where the pointer is at each (a round trip the GUI thread waits for).
    mPopups[next]->Display();
    mPopups[shown]->Close();
}

// May be called at any time and more than once: without a block set by this page it does nothing.
void cShowManagerForm::EndRecallBlock()
{
    if (!mRecallBlocked)
    {
        return;
    }
    mRecallBlocked = false;
    cFormHolder* holder = GetFormHolder();
    if (cFormWindow* window = holder ? holder->GetWindow() : nullptr)
    {
        window->SetShowRecallBlocked(false);
    }
}

// Store.

cKeyboardForm* cShowManagerForm::MakeKeyboard(const QString& text)
{
    // The page is the keyboard's parent, so Qt deletes it with the page. It stays hidden until
    // Open, and every keyboard reports to the same slot, which tells them apart by pointer.
    auto* keyboard = new cKeyboardForm(text, PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ALPHANUMERIC,
                                       kMaximumNameLength, this);
    keyboard->hide();
    connect(keyboard, &cKeyboardForm::KeyboardResult, this, &cShowManagerForm::KeyboardResult);
    return keyboard;
}

void cShowManagerForm::ArchiveButtonClicked()
{
    if (!mStoreShowKeyboard)
    {
        mStoreShowKeyboard = MakeKeyboard(QString());
    }
    // The keyboard is made once and used again, so the name typed last time has to be cleared.
    mStoreShowKeyboard->SetText(QString());
    mStoreShowKeyboard->Open(kKeyboardRect, this, false);
}

void cShowManagerForm::StoreNewShow(const QString& name)
{
    // A name the show storage would refuse is refused before any file is touched; the keyboard stays open with it
    // so that it can be mended.
    if (!name.isEmpty() && !IsAcceptableName(name))
    {
        mPopups[POPUP_INVALID_NAME]->Display();
        return;
    }
    // The popup that follows is displayed over the keyboard before the keyboard closes (as in ReplacePopup).
    if (name.isEmpty())
    {
        mPopups[POPUP_EMPTY_NAME]->Display();
        mStoreShowKeyboard->Close();
        return;
    }
    cShowManager* shows = Shows();
    if (!shows)
    {
        mStoreShowKeyboard->Close();
        return;
    }
    // Kept in a member because the store may have to wait for the overwrite question;
    // ActionPopupResult then reads it.
    mStoreName = name;
    // New shows are stored at the user location, so only a user show of that name is a clash; a
    // show on the stick with the same name raises no question.
    if (cShow* existing = shows->GetShow(SHOW_LOCATION_USER, name))
    {
        mPendingOverwriteShow = RefOf(existing);
        mPopups[POPUP_OVERWRITE_ON_STORE]->Display();
        mStoreShowKeyboard->Close();
        return;
    }
    // Displayed before the store begins, because ArchiveComplete replaces this popup when the
    // manager reports the show stored.
    mPopups[POPUP_STORING]->Display();
    mStoreShowKeyboard->Close();
    shows->StoreShow(name, SHOW_LOCATION_USER);
    UpdateShowLists();
}

void cShowManagerForm::ArchiveComplete()
{
    ReplacePopup(POPUP_STORING, POPUP_STORED);
}

// Overwrite with the current settings.

void cShowManagerForm::UpdateButtonClicked()
{
    const eList list = ListOfSender("UpdateButton");
    const cShow* show = SelectedShow(list);
    // The button is disabled for factory shows already; the slot checks again, so that the rule
    // does not rest on the button's state alone.
    if (!show || show->GetLocation() == SHOW_LOCATION_FACTORY)
    {
        return;
    }
    mUpdateShow = RefOf(show);
    DetachList(list);
    mPopups[POPUP_UPDATE_CONFIRMATION]->Display();
}

void cShowManagerForm::OverwriteShow()
{
    cShow* show = Find(mUpdateShow);
    cShowManager* shows = Shows();
    if (!show || !shows)
    {
        return;
    }
    mPopups[POPUP_STORING]->Display();
    // Name and location are copied before RemoveShow, after which the show object must not be
    // used.
    const QString name = show->GetName();
    const eShowLocation location = show->GetLocation();
    shows->RemoveShow(show);
    mUpdateShow = sShowRef();
    // The show goes back to the place it came from, so overwriting a show on the stick stores to
    // the stick.
    shows->StoreShow(name, location);
    UpdateShowLists();
}

// Rename.

void cShowManagerForm::ReNameButtonClicked()
{
    const eList list = ListOfSender("RenameButton");
    const cShow* show = SelectedShow(list);
    if (!show || show->GetLocation() == SHOW_LOCATION_FACTORY)
    {
        return;
    }
    // A reference to the member, so that the keyboard made below is kept. Each list has its own,
    // which is how RenameFrom knows whose show is meant.
    cKeyboardForm*& keyboard = list == LIST_SBC ? mSBCRenameKeyboard : mUSBRenameKeyboard;
    if (!keyboard)
    {
        keyboard = MakeKeyboard(show->GetName());
    }
    keyboard->SetText(show->GetName());
    DetachList(list);
    keyboard->Open(kKeyboardRect, this, false);
}

// If the sender is not a keyboard the cast gives null, and RenameFrom then renames nothing and
// rebuilds the lists.
void cShowManagerForm::ReNameShowApplyButtonPressed(QString Name)
{
    RenameFrom(qobject_cast<cKeyboardForm*>(sender()), Name);
}

// An empty or unacceptable name leaves the keyboard open for another try. An accepted one closes
// it, and the lists are rebuilt whether the rename worked or not.
void cShowManagerForm::RenameFrom(cKeyboardForm* keyboard, const QString& Name)
{
    if (Name.isEmpty())
    {
        mPopups[POPUP_EMPTY_NAME]->Display();
        return;
    }
    // A name the show storage would refuse is refused before any file is touched, the keyboard left open.
    if (!IsAcceptableName(Name))
    {
        mPopups[POPUP_INVALID_NAME]->Display();
        return;
    }
    if (!keyboard || (keyboard != mSBCRenameKeyboard && keyboard != mUSBRenameKeyboard))
    {
        UpdateShowLists();
        return;
    }
    const eList list = keyboard == mSBCRenameKeyboard ? LIST_SBC : LIST_USB;
    keyboard->Close();
    // The show renamed is the one selected when the name is applied. It has to be read before
    // UpdateShowLists, which empties the lists.
    cShow* show = SelectedShow(list);
    cShowManager* shows = Shows();
    if (show && shows)
    {
        const int result = shows->RenameShow(show, Name);
        // 1 means that the name is taken and is shown to the user; 2 means that the show was not
        // found and is only logged.
        if (result == 1)
        {
            mPopups[POPUP_RENAME_REFUSED]->Display();
        }
        else if (result == 2)
        {
            LOG_ERROR("Rename Show Not Found");
        }
    }
    UpdateShowLists();
}

// Delete.

void cShowManagerForm::DeleteButtonClicked()
{
    const eList list = ListOfSender("DeleteButton");
    const cShow* show = SelectedShow(list);
    if (!show || show->GetLocation() == SHOW_LOCATION_FACTORY)
    {
        return;
    }
    DetachList(list);
    // The choice of popup carries the list to ActionPopupResult. The show itself is not
    // remembered; the answer acts on whatever is selected then.
    mPopups[list == LIST_SBC ? POPUP_DELETE_SBC : POPUP_DELETE_USB]->Display();
}

// Information.

void cShowManagerForm::InfoButtonClicked()
{
    const eList list = ListOfSender("InfoButton");
    const cShow* show = SelectedShow(list);
    if (!show)
    {
        return;
    }
    // The console's list mixes factory and user shows, so the title names the kind by location: a
    // factory show gives "Factory Show Info".
    const char* word = list == LIST_USB ? "USB" : (show->GetLocation() == SHOW_LOCATION_FACTORY ? "Factory" : "User");
    DetachList(list);
    const QFileInfo& archive = show->GetFileInfo();
    const QString title = Translated("%1 Show Info").arg(Translated(word));
    // A new QFileInfo is made from the path because QFileInfo caches what it has read; this way
    // size and date are those of the file now.
    const QString message = InformationText(show->GetName(), QFileInfo(archive.absoluteFilePath()).size(),
                                            QFileInfo(archive.absoluteFilePath()).lastModified());
    // The entry is filled again at once: ActionPopupResult compares its source with the entries of
    // mPopups, so none may be left pointing to a deleted popup.
    delete mPopups[POPUP_INFORMATION];
    mPopups[POPUP_INFORMATION] = PopupRows::MakeOne(this, title, message, POPUP_BUTTONS_OK, POPUP_ICON_INFORMATION);
    mPopups[POPUP_INFORMATION]->Display();
}

// Copy.

void cShowManagerForm::CopyButtonClicked()
{
    // The source is the list opposite to the button's target: "Copy To Tarvo" reads the USB list's
    // selection.
    const eList from = sender() == GetCopyToSBCButton() ? LIST_USB : LIST_SBC;
    const cShow* show = SelectedShow(from);
    if (!show)
    {
        return;
    }
    mCopySourceShow = RefOf(show);
    StartShowCopy();
}

// Entered from the copy button and again once an overwrite is confirmed, each time with the source
// held in mCopySourceShow. It does nothing while a copy is running or when the source has gone.
void cShowManagerForm::StartShowCopy()
{
    cShow* source = Find(mCopySourceShow);
    if (!source || mCopying)
    {
        return;
    }
    mPopups[POPUP_COPYING]->Display();
    // The direction follows from the source: a show on the stick goes to the user shows, while a
    // user or factory show goes to the stick.
    const eShowLocation target = source->GetLocation() == SHOW_LOCATION_USB ? SHOW_LOCATION_USER : SHOW_LOCATION_USB;
    mCopying = true;
    // The first function does the copying and leaves its result in mCopyResult; the second runs
    // when that is done and reads it. The target is captured by value because this function has
    // returned by then.
    mCopyTask.Start([this, target] { mCopyResult = CopyShowWorker(target); }, [this] { CopyComplete(); });
}

// Runs on the copy's thread, so it must not touch widgets. The source is looked up again there,
// and one that has vanished counts as a failed copy.
cShowManager::eShowCopyResult cShowManagerForm::CopyShowWorker(eShowLocation target)
{
    cShowManager* shows = Shows();
    cShow* source = Find(mCopySourceShow);
    return shows && source ? shows->CopyShow(source, target) : cShowManager::SHOW_COPY_FAILED;
}

void cShowManagerForm::CopyComplete()
{
    mPopups[POPUP_COPYING]->Close();
    const cShowManager::eShowCopyResult result = mCopyResult;
    // Cleared before the result is handled, since a confirmed overwrite starts the copy again and
    // StartShowCopy refuses while this is set.
    mCopying = false;
    switch (result)
    {
    case cShowManager::SHOW_COPIED:
        UpdateShowLists();
        break;
    case cShowManager::SHOW_NAME_TAKEN:
    {
        // The same rule as in StartShowCopy, so the show found here is the one that stood in the
        // way: for a source on the stick, the user show of the same name.
        const eShowLocation target =
            mCopySourceShow.mLocation == SHOW_LOCATION_USB ? SHOW_LOCATION_USER : SHOW_LOCATION_USB;
        cShowManager* shows = Shows();
        // If that show has gone in the meantime the reference is unset; the answer then removes
        // nothing and simply copies again.
        mPendingOverwriteShow = RefOf(shows ? shows->GetShow(target, mCopySourceShow.mName) : nullptr);
        mPopups[POPUP_OVERWRITE_ON_COPY]->Display();
        break;
    }
    default:
        mPopups[POPUP_COPY_FAILED]->Display();
        break;
    }
}

// Answers.

void cShowManagerForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    // This result closes the keyboard with nothing changed. Other results that are not positive
    // are ignored below and leave it open.
    if (Result == MESSAGE_RESULT_NO_ACTION)
    {
        Source->Close();
        return;
    }
    if (Result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    if (Source == mStoreShowKeyboard)
    {
        StoreNewShow(Source->GetText());
        return;
    }
    // Any keyboard but the store's is taken as a rename; RenameFrom checks which list it belongs
    // to.
    RenameFrom(Source, Source->GetText());
}

void cShowManagerForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // Tested before the result is, because however the completion popup is answered, the window's
    // block must be lifted.
    if (source == mPopups[POPUP_RECALLED])
    {
        EndRecallBlock();
        return;
    }
    // From here on every branch carries out something the user was asked about, so any other
    // answer ends here. References left in members are overwritten by the next question.
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    cShowManager* shows = Shows();
    if (source == mPopups[POPUP_DELETE_SBC] || source == mPopups[POPUP_DELETE_USB])
    {
        // The selection is read again, so the lists may have been rebuilt while the question was
        // up; with nothing selected the answer has no effect.
        cShow* show = SelectedShow(source == mPopups[POPUP_DELETE_SBC] ? LIST_SBC : LIST_USB);
        if (show && shows)
        {
            shows->RemoveShow(show);
            UpdateShowLists();
        }
    }
    else if (source == mPopups[POPUP_OVERWRITE_ON_STORE])
    {
        // The old show is removed to free its name before the store. If it has already gone, the
        // store goes ahead all the same.
        if (cShow* existing = Find(mPendingOverwriteShow); existing && shows)
        {
            shows->RemoveShow(existing);
        }
        mPendingOverwriteShow = sShowRef();
        if (shows)
        {
            mPopups[POPUP_STORING]->Display();
            shows->StoreShow(mStoreName, SHOW_LOCATION_USER);
            UpdateShowLists();
        }
    }
    else if (source == mPopups[POPUP_OVERWRITE_ON_COPY])
    {
        if (cShow* existing = Find(mPendingOverwriteShow); existing && shows)
        {
            shows->RemoveShow(existing);
        }
        // Reset before the copy starts, because CopyComplete may set it anew if the name is taken
        // again.
        mPendingOverwriteShow = sShowRef();
        StartShowCopy();
    }
    else if (source == mPopups[POPUP_RECALL_CONFIRMATION])
    {
        StartRecall();
    }
    else if (source == mPopups[POPUP_UPDATE_CONFIRMATION])
    {
        OverwriteShow();
    }
}
