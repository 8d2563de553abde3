#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/LogCapture.h"

namespace
{
class FXModulationTest : public cFXConversionFixture
{
protected:
    // R(f) and I(f) by the formulas.
    static ULONG R(float f)
    {
        const float s = static_cast<float>(std::sin(static_cast<double>(f) * 0.00013089969391666666));
        return Word(static_cast<SLONG>(std::trunc(s * 8388608.0)) - 1);
    }
    static ULONG I(float f)
    {
        const float x = static_cast<float>(2.0 * static_cast<double>(f) * 0.000020833333333333333);
        return Word(static_cast<SLONG>(std::trunc(x * 8388608.0)));
    }
};
} // namespace

TEST_F(FXModulationTest, TheThreeInitialisations)
{
    const auto oscillators = [this](std::vector<sDSPWrite>& expected) {
        AppendRun(expected, 1, 'Y', FX_AREA_Q, 0, {0x200000, 2048});
        AppendRun(expected, 1, 'X', FX_AREA_Q, 0, {0x200000, 2048});
        AppendRun(expected, 1, 'Y', FX_AREA_Q, 2, {0x200000, 512});
        AppendRun(expected, 1, 'X', FX_AREA_Q, 2, {0x200000, 512});
        expected.push_back(W(1, 'Y', FX_AREA_Q, 4, 0x10000));
    };
    std::vector<sDSPWrite> expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0,
              {0, 0x7FFFFF, 0, 0x7FFFFF, 512, 0x400000, 512, 0, 512, 256, 0, 48, 0, 336, 0, 48, 0, 0, 0});
    oscillators(expected);
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 5,
              {0x7FFFFF, 0, 0, 0, 0, 0, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0, 0x7FFFFF, 0, 5931584, 5931584, 0});
    EXPECT_TRUE(ContainsRun(Load(1, IFX_PROG_FLANGER), expected));

    expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0, {0, 0x7FFFFF, 0, 0x7FFFFF, 512, 0x400000, 512, 0, 512});
    oscillators(expected);
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 5, {0x7FFFFF, 0, 0, 0, 0, 0x7FFFFF, 0});
    EXPECT_TRUE(ContainsRun(Load(1, IFX_PROG_TREMOLO), expected));

    expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0,
              {0, 0x7FFFFF, 0, 0x7FFFFF, 512, 0x400000, 512, 0, 512, 0x100000, 0x7FFFFF, 16, 16, 0, 0, 0, 0, 0, 0});
    oscillators(expected);
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 5,
              {0, 0, 0, 0x7FFFFF, 0, 0, 0, 0x7FFFFF, 0, 0, 0x7D8000, 0, 0x400000, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ContainsRun(Load(1, IFX_PROG_PHASER), expected));
}

TEST_F(FXModulationTest, LFORatesByTheProgramsRows)
{
    Load(0, IFX_PROG_FLANGER);
    struct sCase
    {
        int mStep;
        float mRate;
    };
    for (const sCase& c : {sCase{1, 0.05f}, sCase{14, 1.0f}, sCase{20, 4.0f}, sCase{18, 2.6f}})
    {
        Set(0, IFX_PARAM_MOD_LFO_SPEED, IFX_SUB_FLANGER_SPEED, StepRaw(c.mStep));
        EXPECT_EQ(Y(0, FX_AREA_Q, 1), R(c.mRate)) << c.mStep;
        EXPECT_EQ(Y(0, FX_AREA_P, 4), I(c.mRate)) << c.mStep;
    }
    Load(0, IFX_PROG_PHASER);
    Set(0, IFX_PARAM_MOD_LFO_SPEED, IFX_SUB_PHASER_SPEED, StepRaw(20));
    EXPECT_EQ(Y(0, FX_AREA_Q, 1), R(10.0f));

    // The tremolo's fixed rate slot has no sub-type and so no row: 0.05 Hz, by design and without a log line.
    cLogCapture log;
    Load(0, IFX_PROG_TREMOLO);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(Y(0, FX_AREA_Q, 1), R(0.05f));
    EXPECT_EQ(Y(0, FX_AREA_P, 4), I(0.05f));
}

TEST_F(FXModulationTest, ShapesPhaseVoicesModeManualAndRegeneration)
{
    Load(0, IFX_PROG_CHORUS);
    Set(0, IFX_PARAM_MOD_LFO_SELECT, 0, StepRaw(3));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 5), Words({0, 0, 0, 0x7FFFFF, 0}));
    Set(0, IFX_PARAM_MOD_LFO_SELECT, 0, StepRaw(4));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 5), Words({0, 0, 0, 0, 0x7FFFFF}));
    Set(0, IFX_PARAM_MOD_LFO_PHASE, 0, StepRaw(1));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 11, 2), Words({0, 0x7FFFFF}));
    Set(0, IFX_PARAM_MOD_MULTI_VOICE, 0, StepRaw(1));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 14, 4), Words({0x600000, 0x600000, 0x600000, 0x600000}));
    // The chorus fixes "Mod Mode" at 1.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 18, 4), Words({0, 0x7FFFFF, 0, 0x7FFFFF}));

    Load(0, IFX_PROG_FLANGER);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 18, 2), Words({0x7FFFFF, 0}));
    EXPECT_EQ(Y(0, FX_AREA_Q, 21), 5931641u);
    for (UWORD v : {0, 64, 256})
    {
        Set(0, IFX_PARAM_MOD_MANUAL_LFO, 0, v);
        const double x = 1 - v / 256.0;
        EXPECT_EQ(Y(0, FX_AREA_Q, 10), static_cast<ULONG>(std::trunc(x * x * 8388607))) << v;
    }
    Set(0, IFX_PARAM_MOD_MANUAL_LFO, 0, 0);
    EXPECT_EQ(Y(0, FX_AREA_Q, 10), 8388607u);
    Set(0, IFX_PARAM_MOD_REGEN, 0, StepRaw(15));
    EXPECT_EQ(Y(0, FX_AREA_Q, 20), G(-512));
    Load(0, IFX_PROG_PHASER);
    Set(0, IFX_PARAM_MOD_REGEN, IFX_SUB_PHASER_REGEN, StepRaw(20));
    EXPECT_EQ(Y(0, FX_AREA_Q, 17), G(-204));
}

