#pragma once

#include <QDialog>

class cComboBoxWidget;
class cFaderWidget;
class cMeterWidget;
class cRotaryWidget;

// The signal generator's test window: its level fader (off to +18 dB) and frequency knob (20 Hz to 20 kHz)
// with their values, its level meter, the signal type and the audio clock source. Every control is linked both
// ways to "Signal Generator Manager" or "Audio Clock Source" and shows their settings once linked.
class cSignalGeneratorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit cSignalGeneratorDialog(QWidget* parent);
    ~cSignalGeneratorDialog() override;

    cFaderWidget* GetLevelFader() const { return mLevel; }
    cRotaryWidget* GetFrequencyKnob() const { return mFrequency; }
    cMeterWidget* GetMeter() const { return mMeter; }
    cComboBoxWidget* GetSignalTypeCombo() const { return mSignalType; }
    cComboBoxWidget* GetClockSourceCombo() const { return mClockSource; }

private:
    cMeterWidget* mMeter = nullptr;
    cFaderWidget* mLevel = nullptr;
    cRotaryWidget* mFrequency = nullptr;
    cComboBoxWidget* mSignalType = nullptr;
    cComboBoxWidget* mClockSource = nullptr;
};
