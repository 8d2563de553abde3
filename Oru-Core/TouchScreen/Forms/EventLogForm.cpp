/*
 * Shows the logger's events in a list and offers to clear them or copy them to a USB key. The
 * constructor connects to the logger and then asks for the historic and the recent events; these
 * come in batches through EventListSlot, while new events come singly through EventSlot. Both turn
 * events into cEventLogListItem rows and cap the list at kMaximumItems. Clearing and copying are
 * only requested here, and the logger's signals report when they are done.
 */
#include "Oru-Core/TouchScreen/Forms/EventLogForm.h"

#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/EventLogger.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"

#include <QLocale>
#include <QPainter>

namespace
{
using namespace FormRow;

// Used by the row table and by resizeEvent, so the buttons keep one size in both.
constexpr int kButtonWidth = 180;
constexpr int kButtonHeight = 30;

// These places hold until the first resize event; from then on resizeEvent sets the geometry of
// all three widgets.
const sFormRow kRows[] = {
    List("mListbox", nullptr, 0, 0, 780, 585, TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE),
    Switch("mCopyToUSBButton", nullptr, 0, 588, kButtonWidth, kButtonHeight, LED_GREY_STYLE, "Copy Logs To USB Key"),
    Switch("mClearLogsButton", nullptr, 182, 588, kButtonWidth, kButtonHeight, LED_GREY_STYLE, "Clear Logs"),
};
const sFormRowTable kTable = Table("Event Log", "cEventLogForm", kRows);

// Null when there is no logger or it is of another type, so callers have to test the result.
cBaseEventLogger* Logger()
{
    return qobject_cast<cBaseEventLogger*>(cEventLogger::InstanceObject());
}

sPopupButton NoButton()
{
    return PopupButton(POPUP_BUTTON_EMPTY);
}
} // namespace

// Everything is turned into text once, so painting a row needs no conversion. The event text is a
// fixed buffer that may be full and without a closing zero; qstrnlen stops at kTextSize and so
// never reads past it.
cEventLogListItem::cEventLogListItem(const sTraceEvent& event)
    : mText(QString::fromLatin1(event.mText, static_cast<int>(qstrnlen(event.mText, sTraceEvent::kTextSize))))
    , mDayName(QLocale().dayName(event.mTime.date().dayOfWeek(), QLocale::LongFormat))
    , mTime(event.mTime.time().toString(QStringLiteral("HH:mm:ss")))
{
    // Paint draws text only and leaves the row's background to others.
    mPaintsOwnBackground = false;
}

// Draws three columns: the day name up to 73 pixels from the row's left edge, the time from there
// to 122, and the text from 126 on. The font has to be set first, because the shortening of the
// text measures with the painter's font.
void cEventLogListItem::Paint(QPainter* painter, const QRect& row)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setWeight(kFontWeightDemiBold);
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255));
    const int top = row.top() + 4;
    const int height = row.bottom() - 8 - top;
    painter->drawText(QRect(row.left() + 4, top, 73 - 4, height), Qt::AlignCenter, mDayName);
    painter->drawText(QRect(row.left() + 73, top, 122 - 73, height), Qt::AlignCenter, mTime);
    const int textLeft = row.left() + 126;
    const int textRight = row.right() - row.left() - 10;
    // A text too long for its column loses its end and gets an ellipsis instead of being cut
    // through a letter.
    painter->drawText(QRect(textLeft, top, textRight - textLeft, height), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(mText, Qt::ElideRight, textRight - textLeft));
}

// After a boot failure the form is cut down to reading and copying: the list gets no encoder
// driver and the clear button is hidden. The logger and its file variant are both optional, and
// the form works with an empty list without them.
cEventLogForm::cEventLogForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cEventLogForm"));
    resize(780, 622);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    SetHelpTag(QStringLiteral("EventLogs"));
    cListboxWidget* list = GetList();
    // Set before any event is added, as it decides at which end new rows go in.
    list->SetPrependMode(true);
    const bool bootFailure = UnitBootFailureCode() != 0;
    // By hand: only a running console with the touch-and-turn encoder lends it the list (not the boot failure's).
    if (!bootFailure && holder && holder->GetExternalControllerManager())
    {
        mListDriver = new cListboxControlDriverWrapper(list, "Event Log List", holder->GetExternalControllerManager(),
                                                       cListboxControlDriverWrapper::KIND_DELTA);
    }
    if (cBaseEventLogger* logger = Logger())
    {
        // Connected before the two requests below, so that no answer can arrive unheard. One
        // signal may stand for several waiting answers, hence the loop over all that are taken.
        // The form as context object ends the connection when the form is destroyed.
        connect(logger, &cBaseEventLogger::EventListAnswersWaiting, this, [this, logger] {
            for (const cBaseEventLogger::sEventListAnswer& answer : logger->TakeEventListAnswers())
            {
                EventListSlot(answer.mEvents);
            }
        });
        connect(logger, &cBaseEventLogger::EventOccurred, this, &cEventLogForm::EventSlot);
        connect(logger, &cBaseEventLogger::ErrorEventOccurred, this, &cEventLogForm::EventSlot);
        logger->RequestHistoricEventList(0, 0, 0);
        logger->RequestRecentEventList(0, 0, 0);
        connect(logger, &cBaseEventLogger::EventLogsCleared, this, &cEventLogForm::LogsCleared);
        if (auto* files = qobject_cast<cFileEventLogger*>(logger))
        {
            // Queued, so the popup is closed from the form's own event loop and not in the middle
            // of the logger's work, even if the signal comes while the copy is still being
            // requested.
            connect(files, &cFileEventLogger::LogsFinishedCopyingToUSB, this, &cEventLogForm::LogsFinishedCopyingToUSB,
                    Qt::QueuedConnection);
        }
    }
    cFileManager* fileManager = cFileManager::Instance();
    // USBHotplugChanged reports later changes only, so the present state is read once here.
    GetCopyButton()->setEnabled(fileManager->IsUSBPresent());
    connect(fileManager, &cFileManager::USBHotplugChanged, this, &cEventLogForm::USBHotplugChanged);
    connect(GetCopyButton(), &cSwitchWidget::Released, this, &cEventLogForm::CopyLogsToUSBPressed);
    connect(GetClearButton(), &cSwitchWidget::Released, this, &cEventLogForm::ClearLogsButtonPressed);
    GetClearButton()->setVisible(!bootFailure);
    // A popup takes a full array of kButtonsPerPopup entries; the unused places are filled with
    // empty buttons.
    const sPopupButton buttons[kButtonsPerPopup] = {PopupButton(POPUP_BUTTON_YES), PopupButton(POPUP_BUTTON_NO),
                                                    NoButton(), NoButton()};
    mClearPopup = new cPopupMessage(this, tr("Clear Event Logs?"), tr("Permanently delete event logs.\nContinue?"),
                                    buttons, POPUP_ICON_QUESTION, true, true, this);
}

