/*
 * Checks the gated verb and the gated resonator, which share their tap layout and envelope. A load
 * writes the constants, parameter changes rewrite tap delays in P and gains in Q and T, and the
 * tests compare that memory with integer formulas repeated here. Gains collects the 128 gain pairs
 * from memory and RegularGains predicts them from attack, hold and release. Words not rewritten
 * survive a change of program on the same unit, and two tests depend on loading the verb before
 * the resonator.
 */
#include "FXConversionFixture.h"

#include <cstdint>

namespace
{
constexpr UWORD kVerb = IFX_PROG_GATED_VERB;
constexpr UWORD kResonator = IFX_PROG_GATED_RESONATOR;

class FXGatedReverbTest : public cFXConversionFixture
{
protected:
    // The left and right gains of the 128 taps in memory.
    std::vector<ULONG> Gains(UBYTE unit)
    {
        // Left and right alternate in the order RegularGains builds them, so the two vectors
        // compare directly.
        std::vector<ULONG> gains;
        for (ULONG k = 0; k < 128; ++k)
        {
            gains.push_back(Y(unit, FX_AREA_Q, 5 + k));
            gains.push_back(Y(unit, FX_AREA_T, 15 + k));
        }
        return gains;
    }

    // The envelope of the regular pattern (912347 on the left for even taps, on the right where k mod 4 is not
    // 1), by the formulas, for times already within 500 ms.
    static std::vector<ULONG> RegularGains(std::uint32_t a, std::uint32_t h, std::uint32_t r)
    {
        // Times become positions on a scale of 1024 per tap: 100 ms gives 26214 and 500 ms gives
        // 131071, almost the full 128 taps.
        const std::uint32_t A = (a * 268435u) >> 10, H = (h * 268435u) >> 10, R = (r * 268435u) >> 10;
        // Gain change per tap in 1/1024, by integer division; a zero time gets 0 instead of a
        // division by zero, and its branch below is never taken. An attack of 50 ms gives 1048576
        // / 13107 = 80, so tap 12 has 960/1024 and tap 13 full gain.
        const std::uint32_t u = A ? 1048576u / A : 0, e = R ? 1048576u / R : 0;
        std::vector<ULONG> gains;
        for (std::uint32_t k = 0; k < 128; ++k)
        {
            const long long pL = k % 2 == 0 ? 912347 : 0, pR = k % 4 != 1 ? 912347 : 0;
            const std::uint32_t x = 1024 * k;
            long long factor = 0;
            if (x < A)
                factor = static_cast<long long>(k) * u;
            else if (x < A + H)
                factor = 1024;
            else if (x < A + H + R)
                factor = 1024 - static_cast<long long>((x - A - H) >> 10) * e;
            // Taps past the end of the release keep the factor 0.
            gains.push_back(Word(static_cast<SLONG>(pL * factor / 1024)));
            gains.push_back(Word(static_cast<SLONG>(pR * factor / 1024)));
        }
        return gains;
    }
};
} // namespace

TEST_F(FXGatedReverbTest, LoadingWritesTheConstantsAndTheVerbsTapDelays)
{
    std::vector<sDSPWrite> expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0, {16, 502, 49, 80, 138, 236, 4000, 16, 173, 67, 297, 48, 614, 617});
    AppendRun(expected, 1, 'Y', FX_AREA_P, 14, {98, 181, 268, 598, 937, 1189});
    EXPECT_TRUE(ContainsRun(Load(1, kVerb), expected));
    // Tap delays start at P+14 and form two groups, taps 0 to 41 and 42 to 127; the second starts
    // again from a small delay.
    EXPECT_EQ(Y(1, FX_AREA_P, 14 + 41), 8149u);
    EXPECT_EQ(Y(1, FX_AREA_P, 14 + 42), 1u);
    EXPECT_EQ(Y(1, FX_AREA_P, 14 + 127), 15383u);

    expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0, {16, 379, 25, 80, 200, 75, 4000, 16, 41, 64, 144, 48, 248, 599});
    // Loaded on the same unit as the verb, so that the verb's leftover tap delays can be seen.
    const std::vector<sDSPWrite> writes = Load(1, kResonator);
    EXPECT_TRUE(ContainsRun(writes, expected));
    // The resonator writes tap delays only through its frequency conversion: tap 41 keeps the verb's.
    EXPECT_EQ(Y(1, FX_AREA_P, 14 + 41), 8149u);
}

