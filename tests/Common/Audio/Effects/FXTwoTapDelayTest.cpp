/*
 * Follows the two-tap delay programs tick by tick and compares the exact DSP writes. A parameter
 * is sent without a tick, then Tick runs one pass and returns what it wrote, which shows how a
 * time change is spread over three passes. The short program ramps between two slots for each tap;
 * the long one can also switch to half rate, which adds a mute and a stop. Each step starts from
 * the state left by the previous one, so their order matters.
 */
#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// The short program keeps its times in P+0 to P+3: P+0 and P+1 are the left tap's two slots, P+2
// and P+3 the right tap's.
constexpr UWORD kShort = IFX_PROG_TWO_TAP_DELAY;
constexpr UWORD kLong = IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO;

class FXTwoTapDelayTest : public cFXConversionFixture
{
protected:
    // Sends a slot's value without ticking.
    void Send(UBYTE unit, ULONG type, UWORD value)
    {
        // The slot is looked up in the active program, so a program has to be loaded before this
        // is called.
        SendWord(Unit(unit), static_cast<UWORD>(0x1002 + Slot(Unit(unit).GetActiveProgramType(), type, 0)), value);
        // Drops writes recorded up to now, so that the next Tick returns just its own.
        Writes(unit);
    }
    // One tick and the writes it made.
    std::vector<sDSPWrite> Tick(UBYTE unit)
    {
        TickOnce();
        return Writes(unit);
    }
    // Samples of a time code, by the formula.
    static ULONG Samples(UWORD code) { return static_cast<ULONG>(std::trunc(48000 * UWORDToLogValue(code))); }
    // The largest code whose time stays within (or the smallest that passes) a number of samples.
    static UWORD CodeAtMost(ULONG samples)
    {
        // The search starts at the shortest delay code, whose time must already fit within the
        // given samples.
        UWORD code = 0x5616;
        // Tests the code after the current one, so on exit the current code fits and the next does
        // not.
        while (Samples(static_cast<UWORD>(code + 1)) <= samples)
        {
            ++code;
        }
        return code;
    }
};
} // namespace

TEST_F(FXTwoTapDelayTest, LoadingWritesTheInitialisationLists)
{
    std::vector<sDSPWrite> expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0, {768, 4096, 2816, 0x6000});
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 0, {0, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0});
    EXPECT_TRUE(ContainsRun(Load(1, kShort), expected));

    expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 0, {768, 4096, 2816, 0x6000, 1, 1});
    // The long program has three more words at the start of Q, so crossfades, width, feedback tap
    // and regeneration sit three places higher than in the short one.
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 0, {0, 0, 0, 0, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0});
    EXPECT_TRUE(ContainsRun(Load(1, kLong), expected));
}

