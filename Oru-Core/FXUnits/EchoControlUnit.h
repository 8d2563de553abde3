#pragma once

#include "Oru-Core/FXUnits/ModulatorControlUnits.h"

class cImageWidget;
class cMeterWidget;
class cVUMeterWidget;

// The tape echo: seven knobs (the mode on a seven-position knob), the noise switch, and a needle meter in its
// housing with a lamp beside it, both following the unit's first tap meter point. GUI thread.
class cEchoControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    // The lamp lights from -15 dB (1/256 dB); the needle's 0 dB mark is an input of -18 dB.
    static constexpr GAIN kLEDThreshold = -3840;
    static constexpr GAIN kVUOffset = 4608;

    cEchoControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cEchoControlUnit() override;

    cMeterWidget* GetLED() const { return mLED; }
    cVUMeterWidget* GetVUMeter() const { return mVUMeter; }
    cImageWidget* GetVUHousing() const { return mVUHousing; }

private:
    cMeterWidget* mLED = nullptr;
    cImageWidget* mVUHousing = nullptr;
    cVUMeterWidget* mVUMeter = nullptr;
};
