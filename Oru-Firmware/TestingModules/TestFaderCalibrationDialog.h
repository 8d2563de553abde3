#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;
class cMotorFaderUSBDriver;

// The motor faders' calibration, step by step (enter, top of travel, 0 dB, GEQ line, -30 dB, bottom of travel,
// leave), and sliders for the fader servo's PID settings, working the surface's motor-fader driver directly.
// Without a driver (no surface) it calls nothing: Next and the sliders are disabled and the instruction says so.
class cTestFaderCalibrationDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kNoDriver = "No motor-fader board: the faders cannot be calibrated";

    cTestFaderCalibrationDialog(cMotorFaderUSBDriver* driver, QWidget* parent);

    int GetStep() const { return mStep; }
    QLabel* GetInstruction() const { return mInstruction; }
    QPushButton* GetNextButton() const { return mNext; }
    // 0 D128 numerator, 1 Kp, 2 Ki, 3 Kd.
    QSlider* GetSlider(int index) const { return mSliders[index]; }
    QLabel* GetValueLabel(int index) const { return mValues[index]; }

public slots:
    void SlotNext();
    void SlotD128Numerator(int value);
    void SlotKp(int value);
    void SlotKi(int value);
    void SlotKd(int value);

private:
    cMotorFaderUSBDriver* mDriver;
    int mStep = 0;
    QLabel* mInstruction = nullptr;
    QPushButton* mNext = nullptr;
    QSlider* mSliders[4] = {};
    QLabel* mValues[4] = {};
};
