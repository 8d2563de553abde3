#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFaderWidget;
class cImageWidget;
class cRotaryWidget;
class cTwinTextWidget;

// The pitch doubler: two mirrored voices, each with a delay and a cents fader, LFO speed and depth knobs, a level
// knob stepping through the fader law from off to 0 dB and a modulation switch, and the width knob between them.
// The faders always drag; the readouts under the faders and the level knobs attach them to the touch-and-turn
// encoder instead. While a voice's modulation is off a shade lies over its modulation controls (it lets touches
// through). GUI thread.
class cPitchDoublerControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    enum eReadout
    {
        READOUT_DELAY,
        READOUT_CENTS,
        READOUT_LEVEL,
        READOUTS
    };
    cPitchDoublerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                             cFXUnit* unit);
    ~cPitchDoublerControlUnit() override;

    // voice 0 left, 1 right.
    cFaderWidget* GetDelayFader(int voice) const;
    cFaderWidget* GetCentsFader(int voice) const;
    cRotaryWidget* GetLevelKnob(int voice) const;
    cRotaryWidget* GetKnob(const char* row) const;
    cUserControlSwitch* GetModulationSwitch(int voice) const;
    cTwinTextWidget* GetReadout(int voice, eReadout readout) const { return mReadouts[voice][readout]; }
    cImageWidget* GetShade(int voice) const { return mShades[voice]; }
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;

private slots:
    void BlockLeft();
    void BlockRight();

private:
    void Block(int voice);

    cFormRows* mRows = nullptr;
    cTwinTextWidget* mReadouts[2][READOUTS] = {};
    cImageWidget* mShades[2] = {};
};
