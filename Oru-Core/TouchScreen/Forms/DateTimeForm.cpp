/*
 * Lets the user change the system clock with a calendar and three number fields. The row table
 * makes the widgets and LayOut arranges them. SetFormToCurrentDateTime loads the clock into the
 * controls and keeps a copy as reference; later edits reach CheckChanged through the change slots,
 * and it compares the controls with that copy to enable Apply and Cancel. Apply passes the chosen
 * values to two system commands and then loads the clock again. kFields, mDrivers, mShown and
 * mOriginal share one index, eField.
 */
#include "Oru-Core/TouchScreen/Forms/DateTimeForm.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/CalendarWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Platform/CommandRunner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

// Has the signature the row table expects of a maker function, so the row comes in although a time
// field needs nothing from it. The padding gives a value such as 7 the same two places as 23.
QWidget* MakeTimeField(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* field = new cPaddedValueWidget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_24_WHITE),
                                         cValueWidget::LAYOUT_PLAIN, parent);
    field->SetPadding(2, false);
    return field;
}

// The geometry is all zero because LayOut puts these widgets into Qt layouts, which set their
// places. The two switches have no text here; the constructor labels them. The encoder ranges, 0
// to 23 and 0 to 59, are the limits for the typed time, as nothing later in this form checks it.
const sFormRow kRows[] = {
    Panel("mDateEditPanel", nullptr, 0, 0, 0, 0, 6),
    Made("mDateEdit", "mDateEditPanel", 0, 0, 0, 0, &MakeFormRowWidget<cCalendarWidget>),
    Panel("mTimeEditPanel", nullptr, 0, 0, 0, 0, 6),
    Made("mHourEdit", "mTimeEditPanel", 0, 0, 0, 0, &MakeFormRowWidget<cLabeledComponent>),
    Made("mMinuteEdit", "mTimeEditPanel", 0, 0, 0, 0, &MakeFormRowWidget<cLabeledComponent>),
    Made("mSecondEdit", "mTimeEditPanel", 0, 0, 0, 0, &MakeFormRowWidget<cLabeledComponent>),
    // Linked to no object: the fields' drivers let the touch-and-turn encoder turn them.
    Made("mHourField", "mTimeEditPanel", 0, 0, 0, 0, MakeTimeField, 0, EncoderField("DateTime Edit Hour", 0, 23, {})),
    Made("mMinuteField", "mTimeEditPanel", 0, 0, 0, 0, MakeTimeField, 0,
         EncoderField("DateTime Edit Minute", 0, 59, {})),
    Made("mSecondField", "mTimeEditPanel", 0, 0, 0, 0, MakeTimeField, 0,
         EncoderField("DateTime Edit Second", 0, 59, {})),
    Switch("mApplyButton", nullptr, 0, 0, 0, 0, LED_GREEN_STYLE, nullptr),
    Switch("mResetButton", nullptr, 0, 0, 0, 0, LED_RED_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Date and Time", "cDateTimeForm", kRows);

// The three fields: their holder, their field and their label.
struct sTimeField
{
    const char* mHolder;
    const char* mField;
    const char* mLabel;
};
// The order must match eField, because the same index picks the driver and the shown and original
// values. The labels are only marked for translation here; LayOut translates them with tr() when
// the form is made.
const sTimeField kFields[] = {
    {"mHourEdit", "mHourField", QT_TRANSLATE_NOOP("cDateTimeForm", "Hour")},
    {"mMinuteEdit", "mMinuteField", QT_TRANSLATE_NOOP("cDateTimeForm", "Minute")},
    {"mSecondEdit", "mSecondField", QT_TRANSLATE_NOOP("cDateTimeForm", "Second")},
};
} // namespace

const QDate cDateTimeForm::kEarliestDate(2011, 7, 22);

// The order matters: the rows must exist before LayOut and the label calls look up widgets by
// name, and the drivers must be fetched before they are connected and before
// SetFormToCurrentDateTime posts values to them.
cDateTimeForm::cDateTimeForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cDateTimeForm"));
    resize(800, 518);
    mRows = new cFormRows(kTable, this, FormRow::OnScreen(holder));
    SetHelpTag(QStringLiteral("DateAndTime"));
    mChanged = false;
    LayOut();
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetApplyButton()->SetLabel(cUICommonTr::tr("Apply", "Button label"), white, black, grey);
    GetCancelButton()->SetLabel(cUICommonTr::tr("Cancel", "Button label"), white, black, grey);

    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        // The rows named in kFields must keep their encoder binding, since the code below uses
        // these driver pointers directly.
        mDrivers[f] = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(kFields[f].mField));
    }
    connect(mDrivers[FIELD_HOUR]->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            &cDateTimeForm::HourChanged);
    connect(mDrivers[FIELD_MINUTE]->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            &cDateTimeForm::MinuteChanged);
    connect(mDrivers[FIELD_SECOND]->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            &cDateTimeForm::SecondChanged);
    connect(GetCalendar(), &cCalendarWidget::SelectedDateChanged, this, &cDateTimeForm::SelectedDateChanged);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cDateTimeForm::ApplyButtonPressed);
    connect(GetCancelButton(), &cSwitchWidget::Released, this, &cDateTimeForm::ResetButtonPressed);
    SetFormToCurrentDateTime();
    CheckChanged();
}

