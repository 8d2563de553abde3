#pragma once

#include "Oru-Core/Components/Meters/MeterBallistics.h"
#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include <QObject>
#include <QWidget>

#include <atomic>

class cLEDWidget;

// The compressor's input level against its threshold as three lamp states: green below, red above and, with the
// soft knee on, orange within 1535 (just under 6 dB) of it. An invisible widget: the page wires its signals to
// LED widgets. The level comes from its own meter network object; values arrive on the dispatch thread and emit
// the three signals from there (queued to the LEDs); the page's calls take the registry lock.
class cCompThresholdMeterWidget : public QWidget, public cMeterWidgetBase
{
    Q_OBJECT

public:
    // The threshold the page sets lies this far above the metered level's scale.
    static constexpr GAIN kThresholdOffset = 4608;
    static constexpr GAIN kKneeBand = 1535;

    cCompThresholdMeterWidget(const char* name, QWidget* parent = nullptr);
    ~cCompThresholdMeterWidget() override;

    virtual void NewMeterValueLog(GAIN value);
    void NewMeterValue(GAIN level) override { NewMeterValueLog(level); }

    void SetRiseRate(GAIN step) { mBallistics.SetAttack(step); }
    void SetFallRate(GAIN step) { mBallistics.SetRelease(step); }
    void ResetMeterBallistics();
    void SetThreshold(GAIN value);

    GAIN GetThreshold() const { return mThreshold.load(); }
    GAIN GetLevel() const { return mBallistics.Level(); }
    bool GetKnee() const { return mKnee.load(); }

signals:
    void GreenLEDState(bool on);
    void OrangeLEDState(bool on);
    void RedLEDState(bool on);

public slots:
    void SetKnee(UBYTE state);

protected:
    bool IsMeterSetUp() const override { return true; }
    void LinkChanged(bool) override {}

private:
    void Evaluate();

    std::atomic<GAIN> mThreshold{0};
    cMeterBallistics mBallistics{0};
    std::atomic<bool> mKnee{false};
};

// A row of LED widgets driven like a bar meter: LED j lights while the smoothed level reaches the thresholds of
// LEDs 0 to j. Neither the LEDs nor the table are owned. The LEDs are set from the dispatch thread (a state and a
// deferred repaint); the page's calls take the registry lock.
class cCompStripLEDWidgetDriver : public QObject, public cMeterWidgetBase
{
    Q_OBJECT

public:
    // thresholds: count + 1 rising entries; entry 0 is not read, entry k + 1 is where LED k lights.
    cCompStripLEDWidgetDriver(cLEDWidget* const* leds, UBYTE count, const GAIN* thresholds, const char* name,
                              QObject* parent = nullptr);
    ~cCompStripLEDWidgetDriver() override;

    virtual void NewMeterValueLog(GAIN value);
    void NewMeterValue(GAIN level) override { NewMeterValueLog(level); }

    void SetRiseRate(GAIN step) { mBallistics.SetAttack(step); }
    void SetFallRate(GAIN step) { mBallistics.SetRelease(step); }
    void ResetMeterBallistics();
    // How many LEDs the current level lights.
    int GetLitCount() const;
    GAIN GetLevel() const { return mBallistics.Level(); }

protected:
    bool IsMeterSetUp() const override { return true; }
    void LinkChanged(bool) override {}

private:
    void UpdateLEDs();

    cMeterBallistics mBallistics{0};
    const UBYTE mCount;
    cLEDWidget* const* mLEDs;
    const GAIN* mThresholds;
};
