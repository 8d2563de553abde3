/*
 * Checks how the four-band dynamic EQ turns parameters into band records, PEQ settings, a trim
 * word, listen requests and side-chain routing. A band owns 21 consecutive words of area K, which
 * the tests read through BandWord on unit 0. Parameters act together: cut/boost, above/below and
 * release shape the same few words, and bypass overrides band-in and trim, so the order of the Set
 * calls matters.
 */
#include "FXConversionFixture.h"
#include "kit/LogCapture.h"

namespace
{
constexpr UWORD kProgram = IFX_PROG_DYNAMIC_EQ_4;

class FXDynamicEQTest : public cFXConversionFixture
{
protected:
    // Word w of band b's record.
    ULONG BandWord(UBYTE band, ULONG word) { return Y(0, FX_AREA_K, 21 * band + word); }
    // Relies on the four band sub-types having consecutive values.
    static ULONG Sub(UBYTE band) { return IFX_SUB_DYNAMIC_EQ_BAND_0 + band; }
};
} // namespace

TEST_F(FXDynamicEQTest, LoadingWritesThePointerTableAndTheBandRecords)
{
    const std::vector<sDSPWrite> writes = Load(1, kProgram);
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_K) + 20, Addr(u, FX_AREA_P) + 16, Addr(u, FX_AREA_K),
               Addr(u, FX_AREA_M4), Addr(u, FX_AREA_M5), 0, 0, 0, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_P, 0, {0, 0, 0, 0, 16, 17, 16, 17, 16, 17, 16, 17, 0, 0, 0, 0, 0, 0, 0, 0});
    expected.push_back(W(u, 'Y', FX_AREA_Q, 4, 0));
    for (int band = 0; band < 4; ++band)
    {
        // The four records differ only in word 18, which points at the band's own 64 words of M2;
        // band 3 gets M2 + 192.
        AppendRun(expected, u, 'Y', FX_AREA_K, 21 * band,
                  {0, 0, 60, 0xDB289D, 0xEF5BBB, 0, 0, 0x900000, 0, 0xC00000, 0x5000, 0, 128, 0xC00000, 0xC00000, 0,
                   0x100000, 2, Addr(u, FX_AREA_M2) + 64 * band, 0, 0});
    }
    EXPECT_TRUE(ContainsRun(writes, expected));
}

TEST_F(FXDynamicEQTest, CutBoostDirectionAndTheSplitFilter)
{
    Load(0, kProgram);
    // Step 24 is the middle and gives 0; steps 0 and 48 give the same amount with opposite signs.
    // Band 2's record starts at 21 * 2 = 42.
    Set(0, IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2), StepRaw(24));
    EXPECT_EQ(BandWord(2, 7), 0u);
    EXPECT_EQ(YRun(0, FX_AREA_K, 42 + 5, 2), Words({0, 0x7FFFFF}));
    Set(0, IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2), StepRaw(48));
    EXPECT_EQ(BandWord(2, 7), 0x7AE147u);
    // Boost below threshold, release 0: direction 1.
    EXPECT_EQ(BandWord(2, 8), 0u);
    EXPECT_EQ(BandWord(2, 10), 0x600u);
    EXPECT_EQ(BandWord(2, 11), 0x3000u);
    // Boost above threshold: direction 0.
    Set(0, IFX_PARAM_DYNAMIC_EQ_ABOVE_BELOW, Sub(2), StepRaw(1));
    EXPECT_EQ(BandWord(2, 5), 0x800000u);
    EXPECT_EQ(BandWord(2, 6), 0u);
    EXPECT_EQ((std::vector<ULONG>{BandWord(2, 8), BandWord(2, 10), BandWord(2, 11), BandWord(2, 17)}),
              Words({0x200000, 0x7400, 0x600, 1}));
    // In direction 0 the release shows up in word 11, which goes from 0x600 at release 0 to 0xE00
    // at release 1.
    Set(0, IFX_PARAM_DYNAMIC_EQ_RELEASE, Sub(2), StepRaw(1));
    EXPECT_EQ(BandWord(2, 11), 0xE00u);
    Set(0, IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(0), StepRaw(0));
    EXPECT_EQ(BandWord(0, 7), Word(-0x7AE147));

    // Width 0: first-order all-pass sections on bands 0 (type 14) and 3 (type 15), second order elsewhere.
    Set(0, IFX_PARAM_DYNAMIC_EQ_WIDTH, Sub(3), StepRaw(0));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mType, 15u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(0).mType, 14u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(1).mType, 13u);
    Set(0, IFX_PARAM_DYNAMIC_EQ_WIDTH, Sub(3), StepRaw(5));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mType, 13u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mQ, 256);
    Set(0, IFX_PARAM_DYNAMIC_EQ_FREQUENCY, Sub(1), 0x9000);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(1).mFrequency, 0x9000);
}

