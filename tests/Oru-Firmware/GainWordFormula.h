#pragma once

// What a fader position becomes on the DSP, worked out here from the definitions rather than through the code
// under test: the motor faders' law and the mixing-gain word.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace GainWordFormula
{
// The motor faders' law between its breakpoints (position, wire gain): linear, cut to a whole unit.
inline int LawGain(int position)
{
    const std::pair<int, int> points[] = {{0, 0},        {1, 0x1D00},  {2, 0x2298},  {8, 0x3B00},  {16, 0x4E00},
                                          {31, 0x5800},  {124, 0x7600}, {157, 0x7B00}, {196, 0x8000}, {231, 0x8500},
                                          {232, 0x8577}, {255, 0x8A00}};
    for (size_t i = 1; i < std::size(points); ++i)
    {
        if (position <= points[i].first)
        {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            return a.second + (position - a.first) * (b.second - a.second) / (b.first - a.first);
        }
    }
    return 0x8A00;
}

// The coefficient word of a gain (1/256 dB, at most 0): 10^(dB / 20) x 2^23 - 1 on steps of 0.1 dB.
inline std::uint32_t CoefficientWord(int gain)
{
    const int index = gain * 1280 / -32768;
    if (index <= 0)
    {
        return 0x7FFFFF;
    }
    const int step = index * -32768 / 1280;
    return static_cast<std::uint32_t>(std::trunc(std::pow(10.0, step / 5120.0) * 8388608.0 - 1.0));
}

// A mixing gain (wire form) of a centred mono input as the DSP holds it on a main bus: the coefficient of the gain
// less the pan law's 4 dB at the centre and the mix headroom of 6164 (1/16 at 0 dB), 10^(dB / 20) x 2^23 - 1 on
// steps of 0.1 dB.
inline std::uint32_t MixWord(int wireGain)
{
    return CoefficientWord(wireGain - 0x8000 - 1024 - 6164);
}
} // namespace GainWordFormula
