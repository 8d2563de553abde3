/*
 * Loads the sub-harmonic synth, SDRAM test and pitch programs into a unit and compares the DSP
 * words that result. The load checks build the expected writes in order and look for that run in
 * what Load returns. The parameter checks send raw values through Set, then read the words back
 * from X or Y memory or look at the unit's PEQ. Settings persist between calls within a test, so
 * several checks depend on what an earlier Set left behind.
 */
#include "FXConversionFixture.h"
#include "kit/LogCapture.h"

namespace
{
class FXSubHarmonicTest : public cFXConversionFixture
{
};
class FXMemoryTestTest : public cFXConversionFixture
{
};
class FXPitchShiftTest : public cFXConversionFixture
{
protected:
    // The word is the pitch ratio minus one, in units of 1/8192, truncated toward zero. An octave
    // up gives (2 - 1) x 8192 = 8192 and an octave down (0.5 - 1) x 8192 = -4096.
    static ULONG Offset(double cents) { return Word(static_cast<SLONG>(std::trunc((std::pow(2.0, cents / 1200) - 1) * 8192))); }
    // Cents are raw offsets from 0x8000, one per cent, unlike the stepped values made by StepRaw:
    // -100 becomes 0x7F9C.
    static UWORD Cents(int cents) { return static_cast<UWORD>(0x8000 + cents); }
};
constexpr UWORD kSub = IFX_PROG_SUB_HARMONIC_SYNTH;
} // namespace

TEST_F(FXSubHarmonicTest, InitialisationLevelsAndPolarity)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1, {Addr(u, FX_AREA_T), 0, 0, Addr(u, FX_AREA_M4), Addr(u, FX_AREA_M5), 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_P, 0, {0, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0, {0x800000, 0xC50000, 0, 0});
    EXPECT_TRUE(ContainsRun(Load(1, kSub), expected));

    Load(0, kSub);
    // Indexed by step - 1. Entry 0 is a placeholder, since step 1 means silence and is compared
    // with the word 0 instead of a gain.
    const int decibels[] = {0, -50, -45, -40, -35, -30, -25, -22, -20, -18, -16, -14, -12, -10, -8, -6, -4, -2, -1, 0};
    for (int step : {1, 2, 9, 20})
    {
        Set(0, IFX_PARAM_SUB_HARMONIC_LEVEL, IFX_SUB_SUB_HARMONIC_SUB_LEVEL, StepRaw(step));
        // Gains are in 1/256 dB, so step 9 picks -20 dB and gives G(-5120).
        EXPECT_EQ(Y(0, FX_AREA_Q, 3), step == 1 ? 0u : G(static_cast<GAIN>(decibels[step - 1] * 256))) << step;
    }
    // The infra level follows the same table: step 15 is entry 14, -8 dB. It lands in Q+2, beside
    // the sub level in Q+3.
    Set(0, IFX_PARAM_SUB_HARMONIC_LEVEL, IFX_SUB_SUB_HARMONIC_INFRA_LEVEL, StepRaw(15));
    EXPECT_EQ(Y(0, FX_AREA_Q, 2), G(-8 * 256));
    EXPECT_EQ(Y(0, FX_AREA_Q, 0), 0x800000u);
    // The polarity switch also retunes PEQ band 5, so its frequency code is checked before and
    // after the change.
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(5).mFrequency, 14966);
    // Polarity upright silences the first voice whatever its level.
    Set(0, IFX_PARAM_SUB_HARMONIC_PHASE, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_Q, 0), 0x7FFFFFu);
    EXPECT_EQ(Y(0, FX_AREA_Q, 2), 0u);
    // The loop ended on step 20, 0 dB, so this voice stands at full scale and the polarity change
    // must leave it there.
    EXPECT_EQ(Y(0, FX_AREA_Q, 3), 0x7FFFFFu);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(5).mFrequency, 19028);
}

