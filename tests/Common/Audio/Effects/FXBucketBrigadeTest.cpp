/*
 * Checks which DSP words and equaliser bands the bucket-brigade program produces from its
 * parameters. A test loads the program on a unit, changes single slots with Set, which also runs
 * the tick that converts them, and then reads the result back. Delay lengths land in area P and
 * gains in area Q of the simulated Y memory, while damping shows up in the unit's PEQ bands. The
 * last test calls the conversion directly and looks at the log.
 */
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "FXConversionFixture.h"
#include "kit/LogCapture.h"

namespace
{
constexpr UWORD kProgram = IFX_PROG_BUCKET_BRIGADE;

class FXBucketBrigadeTest : public cFXConversionFixture
{
protected:
    // Loads the program on unit 0 with ms-mode delays and the given steps.
    void LoadWith(UWORD left, UWORD right, int regen = 22, int width = 20, int link = 0)
    {
        // The delays go in as plain milliseconds, the other settings in the step encoding. Slots
        // not listed are sent as 0 and held to the bottom of their range, which leaves the tempo
        // switch and the distortion mode at their first setting.
        Load(0, kProgram,
             Values(kProgram, {{IFX_PARAM_BB_DELAY, IFX_SUB_BB_LEFT, left},
                               {IFX_PARAM_BB_DELAY, IFX_SUB_BB_RIGHT, right},
                               {IFX_PARAM_BB_DELAY_REGEN, 0, StepRaw(regen)},
                               {IFX_PARAM_BB_DELAY_WIDTH, 0, StepRaw(width)},
                               {IFX_PARAM_BB_DELAY_LINK, 0, StepRaw(link)}}));
    }
};
} // namespace

TEST_F(FXBucketBrigadeTest, LoadingWritesTheInitialisationList)
{
    const std::vector<sDSPWrite> writes = Load(1, kProgram);
    const UBYTE u = 1;
    // Spelled out by hand because StandardPointerTable does not fit: here words 2 and 4 are zero
    // and word 3 points to M3. Word 0 is the unit's parity, 1 for unit 1.
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0),
                                    W(u, 'X', FX_AREA_PT, 0, 1),
                                    W(u, 'X', FX_AREA_PT, 1, Addr(u, FX_AREA_T)),
                                    W(u, 'X', FX_AREA_PT, 2, 0),
                                    W(u, 'X', FX_AREA_PT, 3, Addr(u, FX_AREA_M3)),
                                    W(u, 'X', FX_AREA_PT, 4, 0),
                                    W(u, 'X', FX_AREA_PT, 5, Addr(u, FX_AREA_M4)),
                                    W(u, 'X', FX_AREA_PT, 6, Addr(u, FX_AREA_M5)),
                                    W(u, 'X', FX_AREA_PT, 7, Addr(u, FX_AREA_M6)),
                                    W(u, 'X', FX_AREA_PT, 8, Addr(u, FX_AREA_M7))};
    AppendRun(expected, u, 'X', FX_AREA_PT, 9, {0, 0, 0, 0});
    const SLONG e1 = Addr(u, FX_AREA_E1);
    const SLONG e2 = Addr(u, FX_AREA_E2);
    // Negative entries are compared as 24-bit words, so -8 is expected as 0xFFFFF8. Words 0 and 3
    // and words 18 to 21 are only starting values; the delay conversion replaces them with sample
    // counts.
    AppendRun(expected, u, 'Y', FX_AREA_P, 0,
              {0x004001, 0x0000AD, e1, 0x004001, 0x0000AD, e2, 0x259DB2, -8, 8, static_cast<SLONG>(0xFFD730E8u),
               0x100000, 0x071C71, 0x2CE147, -8, 8, 0x3D1062, e1, e2, 0x004001, 0, 0x004001, 0});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0, {0, 0, 0, 0, 0, 0x100000, 0x100000});
    // The run must appear unbroken and in this order, but other writes may come before or after
    // it.
    EXPECT_TRUE(ContainsRun(writes, expected));
}

TEST_F(FXBucketBrigadeTest, DelaysInMillisecondsAndTheLongerSide)
{
    LoadWith(500, 250);
    // At 48 samples per millisecond, 500 ms gives 24000 and 250 ms gives 12000. Words 18 and 19
    // belong to the left side, 20 and 21 to the right.
    EXPECT_EQ(YRun(0, FX_AREA_P, 18, 4), Words({24000, 24000, 12000, 12000}));
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 24000u);
    EXPECT_EQ(Y(0, FX_AREA_P, 3), 12000u);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 2), Words({0x7FFFFF, 0}));

    // Equal lengths choose the second word; linking makes the right follow the left.
    Set(0, IFX_PARAM_BB_DELAY, IFX_SUB_BB_RIGHT, 500);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 2), Words({0, 0x7FFFFF}));
    Set(0, IFX_PARAM_BB_DELAY, IFX_SUB_BB_RIGHT, 100);
    Set(0, IFX_PARAM_BB_DELAY_LINK, 0, StepRaw(1));
    // The right slot still holds 100 ms, yet its word shows the left's 500 ms. The linked lengths
    // are equal, so the second selector word is chosen again.
    EXPECT_EQ(Y(0, FX_AREA_P, 20), 24000u);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 2), Words({0, 0x7FFFFF}));
}

