#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

class cCalibrateWidget;
class cFormRows;
class cMotorFaderUSBDriver;
class cOruUIManagerHolder;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;

// The "Calibration" page of the Setup screen: the touch screen's calibration (its own window of four targets) and
// the motor faders', led step by step through +10 dB, 0 dB, the graphic-EQ line, -30 dB and -Inf, the motor-fader
// driver of the surface recording every fader at each Next. Leaving the page during a fader calibration abandons
// it with the old calibration written back. GUI thread.
class cCalibrateForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cCalibrateForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cCalibrateForm() override;

    void FormHidden() override;
    void EndFaderCalibration();

    cCalibrateWidget* GetCalibrateWidget() const { return mCalibrateWidget; }
    int GetFaderStep() const { return mFaderStep; }
    cStyledPanel* GetTouchscreenPanel() const;
    cSwitchWidget* GetTouchscreenStartButton() const;
    cSwitchWidget* GetFaderStartButton() const;
    cSwitchWidget* GetFaderNextButton() const;
    cTextDisplay* GetFaderLabel() const;

private slots:
    void TouchscreenCalibrationPressed();
    void FaderCalibrationPressed();
    void ContinueFaderCalibration();

private:
    void LayOut();
    // The surface's motor-fader driver (null without a surface).
    cMotorFaderUSBDriver* Faders() const;

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows = nullptr;
    cCalibrateWidget* mCalibrateWidget = nullptr;
    int mFaderStep = 0;
};
