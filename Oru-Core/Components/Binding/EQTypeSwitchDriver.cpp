/*
 * Sits between a switch widget and the network and uses one table for both directions: GetState
 * looks up the value to send, and SetStateFromNetwork searches the band's row and passes the base
 * class a switch state.
 */
#include "Oru-Core/Components/Binding/EQTypeSwitchDriver.h"

namespace
{
constexpr int kBands = 2;
constexpr int kSwitchStates = 3;
// The type value each switch state sends, per band.
constexpr UBYTE kTypeValues[kBands][kSwitchStates] = {
    {1, 0, 4},
    {2, 0, 3},
};
} // namespace

cEQTypeSwitchDriver::cEQTypeSwitchDriver(cSwitchControl* control, const char* name, int band)
    : cSwitchWidgetDriver(control, name)
    , mBand(band)
{
}

UBYTE cEQTypeSwitchDriver::GetState()
{
    const UBYTE state = GetSwitchState();
    if (mBand < 0 || mBand >= kBands || state >= kSwitchStates)
    {
        return 0;
    }
    return kTypeValues[mBand][state];
}

void cEQTypeSwitchDriver::SetStateFromNetwork(UBYTE value)
{
    UBYTE state = 0;
    if (mBand >= 0 && mBand < kBands)
    {
        // State 0 needs no test of its own: for band 0, both its value 1 and an unknown 7 leave
        // the state at 0.
        if (value == kTypeValues[mBand][1])
        {
            state = 1;
        }
        else if (value == kTypeValues[mBand][2])
        {
            state = 2;
        }
    }
    cSwitchWidgetDriver::SetStateFromNetwork(state);
}