TEST_F(FXMemoryTestTest, EachProgramsInitialisation)
{
    const UBYTE u = 1;
    const SLONG e1 = Addr(u, FX_AREA_E1);
    struct sCase
    {
        UWORD mProgram;
        // Aggregate initialisation keeps the arrays behind these lists alive as long as the named
        // array of cases. Cases moved into a vector would be left pointing at dead arrays.
        std::initializer_list<SLONG> mPointers;
        std::initializer_list<SLONG> mFirstArea;
    };
    // The pointer lists differ in length from program to program. V4 takes its bounds from the
    // unit's own E1 area, and e1 + 0x3FFFF is the last word of a span of 0x40000.
    const sCase cases[] = {
        {IFX_PROG_SDRAM_TEST, {0, 0x40000, 0x7FFFFF, 0, 0, 0, 0, 0}, {1, 0}},
        {IFX_PROG_SDRAM_TEST_V2, {0, 0x40000, 0x7FFFFF, 0, 0, 0, 0}, {1, 0}},
        {IFX_PROG_SDRAM_TEST_V3, {0, 0x40000, 0x7FFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0}},
        {IFX_PROG_SDRAM_TEST_V4, {0, e1, 0x7FFFFF, 0, 0, 0, 0, 0, 0, 0, 0, e1, e1 + 0x3FFFF, 0}, {1, 0, 0, 0}},
    };
    for (const sCase& c : cases)
    {
        std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
        AppendRun(expected, u, 'X', FX_AREA_PT, 1, c.mPointers);
        AppendRun(expected, u, 'Y', FX_AREA_P, 0, c.mFirstArea);
        EXPECT_TRUE(ContainsRun(Load(u, c.mProgram), expected)) << c.mProgram;
    }
}

TEST_F(FXPitchShiftTest, InitialisationAndTheGrainWindow)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    const SLONG m3 = Addr(u, FX_AREA_M3);
    const SLONG m7 = Addr(u, FX_AREA_M7);
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_M6), Addr(u, FX_AREA_M2), Addr(u, FX_AREA_M4), Addr(u, FX_AREA_M5), m3,
               m3 + 8192, m7, m7 + 2048});
    // From here the list alternates between P and Q because it follows the order of the writes,
    // not the addresses.
    AppendRun(expected, u, 'Y', FX_AREA_P, 2, {0, -1, 256});
    expected.push_back(W(u, 'Y', FX_AREA_Q, 64, 0x7FFFFF));
    AppendRun(expected, u, 'Y', FX_AREA_P, 26, {0, -1, 256});
    expected.push_back(W(u, 'Y', FX_AREA_Q, 65, 0x7FFFFF));
    for (ULONG word : {11, 35, 12, 13, 36, 37})
    {
        expected.push_back(W(u, 'Y', FX_AREA_P, word, 0));
    }
    AppendRun(expected, u, 'Y', FX_AREA_Q, 66, {0x7FFFFF, 0});
    AppendRun(expected, u, 'Y', FX_AREA_P, 48, {0, 0x7FFFFF});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 68, {0x200000, 2048});
    // The same pair goes to both X and Y memory at Q+68, and again at Q+71, so a change to one
    // copy needs the other.
    AppendRun(expected, u, 'X', FX_AREA_Q, 68, {0x200000, 2048});
    AppendRun(expected, u, 'Y', FX_AREA_P, 52, {0, 0x7FFFFF});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 71, {0x200000, 2048});
    AppendRun(expected, u, 'X', FX_AREA_Q, 71, {0x200000, 2048});
    for (int i = 0; i < 64; ++i)
    {
        // A raised cosine in 64 steps of pi / 65. It starts at 0 for i = 0 and ends near 0.9977
        // for i = 63, so it stays below 1.0, which would not fit a positive 24-bit word.
        const SLONG word =
            static_cast<SLONG>(std::trunc((1 + std::cos(3.141592654 + i * 0.048332194676923075)) / 2 * 8388608.0));
        // Both memories get the window word by word, Y before X, rather than as two whole runs.
        expected.push_back(W(u, 'Y', FX_AREA_Q, i, word));
        expected.push_back(W(u, 'X', FX_AREA_Q, i, word));
    }
    EXPECT_TRUE(ContainsRun(Load(u, IFX_PROG_PITCH_DOUBLER), expected));
    EXPECT_EQ(X(u, FX_AREA_Q, 0), 0u);
}

