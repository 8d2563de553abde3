/*
 * Checks the two delay programs, which share one initialisation list but take their times in
 * different ways. The stereo delay reads logarithmic codes in seconds, the tap delay milliseconds
 * or notes at a tempo; both end up as sample counts at 48 kHz. A new time reaches a running
 * program in stages, one per tick, so the tests either compare each tick's writes or let ticks
 * pass and read the settled words 8-11.
 */
#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
class FXStereoDelayTest : public cFXConversionFixture
{
protected:
    // Returns the writes of a single tick, provided that the writes gathered before were dropped,
    // as Send does.
    std::vector<sDSPWrite> Tick(UBYTE unit)
    {
        TickOnce();
        return Writes(unit);
    }
    void Send(UBYTE unit, ULONG type, ULONG subType, UWORD value)
    {
        // The slot is looked up in the program active on the unit, so a program must be loaded
        // first.
        SendWord(Unit(unit), static_cast<UWORD>(0x1002 + Slot(Unit(unit).GetActiveProgramType(), type, subType)), value);
        Writes(unit);
    }
};
} // namespace

TEST_F(FXStereoDelayTest, BothProgramsWriteTheSameInitialisation)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), 0, 0, 0, Addr(u, FX_AREA_M4), Addr(u, FX_AREA_M5), 0, 0, 0, 0, 0, 0});
    const SLONG e1 = Addr(u, FX_AREA_E1);
    const SLONG e2 = Addr(u, FX_AREA_E2);
    AppendRun(expected, u, 'Y', FX_AREA_P, 0, {e1, 768, 4096, e2, 2816, 0x6000, e1, e2, 4096, 4096, 0x6000, 0x6000});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0, {0, 0, 0x7FFFFF, 0, 0, 0, 0});
    EXPECT_TRUE(ContainsRun(Load(u, IFX_PROG_STEREO_DELAY), expected));
    // The second load is on the same unit, so the list must be written again in full when the
    // program changes.
    EXPECT_TRUE(ContainsRun(Load(u, IFX_PROG_DELAY), expected));
}

TEST_F(FXStereoDelayTest, StereoDelayTimesOverTheRamp)
{
    Load(0, IFX_PROG_STEREO_DELAY);
    const UWORD leftCode = 0x8000;
    const UWORD rightCode = 0x7000;
    const ULONG l = static_cast<ULONG>(std::trunc(48000 * UWORDToLogValue(leftCode)));
    const ULONG r = static_cast<ULONG>(std::trunc(48000 * UWORDToLogValue(rightCode)));
    Send(0, IFX_PARAM_STEREO_DELAY_RIGHT, 0, rightCode);
    // Three ticks are as long as the whole ramp checked below, so the right side has settled
    // before the left is sent.
    Ticks(3);
    Send(0, IFX_PARAM_STEREO_DELAY_LEFT, 0, leftCode);
    // Stage one puts the new times into the first slots and turns the crossfade fully on. The
    // right time is written again although only the left has changed.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_P, 1, l), W(0, 'Y', FX_AREA_P, 4, r),
                                               W(0, 'Y', FX_AREA_Q, 0, 0x7FFFFF), W(0, 'Y', FX_AREA_Q, 1, 0x7FFFFF)}));
    // Stage two updates the second slots and returns the crossfade to 0, once both slots agree.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_P, 2, l), W(0, 'Y', FX_AREA_P, 5, r),
                                               W(0, 'Y', FX_AREA_Q, 0, 0), W(0, 'Y', FX_AREA_Q, 1, 0)}));
    // Stage three writes the settled words, clears both flags and then sets only the one for the
    // longer side; equal times would choose word 5.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_P, 8, l), W(0, 'Y', FX_AREA_P, 9, l),
                                               W(0, 'Y', FX_AREA_P, 10, r), W(0, 'Y', FX_AREA_P, 11, r),
                                               W(0, 'Y', FX_AREA_Q, 4, 0), W(0, 'Y', FX_AREA_Q, 5, 0),
                                               W(0, 'Y', FX_AREA_Q, l > r ? 4 : 5, 0x7FFFFF)}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
    Set(0, IFX_PARAM_DELAY_REGEN, 0, StepRaw(20));
    EXPECT_EQ(Y(0, FX_AREA_Q, 6), G(-256));
    Set(0, IFX_PARAM_DELAY_WIDTH, 0, StepRaw(2));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 2, 2), (std::vector<ULONG>{G(-1459), G(-1638)}));
}

TEST_F(FXStereoDelayTest, TapDelayTempoModeAndFilters)
{
    Load(0, IFX_PROG_DELAY,
         Values(IFX_PROG_DELAY, {{IFX_PARAM_TAP_DELAY, IFX_SUB_TAP_DELAY_LEFT, 500},
                                 {IFX_PARAM_TAP_DELAY, IFX_SUB_TAP_DELAY_RIGHT, 300},
                                 {IFX_PARAM_TAP_DELAY_DAMP_SLOPE, 0, StepRaw(4)},
                                 {IFX_PARAM_TAP_DELAY_IN_HPF, 0, 0x5000}}));
    // Written during the load: both slots, crossfade 0 and the settled words.
    EXPECT_EQ(YRun(0, FX_AREA_P, 1, 5), Words({24000, 24000, Addr(0, FX_AREA_E2), 14400, 14400}));
    EXPECT_EQ(YRun(0, FX_AREA_P, 8, 4), Words({24000, 24000, 14400, 14400}));
    // The left side is longer, so its flag is the one set.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 4, 2), Words({0x7FFFFF, 0}));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mGain, 0x8000 - 4 * 256);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(0).mFrequency, 0x5000);

    // Tempo mode: 120 BPM from the left delay, a dotted eighth on the left (375 ms). (The unit holds every note
    // within 2700 ms at the tempo, so a side too long to write does not arise from it.)
    Set(0, IFX_PARAM_TAP_DELAY_NOTE, IFX_SUB_TAP_DELAY_LEFT, StepRaw(6));
    Ticks(2);
    Set(0, IFX_PARAM_TAP_DELAY_BPM_MS_MODE, 0, StepRaw(1));
    Ticks(2);
    // At 120 BPM a quarter lasts 500 ms, so a dotted eighth is 375 ms, or 18000 samples.
    EXPECT_EQ(YRun(0, FX_AREA_P, 8, 2), Words({18000, 18000}));
    // A note change that the unit allows, the whole note at 120 BPM: 96000 samples.
    Set(0, IFX_PARAM_TAP_DELAY_NOTE, IFX_SUB_TAP_DELAY_RIGHT, StepRaw(13));
    Ticks(2);
    EXPECT_EQ(YRun(0, FX_AREA_P, 10, 2), Words({96000, 96000}));
    // Linked: the right follows the left.
    Set(0, IFX_PARAM_TAP_DELAY_LINK, 0, StepRaw(1));
    Ticks(2);
    // The right side drops its own whole note and takes the 18000 samples of the left.
    EXPECT_EQ(YRun(0, FX_AREA_P, 10, 2), Words({18000, 18000}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
}
