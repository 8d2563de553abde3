#include "Oru-Core/Components/Frames/ClockWidget.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QTimer>

namespace
{
constexpr int kDigits = TEXT_STYLE_DIGITAL_7_MONO_36_SKY_BLUE;

// The frame holds the hours and minutes on one black panel and the seconds on another.
const sFormRow kRows[] = {
    {"mFrame", FORM_ROW_PANEL, nullptr, 0, 0, 215, 63, 6, nullptr, nullptr, 0, {}, nullptr},
    {"mHoursMinutesPanel", FORM_ROW_PANEL, "mFrame", 16, 5, 120, 53, 6, nullptr, nullptr, 0, {}, nullptr},
    {"mHoursField", FORM_ROW_TEXT, "mHoursMinutesPanel", 6, 2, 44, 49, kDigits, nullptr, nullptr, 0, {}, nullptr},
    {"mSeparator", FORM_ROW_TEXT, "mHoursMinutesPanel", 50, 2, 22, 49, kDigits, ":", nullptr, 0, {}, nullptr},
    {"mMinutesField", FORM_ROW_TEXT, "mHoursMinutesPanel", 72, 2, 44, 49, kDigits, nullptr, nullptr, 0, {}, nullptr},
    {"mSecondsPanel", FORM_ROW_PANEL, "mFrame", 142, 5, 57, 53, 6, nullptr, nullptr, 0, {}, nullptr},
    {"mSecondsField", FORM_ROW_TEXT, "mSecondsPanel", 6, 2, 44, 49, kDigits, nullptr, nullptr, 0, {}, nullptr},
};
const sFormRowTable kTable = {"Clock", "cClockWidget", kRows, sizeof kRows / sizeof kRows[0]};

// A field's text when its value changed.
void Show(cTextDisplay* field, UBYTE& shown, int value)
{
    if (shown == value)
    {
        return;
    }
    shown = static_cast<UBYTE>(value);
    field->SetText(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
}
} // namespace

cClockWidget::cClockWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cClockWidget"));
    resize(215, 63);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    for (const char* name : {"mFrame", "mHoursMinutesPanel", "mSecondsPanel"})
    {
        mRows->Get<cStyledPanel>(name)->SetStyle(6, true);
    }
    mRows->Get<cStyledPanel>("mHoursMinutesPanel")->SetBackgroundColour(Qt::black);
    mRows->Get<cStyledPanel>("mSecondsPanel")->SetBackgroundColour(Qt::black);
    UpdateTime();
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cClockWidget::UpdateTime);
    mTimer->start(kUpdateMs);
}

cTextDisplay* cClockWidget::GetHoursField() const
{
    return mRows->Get<cTextDisplay>("mHoursField");
}

cTextDisplay* cClockWidget::GetMinutesField() const
{
    return mRows->Get<cTextDisplay>("mMinutesField");
}

cTextDisplay* cClockWidget::GetSecondsField() const
{
    return mRows->Get<cTextDisplay>("mSecondsField");
}

void cClockWidget::UpdateTime()
{
    ShowTime(QTime::currentTime());
}

void cClockWidget::ShowTime(const QTime& time)
{
    Show(GetHoursField(), mHour, time.hour());
    Show(GetMinutesField(), mMinute, time.minute());
    Show(GetSecondsField(), mSecond, time.second());
}
