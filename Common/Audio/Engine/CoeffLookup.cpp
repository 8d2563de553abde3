#include "Common/Audio/Engine/CoeffLookup.h"

#include <cmath>

namespace
{
constexpr SLONG kUnity = 0x7FFFFF;

// i x full scale / entries as the engine computes it: a 32-bit product, a division truncating toward
// zero, the quotient taken as a signed 16-bit value.
SWORD ScaleStep(SLONG value, SLONG multiplier, SLONG divisor)
{
    return static_cast<SWORD>(value * multiplier / divisor);
}
} // namespace

const cCoeffLookup gCoeffLookup(1280, static_cast<SWORD>(0x8000));

cCoeffLookup::cCoeffLookup(UWORD numberOfEntries, SWORD fullScaleGain)
    : mNumberOfEntries(numberOfEntries)
    , mFullScaleGain(fullScaleGain)
    , mTable(new SLONG[numberOfEntries > 0 ? numberOfEntries : 1]())
{
    for (UWORD i = 0; i < numberOfEntries; ++i)
    {
        const SWORD x = ScaleStep(i, fullScaleGain, numberOfEntries);
        // x is in 1/256 dB, so x / 5120 is the gain in dB divided by 20.
        mTable[i] = static_cast<SLONG>(std::trunc(std::pow(10.0, x / 5120.0) * 8388608.0 - 1.0));
    }
}

cCoeffLookup::~cCoeffLookup() = default;

SLONG cCoeffLookup::GetCoefficient(GAIN gain, bool polarityA, bool polarityB) const
{
    if (gain == GAIN_OFF)
    {
        return 0;
    }
    SLONG word = kUnity;
    if (mFullScaleGain != 0 && mNumberOfEntries > 0)
    {
        const SWORD index = ScaleStep(gain, mNumberOfEntries, mFullScaleGain);
        if (index >= mNumberOfEntries)
        {
            word = mTable[mNumberOfEntries - 1];
        }
        else if (index > 0)
        {
            word = mTable[index];
        }
    }
    return polarityA != polarityB ? -word : word;
}