TEST_F(FXGatedReverbTest, ResonatorSpacing)
{
    Load(0, kResonator);
    struct sCase
    {
        int mStep;
        SLONG mSpacing;
    };
    for (const sCase& c : {sCase{34, 54}, sCase{35, 56}, sCase{69, 125}, sCase{0, 20}, sCase{100, 218}})
    {
        Set(0, IFX_PARAM_GATED_RESONATOR_FREQ, 0, StepRaw(c.mStep));
        const SLONG s = c.mSpacing;
        // Both groups start at half a spacing, cut to a whole word, and have separate limits. With
        // spacing 218, tap 40 would be 109 + 8720 = 8829 and becomes 8100; tap 127 is 85 spacings
        // into its group, 109 + 18530 = 18639, and becomes 16300.
        EXPECT_EQ(Y(0, FX_AREA_P, 14), static_cast<ULONG>(s / 2)) << c.mStep;
        EXPECT_EQ(Y(0, FX_AREA_P, 15), static_cast<ULONG>(s / 2 + s)) << c.mStep;
        EXPECT_EQ(Y(0, FX_AREA_P, 14 + 40), static_cast<ULONG>(std::min<SLONG>(s / 2 + 40 * s, 8100))) << c.mStep;
        EXPECT_EQ(Y(0, FX_AREA_P, 14 + 42), static_cast<ULONG>(s / 2)) << c.mStep;
        EXPECT_EQ(Y(0, FX_AREA_P, 14 + 127), static_cast<ULONG>(std::min<SLONG>(s / 2 + 85 * s, 16300))) << c.mStep;
    }
}

TEST_F(FXGatedReverbTest, PredelayDiffusionAndWidth)
{
    Load(0, kVerb);
    Set(0, IFX_PARAM_GATED_PREDELAY, 0, StepRaw(170));
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 8160u);
    for (int n : {0, 3, 10})
    {
        Set(0, IFX_PARAM_GATED_DIFFUSION, 0, StepRaw(n));
        const double d = static_cast<float>(0.1 * n);
        // The 1 is taken off after truncation, so 0.5 gives 0x3FFFFF and 0 gives -1, not 0.
        const auto w = [](double x) { return Word(static_cast<SLONG>(std::trunc(static_cast<float>(x) * 8388608.0)) - 1); };
        EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 5),
                  (std::vector<ULONG>{w(0.5 * d), w(0.5 * d), w(0.273 * d), w(-0.203 * d), w(-0.5 * d)}))
            << n;
    }
    EXPECT_EQ(Y(0, FX_AREA_Q, 0), 0x3FFFFFu); // W(0.5)
    Set(0, IFX_PARAM_GATED_WIDTH, 0, StepRaw(2));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 133, 2), Words({0x7A0000, 0xD80000}));
    Set(0, IFX_PARAM_GATED_WIDTH, 0, StepRaw(0));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 133, 2), Words({0x4C3EA8, 0x4C3EA8}));
}

TEST_F(FXGatedReverbTest, EnvelopeOverTheTaps)
{
    Load(0, kVerb, Values(kVerb, {{IFX_PARAM_GATED_REFLECTION_PATTERN, 0, StepRaw(2)}}));
    struct sCase
    {
        int mAttack, mHold, mRelease;
        std::uint32_t mA, mH, mR; // after the 500 ms limit
    };
    // The third case adds up to 600 ms, so its release, set last, is cut to 100.
    const sCase cases[] = {{0, 100, 0, 0, 100, 0},       {50, 100, 150, 50, 100, 150},
                           {200, 200, 200, 200, 200, 100}, {0, 0, 300, 0, 0, 300}};
    for (const sCase& c : cases)
    {
        // The unit itself shortens the slot just set when the three exceed 500 ms; the release goes first.
        Set(0, IFX_PARAM_GATED_RELEASE, 0, StepRaw(0));
        // If the second case's release of 150 were left standing, the third case's attack of 200
        // would leave room for a hold of just 150.
        Set(0, IFX_PARAM_GATED_HOLD, 0, StepRaw(0));
        Set(0, IFX_PARAM_GATED_ATTACK, 0, StepRaw(c.mAttack));
        Set(0, IFX_PARAM_GATED_HOLD, 0, StepRaw(c.mHold));
        Set(0, IFX_PARAM_GATED_RELEASE, 0, StepRaw(c.mRelease));
        EXPECT_EQ(Gains(0), RegularGains(c.mA, c.mH, c.mR)) << c.mAttack << " " << c.mHold << " " << c.mRelease;
    }
    // Attack 0: the first taps start at the full pattern gain.
    Set(0, IFX_PARAM_GATED_ATTACK, 0, StepRaw(0));
    Set(0, IFX_PARAM_GATED_HOLD, 0, StepRaw(100));
    Set(0, IFX_PARAM_GATED_RELEASE, 0, StepRaw(0));
    EXPECT_EQ(Y(0, FX_AREA_Q, 5), 912347u);
    // Tap 100 sits at position 102400, far past the end of the hold at 26214.
    EXPECT_EQ(Y(0, FX_AREA_Q, 5 + 100), 0u);

    // The resonator's fixed pattern setting 3 is the same pattern as setting 2.
    const std::vector<ULONG> verb = Gains(0);
    // This load rewrites the gains of the same unit, so the verb's gains had to be read first.
    Load(0, kResonator,
         Values(kResonator, {{IFX_PARAM_GATED_HOLD, 0, StepRaw(100)}}));
    EXPECT_EQ(Gains(0), verb);
}