TEST_F(FXBucketBrigadeTest, TempoModeTakesNoteLengths)
{
    LoadWith(500, 250);
    Set(0, IFX_PARAM_BB_NOTE, IFX_SUB_BB_LEFT, StepRaw(13));  // whole note
    Set(0, IFX_PARAM_BB_NOTE, IFX_SUB_BB_RIGHT, StepRaw(6));  // dotted eighth
    Set(0, IFX_PARAM_BB_BPM_MS_MODE, 0, StepRaw(1));
    // The tempo of the left delay, 120 BPM: a whole note is 4 x 500 ms, a dotted eighth 1.5 x 0.5 x 500 ms.
    EXPECT_EQ(Y(0, FX_AREA_P, 0), static_cast<ULONG>(4 * (60000.0 / 120) * 48));
    // The tempo comes from the left delay: 60000 / 500 = 120 BPM. Four beats are 2000 ms or 96000
    // samples, and the dotted eighth is 375 ms or 18000 samples.
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 96000u);
    EXPECT_EQ(Y(0, FX_AREA_P, 3), static_cast<ULONG>(1.5 * 0.5 * (60000.0 / 120) * 48));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 2), Words({0x7FFFFF, 0}));
}

TEST_F(FXBucketBrigadeTest, GainsAndDistortionWords)
{
    struct sCase
    {
        int mRegen;
        int mWidth;
        ULONG mRegenWord;
        ULONG mWidthWords[2];
    };
    // Gains count 256 to the decibel, so regen step 11 (-1280) is -5 dB and width step 10 gives -3
    // dB and -12 dB.
    const sCase cases[] = {
        {1, 20, 0, {0x7FFFFF, 0}},                     // off; full width
        {22, 1, 0x7FFFFF, {G(-1536), G(-1536)}},       // 0 dB; mono at -6 dB
        {27, 10, 0x7FFFFF, {G(-768), G(-3072)}},       // positive gains saturate
        {11, 5, G(-1280), {G(-1203), G(-1920)}},
    };
    for (const sCase& c : cases)
    {
        LoadWith(500, 250, c.mRegen, c.mWidth);
        EXPECT_EQ(Y(0, FX_AREA_Q, 2), c.mRegenWord) << c.mRegen;
        EXPECT_EQ(YRun(0, FX_AREA_Q, 3, 2), (std::vector<ULONG>{c.mWidthWords[0], c.mWidthWords[1]})) << c.mWidth;
    }
    // Distortion mode 0: 0.4 and 0.3125; mode 1: 0.8 and 0.15625 (single precision, times 2^23).
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 2), Words({static_cast<SLONG>(0.4f * 8388608.0), 0x280000}));
    Set(0, IFX_PARAM_BB_DIST_MODE, 0, StepRaw(1));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 2), Words({0x666666, 0x140000}));
}

TEST_F(FXBucketBrigadeTest, EQModesSetTheDampingBands)
{
    LoadWith(500, 250);
    struct sCase
    {
        ULONG mSubType;
        int mStep;
        UBYTE mBand;
        ULONG mType;
        UWORD mGain;
    };
    // The left side drives band 3 and the right side band 2. The right's step 0 comes last, so it
    // has to replace what step 2 left in the band.
    const sCase cases[] = {{IFX_SUB_BB_LEFT, 0, 3, 1, 0x7FD0},  {IFX_SUB_BB_LEFT, 1, 3, 1, 0x7F40},
                           {IFX_SUB_BB_LEFT, 2, 3, 4, 0x8000},  {IFX_SUB_BB_RIGHT, 1, 2, 2, 0x7F40},
                           {IFX_SUB_BB_RIGHT, 2, 2, 3, 0x8000}, {IFX_SUB_BB_RIGHT, 0, 2, 2, 0x7FD0}};
    for (const sCase& c : cases)
    {
        Set(0, IFX_PARAM_BB_EQ_MODE, c.mSubType, StepRaw(c.mStep));
        EXPECT_EQ(Unit(0).GetPEQ().GetBand(c.mBand).mType, c.mType);
        EXPECT_EQ(Unit(0).GetPEQ().GetBand(c.mBand).mGain, c.mGain);
    }
    Set(0, IFX_PARAM_BB_HF_DAMP_FREQ, 0, 0xA000);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mFrequency, 0xA000);
}

TEST_F(FXBucketBrigadeTest, UnknownTypesAndParametersOutsideTheProgramAreLoggedAndWriteNothing)
{
    LoadWith(500, 250);
    Writes(0);
    cLogCapture log;
    sIFXCCParameter foreign;
    foreign.mParameterType = IFX_PARAM_ECHO_BASS;
    Driver(0).GetConversions(FX_CONVERSIONS_BUCKET_BRIGADE).ProcessParameter(Unit(0), Driver(0), foreign);
    EXPECT_TRUE(log.Contains("No BBDelay parameters handled: param type 0xD2"));

    // The bucket-brigade conversion on a unit that runs another program: its slots are missing, so it is logged
    // and writes nothing.
    LoadProgram(0, IFX_PROG_ECHO);
    // Reading the writes also clears them; without this the echo program's own load would fail the
    // emptiness check below.
    Writes(0);
    sIFXCCParameter regen;
    regen.mParameterType = IFX_PARAM_BB_DELAY_REGEN;
    FXBucketBrigadeConversions().ProcessParameter(Unit(0), Driver(0), regen);
    EXPECT_TRUE(log.Contains("parameter type 182 sub-type 0 is not in program 36"));
    EXPECT_TRUE(Writes(0).empty());
}
