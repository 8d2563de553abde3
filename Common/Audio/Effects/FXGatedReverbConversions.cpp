// "GatedVerb" (program 14, routine 8) and "GatedRes" (program 15, routine 9): one code image driven by 128 taps,
// each with its own delay (Y:P+14+k) and left (Y:Q+5+k) and right (Y:T+15+k) gain. The gains follow a
// reflection pattern shaped by an attack-hold-release envelope spanning 500 ms over the taps; the resonator
// spaces its tap delays evenly.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace FXConversion;

namespace
{
// Sizes the tables and fixes the word layout: delays fill P+14 to P+141, left gains Q+5 to Q+132
// and right gains T+15 to T+142. The neighbouring words Q+0 to Q+4 belong to Diffusion, and Q+133
// and Q+134 to Width.
constexpr int kTaps = 128;
constexpr int kEnvelopeMs = 500;
constexpr ULONG kResonatorRoutine = 9;

// Fourteen words for P+0 to P+13, ending just below the first tap delay at P+14. Predelay later
// replaces the word at P+0.
constexpr SLONG kVerbConstants[14] = {16, 502, 49, 80, 138, 236, 4000, 16, 173, 67, 297, 48, 614, 617};
constexpr SLONG kResonatorConstants[14] = {16, 379, 25, 80, 200, 75, 4000, 16, 41, 64, 144, 48, 248, 599};
constexpr SLONG kVerbTapDelays[kTaps] = {
    98,    181,   268,   598,   937,   1189,  1333,  1356,  1733,  1969,  2098,  2207,  2320,  2474,  2542,  2725,
    2974,  3062,  3425,  3694,  3890,  4108,  4572,  4928,  5085,  5292,  5596,  5984,  6108,  6336,  6720,  6940,
    7033,  7036,  7380,  7575,  7644,  7664,  7850,  8073,  8114,  8149,  1,     147,   665,   882,   1088,  1197,
    1315,  1464,  1519,  1836,  2091,  2175,  2247,  2287,  2328,  2380,  2402,  2461,  2590,  2896,  2923,  2979,
    3010,  3285,  3448,  3606,  3916,  4207,  4509,  4621,  4804,  4958,  4996,  4999,  5530,  5824,  5919,  6012,
    6191,  6366,  6432,  6446,  6523,  6539,  6625,  6730,  6760,  6772,  6826,  6915,  7045,  7267,  7404,  7531,
    7844,  8044,  8180,  8247,  8804,  9094,  9143,  9409,  9798,  9979,  10387, 10508, 10635, 10828, 10852, 10982,
    11291, 11566, 12259, 12708, 13070, 13475, 13828, 14439, 14566, 14586, 14935, 14954, 15000, 15115, 15314, 15383};

// A reflection pattern: 128 left gains, then 128 right gains.
using tPattern = std::array<SLONG, 2 * kTaps>;

// Pattern 0, irregular: the first four taps as given, the rest spread between the bounds -898954 and 925474
// (both reached) by a fixed scramble, with 25 zero left gains and 30 zero right gains.
tPattern MakeIrregularPattern()
{
    tPattern pattern{};
    const SLONG firstLeft[4] = {815199, 0, 811940, 810070};
    const SLONG firstRight[4] = {815199, 813367, 0, 810070};
    for (int k = 0; k < 4; ++k)
    {
        pattern[k] = firstLeft[k];
        pattern[kTaps + k] = firstRight[k];
    }
    for (int k = 4; k < kTaps; ++k)
    {
        // The remainder lies in 0 to 1824428, so subtracting 898954 gives -898954 to 925474.
        const SLONG left = static_cast<SLONG>((k * 7919L + 104729L) % 1824429L) - 898954;
        // The largest product, 127 * 15485863 = 1966704601, still fits a 32-bit long, so the
        // pattern is the same whatever the width of long.
        const SLONG right = static_cast<SLONG>((k * 15485863L + 7919L) % 1824429L) - 898954;
        // Taps 6, 11 and so on to 121 are silenced: 24 taps, 25 with tap 1 above. A computed zero
        // becomes 1, so that zeros occur only where this rule puts them.
        pattern[k] = (k % 5 == 1 && k < 125) ? 0 : (left != 0 ? left : 1);
        // Silences taps 14, 18 and so on to 126: 29 taps, 30 with tap 2 above.
        pattern[kTaps + k] = (k % 4 == 2 && k >= 14) ? 0 : (right != 0 ? right : 1);
    }
    // Sets the two bounds explicitly. Neither tap is one of the silenced ones (127 % 5 is 2, 125 %
    // 4 is 1), so the zero counts stand.
    pattern[127] = 925474;
    pattern[kTaps + 125] = -898954;
    return pattern;
}

// Pattern 1: blocks of 32 taps sound on one side at a time, left for taps 0-31 and 64-95, right
// for the others, while the other side keeps the zero from the initialiser. Tap 40, for example,
// is in the second block and puts values[0] in the right half.
tPattern MakeAlternatingPattern()
{
    const SLONG values[8] = {835199, 662734, -811940, 860070, -749971, 799971, -766018, -824360};
    tPattern pattern{};
    for (int k = 0; k < kTaps; ++k)
    {
        const bool left = (k / 32) % 2 == 0;
        pattern[left ? k : kTaps + k] = values[k % 8];
    }
    return pattern;
}

// Patterns 2 and 3: one gain throughout, repeating every four taps. Taps 0 and 2 sound on both
// sides, tap 1 on neither and tap 3 on the right only.
tPattern MakeRegularPattern()
{
    tPattern pattern{};
    for (int k = 0; k < kTaps; ++k)
    {
        pattern[k] = k % 2 == 0 ? 912347 : 0;
        pattern[kTaps + k] = k % 4 != 1 ? 912347 : 0;
    }
    return pattern;
}

// The pattern of a "GV Ref Patt" step: 1 the alternating one, 2 and 3 the regular one, anything else pattern 0.
const tPattern& Pattern(int step)
{
    // Each pattern is built once, on the first call, and lives until the program ends, so the
    // returned reference stays valid.
    static const tPattern irregular = MakeIrregularPattern();
    static const tPattern alternating = MakeAlternatingPattern();
    static const tPattern regular = MakeRegularPattern();
    switch (step)
    {
    case 1:
        return alternating;
    case 2:
    case 3:
        return regular;
    default:
        return irregular;
    }
}

// A gain scaled by a factor of 1024, truncated toward zero.
SLONG Scaled(SLONG gain, std::int64_t factor)
{
    // Division rather than a shift, because a shift would round negative gains down: -749971 at
    // factor 512 gives -374985, not -374986.
    return static_cast<SLONG>(static_cast<std::int64_t>(gain) * factor / 1024);
}

// Holds no data, so one instance serves both programs and all units; values come from the unit and
// results go to the driver on each call. Initialise lays down the fixed words first, and the
// parameter entries then overwrite some of them, so the order matters.
class cGatedReverbConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG routine) const override
    {
        driver.WriteStandardPointerTable();
        const bool resonator = routine == kResonatorRoutine;
        WriteFXRunY(driver, FX_AREA_P, 0, resonator ? kResonatorConstants : kVerbConstants);
        // The resonator's delays are left out here because ResonatorFrequency computes them from
        // its parameter.
        if (!resonator)
        {
            WriteFXRunY(driver, FX_AREA_P, 14, kVerbTapDelays);
        }
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        switch (parameter.mParameterType)
        {
        case IFX_PARAM_GATED_PREDELAY:
            Predelay(unit, driver);
            return;
        // The tap gains depend on all four of these together, so a change to any one recomputes
        // the whole set, and Envelope consumes the four at once.
        case IFX_PARAM_GATED_REFLECTION_PATTERN:
        case IFX_PARAM_GATED_ATTACK:
        case IFX_PARAM_GATED_HOLD:
        case IFX_PARAM_GATED_RELEASE:
            Envelope(unit, driver);
            return;
        case IFX_PARAM_GATED_WIDTH:
            Width(unit, driver);
            return;
        case IFX_PARAM_GATED_DIFFUSION:
            Diffusion(unit, driver);
            return;
        case IFX_PARAM_GATED_RESONATOR_FREQ:
            ResonatorFrequency(unit, driver);
            return;
        default:
            // Nothing here converts this parameter, but it must still be consumed or it would stay
            // pending.
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
            return;
        }
    }

