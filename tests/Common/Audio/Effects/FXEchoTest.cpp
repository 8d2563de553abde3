/*
 * Checks the echo program's start-up words and the formulas behind its repeat rate, levels, head
 * mix, feedback and tone. The expected values use a deliberate mix of float and double steps and
 * truncation, because words are compared exactly and another rounding can shift them by one or
 * more. A single repeat-rate change reaches the head delays, a tape word, a speed word and PEQ
 * bands at once.
 */
#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kProgram = IFX_PROG_ECHO;

class FXEchoTest : public cFXConversionFixture
{
};

SLONG Fraction(float x)
{
    // Scaling by 8388607 makes 1.0 the largest positive 24-bit word; 0.125 gives 1048575.875, cut
    // to 1048575.
    return static_cast<SLONG>(std::trunc(static_cast<double>(x) * 8388607.0));
}
} // namespace

TEST_F(FXEchoTest, LoadingWritesTheInitialisationList)
{
    const std::vector<sDSPWrite> writes = Load(1, kProgram);
    const UBYTE u = 1;
    const SLONG e1 = Addr(u, FX_AREA_E1);
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), 0, Addr(u, FX_AREA_M3), 0, Addr(u, FX_AREA_M4), Addr(u, FX_AREA_M5),
               Addr(u, FX_AREA_M6), Addr(u, FX_AREA_M7), 0, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_P, 0,
              {0x004001, 116, e1, 0x004001, 116, e1, 0x004001, 116, e1, e1, 480000, 17458, 17458, 0x7FFFFF, 11243,
               896, 11243, 0, 0x7FFFFF, 0, 0x7FFFFF});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0,
              {0x7FFFFF, 0, 0, 0, 0, 0, 0x7FFFFF, 0, 0, 629145, 52428, -471859, 0, 0x200000, 11243});
    // Words 13, 14, 16 and 17 go to Y and then also to X, while word 15 is written to Y alone;
    // hence the split runs.
    AppendRun(expected, u, 'X', FX_AREA_Q, 13, {0x200000, 11243});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 15, {0x7FFFFF, 0x200000, 2048});
    AppendRun(expected, u, 'X', FX_AREA_Q, 16, {0x200000, 2048});
    EXPECT_TRUE(ContainsRun(writes, expected));
}

TEST_F(FXEchoTest, RepeatRateHeadsTapeAndColour)
{
    Load(0, kProgram);
    struct sCase
    {
        int mRate;
        std::vector<ULONG> mHeads;
        ULONG mTape;
        ULONG mSpeed;
    };
    // The heads are whole multiples of 48. At rate 100 the speed sum 100 * 42800872 + 15360000 =
    // 4295447200 passes 2^32 and wraps to 479904.
    const sCase cases[] = {{0, {7872, 15504, 23328}, 6710885, 15360000}, {100, {2880, 5616, 8448}, 4194303, 479904}};
    for (const sCase& c : cases)
    {
        Set(0, IFX_PARAM_ECHO_REPEAT_RATE, 0, StepRaw(c.mRate));
        EXPECT_EQ((std::vector<ULONG>{Y(0, FX_AREA_P, 0), Y(0, FX_AREA_P, 3), Y(0, FX_AREA_P, 6)}), c.mHeads);
        EXPECT_EQ(Y(0, FX_AREA_Q, 15), c.mTape);
        EXPECT_EQ(Y(0, FX_AREA_P, 10), c.mSpeed & 0xFFFFFF);
    }
    // A rate in between, by the formulas.
    Set(0, IFX_PARAM_ECHO_REPEAT_RATE, 0, StepRaw(37));
    const int d = 37 - 100;
    // 2.07f is slightly below 2.07, which decides the cut at rate 0: 117 + 206.99999 becomes 323,
    // and 48 * 323 = 15504. Here 117 + 130.41 becomes 247, so the word is 11856.
    EXPECT_EQ(Y(0, FX_AREA_P, 3), static_cast<ULONG>(48 * static_cast<int>(std::trunc(117 - static_cast<double>(2.07f) * d))));
    EXPECT_EQ(Y(0, FX_AREA_Q, 15), Word(Fraction(static_cast<float>(0.5 - 0.003 * d))));
    EXPECT_EQ(Y(0, FX_AREA_P, 10), Word(static_cast<SLONG>(static_cast<std::uint32_t>(37LL * 42800872 + 15360000))));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mGain, 0x8100);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(6).mGain, 0x8100);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mFrequency, FrequencyToUWORD(55.0 * 37 + 1500));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mFrequency, FrequencyToUWORD(200.0));
    EXPECT_EQ(Y(0, FX_AREA_P, 12), 17458u);
}

