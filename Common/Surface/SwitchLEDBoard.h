#pragma once

#include "KivNet/Core/KivNetTypes.h"

// What a key's, a lamp's or a meter's network object asks of the board that holds the key map and the LED
// image: a key's state, one LED written, a meter's level shown. The switch and LED board's driver implements it;
// the objects it makes hold only this. Dispatch thread.
class IcSwitchLEDBoard
{
public:
    virtual bool ReadSwitch(UBYTE byte, UBYTE mask) const = 0;
    virtual void WriteLED(UBYTE byte, UBYTE mask, bool on) = 0;
    virtual void SetMeterLEDs(UBYTE meterId, UBYTE level) = 0;

protected:
    ~IcSwitchLEDBoard() = default;
};
