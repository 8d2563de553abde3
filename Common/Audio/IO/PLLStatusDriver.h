#pragma once

#include "KivNet/Core/SwitchObject.h"

class cClockSourceSelectorDriver;

// "PLL Locked Source": whether the DSP board's PLL is locked. On every tick of its switch object it reads
// port pin 7 (the lock), copies it to the indicator (pin 17 to 0, pin 8 to the lock, pin 17 to 1) and
// reports it (1 locked). A state written to it is only stored.
class cPLLStatusDriver : public cSwitchBaseDriver
{
public:
    static constexpr UBYTE kPinLock = 7;
    static constexpr UBYTE kPinIndicator = 8;
    static constexpr UBYTE kPinIndicatorStrobe = 17;

    explicit cPLLStatusDriver(cClockSourceSelectorDriver* clockSourceDriver);
    ~cPLLStatusDriver() override;

    UBYTE GetState() override;
    void SetState(UBYTE state) override;

    UBYTE GetStoredState() const { return mState; }

private:
    cClockSourceSelectorDriver* mClockSourceDriver;
    UBYTE mState = 1;
};
