#pragma once

#include "KivNet/Core/KivNetTypes.h"

// What a rotary's network objects ask of the board that reads the encoders and lights their rings: the detents
// counted since the last look, and the ring of a slot drawn or cleared in a mode. The rotary board's driver
// implements it; the objects it makes hold only this. Dispatch thread.
class IcRotaryRings
{
public:
    virtual SBYTE TakeDelta(UBYTE slot) = 0;
    virtual void ClearDelta(UBYTE slot) = 0;
    virtual void DrawRing(UBYTE slot, UBYTE position, UBYTE mode) = 0;
    virtual void ClearRing(UBYTE slot, UBYTE mode) = 0;

protected:
    ~IcRotaryRings() = default;
};