TEST_F(FXEchoTest, LevelsHeadsFeedbackToneAndNoise)
{
    Load(0, kProgram);
    for (int g : {0, 15, 7, -1, -15, -6})
    {
        Set(0, IFX_PARAM_ECHO_INPUT_GAIN, 0, StepRaw(g));
        Set(0, IFX_PARAM_ECHO_VOLUME, 0, StepRaw(g));
        // Two straight lines: 0.125 at step 0 up to 0.7 at 15, and about 0.1122 at -1 down to
        // 0.0224 at -15, which is 14 steps. The steps tested are both ends and one point inside
        // each line.
        const float input = g >= 0 ? 0.125f + g * 0.038333334f : 0.112201184f + (g + 1) * 0.006415284f;
        const float volume = g >= 0 ? 0.125f + g * ((0.7f - 0.125f) / 15)
                                    : 0.112201184f + (g + 1) * ((0.022387212f - 0.112201184f) / -14);
        EXPECT_EQ(Y(0, FX_AREA_Q, 4), Word(Fraction(input))) << g;
        EXPECT_EQ(Y(0, FX_AREA_Q, 5), Word(Fraction(volume))) << g;
    }
    Set(0, IFX_PARAM_ECHO_INPUT_GAIN, 0, StepRaw(0));
    EXPECT_EQ(Y(0, FX_AREA_Q, 4), 1048575u);

    Set(0, IFX_PARAM_ECHO_MODE_SELECT, 0, StepRaw(6));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 3), Words({Fraction(0.8f), 0, Fraction(0.8f)}));
    Set(0, IFX_PARAM_ECHO_MODE_SELECT, 0, StepRaw(1));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 3), Words({0x7FFFFF, 0, 0}));

    const float intensities[] = {-90, -30, -25, -20, -15, -12, -10, -8, -7, -6, -5, -4.5, -4, -3.5, -3, -2.5,
                                 -2,  -1.75, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5};
    for (int step : {1, 12, 22, 32})
    {
        Set(0, IFX_PARAM_ECHO_INTENSITY, 0, StepRaw(step));
        // Steps count from 1, so step 22 reads entry 21, 0 dB. The divisor is 10^(12/20), which
        // puts 0 dB at about 0.2512 and keeps the top entry, 5 dB, below 1.
        const float s = std::pow(10.0f, 0.05f * intensities[step - 1]) / 3.9810717f;
        EXPECT_EQ(Y(0, FX_AREA_Q, 3), Word(Fraction(s))) << step;
    }
    Set(0, IFX_PARAM_ECHO_TREBLE, 0, StepRaw(0));
    Set(0, IFX_PARAM_ECHO_BASS, 0, StepRaw(10));
    // 0x7600 and 0x8A00 lie 10 * 256 below and above 0x8000.
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(0).mGain, 0x7600);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(1).mGain, 0x8A00);
    Set(0, IFX_PARAM_ECHO_NOISE, 0, StepRaw(1));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 6, 2), Words({0, 0x7FFFFF}));
    EXPECT_EQ(Y(0, FX_AREA_Q, 17), 54901u);
}
