/*
 * Lays out two black panels of digit fields inside a frame and keeps them at the current time. A
 * timer calls UpdateTime, which hands hour, minute and second to Show; Show compares each with the
 * value last written to its field and sets the text only when they differ. mFieldWrites counts
 * these rewrites.
 */
#include "Oru-Core/Components/Frames/ClockWidget.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QHBoxLayout>
#include <QTimer>

#include <algorithm>

// The cap matters because QColor takes components up to 255 only: 250 + 20 would give 270 and an
// invalid colour.
QColor BrightenColour(QColor colour, int amount)
{
    return QColor(std::min(colour.red() + amount, 255), std::min(colour.green() + amount, 255),
                  std::min(colour.blue() + amount, 255), 255);
}

namespace
{
cTextDisplay* Field(const char* name, const QString& text, const QSize& minimum, QWidget* parent)
{
    auto* field = new cTextDisplay(text, SharedTextStyle(TEXT_STYLE_DIGITAL_7_MONO_36_SKY_BLUE), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumSize(minimum);
    field->SetAlignment(Qt::AlignCenter);
    return field;
}

cStyledPanel* Panel(const char* name, QWidget* parent)
{
    auto* panel = new cStyledPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetStyle(6, true);
    return panel;
}
} // namespace

cClockWidget::cClockWidget(QWidget* parent)
    : QWidget(parent)
    , mTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("cClockWidget"));
    resize(215, 63);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mFrame = Panel("mFrame", this);
    outer->addWidget(mFrame);
    auto* frameLayout = new QHBoxLayout(mFrame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->setSpacing(4);
    mHoursMinutesPanel = Panel("mHoursMinutesPanel", mFrame);
    mHoursMinutesPanel->SetBackgroundColour(Qt::black);
    auto* hoursMinutes = new QHBoxLayout(mHoursMinutesPanel);
    hoursMinutes->setContentsMargins(2, 2, 2, 2);
    hoursMinutes->setSpacing(0);
    mHoursField = Field("mHoursField", QString(), QSize(44, 49), mHoursMinutesPanel);
    mSeparator = Field("mSeparator", QStringLiteral(":"), QSize(22, 49), mHoursMinutesPanel);
    mMinutesField = Field("mMinutesField", QString(), QSize(44, 49), mHoursMinutesPanel);
    hoursMinutes->addWidget(mHoursField);
    hoursMinutes->addWidget(mSeparator);
    hoursMinutes->addWidget(mMinutesField);
    frameLayout->addWidget(mHoursMinutesPanel);
    mSecondsPanel = Panel("mSecondsPanel", mFrame);
    mSecondsPanel->SetBackgroundColour(Qt::black);
    auto* seconds = new QHBoxLayout(mSecondsPanel);
    seconds->setContentsMargins(2, 2, 2, 2);
    mSecondsField = Field("mSecondsField", QString(), QSize(44, 49), mSecondsPanel);
    seconds->addWidget(mSecondsField);
    frameLayout->addWidget(mSecondsPanel);

    // Two updates a second keep the shown second from lagging by much more than half a second.
    mTimer->setInterval(500);
    connect(mTimer, &QTimer::timeout, this, &cClockWidget::UpdateTime);
    // Fills the fields at once instead of after the first interval, and so must follow their
    // creation. Inside the constructor the call reaches this class's own CurrentTime, not an
    // override in a derived class.
    UpdateTime();
    mTimer->start();
}

cClockWidget::~cClockWidget() = default;

QTime cClockWidget::CurrentTime() const
{
    return QTime::currentTime();
}

// The remembered values start at 25, 60 and 60, which no time contains, so the first update writes
// each field, even at 00:00:00.
void cClockWidget::Show(UBYTE& shown, int value, cTextDisplay* field)
{
    if (value == shown)
    {
        return;
    }
    shown = static_cast<UBYTE>(value);
    // Pads to two digits, so 7 is shown as "07" and the text keeps its width.
    field->SetText(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
    ++mFieldWrites;
}

void cClockWidget::UpdateTime()
{
    Show(mShownHour, CurrentTime().hour(), mHoursField);
    Show(mShownMinute, CurrentTime().minute(), mMinutesField);
    Show(mShownSecond, CurrentTime().second(), mSecondsField);
}
