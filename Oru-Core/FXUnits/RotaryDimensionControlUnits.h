#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/FXUnits/ModulatorControlUnits.h"

class cImageWidget;
class cMeterWidget;
class cRadioButtonContainer;
class cSwitchWidget;

// The rotary speaker: motor, horn and microphone knobs and switches, a lamp pulsing with the unit's left tap level,
// and the microphone separation knob with its lit picture, shown only while the microphones switch stands on its
// third position (the only one the separation matters for).
class cRotarySpeakerControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    cRotarySpeakerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit);
    ~cRotarySpeakerControlUnit() override;

    cImageWidget* GetSeparationPicture() const { return mSeparationPicture; }
    QWidget* GetTapLamp() const { return mTapLamp; }

private slots:
    void SeperationActive();

private:
    cImageWidget* mSeparationPicture = nullptr;
    QWidget* mTapLamp = nullptr;
};

// The dimension chorus: the mode on six lit buttons (Off, 1 to 4, E) kept in step with the hidden switch of its
// parameter, the insert/send switch and a ten-step level meter on the unit's left tap level.
class cDimensionControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    static constexpr int kModeButtons = 6;
    static constexpr UBYTE kMeterSteps = 10;
    // The meter's steps in 1/256 dB, from -48 dB to -13 dB.
    static const GAIN kMeterThresholds[kMeterSteps];

    cDimensionControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cDimensionControlUnit() override;

    cSwitchWidget* GetModeButton(int button) const { return mModeButtons[button]; }
    cRadioButtonContainer* GetModeGroup() const { return mModeGroup; }
    cMeterWidget* GetMeter() const { return mMeter; }

private:
    cSwitchWidget* mModeButtons[kModeButtons] = {};
    cRadioButtonContainer* mModeGroup = nullptr;
    cMeterWidget* mMeter = nullptr;
};