TEST_F(FXTwoTapDelayTest, ATimeChangeTakesThreeTicksAndALoadWritesAtOnce)
{
    // During the load: both slots and crossfade 0 at once, then the feedback-tap choice (right < left, mode off:
    // the first word).
    const std::vector<sDSPWrite> loading =
        Load(0, kShort,
             Values(kShort, {{IFX_PARAM_DELAY_LEFT, 0, StepRaw(300)}, {IFX_PARAM_DELAY_RIGHT, 0, StepRaw(200)}}));
    // 300 ms x 48 = 14400 and 200 ms x 48 = 9600. The choice of feedback tap clears both words
    // before raising one.
    EXPECT_TRUE(ContainsRun(loading, {W(0, 'Y', FX_AREA_P, 0, 14400), W(0, 'Y', FX_AREA_P, 2, 9600),
                                      W(0, 'Y', FX_AREA_P, 1, 14400), W(0, 'Y', FX_AREA_P, 3, 9600),
                                      W(0, 'Y', FX_AREA_Q, 0, 0), W(0, 'Y', FX_AREA_Q, 1, 0),
                                      W(0, 'Y', FX_AREA_Q, 4, 0), W(0, 'Y', FX_AREA_Q, 5, 0),
                                      W(0, 'Y', FX_AREA_Q, 4, 0x7FFFFF)}));

    Send(0, IFX_PARAM_DELAY_LEFT, StepRaw(100));
    const UBYTE slot = Slot(kShort, IFX_PARAM_DELAY_LEFT, 0);
    // First pass: both taps get their slot 1 times, though only the left changed, and then the
    // crossfades go to full.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_P, 0, 4800), W(0, 'Y', FX_AREA_P, 2, 9600),
                                               W(0, 'Y', FX_AREA_Q, 0, 0x7FFFFF), W(0, 'Y', FX_AREA_Q, 1, 0x7FFFFF)}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_CHANGING);
    // The parameter stays pending until the last pass, so the unit must not report idle in
    // between.
    EXPECT_TRUE(Unit(0).IsPending(slot));
    // Second pass: slot 2 is brought to the same times before the crossfades return to 0, leaving
    // both slots equal for the next change.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_P, 1, 4800), W(0, 'Y', FX_AREA_P, 3, 9600),
                                               W(0, 'Y', FX_AREA_Q, 0, 0), W(0, 'Y', FX_AREA_Q, 1, 0)}));
    // Third pass: 100 ms on the left is now shorter than 200 ms on the right, so with the mode off
    // the second word is chosen.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_Q, 4, 0), W(0, 'Y', FX_AREA_Q, 5, 0),
                                               W(0, 'Y', FX_AREA_Q, 5, 0x7FFFFF)}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
    EXPECT_FALSE(Unit(0).IsPending(slot));

    // Linked: equal times choose the second word whatever the mode.
    Send(0, IFX_PARAM_DELAY_LINK, StepRaw(1));
    // Linking changes the right tap's time, so it needs the full three passes as well.
    Ticks(3);
    EXPECT_EQ(Y(0, FX_AREA_P, 3), 4800u);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 4, 2), Words({0, 0x7FFFFF}));
    // Mode on, left < right: the first word.
    Send(0, IFX_PARAM_DELAY_LINK, StepRaw(0));
    Ticks(3);
    Send(0, IFX_PARAM_DELAY_MODE, StepRaw(1));
    Ticks(3);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 4, 2), Words({0x7FFFFF, 0}));
}

TEST_F(FXTwoTapDelayTest, WidthAndRegeneration)
{
    Load(0, kShort);
    Set(0, IFX_PARAM_DELAY_WIDTH, 0, StepRaw(1));
    // Width step 1 puts -6 dB in both words, while step 20 below leaves one at full scale and the
    // other at 0.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 2, 2), (std::vector<ULONG>{G(-1536), G(-1536)}));
    Set(0, IFX_PARAM_DELAY_REGEN, 0, StepRaw(12));
    // Regeneration step 12 is -1152 / 256 = -4.5 dB; step 1 below is silence.
    EXPECT_EQ(Y(0, FX_AREA_Q, 6), G(-1152));
    Load(0, kLong);
    Set(0, IFX_PARAM_DELAY_WIDTH, 0, StepRaw(20));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 2), Words({0x7FFFFF, 0}));
    Set(0, IFX_PARAM_DELAY_REGEN, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_Q, 9), 0u);
}

