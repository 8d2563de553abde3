#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cmath>
#include <limits>

// The DSP engine reads its words as 24-bit two's-complement fractions held in 32 bits: a real value v
// becomes v x 2^23 truncated toward zero. Scaling by a power of two is exact in double precision, so the
// truncation is the only rounding. Values beyond the 32-bit range (a caller's design error) are held at
// its ends instead of being undefined.
inline SLONG ValueToDSPWord(double value)
{
    const double scaled = std::trunc(value * 8388608.0);
    if (!(scaled > static_cast<double>(std::numeric_limits<SLONG>::min())))
    {
        return std::isnan(scaled) ? 0 : std::numeric_limits<SLONG>::min();
    }
    if (scaled >= static_cast<double>(std::numeric_limits<SLONG>::max()))
    {
        return std::numeric_limits<SLONG>::max();
    }
    return static_cast<SLONG>(scaled);
}
