#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/LogCapture.h"

namespace
{
constexpr UWORD kFour = IFX_PROG_MULTIBAND_FOUR;
constexpr UWORD kThree = IFX_PROG_MULTIBAND_THREE;

class FXMultibandTest : public cFXConversionFixture
{
protected:
    ULONG BandWord(UBYTE band, ULONG word) { return Y(0, FX_AREA_K, 21 * band + word); }
    static ULONG Sub(UBYTE band) { return IFX_SUB_MULTIBAND_BAND_0 + band; }
    static ULONG W0(double x) { return Word(static_cast<SLONG>(std::trunc(static_cast<float>(x) * 8388608.0))); }
    static ULONG C2(double t)
    {
        const double v = 1 - std::exp(-0.00008333333333333333 / t);
        return v >= 1 ? 0x7FFFFF : W0(v);
    }
    static ULONG C1(double t)
    {
        const double v = 5.996315346338659e-6 / t;
        return v >= 1 ? 0x7FFFFF : W0(v);
    }
};
} // namespace

TEST_F(FXMultibandTest, LoadingWritesThePointerTableAndTheBandRecords)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_K) + 20, Addr(u, FX_AREA_P), Addr(u, FX_AREA_K),
               Addr(u, FX_AREA_M3), Addr(u, FX_AREA_M6), 0, 0, 0, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_P, 0, {0, 0, 0, 0, 0, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0, {0, 0, 0, 0, 0x200000, 0, 0});
    for (int band = 0; band < 4; ++band)
    {
        AppendRun(expected, u, 'Y', FX_AREA_K, 21 * band,
                  {0, 0, 60, 14362781, 0x7FFFFF, 0, 0, 0x900000, 0, 0, 20480, 0, 128, 0, 0, 0, 0x100000, 2,
                   Addr(u, FX_AREA_M2) + 64 * band, 0, 0});
    }
    EXPECT_TRUE(ContainsRun(Load(1, kFour), expected));
    EXPECT_TRUE(ContainsRun(Load(1, kThree), expected));
}

TEST_F(FXMultibandTest, ThresholdRatioGainTrimBypassAndKnee)
{
    Load(0, kFour);
    for (int n : {18, -46, 0, 7})
    {
        Set(0, IFX_PARAM_MULTIBAND_THRESHOLD, Sub(2), StepRaw(n));
        EXPECT_EQ(BandWord(2, 3), W0(std::log(std::pow(10.0, (n - 18) / 20.0)) * 0.0625)) << n;
    }
    Set(0, IFX_PARAM_MULTIBAND_THRESHOLD, Sub(2), StepRaw(-46));
    EXPECT_EQ(BandWord(2, 3), W0(-0.46051702));
    struct sRatio
    {
        int mRow;
        double mRatio;
    };
    for (const sRatio& r : {sRatio{0, 1}, sRatio{1, 1.025}, sRatio{22, 2}, sRatio{52, 20}, sRatio{42, 5.5}})
    {
        Set(0, IFX_PARAM_MULTIBAND_RATIO, Sub(1), StepRaw(r.mRow));
        EXPECT_EQ(BandWord(1, 7), Word(-static_cast<SLONG>(std::trunc((1 - 1 / r.mRatio) * 8388608.0)))) << r.mRow;
    }
    EXPECT_EQ(BandWord(1, 7), Word(-static_cast<SLONG>(std::trunc((1 - 1 / 5.5) * 8388608.0))));
    Set(0, IFX_PARAM_MULTIBAND_RATIO, Sub(1), StepRaw(52));
    EXPECT_EQ(BandWord(1, 7), Word(-7969177));

    // Make-up gain: 0 while the band is out, else the gain less 18.06 dB.
    Set(0, IFX_PARAM_MULTIBAND_GAIN, Sub(3), StepRaw(12)); // +6 dB
    EXPECT_EQ(BandWord(3, 16), 0u);
    Set(0, IFX_PARAM_MULTIBAND_BAND_IN, Sub(3), StepRaw(1));
    EXPECT_EQ(BandWord(3, 16), G(static_cast<GAIN>(6 * 256 - 4623)));
    Set(0, IFX_PARAM_MULTIBAND_TRIM, 0, StepRaw(-7)); // -3.5 dB
    EXPECT_EQ(Y(0, FX_AREA_Q, 4), G(static_cast<GAIN>(static_cast<int>(std::trunc(-3.5 * 256)) - 3082)));
    Set(0, IFX_PARAM_MULTIBAND_BYPASS, 0, StepRaw(1));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 2), Words({0x7FFFFF, 0}));
    Set(0, IFX_PARAM_MULTIBAND_BYPASS, 0, StepRaw(0));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 2), Words({0, 0x7FFFFF}));
    Set(0, IFX_PARAM_MULTIBAND_SOFT_KNEE, 0, StepRaw(1));
    for (UBYTE band = 0; band < 4; ++band)
    {
        EXPECT_EQ(YRun(0, FX_AREA_K, 21 * band + 4, 3), Words({4855383, 441373, 4416528}));
    }
}