// Runs while the list widget still exists, because Qt deletes child widgets only after this body,
// in the base class destructor.
cEventLogForm::~cEventLogForm()
{
    GetList()->DeleteAllItems();
}

cListboxWidget* cEventLogForm::GetList() const
{
    return mRows->Get<cListboxWidget>("mListbox");
}

cSwitchWidget* cEventLogForm::GetCopyButton() const
{
    return mRows->Get<cSwitchWidget>("mCopyToUSBButton");
}

cSwitchWidget* cEventLogForm::GetClearButton() const
{
    return mRows->Get<cSwitchWidget>("mClearLogsButton");
}

// At the initial 780 by 622 the buttons start at 622 - 4 - 30 = 588 and the list is 583 high. The
// constructor calls resize before mRows is set; that works because Qt holds back the resize event
// of a hidden widget until it is shown.
void cEventLogForm::resizeEvent(QResizeEvent* event)
{
    cFormBase::resizeEvent(event);
    // The list takes all the height above the row of buttons (3 pixels above them, 4 below).
    const int buttonsTop = height() - 4 - kButtonHeight;
    GetList()->setGeometry(0, 0, width(), buttonsTop - 3 - 2);
    GetCopyButton()->setGeometry(0, buttonsTop, kButtonWidth, kButtonHeight);
    GetClearButton()->setGeometry(kButtonWidth + 2, buttonsTop, kButtonWidth, kButtonHeight);
}

// Adds the whole batch first, then limits and updates the list once, instead of doing so for each
// of possibly many events.
void cEventLogForm::EventListSlot(QList<sTraceEvent> Events)
{
    cListboxWidget* list = GetList();
    for (const sTraceEvent& event : Events)
    {
        list->AddListItem(new cEventLogListItem(event));
    }
    list->LimitItemCount(kMaximumItems, false);
    list->UpdateList();
}

void cEventLogForm::EventSlot(sTraceEvent Event)
{
    cListboxWidget* list = GetList();
    list->AddItem(new cEventLogListItem(Event));
    list->LimitItemCount(kMaximumItems, false);
}

// Empties the list when the logger reports the clearing, not when the button is pressed, so the
// rows stay if the user answers no.
void cEventLogForm::LogsCleared()
{
    GetList()->DeleteAllItems();
}

void cEventLogForm::ClearLogsButtonPressed()
{
    mClearPopup->Display();
}

// Both popups are created with this form as their receiver, so the source is compared first. Any
// result other than a positive one leaves the logs as they are.
void cEventLogForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mClearPopup || result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->PermanentlyRemoveAllLogs();
    }
}

// The popup is made at the first press and reused later. It is displayed before the copy is
// requested, so it is already open when the end of the copy is reported.
void cEventLogForm::CopyLogsToUSBPressed()
{
    if (!mCopyPopup)
    {
        mCopyPopup = new cPopupMessage(this, tr("Copying"), tr("Please wait..."), PopupButtonSet(POPUP_BUTTONS_NONE),
                                       POPUP_ICON_INFORMATION, true, true, this);
    }
    mCopyPopup->Display();
    if (auto* files = qobject_cast<cFileEventLogger*>(Logger()))
    {
        files->RequestCopyLogsToUSB();
    }
}

// The popup is missing if the logger reports a finished copy before the button was ever pressed on
// this form.
void cEventLogForm::LogsFinishedCopyingToUSB()
{
    if (mCopyPopup)
    {
        mCopyPopup->Close();
    }
}

void cEventLogForm::USBHotplugChanged(bool USBPresent)
{
    GetCopyButton()->setEnabled(USBPresent);
}
