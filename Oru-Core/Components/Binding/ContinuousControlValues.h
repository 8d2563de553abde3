#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The arithmetic that turns a control's position (0 to 1) into a parameter value and back, and a delta of the
// touch-and-turn encoder into steps. Pure functions, any thread.
namespace ContinuousControlValues
{
// The step count of a range: maximum - minimum, or 1 when the maximum is not above the minimum.
UWORD StepCount(UWORD minimum, UWORD maximum);
// minimum + whole part of (position x step count + 0.5), limited to the range; with minimumIsOff the minimum is
// given as 0. A position outside 0 to 1 (or not a number) counts as the nearer end.
UWORD ValueOfPosition(float position, UWORD minimum, UWORD maximum, bool minimumIsOff);
// The position of a value: 0 with minimumIsOff means the minimum; the value is clamped to the range (maximum
// first, then minimum), then (value - minimum) / step count.
float PositionOfValue(UWORD value, UWORD minimum, UWORD maximum, bool minimumIsOff);
// The value PositionOfValue places, before the division: the range-limited value.
UWORD LimitedValue(UWORD value, UWORD minimum, UWORD maximum, bool minimumIsOff);
// How many steps of a range of r steps (256 or more) a delta of that size moves: the larger of half the delta
// (rounded up) and a floor part of the range that grows with the delta from 7 units on, computed exactly.
long AcceleratedSteps(long r, int delta);
// Gathers a delta's units in the accumulator and gives the whole steps due, unitsPerStep units a step (1 or
// more): up by accumulator / units, keeping the remainder; down likewise, keeping a negative remainder.
long GatherDeltaUnits(SWORD& accumulator, SWORD delta, int unitsPerStep);
} // namespace ContinuousControlValues
