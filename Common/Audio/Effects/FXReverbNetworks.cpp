/*
 * Computes the delay lengths, tap positions and gains of a reverb from its pre-delay and its size
 * or decay delay, then writes them to the driver. The four builders are pure functions that each
 * fill a complete 28-tap network, and Write alone touches the hardware side. Their arguments are
 * not range-checked here, so the caller has to do that first. Write makes many separate writes, so
 * the program should not be running meanwhile. Builders may place taps past the end of the delay
 * memory; Write silences those.
 */
#include "Common/Audio/Effects/FXReverbNetworks.h"

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"

#include <algorithm>
#include <cmath>

// Products are computed in extended precision and truncated; the factors the algorithms derive from the size
// are single-precision values.

namespace
{
using tReal = long double;

// Rounds toward zero for negative gains as well, so a product and its negation truncate to the
// same magnitude.
SLONG Trunc(tReal value)
{
    return static_cast<SLONG>(std::trunc(value));
}

// The words of tap n (1-28): its position word in P and its gain word in Q.
ULONG PositionWord(int tap)
{
    // Taps 1-28 occupy P 7-34, directly between the echo times at P 5-6 and the second-stage total
    // at P 35.
    return static_cast<ULONG>(6 + tap);
}
// The gains lie in three groups: taps 1-12 at Q 3-14, 13-22 at Q 17-26 and 23-28 at Q 29-34. The
// two words skipped after each group hold gains that do not belong to the network, so the offsets
// must not be made continuous.
ULONG GainWordOffset(int tap)
{
    if (tap <= 12)
    {
        return static_cast<ULONG>(tap + 2);
    }
    if (tap <= 22)
    {
        return static_cast<ULONG>(tap + 4);
    }
    return static_cast<ULONG>(tap + 6);
}

// The loop lengths of a factor: trunc(8x), trunc(30x), trunc(23x), trunc(45x), and their total less 1.
void Loops(sFXReverbNetwork& network, tReal x)
{
    const tReal factors[4] = {8, 30, 23, 45};
    // Starting at -1 gives the total less 1. For x = 1.3334 the loops are 10, 40, 30 and 60, and
    // the total is 139.
    network.mLoopTotal = -1;
    for (int i = 0; i < 4; ++i)
    {
        network.mLoops[i] = Trunc(factors[i] * x);
        network.mLoopTotal += network.mLoops[i];
    }
}

// The second stage of the hall and the room: 416, 308, trunc(114d), trunc(137d).
void HallSecondStage(sFXReverbNetwork& network, tReal d)
{
    network.mSecondStage[0] = 416;
    network.mSecondStage[1] = 308;
    network.mSecondStage[2] = Trunc(114 * d);
    network.mSecondStage[3] = Trunc(137 * d);
    // 723 is 416 + 308 - 1, so this is again the sum of the four lengths less 1. For d = 6 it is
    // 684 + 822 + 723 = 2229.
    network.mSecondStageTotal = network.mSecondStage[2] + network.mSecondStage[3] + 723;
}

// Tap numbers count from 1, array entries from 0.
void SetTap(sFXReverbNetwork& network, int tap, SLONG position, SLONG gain)
{
    network.mPositions[tap - 1] = position;
    network.mGains[tap - 1] = gain;
}
} // namespace