private:
    static void Predelay(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int milliseconds = values.StepIn(IFX_PARAM_GATED_PREDELAY, 0, 170);
        // Consumed before the validity check, here and in the functions below, so that a value
        // that cannot be used is not left pending.
        values.ConsumeAll();
        if (values.Valid())
        {
            driver.WriteY(FX_AREA_P, 0, kSamplesPerMs * milliseconds);
        }
    }

    static void Diffusion(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.StepIn(IFX_PARAM_GATED_DIFFUSION, 0, 10);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Rounded to single precision, as is each product below, which can affect the lowest bits
        // of the words. Step 5 gives d = 0.5 and the fractions 0.25, 0.25, 0.1365, -0.1015 and
        // -0.25.
        const double d = static_cast<float>(0.1 * step);
        const SLONG half = FractionWord(static_cast<float>(0.5 * d));
        driver.WriteY(FX_AREA_Q, 0, half);
        driver.WriteY(FX_AREA_Q, 1, half);
        driver.WriteY(FX_AREA_Q, 2, FractionWord(static_cast<float>(0.273 * d)));
        driver.WriteY(FX_AREA_Q, 3, FractionWord(static_cast<float>(-0.203 * d)));
        driver.WriteY(FX_AREA_Q, 4, FractionWord(static_cast<float>(-0.5 * d)));
    }

    static void Width(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        static const SLONG kPairs[3][2] = {{0x4C3EA8, 0x4C3EA8}, {0x7FFFFF, 0}, {0x7A0000, 0xD80000}};
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_GATED_WIDTH);
        values.ConsumeAll();
        // The step is read without limits, so this check keeps the index inside kPairs; any other
        // step leaves both words as they were.
        if (values.Valid() && step >= 0 && step <= 2)
        {
            driver.WriteY(FX_AREA_Q, 133, kPairs[step][0]);
            driver.WriteY(FX_AREA_Q, 134, kPairs[step][1]);
        }
    }

    static void Envelope(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int patternStep = values.Step(IFX_PARAM_GATED_REFLECTION_PATTERN);
        int attack = values.StepIn(IFX_PARAM_GATED_ATTACK, 0, kEnvelopeMs);
        int hold = values.StepIn(IFX_PARAM_GATED_HOLD, 0, kEnvelopeMs);
        int release = values.StepIn(IFX_PARAM_GATED_RELEASE, 0, kEnvelopeMs);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Over 500 ms: the release gives way first, then the hold, then the attack.
        int excess = attack + hold + release - kEnvelopeMs;
        // With attack 300, hold 300 and release 100 the excess is 200: the release drops to 0, the
        // hold to 200 and the attack stays. A sum below 500 makes the excess negative, and the max
        // with 0 then leaves the times alone.
        for (int* time : {&release, &hold, &attack})
        {
            const int cut = std::max(0, std::min(excess, *time));
            *time -= cut;
            excess -= cut;
        }
        // Converts milliseconds to tap positions in which one tap is 1024. 100 ms becomes 26214,
        // about 25.6 taps; 500 ms becomes 131071, which still lies beyond the last tap at 127 *
        // 1024 = 130048.
        const std::uint32_t a = (static_cast<std::uint32_t>(attack) * 268435u) >> 10;
        const std::uint32_t h = (static_cast<std::uint32_t>(hold) * 268435u) >> 10;
        const std::uint32_t r = (static_cast<std::uint32_t>(release) * 268435u) >> 10;
        // Gain change per tap in 1/1024 units: 1048576 / 26214 = 40 for 100 ms. A time of 0 must
        // skip the division; its branch in the loop is then never entered.
        const std::uint32_t up = a == 0 ? 0 : 1048576u / a;
        const std::uint32_t down = r == 0 ? 0 : 1048576u / r;
        const tPattern& pattern = Pattern(patternStep);
        for (int k = 0; k < kTaps; ++k)
        {
            const std::uint32_t x = 1024u * static_cast<std::uint32_t>(k);
            const SLONG left = pattern[k];
            const SLONG right = pattern[kTaps + k];
            SLONG leftGain = 0;
            SLONG rightGain = 0;
            if (x < a)
            {
                // With a 100 ms attack, tap 25 gets 25 * 40 = 1000, nearly full gain. Tap 0 is
                // silent whenever there is an attack.
                const std::int64_t w = static_cast<std::int64_t>(k) * up;
                leftGain = Scaled(left, w);
                rightGain = Scaled(right, w);
            }
            else if (x < a + h)
            {
                leftGain = left;
                rightGain = right;
            }
            else if (x < a + h + r)
            {
                // Counts whole taps since the release began. With only a 100 ms release, tap 0 has
                // 1024 and tap 25 has 24. The truncated divisions keep the factor above zero, so a
                // gain never changes sign.
                const std::int64_t d = 1024 - static_cast<std::int64_t>((x - a - h) >> 10) * down;
                leftGain = Scaled(left, d);
                rightGain = Scaled(right, d);
            }
            // Taps past the envelope are written as well, with zero, to clear gains left by an
            // earlier, longer envelope.
            driver.WriteY(FX_AREA_Q, static_cast<ULONG>(5 + k), leftGain);
            driver.WriteY(FX_AREA_T, static_cast<ULONG>(15 + k), rightGain);
        }
    }

    // Evenly spaced taps: 0-40 from half a spacing up to 8100, 42-127 again from half a spacing up to 16300;
    // tap 41 keeps its delay.
    static void ResonatorFrequency(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int n = values.StepIn(IFX_PARAM_GATED_RESONATOR_FREQ, 0, 100);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // The spacing grows by 1, then 2, then 3 per step, and the pieces meet: 54 at step 34 and
        // 122 at step 68. It runs from 20 at step 0 to 218 at step 100.
        const SLONG spacing = n <= 34 ? n + 20 : (n <= 68 ? 2 * n - 14 : 3 * n - 82);
        for (int k = 0; k <= 40; ++k)
        {
            // At step 100 tap 0 is at 109 and tap 36 at 7957; tap 37 would be at 8175, so it and
            // the taps up to 40 all sit at 8100.
            driver.WriteY(FX_AREA_P, static_cast<ULONG>(14 + k), std::min<SLONG>(spacing / 2 + k * spacing, 8100));
        }
        for (int k = 42; k < kTaps; ++k)
        {
            driver.WriteY(FX_AREA_P, static_cast<ULONG>(14 + k),
                          std::min<SLONG>(spacing / 2 + (k - 42) * spacing, 16300));
        }
    }
};
} // namespace

const cFXEffectConversions& FXGatedReverbConversions()
{
    // Built on the first call, so a caller does not depend on the order in which source files are
    // initialised.
    static const cGatedReverbConversions conversions;
    return conversions;
}