TEST_F(FXTwoTapDelayTest, TheLongVersionSwitchesToHalfRateWithAMuteOfThreeTicks)
{
    // 32640 samples, 680 ms, is the longest time at full rate. The two neighbouring codes lie on
    // either side of it.
    const UWORD full = CodeAtMost(32640);
    const UWORD half = static_cast<UWORD>(full + 1);
    // If these bounds failed, the writes expected below would describe the wrong rate, so the test
    // stops here.
    ASSERT_LE(Samples(full), 32640u);
    ASSERT_GT(Samples(half), 32640u);
    const UWORD small = CodeAtMost(4800);
    const ULONG l = Samples(small);

    // Loaded at full rate: factor 1, full-rate word on, times undivided.
    Load(0, kLong,
         Values(kLong, {{IFX_PARAM_SUB_TEMPO_DELAY_LEFT, 0, small}, {IFX_PARAM_SUB_TEMPO_DELAY_RIGHT, 0, full}}));
    EXPECT_EQ(Y(0, FX_AREA_P, 5), 1u);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 2), Words({0x7FFFFF, 0}));
    // P+6 to P+9 hold the settled times, left twice and then right twice.
    EXPECT_EQ(YRun(0, FX_AREA_P, 6, 4), (std::vector<ULONG>{l, l, Samples(full), Samples(full)}));

    const ULONG flags = Driver(0).Address(FX_AREA_F);
    const ULONG running = X(0, FX_AREA_F);
    // Bit 0 is the run flag. It has to be set now, or the stop and restart below could not be told
    // apart.
    ASSERT_EQ(running & 1u, 1u);
    Send(0, IFX_PARAM_SUB_TEMPO_DELAY_RIGHT, half);
    const ULONG r = Samples(half);
    // Pass 1: mute only.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_O, 0, 0)}));
    // Pass 2: stop, rate 2, slot 1 with crossfades in Y and X, then slot 2 with crossfade 0.
    EXPECT_EQ(Tick(0),
              (std::vector<sDSPWrite>{{'X', flags, running & ~1u},
                                      W(0, 'Y', FX_AREA_P, 5, 2),
                                      W(0, 'Y', FX_AREA_Q, 0, 0),
                                      W(0, 'Y', FX_AREA_Q, 1, 0x7FFFFF),
                                      W(0, 'Y', FX_AREA_P, 0, static_cast<SLONG>(l / 2)),
                                      W(0, 'Y', FX_AREA_P, 2, static_cast<SLONG>(r / 2)),
                                      W(0, 'Y', FX_AREA_Q, 3, 0x7FFFFF),
                                      W(0, 'Y', FX_AREA_Q, 4, 0x7FFFFF),
                                      W(0, 'X', FX_AREA_Q, 3, 0x7FFFFF),
                                      W(0, 'X', FX_AREA_Q, 4, 0x7FFFFF),
                                      W(0, 'Y', FX_AREA_P, 1, static_cast<SLONG>(l / 2)),
                                      W(0, 'Y', FX_AREA_P, 3, static_cast<SLONG>(r / 2)),
                                      W(0, 'Y', FX_AREA_Q, 3, 0),
                                      W(0, 'Y', FX_AREA_Q, 4, 0)}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_CHANGING);
    // Pass 3: unmute, start, the settled words and the feedback-tap choice.
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_O, 0, 0x7FFFFF),
                                               {'X', flags, running},
                                               W(0, 'Y', FX_AREA_P, 6, static_cast<SLONG>(l / 2)),
                                               W(0, 'Y', FX_AREA_P, 7, static_cast<SLONG>(l / 2)),
                                               W(0, 'Y', FX_AREA_P, 8, static_cast<SLONG>(r / 2)),
                                               W(0, 'Y', FX_AREA_P, 9, static_cast<SLONG>(r / 2)),
                                               W(0, 'Y', FX_AREA_Q, 7, 0),
                                               W(0, 'Y', FX_AREA_Q, 8, 0),
                                               W(0, 'Y', FX_AREA_Q, 8, 0x7FFFFF)}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);

    // A change at the same rate runs the plain ramp, without mute or stop.
    Send(0, IFX_PARAM_SUB_TEMPO_DELAY_LEFT, half);
    EXPECT_EQ(Tick(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_P, 0, static_cast<SLONG>(r / 2)),
                                               W(0, 'Y', FX_AREA_P, 2, static_cast<SLONG>(r / 2)),
                                               W(0, 'Y', FX_AREA_Q, 3, 0x7FFFFF),
                                               W(0, 'Y', FX_AREA_Q, 4, 0x7FFFFF)}));
    // With the tick above this makes three passes, the same length as a change in the short
    // program.
    Ticks(2);
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);
}
