#pragma once

#include "Common/Surface/SoftControl.h"

#include <cstdint>

// Taps the tempo of an FX unit's first or second delay, or the global tap tempo. The switch control turns the
// interval between two presses into a delay time in the program's value format and sends it; the LED control
// follows the tap meter. The links follow the unit's program. Intervals are measured in 64-bit
// milliseconds, so taps far apart never wrap into a short interval.
class cTapTempoSoftControl : public cSoftControl, public sTapTempoSoftControlParameters
{
public:
    using tClock = uint64_t (*)();

    cTapTempoSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

    // The clock of the taps in milliseconds (the system clock unless replaced).
    static void SetClock(tClock clock);
    static uint64_t SystemClockMs();

private:
    void SwitchChanged(bool pressed) override;
    void ProgramChanged(ULONG program);
    void LinkProgram(bool unlink);
    void ShowMeter(UWORD level);
    // A unit's tap meter: shown when the program taps and the meter is the delay's that the key taps.
    void UnitMeterReceived(bool firstDelay, UWORD level);
    bool TapsFirstDelay() const { return mFirstDelay || mLinked || mBPMMode; }
    bool FollowsGlobal() const { return mGlobal || mLocked; }

    static tClock sClock;

    // What follows the unit and the meters is taken as it comes; the tap times are only sent (what comes back is
    // dropped); a new listener is not answered.
    using tRow = sParameterRow<cTapTempoSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cTapTempoSoftControl> kParameters;

    bool mGlobal = false;
    UBYTE mUnit = 0;
    bool mFirstDelay = true;
    ULONG mProgram = 0;
    bool mLinked = false;
    bool mLocked = false;
    bool mBPMMode = false;
    bool mTappedOnce = false;
    uint64_t mLastTap = 0;
    std::string mGlobalName;
    std::string mUnitName;
};
