#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The motor faders' law: 256 offset-binary gains indexed by the fader position (0 off, 196 0 dB, 255 +10 dB),
// linear between the law's breakpoints (cut to a whole unit), strictly ascending.
namespace FaderLaw
{
constexpr UBYTE kZeroDecibelPosition = 196;

// The gain of a fader position.
UWORD GainOfPosition(UBYTE position);
// The position of a gain: the first entry that is not below it, 255 at or above the last entry.
UBYTE PositionOfGain(UWORD gain);
} // namespace FaderLaw

// Halving search in a strictly ascending table of n + 1 entries: n when n is 0 or the value is at or above
// entry n, else the index of the first entry not below the value.
UWORD FindIndexInUWORDTable(UWORD value, const UWORD* table, UWORD n);