TEST_F(FXDynamicEQTest, ThresholdWordsByTheFormula)
{
    Load(0, kProgram);
    for (int step : {18, -50, 0, -17, 7})
    {
        Set(0, IFX_PARAM_DYNAMIC_EQ_THRESHOLD, Sub(1), StepRaw(step));
        const SWORD s = static_cast<SWORD>(256 * step);
        // 4608 is 18 * 256 and 5120 is 20 * 256, so the level is taken relative to step 18, whose
        // word is 0. Step -50 gives ln(10^-3.4) * 524288 = -4104540 after truncation.
        const double expected = std::trunc(std::log(std::pow(10.0, (s - 4608) / 5120.0)) * 0.0625 * 8388608.0);
        EXPECT_EQ(BandWord(1, 3), Word(static_cast<SLONG>(expected))) << step;
    }
    Set(0, IFX_PARAM_DYNAMIC_EQ_THRESHOLD, Sub(1), StepRaw(-50));
    EXPECT_EQ(BandWord(1, 3), Word(-4104540));

    // A sub-type of no band is logged and means band 0.
    cLogCapture log;
    sIFXCCParameter odd;
    odd.mParameterType = IFX_PARAM_DYNAMIC_EQ_THRESHOLD;
    odd.mParameterSubType = IFX_SUB_MULTIBAND_BAND_0;
    Driver(0).GetConversions(FX_CONVERSIONS_DYNAMIC_EQ).ProcessParameter(Unit(0), Driver(0), odd);
    EXPECT_TRUE(log.Contains("DynEQGetBand called for unhandled ParameterSubType: 0x3F"));
    // The direct call bypasses Set, so its words have to be sent to the board before they are
    // read.
    FlushDSP();
    EXPECT_EQ(BandWord(0, 3), Word(-4104540)); // band 0 holds the bottom of the range, step -50
}

TEST_F(FXDynamicEQTest, BandInBypassTrimListenAndSideChain)
{
    Load(0, kProgram);
    Set(0, IFX_PARAM_DYNAMIC_EQ_BAND_IN, Sub(1), StepRaw(1));
    Set(0, IFX_PARAM_DYNAMIC_EQ_TRIM, 0, StepRaw(10)); // 5 dB
    EXPECT_EQ(BandWord(1, 16), 0u);
    EXPECT_EQ(BandWord(0, 16), 0x100000u);
    // Trim counts half decibels: step 10 is 1280 in 1/256 dB, and 1280 - 3082 = -1802.
    EXPECT_EQ(Y(0, FX_AREA_Q, 4), G(static_cast<GAIN>(static_cast<int>(5.0 * 256) - 3082)));
    // Band 1 is still switched in and the trim is still at 5 dB; bypass must override both.
    Set(0, IFX_PARAM_DYNAMIC_EQ_BYPASS, 0, StepRaw(1));
    for (UBYTE band = 0; band < 4; ++band)
    {
        EXPECT_EQ(BandWord(band, 16), 0x100000u);
    }
    EXPECT_EQ(Y(0, FX_AREA_Q, 4), G(-3082));

    Set(0, IFX_PARAM_DYNAMIC_EQ_LISTEN, Sub(3), StepRaw(1));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{13, 0}));
    // Band 3 is still listening, so code 12 shows that band 2 comes first.
    Set(0, IFX_PARAM_DYNAMIC_EQ_LISTEN, Sub(2), StepRaw(1));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{12, 0}));

    Set(0, IFX_PARAM_DYNAMIC_EQ_SIDE_CHAIN, 0, StepRaw(1));
    // The first pair stays at 16, 17; the other three move to 27 to 32.
    EXPECT_EQ(YRun(0, FX_AREA_P, 4, 8), Words({16, 17, 27, 28, 29, 30, 31, 32}));
    Set(0, IFX_PARAM_DYNAMIC_EQ_SIDE_CHAIN, 0, StepRaw(0));
    EXPECT_EQ(YRun(0, FX_AREA_P, 4, 8), Words({16, 17, 16, 17, 16, 17, 16, 17}));
}
