#pragma once

#include "KivNet/Core/KivNetTypes.h"

// Sums of gains as every mixer forms them: GAIN values in 1/256 dB worked out in wider integers. A sum with
// an off operand is off, a result below off is off, and a result above the top of the range is held there
// (a sum of many boosts must not wrap round into an attenuation).
namespace GainSums
{
constexpr SLONG kMinus6dB = -1536;
constexpr SLONG kGainMaximum = 32767;

constexpr bool IsOff(SLONG gain)
{
    return gain <= GAIN_OFF;
}

constexpr GAIN Limit(SLONG sum)
{
    return sum <= GAIN_OFF ? GAIN_OFF : static_cast<GAIN>(sum > kGainMaximum ? kGainMaximum : sum);
}

constexpr GAIN Add(SLONG a, SLONG b)
{
    return IsOff(a) || IsOff(b) ? GAIN_OFF : Limit(a + b);
}

constexpr GAIN Add(SLONG a, SLONG b, SLONG c)
{
    return Add(Add(a, b), c);
}

// 6 dB less, for one side of a linked pair feeding a mono destination; off stays off.
constexpr GAIN Minus6dB(SLONG gain)
{
    return Add(gain, kMinus6dB);
}
} // namespace GainSums
