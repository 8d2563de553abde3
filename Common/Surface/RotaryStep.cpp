/*
 * Holds the arithmetic for encoder steps, turns and ring positions, free of state.
 */
#include "Common/Surface/RotaryStep.h"

UWORD SurfaceRotaryStep(UWORD numberOfSteps)
{
    // Adding 128 rounds: 7680 steps give 23168 / 256 = 90, and 74 steps give 350 / 256 = 1.
    const ULONG step = (static_cast<ULONG>(numberOfSteps) * 3 + 128) / 256;
    return static_cast<UWORD>(step < 1 ? 1 : step > 256 ? 256 : step);
}

UWORD TurnSurfaceRotary(UWORD value, int detents, UWORD step, UWORD minimum, UWORD maximum)
{
    // Signed, so a turn below zero is caught by the minimum instead of wrapping.
    const SLONG turned = static_cast<SLONG>(value) + detents * static_cast<SLONG>(step);
    if (turned > maximum)
    {
        return maximum;
    }
    if (turned < minimum)
    {
        return minimum;
    }
    return static_cast<UWORD>(turned);
}

UBYTE SurfaceRingPosition(UWORD value, UWORD minimum, UWORD maximum, UWORD numberOfSteps, UBYTE positions)
{
    if (value == 0 || minimum == maximum)
    {
        return 0;
    }
    if (value == maximum)
    {
        return positions;
    }
    if (value < minimum)
    {
        return 0;
    }
    // With 15 positions, 3840 of 7680 steps give 7.
    return static_cast<UBYTE>(static_cast<ULONG>(positions) * (value - minimum) / numberOfSteps);
}