TEST_F(FXPitchShiftTest, ShiftsModulationAndTheLink)
{
    Load(0, IFX_PROG_VOCAL_SHIFT);
    struct sCase
    {
        int mCents, mSemitones, mOctave;
    };
    // The three settings are summed in cents before the ratio is taken. For 37 cents and -5
    // semitones that is -463 cents, giving the word -1922.
    for (const sCase& c : {sCase{0, 0, -1}, sCase{0, 0, 1}, sCase{37, -5, 0}, sCase{-100, 12, 1}, sCase{0, 7, 0}})
    {
        Set(0, IFX_PARAM_PITCH_CENTS, IFX_SUB_PITCH_SHIFT_RIGHT, Cents(c.mCents));
        Set(0, IFX_PARAM_PITCH_SEMITONES, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(c.mSemitones));
        Set(0, IFX_PARAM_PITCH_OCTAVE, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(c.mOctave));
        EXPECT_EQ(Y(0, FX_AREA_P, 51), Offset(c.mCents + 100.0 * c.mSemitones + 1200.0 * c.mOctave))
            << c.mCents << " " << c.mSemitones << " " << c.mOctave;
    }
    // The last case left 7 semitones set, so everything is brought back before the octave is
    // checked alone.
    Set(0, IFX_PARAM_PITCH_CENTS, IFX_SUB_PITCH_SHIFT_RIGHT, Cents(0));
    Set(0, IFX_PARAM_PITCH_SEMITONES, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(0));
    Set(0, IFX_PARAM_PITCH_OCTAVE, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(-1));
    EXPECT_EQ(Y(0, FX_AREA_P, 51), Word(-4096));
    Set(0, IFX_PARAM_PITCH_OCTAVE, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_P, 51), 8192u);
    // Linked: voice B's settings change nothing in P+51.
    Set(0, IFX_PARAM_PITCH_LINK, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_P, 51), Y(0, FX_AREA_P, 50));
    Set(0, IFX_PARAM_PITCH_SEMITONES, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(3));
    EXPECT_EQ(Y(0, FX_AREA_P, 51), Y(0, FX_AREA_P, 50));

    // The doubler's modulation: cents x depth / 100 in single precision, only with "Mod On".
    Load(0, IFX_PROG_PITCH_DOUBLER);
    Set(0, IFX_PARAM_PITCH_CENTS, IFX_SUB_PITCH_SHIFT_LEFT, Cents(13));
    Set(0, IFX_PARAM_PITCH_LFO_DEPTH, IFX_SUB_PITCH_SHIFT_LEFT, StepRaw(37));
    EXPECT_EQ(Y(0, FX_AREA_Q, 70), 0u);
    Set(0, IFX_PARAM_PITCH_MOD_ON, IFX_SUB_PITCH_SHIFT_LEFT, StepRaw(1));
    // 13 x 37 / 100 is 4.81 cents, which gives the word 22. The float literals keep the product in
    // single precision.
    EXPECT_EQ(Y(0, FX_AREA_Q, 70), Offset(13.0f * 37.0f / 100.0f));
    // Modulation stays on here; the word falls to 0 because the product with 0 cents is 0.
    Set(0, IFX_PARAM_PITCH_CENTS, IFX_SUB_PITCH_SHIFT_LEFT, Cents(0));
    EXPECT_EQ(Y(0, FX_AREA_Q, 70), 0u);
}

TEST_F(FXPitchShiftTest, DelaysLevelsWidthAndRates)
{
    Load(0, IFX_PROG_PITCH_DOUBLER);
    Set(0, IFX_PARAM_PITCH_DELAY, IFX_SUB_PITCH_SHIFT_RIGHT, 1200);
    EXPECT_EQ(Y(0, FX_AREA_P, 26), 1200u);
    Set(0, IFX_PARAM_PITCH_LEVEL, IFX_SUB_PITCH_SHIFT_LEFT, 0x7A00);
    EXPECT_EQ(Y(0, FX_AREA_Q, 64), G(-1536));
    // Raw 0 is silence, a zero word, not a gain of -128 dB.
    Set(0, IFX_PARAM_PITCH_LEVEL, IFX_SUB_PITCH_SHIFT_LEFT, 0);
    EXPECT_EQ(Y(0, FX_AREA_Q, 64), 0u);
    Set(0, IFX_PARAM_PITCH_WIDTH, 0, StepRaw(10));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 66, 2), (std::vector<ULONG>{G(-768), G(-3072)}));
    Set(0, IFX_PARAM_PITCH_LFO_SPEED, IFX_SUB_PITCH_SHIFT_RIGHT, StepRaw(15));
    const float s = static_cast<float>(std::sin(static_cast<double>(3.5f) * 0.00013089969391666666));
    // Step 15 stands for 3.5, and the other factor is 2 pi / 48000. The sine scales to 3843 after
    // truncation, and the expected word is one less, 3842.
    EXPECT_EQ(Y(0, FX_AREA_Q, 72), Word(static_cast<SLONG>(std::trunc(s * 8388608.0)) - 1));

    cLogCapture log;
    sIFXCCParameter odd;
    odd.mParameterType = IFX_PARAM_PITCH_DELAY;
    odd.mParameterSubType = IFX_SUB_BB_LEFT;
    // Discards the writes made so far, so the final check covers just the call below.
    Writes(0);
    // Calls the conversion directly with a known type but a sub-type that is no pitch voice. It
    // must log the sub-type's number and write nothing.
    Driver(0).GetConversions(FX_CONVERSIONS_PITCH).ProcessParameter(Unit(0), Driver(0), odd);
    EXPECT_TRUE(log.Contains("unhandled ParameterSubType: 85"));
    EXPECT_TRUE(Writes(0).empty());
}
