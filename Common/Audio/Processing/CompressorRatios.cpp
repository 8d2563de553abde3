/*
 * Looks up the ratio for a detector type and index in one of three constant tables, which must all
 * have the same length because a single bound guards them.
 */
#include "Common/Audio/Processing/CompressorRatios.h"

namespace
{
constexpr int kRatios = 41;

// The processing values of the three ratio tables, by index (the screens show their own labels).
constexpr double kRatiosTypes0To3[kRatios] = {
    1.0,  1.025, 1.05, 1.075, 1.1,  1.15, 1.2,  1.25, 1.3,  1.35, 1.4,  1.5,  1.6,  1.7,
    1.8,  1.9,   2.0,  2.25,  2.5,  2.75, 3.0,  3.25, 3.5,  3.75, 4.0,  4.25, 4.5,  4.75,
    5.0,  5.25,  5.5,  5.75,  6.0,  7.0,  8.0,  10.0, 12.0, 16.0, 20.0, 40.0, 60.0,
};
// Past the two entries of 60 the ratios turn negative, from -5.0 at index 34 to -1.0 at index 40,
// so callers must not assume a positive value.
constexpr double kRatiosType4[kRatios] = {
    1.0,  1.025, 1.05, 1.1,  1.2,  1.3,  1.5,  1.7,  2.0,  2.1,  2.25, 2.5,  2.6,  2.75,
    2.85, 3.0,   3.1,  3.25, 3.5,  3.75, 4.0,  4.25, 4.5,  5.0,  5.5,  6.0,  7.0,  8.0,
    10.0, 12.0,  16.0, 20.0, 60.0, 60.0, -5.0, -3.2, -2.0, -1.7, -1.5, -1.2, -1.0,
};
constexpr double kRatiosType5[kRatios] = {
    1.0,  1.1,  1.25, 1.5,  1.6,  1.75, 2.0,  2.1,  2.25, 2.5,  2.6,  2.75, 2.85, 3.0,
    3.1,  3.25, 3.5,  3.6,  3.75, 3.85, 4.0,  4.25, 4.5,  4.75, 5.0,  5.25, 5.5,  5.75,
    6.0,  6.5,  7.0,  7.5,  8.0,  9.0,  10.0, 12.0, 16.0, 20.0, 30.0, 40.0, 60.0,
};
} // namespace

bool GetCompressorRatio(ULONG type, UWORD index, double& ratio)
{
    // On failure ratio is left untouched, so the caller has to test the result before using it.
    if (index >= kRatios || type > 5)
    {
        return false;
    }
    const double* table = type == 4 ? kRatiosType4 : type == 5 ? kRatiosType5 : kRatiosTypes0To3;
    ratio = table[index];
    return true;
}