TEST_F(FXModulationTest, DelayPointersAndTheFlangersBands)
{
    Load(0, IFX_PROG_CHORUS, Values(IFX_PROG_CHORUS, {{IFX_PARAM_MOD_DEPTH, IFX_SUB_CHORUS_DEPTH, StepRaw(3)},
                                                      {IFX_PARAM_MOD_WIDTH, IFX_SUB_CHORUS_WIDTH, StepRaw(1)}}));
    // Depth 120 (half 60), pre-delay 384, width step 1: 480 samples.
    EXPECT_EQ(Y(0, FX_AREA_Q, 13), 120u);
    EXPECT_EQ(YRun(0, FX_AREA_P, 9, 1), Words({384}));
    EXPECT_EQ(Y(0, FX_AREA_P, 11), 480u);
    EXPECT_EQ(Y(0, FX_AREA_P, 17), 384u + 60);
    EXPECT_EQ(Y(0, FX_AREA_P, 13), 384u + 480);
    EXPECT_EQ(Y(0, FX_AREA_P, 15), 520u);
    EXPECT_EQ(Y(0, FX_AREA_P, 18), 384u + 480 + 60);
    Set(0, IFX_PARAM_MOD_WIDTH, IFX_SUB_CHORUS_WIDTH, StepRaw(2));
    EXPECT_EQ(Y(0, FX_AREA_P, 13), 384u + static_cast<ULONG>(std::trunc(2 * 0.001 * 48000)));

    Load(0, IFX_PROG_FLANGER);
    Set(0, IFX_PARAM_MOD_PREDELAY, IFX_SUB_FLANGER_PREDELAY, StepRaw(2));
    EXPECT_EQ(Y(0, FX_AREA_P, 9), 8u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(0).mType, 1u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(0).mFrequency, 26007);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(1).mGain, 0x7600);
    cLogCapture log;
    Set(0, IFX_PARAM_MOD_PREDELAY, IFX_SUB_FLANGER_PREDELAY, StepRaw(7));
    EXPECT_EQ(Y(0, FX_AREA_P, 9), 19u);
    EXPECT_TRUE(log.Contains("no flanger predelay defined for Param = 7"));

    Load(0, IFX_PROG_DOUBLER, Values(IFX_PROG_DOUBLER, {{IFX_PARAM_MOD_PREDELAY, IFX_SUB_DOUBLER_PREDELAY, StepRaw(20)}}));
    EXPECT_EQ(Y(0, FX_AREA_P, 9), 4320u);
    EXPECT_EQ(Y(0, FX_AREA_P, 13), 4320u + 144); // width 0
}

TEST_F(FXModulationTest, PhaserFiltersDepthOffsetDistortionAndPan)
{
    Load(0, IFX_PROG_PHASER);
    Set(0, IFX_PARAM_PHASER_FILTERS, IFX_SUB_PHASER_FILTERS_B, StepRaw(6));
    EXPECT_EQ(Y(0, FX_AREA_P, 12), 11u);
    Set(0, IFX_PARAM_PHASER_OFFSET, 0, StepRaw(3));
    Set(0, IFX_PARAM_PHASER_DEPTH, 0, StepRaw(512));
    // b = 253, c = 512: d = 1018, so b becomes 126.5 and c 259.
    EXPECT_EQ(Y(0, FX_AREA_Q, 13), static_cast<ULONG>(259 * 16384));
    EXPECT_EQ(Y(0, FX_AREA_Q, 14), static_cast<ULONG>(std::trunc(126.5 * 32768)));
    Set(0, IFX_PARAM_PHASER_DEPTH, 0, StepRaw(100));
    Set(0, IFX_PARAM_PHASER_OFFSET, 0, StepRaw(300)); // b = -44, d = 188
    EXPECT_EQ(Y(0, FX_AREA_Q, 13), static_cast<ULONG>(100 * 16384));
    EXPECT_EQ(Y(0, FX_AREA_Q, 14), Word(-44 * 32768));
    // The distortion gains are fixed: -3 dB and 0 dB.
    EXPECT_EQ(Y(0, FX_AREA_P, 9), G(-768));
    EXPECT_EQ(Y(0, FX_AREA_P, 10), 0x7FFFFFu);
    Set(0, IFX_PARAM_MOD_PAN_SPEED, 0, StepRaw(13));
    Set(0, IFX_PARAM_MOD_PAN_DEPTH, 0, 0x8600); // +6 dB
    EXPECT_EQ(Y(0, FX_AREA_Q, 3), R(1.0f));
    EXPECT_EQ(Y(0, FX_AREA_Q, 4), Word(0x7FFFFF - FXGainWord(-1536)));
}