namespace FXReverbNetworks
{
sFXReverbNetwork Classic(int predelayMs, int size)
{
    sFXReverbNetwork network;
    const SLONG b = FXConversion::kSamplesPerMs * predelayMs;
    // Scales from 1 at size 1 to about 4 at size 10.
    const tReal x = static_cast<float>(size - 1) * 0.3334f + 1.0f;
    Loops(network, x);
    // The taps form three groups with their own start: b for taps 1-12, g for 13-22 and o for
    // 23-28. Both later starts move outward with the size.
    const SLONG g = b + Trunc(624 * x);
    const SLONG o = b + Trunc(1538 * x);
    struct sTap
    {
        int mTap;
        SLONG mBase;
        tReal mFactor; // 0: the base alone; below 0: the fixed position 1365 with gain 0
        SLONG mGain;
    };
    // Gain 0 also occurs on taps with a real position; they are silent but still move with size
    // and pre-delay, unlike those with factor -1.
    const sTap taps[] = {{1, b, 1, 0x220000},    {2, b, 121, 0x170000},  {3, b, 321, 0},         {4, 0, -1, 0},
                         {5, 0, -1, 0},          {6, 0, -1, 0},          {7, b, 33, 0x190000},   {8, b, 160, 0},
                         {9, b, 361, 0x230000},  {10, 0, -1, 0},         {11, 0, -1, 0},         {12, 0, -1, 0},
                         {13, g, 0, 0x190000},   {14, g, 313, 0x220000}, {15, g, 672, 0},        {16, 0, -1, 0},
                         {17, 0, -1, 0},         {18, g, 64, 0},         {19, g, 406, 0x210000}, {20, g, 628, 0x140000},
                         {21, 0, -1, 0},         {22, 0, -1, 0},         {23, o, 0, 0x210000},   {24, o, 359, 0},
                         {25, o, 548, 0x160000}, {26, o, 32, 0x230000},  {27, o, 313, 0x130000}, {28, o, 659, 0}};
    for (const sTap& tap : taps)
    {
        if (tap.mFactor < 0)
        {
            SetTap(network, tap.mTap, 1365, 0);
        }
        else
        {
            // At size 1 with no pre-delay, tap 14 lies at 624 + 313 = 937.
            SetTap(network, tap.mTap, tap.mBase + (tap.mFactor == 0 ? 0 : Trunc(tap.mFactor * x)), tap.mGain);
        }
    }
    // All four lengths scale here, while the hall and the room keep the first two fixed. At size 1
    // the total is 416 + 308 + 105 + 132 - 1 = 960.
    const tReal second[4] = {416, 308, 105, 132};
    network.mSecondStageTotal = -1;
    for (int i = 0; i < 4; ++i)
    {
        network.mSecondStage[i] = Trunc(second[i] * x);
        network.mSecondStageTotal += network.mSecondStage[i];
    }
    return network;
}

sFXReverbNetwork Hall(int predelayMs, int size)
{
    sFXReverbNetwork network;
    const SLONG b = FXConversion::kSamplesPerMs * predelayMs;
    const tReal c = size;
    // Loops and second stage stop growing at size 6; the tap positions and gains below use the
    // full size up to 10.
    const tReal d = std::min(size, 6);
    Loops(network, d);
    // Start of the later taps. At size 1 with no pre-delay l is 3030, and m, where tap 13 sits, is
    // 880 earlier at 2150.
    const SLONG l = b + Trunc(230 * c + 2800);
    const SLONG m = l - Trunc(80 * c + 800);
    // Gain factor, from 1.0 at size 1 to 1.9 at size 10; k stretches the spacing of the taps far
    // less, from 1.0 to 1.18.
    const tReal o = 0.1f * static_cast<float>(size) + 0.9f;
    const tReal k = 0.02f * static_cast<float>(size) + 0.98f;
    const SLONG t = Trunc(0x1A0000 * o);
    const SLONG u = Trunc(0x1C0000 * o);
    const SLONG v = Trunc(0x1B0000 * o);
    // The first twelve taps shift with the pre-delay but ignore the size.
    const SLONG fixedPositions[12] = {1, 192, 464, 1289, 1936, 2569, 96, 289, 505, 1383, 2192, 2928};
    const SLONG fixedGains[12] = {0xC0000, 0xF0000, 0, 720371, 655097, 0, 0xF0000, 0xC0000, 0x60000, 655097, 720371,
                                  0x30000};
    for (int tap = 1; tap <= 12; ++tap)
    {
        SetTap(network, tap, b + fixedPositions[tap - 1], fixedGains[tap - 1]);
    }
    SetTap(network, 13, m, Trunc(0x80000 * o));
    const tReal factors[15] = {169, 385, 626, 841, 32, 329, 528, 752, 921, 1065, 1209, 1440, 1040, 1264, 1392};
    const SLONG gains[15] = {t, u, v, t, Trunc(-0x80000 * o), v, t, u, v, v, Trunc(0x180000 * o), Trunc(0xA0000 * o),
                             t, Trunc(-0x70000 * o), Trunc(0x90000 * o)};
    for (int i = 0; i < 15; ++i)
    {
        // Taps 14-28 take entry i of both arrays, so the two must stay the same length and in the
        // same order.
        SetTap(network, 14 + i, l + Trunc(factors[i] * k), gains[i]);
    }
    HallSecondStage(network, d);
    return network;
}

sFXReverbNetwork EMT(int predelayMs, int decayDelay)
{
    sFXReverbNetwork network;
    const SLONG a48 = FXConversion::kSamplesPerMs * predelayMs;
    // Loops and second stage are reduced to the shortest length of 1 each, which makes both totals
    // 4 - 1 = 3.
    for (SLONG& loop : network.mLoops)
    {
        loop = 1;
    }
    network.mLoopTotal = 3;
    // The pre-delay moves tap 1 here and tap 13 below; the other positions are constant.
    const SLONG positions[12] = {a48 + 480, 1344, 1872, 2048, 3008, 3337, 16, 782, 1152, 1296, 3088, 3728};
    const SLONG gains[12] = {0x200000, 0, 0x100000, 2097, 2097, 2097, 0, 1258291, 0, 0x80000, 2097, 2097};
    for (int tap = 1; tap <= 12; ++tap)
    {
        SetTap(network, tap, positions[tap - 1], gains[tap - 1]);
    }
    SetTap(network, 13, a48 + FXConversion::kSamplesPerMs * decayDelay + 960, 0);
    // Taps without a use are parked at one position with gain 0, so nothing from a previous
    // network remains in their words.
    for (int tap = 14; tap <= sFXReverbNetwork::kTaps; ++tap)
    {
        SetTap(network, tap, 16, 0);
    }
    for (SLONG& stage : network.mSecondStage)
    {
        stage = 1;
    }
    network.mSecondStageTotal = 3;
    return network;
}

sFXReverbNetwork Room(int predelayMs, int size)
{
    sFXReverbNetwork network;
    const SLONG b = FXConversion::kSamplesPerMs * predelayMs;
    const tReal c = size;
    const tReal d = std::min(size, 6);
    Loops(network, d);
    const tReal l = 0.045f * static_cast<float>(size) + 0.7f;
    // A larger room gets weaker early taps: 0.97 at size 1 down to 0.7 at size 10, applied to half
    // of full scale.
    const float factor = 1.0f - 0.03f * static_cast<float>(size);
    const SLONG q = Trunc(static_cast<tReal>(factor) * 4194304);
    const SLONG i = b + Trunc(480 * l);
    // Taps 7-12 repeat the gains of taps 1-6 with the sign reversed, at slightly different
    // positions; the third of each set, taps 3 and 9, shares position i.
    SetTap(network, 1, b + Trunc(2 * l), q);
    SetTap(network, 2, b + Trunc(144 * l), Trunc(0.9L * q));
    SetTap(network, 3, i, Trunc(-0.8L * q));
    SetTap(network, 4, b + Trunc(624 * l), Trunc(0.65L * q));
    SetTap(network, 5, b + Trunc(864 * l), Trunc(0.7L * q));
    SetTap(network, 6, b + Trunc(1104 * l), Trunc(-0.5L * q));
    SetTap(network, 7, b + Trunc(16 * l), -q);
    SetTap(network, 8, b + Trunc(240 * l), Trunc(-0.9L * q));
    SetTap(network, 9, i, Trunc(0.8L * q));
    SetTap(network, 10, b + Trunc(768 * l), Trunc(-0.65L * q));
    SetTap(network, 11, b + Trunc(912 * l), Trunc(-0.7L * q));
    SetTap(network, 12, b + Trunc(1136 * l), Trunc(0.5L * q));
    const tReal v = 0.14f * static_cast<float>(size) + 0.86f;
    const SLONG j = b + Trunc(800 * v);
    const SLONG B = Trunc(0x60000 * v);
    // Tap 13 comes before the start j of the late taps. At size 1 with no pre-delay it lies at 800
    // - 770 = 30, so it stays positive.
    SetTap(network, 13, j - Trunc(70 * c + 700), B);
    const SLONG offsets[15] = {169, 385, 626, 841, 32, 329, 528, 752, 921, 1065, 1209, 1440, 1040, 1264, 1392};
    const tReal scales[15] = {3.5L, 3.2L, 3.2L, 3.0L, -1.0L, 3.5L, 3.3L, -3.1L, 3.0L, 2.7L, 2.5L, 1.8L, 2.6L, -1.9L, 1.3L};
    for (int n = 0; n < 15; ++n)
    {
        // The offsets match the factors of the hall but are not stretched; the size acts through j
        // alone. The gains are multiples of B, which grows with the size.
        SetTap(network, 14 + n, j + offsets[n], Trunc(scales[n] * B));
    }
    HallSecondStage(network, d);
    return network;
}

void Write(cFXManagerDriver& driver, const sFXReverbNetwork& network)
{
    for (ULONG i = 0; i < 4; ++i)
    {
        driver.WriteY(FX_AREA_P, 1 + i, network.mLoops[i]);
    }
    driver.WriteY(FX_AREA_P, 0, network.mLoopTotal);
    bool beyond[sFXReverbNetwork::kTaps] = {};
    for (int tap = 1; tap <= sFXReverbNetwork::kTaps; ++tap)
    {
        const SLONG position = network.mPositions[tap - 1];
        // A long pre-delay can push taps past the last position. Such a tap gets position 0 and
        // gain 0, so it is silent instead of reading from a wrong place.
        beyond[tap - 1] = position > sFXReverbNetwork::kLastPosition;
        driver.WriteY(FX_AREA_P, PositionWord(tap), beyond[tap - 1] ? 0 : position);
        driver.WriteY(FX_AREA_Q, GainWordOffset(tap), beyond[tap - 1] ? 0 : network.mGains[tap - 1]);
    }
    // The leading tap of each of the three groups gets the last position rather than 0 when it
    // lies beyond. Its gain word stays 0, and this has to follow the loop above, which writes the
    // 0 first.
    for (int first : {1, 13, 23})
    {
        if (beyond[first - 1])
        {
            driver.WriteY(FX_AREA_P, PositionWord(first), sFXReverbNetwork::kLastPosition);
        }
    }
    for (ULONG i = 0; i < 4; ++i)
    {
        driver.WriteY(FX_AREA_P, 36 + i, network.mSecondStage[i]);
    }
    // The total at P 35 sits just before its four lengths at P 36-39, as P 0 does before the loops
    // at P 1-4.
    driver.WriteY(FX_AREA_P, 35, network.mSecondStageTotal);
}
} // namespace FXReverbNetworks
