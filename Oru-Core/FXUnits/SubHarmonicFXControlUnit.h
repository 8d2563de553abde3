#pragma once

#include "Oru-Core/FXUnits/ModulatorControlUnits.h"

class cMeterWidget;

// The sub-harmonic synthesiser: input bell gain, the infra and sub levels, the harmonic frequency, the phase switch,
// and two nine-step lamp meters on the unit's left and right tap meter points. GUI thread.
class cSubHarmonicFXControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kMeterSteps = 9;

    cSubHarmonicFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit);
    ~cSubHarmonicFXControlUnit() override;

    // 0 left, 1 right.
    cMeterWidget* GetMeter(int side) const { return mMeters[side]; }

private:
    cMeterWidget* mMeters[2] = {};
};
