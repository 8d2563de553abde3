/*
 * Turns metered levels into lamp states: one class sorts the level around a threshold, the other
 * counts how many LEDs of a row it reaches. In both, a new value first goes through mBallistics,
 * and the lamps follow from the level that then reports. Resetting the ballistics leaves the lamps
 * as they are until the next evaluation.
 */
#include "Oru-Core/Components/Meters/CompThresholdMeterWidget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"

cCompThresholdMeterWidget::cCompThresholdMeterWidget(const char* name, QWidget* parent)
    : QWidget(parent)
{
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name));
    resize(1, 1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    mBallistics.SetAttack(0x7FFF);
    mBallistics.SetRelease(static_cast<GAIN>(0x8001));
}

cCompThresholdMeterWidget::~cCompThresholdMeterWidget()
{
    // Done here because the base destructor runs after mBallistics is gone.
    DeleteMeterNetObject();
}

void cCompThresholdMeterWidget::NewMeterValueLog(GAIN value)
{
    mBallistics.Take(value);
    Evaluate();
}

void cCompThresholdMeterWidget::ResetMeterBallistics()
{
    cRegistryLocker lock;
    mBallistics.Reset(GAIN_OFF);
}

void cCompThresholdMeterWidget::SetThreshold(GAIN value)
{
    cRegistryLocker lock;
    // Stored on the level's scale: 5608 becomes 1000, which is also what GetThreshold returns.
    const GAIN threshold = static_cast<GAIN>(value - kThresholdOffset);
    if (threshold == mThreshold.load())
    {
        return;
    }
    mThreshold.store(threshold);
    Evaluate();
}

void cCompThresholdMeterWidget::SetKnee(UBYTE state)
{
    cRegistryLocker lock;
    const bool knee = state != 0;
    if (knee == mKnee.exchange(knee))
    {
        return;
    }
    Evaluate();
}

// Exactly one lamp is on. With the knee and a stored threshold of 1000, green is below -535, red
// above 2535 and orange between, both ends included; without it a level equal to the threshold is
// green.
void cCompThresholdMeterWidget::Evaluate()
{
    const int level = mBallistics.Level();
    const int threshold = mThreshold.load();
    bool green = false;
    bool orange = false;
    bool red = false;
    if (!mKnee.load())
    {
        green = level <= threshold;
        red = !green;
    }
    else
    {
        green = level < threshold - kKneeBand;
        red = level > threshold + kKneeBand;
        orange = !green && !red;
    }
    emit GreenLEDState(green);
    emit OrangeLEDState(orange);
    emit RedLEDState(red);
}

// Both arrays are kept by pointer, so they must outlive the driver.
cCompStripLEDWidgetDriver::cCompStripLEDWidgetDriver(cLEDWidget* const* leds, UBYTE count, const GAIN* thresholds,
                                                     const char* name, QObject* parent)
    : QObject(parent)
    , mCount(count)
    , mLEDs(leds)
    , mThresholds(thresholds)
{
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name));
    mBallistics.SetAttack(0x7FFF);
    mBallistics.SetRelease(-768);
}

cCompStripLEDWidgetDriver::~cCompStripLEDWidgetDriver()
{
    DeleteMeterNetObject();
}

void cCompStripLEDWidgetDriver::NewMeterValueLog(GAIN value)
{
    mBallistics.Take(value);
    UpdateLEDs();
}

void cCompStripLEDWidgetDriver::ResetMeterBallistics()
{
    cRegistryLocker lock;
    mBallistics.Reset(GAIN_OFF);
}

int cCompStripLEDWidgetDriver::GetLitCount() const
{
    if (mCount == 0 || !mThresholds)
    {
        return 0;
    }
    const GAIN level = mBallistics.Level();
    int lit = 0;
    // Counting ends at the first threshold above the level, which is why the entries must rise:
    // with -100, 0 and 100 from entry 1 on, a level of 50 lights two.
    while (lit < mCount && mThresholds[lit + 1] <= level)
    {
        ++lit;
    }
    return lit;
}

void cCompStripLEDWidgetDriver::UpdateLEDs()
{
    if (mCount == 0 || !mLEDs)
    {
        return;
    }
    const int lit = GetLitCount();
    for (int j = 0; j < mCount; ++j)
    {
        // An empty place is skipped but still counts as a step of the row.
        if (mLEDs[j])
        {
            mLEDs[j]->SetLED(j < lit);
        }
    }
}