cDateTimeForm::~cDateTimeForm() = default;

// Puts the date panel on the left and a column with the time panel and the buttons on the right.
// The widgets come from the row table and are only arranged here, so a row renamed there must be
// renamed here too.
void cDateTimeForm::LayOut()
{
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    auto* datePanel = mRows->Get<cStyledPanel>("mDateEditPanel");
    auto* dateBox = new QVBoxLayout(datePanel);
    dateBox->setObjectName(QStringLiteral("verticalLayout_2"));
    GetCalendar()->setMinimumSize(450, 420);
    dateBox->addWidget(GetCalendar());
    dateBox->addSpacing(40);
    row->addWidget(datePanel);

    auto* right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("mRightLayout"));
    auto* timePanel = mRows->Get<cStyledPanel>("mTimeEditPanel");
    auto* timeBox = new QHBoxLayout(timePanel);
    timeBox->setObjectName(QStringLiteral("horizontalLayout_2"));
    timeBox->setContentsMargins(5, 7, 5, 0);
    auto* fields = new QHBoxLayout;
    fields->setObjectName(QStringLiteral("mTestLayout"));
    fields->setSpacing(14);
    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        auto* holder = mRows->Get<cLabeledComponent>(kFields[f].mHolder);
        holder->setMinimumSize(86, 82);
        // The field was made as a child of the time panel; Setup gets it together with its
        // translated label, so that the holder shows the two as one unit.
        holder->Setup(tr(kFields[f].mLabel), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE), GetField(f),
                      0, 2);
        fields->addWidget(holder);
    }
    timeBox->addLayout(fields);
    right->addWidget(timePanel);
    right->addSpacing(40);
    // Takes up the spare height, which keeps the buttons at the bottom of the column.
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("mApplyLayout"));
    buttons->setContentsMargins(0, 0, 5, 0);
    buttons->addStretch(1);
    GetApplyButton()->setMinimumSize(100, 40);
    GetCancelButton()->setMinimumSize(100, 40);
    buttons->addWidget(GetApplyButton());
    buttons->addWidget(GetCancelButton());
    right->addLayout(buttons);
    row->addLayout(right);
}

cCalendarWidget* cDateTimeForm::GetCalendar() const
{
    return mRows->Get<cCalendarWidget>("mDateEdit");
}

// Gives null for an index outside the three fields, so a caller may probe with any number.
cPaddedValueWidget* cDateTimeForm::GetField(int field) const
{
    return field >= 0 && field < NUMBER_OF_FIELDS ? mRows->Get<cPaddedValueWidget>(kFields[field].mField) : nullptr;
}

cSwitchWidget* cDateTimeForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cDateTimeForm::GetCancelButton() const
{
    return mRows->Get<cSwitchWidget>("mResetButton");
}

// Reads the driver's present value, not the copy in mShown. A driver object of another type counts
// as 0. The index is not checked and must be a valid eField.
int cDateTimeForm::FieldValue(int field) const
{
    auto* value = dynamic_cast<cKivCCValueInterpreterQObject*>(mDrivers[field]->GetDriverQObject());
    return value ? value->GetValue() : 0;
}

