#pragma once

#include "Common/Audio/Engine/EngineContext.h"
#include "KivNet/Core/KivNetTypes.h"

// The gain words of the mixers' DSP programs. Mixing coefficients leave 24.08 dB of headroom that the DSP
// programs make up after the sums: a gain g is written as the coefficient of g - 6164, so 0 dB is 1/16.
// Gains below about -103.9 dB (and off) give the word 0.
namespace MixerDSPWords
{
constexpr GAIN kHeadroom = 6164;
constexpr GAIN kSilenceBelow = -26603;

// The 24 bits the DSP takes from a coefficient.
inline ULONG ToWord(SLONG coefficient)
{
    return static_cast<ULONG>(coefficient) & 0xFFFFFFu;
}

// A gain with the headroom taken off.
inline ULONG HeadroomGainWord(GAIN gain, bool polarity)
{
    if (gain < kSilenceBelow)
    {
        return 0;
    }
    return ToWord(EngineCoeffLookup().GetCoefficient(static_cast<GAIN>(gain - kHeadroom), polarity, false));
}

// A gain as it is, for the words that carry no headroom (monitor taps, the PFL trim).
inline ULONG PlainGainWord(GAIN gain)
{
    return ToWord(EngineCoeffLookup().GetCoefficient(gain, false, false));
}
} // namespace MixerDSPWords
