/*
 * Converts between control positions and whole parameter values, and turns encoder deltas into
 * whole steps. ValueOfPosition and PositionOfValue scale by the same StepCount, so they agree on
 * where each value lies. Nothing is kept here between calls: the remainder of a gathered delta
 * lives in the caller's accumulator.
 */
#include "Oru-Core/Components/Binding/ContinuousControlValues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ContinuousControlValues
{
namespace
{
// The floor part of the range a delta of |a| units moves, in 600ths: 0.02 for 7 and 8, 0.04 for 9 and 10, 0.06
// for 11 and 12, then 4/3 of a hundredth more per unit up to 26 and 5/4 of two hundredths more per unit above.
long FloorSixHundredths(int a)
{
    if (a <= 6)
    {
        return 0;
    }
    if (a <= 8)
    {
        return 12;
    }
    if (a <= 10)
    {
        return 24;
    }
    if (a <= 12)
    {
        return 36;
    }
    // Delta 30 gives 36 + 8 x 18 + 15 x 4 = 240, which is 0.4 of the range.
    long part = 36 + 8L * (a - 12);
    if (a > 26)
    {
        part += 15L * (a - 26);
    }
    return part;
}
} // namespace

UWORD StepCount(UWORD minimum, UWORD maximum)
{
    // The 1 keeps PositionOfValue from dividing by zero when the range is empty.
    return maximum > minimum ? static_cast<UWORD>(maximum - minimum) : 1;
}

UWORD ValueOfPosition(float position, UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    const long double p = std::isnan(position) ? 0.0L : std::clamp<long double>(position, 0.0L, 1.0L);
    // Rounds to the nearest step: 0.26 in 10 to 20 gives 2.6 + 0.5 = 3.1, so 3 steps and the value
    // 13.
    const long whole = static_cast<long>(std::trunc(p * StepCount(minimum, maximum) + 0.5L));
    UWORD value = static_cast<UWORD>(minimum + whole);
    if (value > maximum)
    {
        value = maximum;
    }
    if (value < minimum)
    {
        value = minimum;
    }
    return minimumIsOff && value == minimum ? 0 : value;
}

UWORD LimitedValue(UWORD value, UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    if (minimumIsOff && value == 0)
    {
        value = minimum;
    }
    if (value > maximum)
    {
        value = maximum;
    }
    // Tested last, so the minimum wins in a reversed range and PositionOfValue never subtracts
    // below 0.
    if (value < minimum)
    {
        value = minimum;
    }
    return value;
}

float PositionOfValue(UWORD value, UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    const UWORD limited = LimitedValue(value, minimum, maximum, minimumIsOff);
    return static_cast<float>(static_cast<double>(limited - minimum) / StepCount(minimum, maximum));
}

long GatherDeltaUnits(SWORD& accumulator, SWORD delta, int unitsPerStep)
{
    const int t = std::max(1, unitsPerStep);
    const int gathered = accumulator + delta;
    if (gathered >= t)
    {
        // With 4 units a step, 3 kept plus a delta of 6 makes 9: two steps now, 1 unit kept.
        accumulator = static_cast<SWORD>(gathered % t);
        return gathered / t;
    }
    if (gathered <= -t)
    {
        accumulator = static_cast<SWORD>(-((-gathered) % t));
        return -((-gathered) / t);
    }
    accumulator = static_cast<SWORD>(gathered);
    return 0;
}

long AcceleratedSteps(long r, int delta)
{
    const int a = std::abs(delta);
    const long half = (a + 1) / 2;
    // For r = 1000 and delta 10 this is the larger of 5 and 1000 x 24 / 600 = 40.
    return std::max(half, r * FloorSixHundredths(a) / 600);
}
} // namespace ContinuousControlValues