// The order is the one the date command reads, with the year after the minute. 5 March 2024,
// 14:07:09 gives "030514072024.09". The zero padding is essential, as the command tells the parts
// from each other by position alone.
QString cDateTimeForm::DateArgument(const QDate& date, int hour, int minute, int second)
{
    return QString::asprintf("%02d%02d%02d%02d%04d.%02d", date.month(), date.day(), hour, minute, date.year(),
                             second);
}

// The order is fixed: hwclock -w copies the system clock to the hardware clock, so date must have
// set the system clock first. The time given to date is local, like the one the form shows, while
// --utc keeps the hardware clock in UTC.
QList<QStringList> cDateTimeForm::ClockCommands(const QDate& date, int hour, int minute, int second)
{
    return {{QStringLiteral("date"), DateArgument(date, hour, minute, second)},
            {QStringLiteral("hwclock"), QStringLiteral("-w"), QStringLiteral("--utc")}};
}

// Loads the present time as both the shown and the original state, which drops any edit not yet
// applied. The clock is read once, so that the date and the three fields belong to the same moment
// even around midnight.
void cDateTimeForm::SetFormToCurrentDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int values[NUMBER_OF_FIELDS] = {now.time().hour(), now.time().minute(), now.time().second()};
    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        mDrivers[f]->PostContinuousControllerValue(static_cast<UWORD>(values[f]));
        // Set here as well, so the comparison does not depend on the driver reporting the posted
        // value back.
        mShown[f] = values[f];
        mOriginal[f] = values[f];
    }
    GetCalendar()->SetMinimumDate(kEarliestDate);
    // Stored before the calendar is changed, because a SelectedDateChanged signal leads to
    // CheckChanged, which compares with mDate.
    mDate = now.date();
    GetCalendar()->SetSelectedDate(mDate);
    // Change signals during the loading may have compared new values with old ones; this last
    // check runs when both sides agree.
    CheckChanged();
}

// Copies the driver's value before checking, as CheckChanged looks at mShown and not at the
// driver. The minute and second slots work the same way.
void cDateTimeForm::HourChanged()
{
    mShown[FIELD_HOUR] = FieldValue(FIELD_HOUR);
    CheckChanged();
}

void cDateTimeForm::MinuteChanged()
{
    mShown[FIELD_MINUTE] = FieldValue(FIELD_MINUTE);
    CheckChanged();
}

void cDateTimeForm::SecondChanged()
{
    mShown[FIELD_SECOND] = FieldValue(FIELD_SECOND);
    CheckChanged();
}

void cDateTimeForm::SelectedDateChanged()
{
    CheckChanged();
}

// Compares with the values loaded last, not with the running clock. Loaded at 10:15:30, turning
// the hour to 11 enables both buttons and turning it back to 10 disables them again, however long
// that took.
void cDateTimeForm::CheckChanged()
{
    mChanged = GetCalendar()->GetSelectedDate() != mDate;
    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        mChanged = mChanged || mShown[f] != mOriginal[f];
    }
    GetApplyButton()->setEnabled(mChanged);
    GetCancelButton()->setEnabled(mChanged);
}

void cDateTimeForm::SetSystemDateTime()
{
    // Each command a program and its arguments: nothing of the typed values can become part of a shell line.
    const QList<QStringList> commands = ClockCommands(GetCalendar()->GetSelectedDate(), FieldValue(FIELD_HOUR),
                                                      FieldValue(FIELD_MINUTE), FieldValue(FIELD_SECOND));
    for (const QStringList& arguments : commands)
    {
        // The list's first element is the program sudo starts, and the rest are its arguments. The
        // timeout applies to each command separately.
        cCommandRunner::Instance().Run(QStringLiteral("sudo"), arguments, kCommandTimeoutMs);
    }
}

// The values must be read out before the form is loaded again, since loading overwrites them.
// Afterwards the form shows what the clock says rather than what was entered, and both buttons are
// disabled.
void cDateTimeForm::ApplyButtonPressed()
{
    SetSystemDateTime();
    SetFormToCurrentDateTime();
}

void cDateTimeForm::ResetButtonPressed()
{
    SetFormToCurrentDateTime();
}

// Loads the time before the base class handles the showing, so a page opened again does not start
// with the time of its last visit.
void cDateTimeForm::FormShown()
{
    SetFormToCurrentDateTime();
    cFormBase::FormShown();
}