TEST_F(FXMultibandTest, AttackReleaseTypesRewriteEveryBand)
{
    Load(0, kFour);
    const UWORD attackCode = 0x5000;
    const UWORD releaseCode = 0x7000;
    Set(0, IFX_PARAM_MULTIBAND_ATTACK, Sub(1), attackCode);
    Set(0, IFX_PARAM_MULTIBAND_RELEASE, Sub(1), releaseCode);
    const double ta = static_cast<double>(UWORDToLogValue(attackCode));
    const double tr = static_cast<double>(UWORDToLogValue(releaseCode));
    // Type 0: words 15, 8, 17, 2, 11, 12, 10.
    EXPECT_EQ(BandWord(1, 15), 0x600000u);
    EXPECT_EQ(BandWord(1, 17), 4u);
    EXPECT_EQ(BandWord(1, 2), 9u);
    EXPECT_EQ(BandWord(1, 11), 0u);
    EXPECT_EQ(BandWord(1, 12), C1(tr));
    EXPECT_EQ(BandWord(1, 10), C2(ta));
    Set(0, IFX_PARAM_MULTIBAND_TYPE, 0, StepRaw(1));
    EXPECT_EQ(BandWord(1, 11), C2(tr));
    EXPECT_EQ(BandWord(1, 12), 0u);
    EXPECT_EQ(BandWord(1, 17), 36u);
    EXPECT_EQ(BandWord(0, 8), 0x100000u);
    Set(0, IFX_PARAM_MULTIBAND_TYPE, 0, StepRaw(5));
    EXPECT_EQ((std::vector<ULONG>{BandWord(0, 11), BandWord(0, 10), BandWord(2, 11), BandWord(3, 10)}),
              Words({2048, 0x18000, 4613, 0x40000}));
    // A release short enough that C1 reaches 1.
    EXPECT_EQ(C1(5.0e-6), 0x7FFFFFu);
}

TEST_F(FXMultibandTest, CrossoversSlopesAndListen)
{
    Load(0, kThree);
    Set(0, IFX_PARAM_MULTIBAND_FREQ_1, 0, 0x9000);
    for (UBYTE band : {4, 5, 10, 11})
    {
        EXPECT_EQ(Unit(0).GetPEQ().GetBand(band).mFrequency, 0x9000) << int(band);
    }
    Set(0, IFX_PARAM_MULTIBAND_SLOPE, 0, StepRaw(1));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(5).mType, 12u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(7).mType, 8u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(7).mQ, 256);
    Set(0, IFX_PARAM_MULTIBAND_SLOPE, 0, StepRaw(0));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(9).mType, 9u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(9).mQ, 181);
    Set(0, IFX_PARAM_MULTIBAND_LISTEN, Sub(3), StepRaw(1));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{13, 0}));
    Set(0, IFX_PARAM_MULTIBAND_LISTEN, Sub(1), StepRaw(1));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{11, 0}));

    cLogCapture log;
    sIFXCCParameter third;
    third.mParameterType = IFX_PARAM_MULTIBAND_FREQ_2;
    Driver(0).GetConversions(FX_CONVERSIONS_MULTIBAND).ProcessParameter(Unit(0), Driver(0), third);
    EXPECT_TRUE(log.Contains("unhandled ParameterType: 128"));
}
