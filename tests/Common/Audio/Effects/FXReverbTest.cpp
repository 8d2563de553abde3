/*
 * Checks the DSP words that the reverb programs write, as seen in the simulated X and Y memories.
 * Most tests load a program on a unit, change parameters through the fixture, then compare words
 * with values worked out again from step numbers. Tap positions depend on the pre-delay and size
 * together, so those tests redo the whole formula, while the direct words need one parameter each.
 * Changing the size of a running program is a timed sequence over several ticks, so ticks must
 * pass before the new positions can be read.
 */
#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
class FXReverbTest : public cFXConversionFixture
{
protected:
    // Position and gain words of tap n (1-28).
    ULONG Position(int tap) { return Y(0, FX_AREA_P, 6 + tap); }
    // The 28 gains are not contiguous: taps 1-12 sit in words 3-14, taps 13-22 in 17-26 and taps
    // 23-28 in 29-34. The pairs skipped between and after them (15-16, 27-28, 35-36) are the shape
    // words that DirectWords reads.
    ULONG Gain(int tap) { return Y(0, FX_AREA_Q, tap <= 12 ? tap + 2 : (tap <= 22 ? tap + 4 : tap + 6)); }
    // Truncates toward zero, so a negative product moves up, not down. Rounding instead would put
    // many expected words off by one.
    static SLONG T(long double x) { return static_cast<SLONG>(std::trunc(x)); }
    // Goes through float before scaling by 2^23, then takes one off, so 1.0 becomes 0x7FFFFF, the
    // largest positive 24-bit word, and 0 becomes -1.
    static ULONG Wf(double x) { return Word(static_cast<SLONG>(std::trunc(static_cast<float>(x) * 8388608.0)) - 1); }
};
} // namespace

TEST_F(FXReverbTest, LoadingWritesTheInitialisationList)
{
    std::vector<sDSPWrite> expected = StandardPointerTable(1);
    AppendRun(expected, 1, 'Y', FX_AREA_P, 5, {256, 512});
    // Thirteen values cover words 40-52, so the next run continues at 53 without a gap and ends at
    // word 81.
    AppendRun(expected, 1, 'Y', FX_AREA_P, 40, {0, 0x7FFFFF, 0x400000, 8046, 0x7FFFFF, 2012, 0, 673, 0, 1801, 0, 909, 0});
    AppendRun(expected, 1, 'Y', FX_AREA_P, 53,
              {86,   183,  252,  324,  528,  638,   672,  1800,  908,  2656, 15552, 4453, 3720, 4217, 3163,
               2673, 11664, 1856, 8464, 3266, 15504, 5760, 12389, 2863, 9416, 4296, 6134, 6707, 13157});
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 0, {0, 0, 0});
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 15, {0x7FFFFF, 0});
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 27, {0x7FFFFF, 0x7FFFFF});
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 35, {0x7FFFFF, 0, 0, 0, 0});
    // The same pair goes to Y and then to X memory at the same word numbers, and the order of the
    // two runs is part of what is checked.
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 41, {0x200000, 2048});
    AppendRun(expected, 1, 'X', FX_AREA_Q, 41, {0x200000, 2048});
    // Word 58 is missing between this run and the next because it belongs to the decay level,
    // which DirectWords sets.
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 51, {0x400000, 0xC10000, 0x3E0000, 0xC40000, 0xBF0000, 0x3F0000, 0x3D0000});
    AppendRun(expected, 1, 'Y', FX_AREA_Q, 59, {0xC00000, 0xC30000, 0x390000, 0xBC0000, 0x410000, 0x3D0000, 0xC80000});
    EXPECT_TRUE(ContainsRun(Load(1, IFX_PROG_CLASSIC), expected));
}

TEST_F(FXReverbTest, ClassicNetworkAndTheLastPosition)
{
    // Written during the load, with no wait.
    Load(0, IFX_PROG_CLASSIC, Values(IFX_PROG_CLASSIC, {{IFX_PARAM_REVERB_PREDELAY, IFX_SUB_CLASSIC_PREDELAY, StepRaw(170)},
                                                        {IFX_PARAM_REVERB_SIZE, IFX_SUB_CLASSIC_SIZE, StepRaw(10)}}));
    // Classic counts size from zero, so step 10 enters as 9 and x is about 4.0006. The loops are
    // then 32, 120, 92 and 180, and word 0 holds their sum less one, 423.
    const long double x = static_cast<float>(9) * 0.3334f + 1.0f;
    // The pre-delay in samples: 170 ms at 48 samples per ms.
    const SLONG b = 8160;
    const SLONG loops[4] = {T(8 * x), T(30 * x), T(23 * x), T(45 * x)};
    EXPECT_EQ(YRun(0, FX_AREA_P, 1, 4), Words({loops[0], loops[1], loops[2], loops[3]}));
    EXPECT_EQ(Y(0, FX_AREA_P, 0), static_cast<ULONG>(loops[0] + loops[1] + loops[2] + loops[3] - 1));
    // Tap 1 at 8164 stays; tap 2 lies beyond and is zeroed; taps 4-6 are fixed.
    EXPECT_EQ(Position(1), static_cast<ULONG>(b + T(x)));
    EXPECT_EQ(Position(1), 8164u);
    EXPECT_EQ(Gain(1), 0x220000u);
    EXPECT_EQ(Position(2), 0u);
    EXPECT_EQ(Gain(2), 0u);
    // Tap 5 keeps its position although the pre-delay pushes its neighbours past the end.
    EXPECT_EQ(Position(5), 1365u);
    // Tap 13 (8160 + 2496) lies beyond: position 8189 with gain 0; the rest of its group 0.
    EXPECT_EQ(Position(13), 8189u);
    EXPECT_EQ(Gain(13), 0u);
    EXPECT_EQ(Position(14), 0u);
    EXPECT_EQ(Position(23), 8189u);
    const SLONG second[4] = {T(416 * x), T(308 * x), T(105 * x), T(132 * x)};
    EXPECT_EQ(YRun(0, FX_AREA_P, 36, 4), Words({second[0], second[1], second[2], second[3]}));
    EXPECT_EQ(Y(0, FX_AREA_P, 35), static_cast<ULONG>(second[0] + second[1] + second[2] + second[3] - 1));
    EXPECT_EQ(Y(0, FX_AREA_Q, 37), 0u);

    // A short pre-delay: every position by the formulas. The program runs already, so the change waits 160 ms.
    Load(0, IFX_PROG_CLASSIC, Values(IFX_PROG_CLASSIC, {{IFX_PARAM_REVERB_PREDELAY, IFX_SUB_CLASSIC_PREDELAY, StepRaw(10)},
                                                        {IFX_PARAM_REVERB_SIZE, IFX_SUB_CLASSIC_SIZE, StepRaw(4)}}));
    // Still 0 from the first load, where tap 9 fell at 8160 + 1444, past the last position. This
    // shows that the new settings have not reached the memory yet.
    EXPECT_EQ(Position(9), 0u);
    Ticks(4);
    const long double x4 = static_cast<float>(3) * 0.3334f + 1.0f;
    // Taps 13-22 count from g and taps 23-28 from o, each already including the 480-sample
    // pre-delay. With x4 near 2.0002, g is 480 + 1248 = 1728 and o is 480 + 3076 = 3556.
    const SLONG g = 480 + T(624 * x4);
    const SLONG o = 480 + T(1538 * x4);
    EXPECT_EQ(Position(9), static_cast<ULONG>(480 + T(361 * x4)));
    EXPECT_EQ(Position(14), static_cast<ULONG>(g + T(313 * x4)));
    EXPECT_EQ(Position(23), static_cast<ULONG>(o));
    EXPECT_EQ(Position(28), static_cast<ULONG>(o + T(659 * x4)));
    EXPECT_EQ(Gain(26), 0x230000u);
}

TEST_F(FXReverbTest, ASizeChangeMutesWaits160MsAndRebuildsStopped)
{
    Load(0, IFX_PROG_HALL);
    const ULONG flags = Driver(0).Address(FX_AREA_F);
    const ULONG running = X(0, FX_AREA_F);
    // The change is sent as a raw word so that the test can step through the ticks itself and see
    // which writes belong to each.
    SendWord(Unit(0), static_cast<UWORD>(0x1002 + Slot(IFX_PROG_HALL, IFX_PARAM_REVERB_SIZE, IFX_SUB_HALL_SIZE)),
             StepRaw(8));
    // Writes hands over what has gathered since the last call, so this call drops the load's
    // writes and the next one sees a single tick.
    Writes(0);
    TickOnce();
    // The first tick only mutes: output word 0 goes to 0 and nothing else is touched until the
    // wait is over.
    EXPECT_EQ(Writes(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_O, 0, 0)}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_CHANGING);
    for (int tick = 0; tick < 3; ++tick) // 40, 80 and 120 ms
    {
        TickOnce();
        EXPECT_TRUE(Writes(0).empty()) << tick;
    }
    TickOnce(); // 160 ms
    const std::vector<sDSPWrite> writes = Writes(0);
    // The slices below take five writes from the front and three from the back; a shorter list
    // would make the iterators overlap or run out of range.
    ASSERT_GE(writes.size(), 10u);
    // The rebuild is bracketed by the flag word: bit 0 is cleared before any other write and the
    // old value comes back as the very last one, after the output is unmuted. Positions therefore
    // change only while the program is stopped.
    EXPECT_EQ(writes.front(), (sDSPWrite{'X', flags, running & ~1u}));
    EXPECT_EQ(std::vector<sDSPWrite>(writes.begin() + 1, writes.begin() + 5),
              (std::vector<sDSPWrite>{W(0, 'X', FX_AREA_PT, 9, 0), W(0, 'X', FX_AREA_PT, 10, 0),
                                      W(0, 'X', FX_AREA_PT, 11, 0), W(0, 'X', FX_AREA_PT, 12, 0)}));
    EXPECT_EQ(std::vector<sDSPWrite>(writes.end() - 3, writes.end()),
              (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_Q, 37, 0), W(0, 'Y', FX_AREA_O, 0, 0x7FFFFF),
                                      {'X', flags, running}}));
    EXPECT_EQ(Unit(0).GetUnitState(), cFXManagerNetObject::UNIT_IDLE);

    // Hall size 8: loops of size 6, taps of size 8.
    const SLONG l = 230 * 8 + 2800;
    const long double k = 0.02f * 8.0f + 0.98f;
    const long double o = 0.1f * 8.0f + 0.9f;
    // The same 8, 30, 23 and 45 as in Classic, here times 6.
    EXPECT_EQ(YRun(0, FX_AREA_P, 1, 4), Words({48, 180, 138, 270}));
    EXPECT_EQ(Position(15), static_cast<ULONG>(l + T(385 * k)));
    EXPECT_EQ(Gain(15), static_cast<ULONG>(T(0x1C0000 * o)));
    EXPECT_EQ(Gain(18), Word(T(-0x80000 * o)));
    EXPECT_EQ(Position(13), static_cast<ULONG>(l - (80 * 8 + 800)));
    EXPECT_EQ(Y(0, FX_AREA_P, 35), static_cast<ULONG>(T(114 * 6.0L) + T(137 * 6.0L) + 723));
}

TEST_F(FXReverbTest, RoomAndEMTNetworks)
{
    Load(0, IFX_PROG_ROOM, Values(IFX_PROG_ROOM, {{IFX_PARAM_REVERB_PREDELAY, IFX_SUB_ROOM_PREDELAY, StepRaw(20)},
                                                  {IFX_PARAM_REVERB_SIZE, IFX_SUB_ROOM_SIZE, StepRaw(3)}}));
    const SLONG b = 960;
    const long double l = 0.045f * 3.0f + 0.7f;
    const SLONG q = T(static_cast<long double>(1.0f - 0.03f * 3.0f) * 4194304);
    const long double v = 0.14f * 3.0f + 0.86f;
    // 800 * v comes out very close to 1024, so the float rounding of the constants decides which
    // side the truncation falls on. Keep the float literals as they are.
    const SLONG j = b + T(800 * v);
    const SLONG B = T(0x60000 * v);
    EXPECT_EQ(Position(3), static_cast<ULONG>(b + T(480 * l)));
    EXPECT_EQ(Gain(3), Word(T(-0.8L * q)));
    EXPECT_EQ(Gain(7), Word(-q));
    EXPECT_EQ(Position(13), static_cast<ULONG>(j - T(70 * 3 + 700)));
    EXPECT_EQ(Gain(21), Word(T(-3.1L * B)));
    EXPECT_EQ(Position(28), static_cast<ULONG>(j + 1392));

    Load(0, IFX_PROG_EMT, Values(IFX_PROG_EMT, {{IFX_PARAM_REVERB_PREDELAY, IFX_SUB_EMT_PREDELAY, StepRaw(10)},
                                                {IFX_PARAM_REVERB_DECAY_DELAY, 0, StepRaw(30)}}));
    // All four loops have length 1 here, so the sum less one is 3; words 35-39 repeat the pattern.
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 3u);
    EXPECT_EQ(YRun(0, FX_AREA_P, 1, 4), Words({1, 1, 1, 1}));
    EXPECT_EQ(Position(1), 480u + 480);
    EXPECT_EQ(Gain(8), 1258291u);
    // Pre-delay and decay delay both count 48 samples per ms: 480 + 1440 + 960 = 2880.
    EXPECT_EQ(Position(13), 480u + 48 * 30 + 960);
    EXPECT_EQ(Position(20), 16u);
    EXPECT_EQ(YRun(0, FX_AREA_P, 35, 5), Words({3, 1, 1, 1, 1}));
}

TEST_F(FXReverbTest, DecayAndTheCollapseOfPositiveLowAndColourGains)
{
    Load(0, IFX_PROG_CLASSIC);
    struct sCase
    {
        UWORD mCode;
        int mLow;
        int mColour;
    };
    // The requested gains change with every case, so a limit applied in one case must not carry
    // over into the next.
    for (const sCase& c : {sCase{0x8000, 3, -4}, sCase{0x7500, 5, 5}, sCase{0xA000, 2, 1}})
    {
        Set(0, IFX_PARAM_REVERB_LF_DECAY, 0, StepRaw(c.mLow));
        Set(0, IFX_PARAM_REVERB_COLOUR, 0, StepRaw(c.mColour));
        // Set last, so the band gains read below must be worked out again when only the decay time
        // changes.
        Set(0, IFX_PARAM_REVERB_DECAY_TIME, 0, c.mCode);
        const long double t = UWORDToLogValue(c.mCode);
        const long double base = std::pow(10.0L, -1.383L / t);
        // The loss in dB, which is 27.66 / t. For t = 2 it is 13.83: a gain of 3 stays, since 4 *
        // 3 is less, but 5 collapses to 13.83 / 4, about 3.46. Negative gains pass unchanged.
        const long double f = -20 * std::log10(base);
        long double low = c.mLow;
        long double colour = c.mColour;
        low = (4 * low >= f && low > 0) ? f / 4 : low;
        colour = (4 * colour >= f && colour > 0) ? f / 4 : colour;
        // The fourth root gives each factor a quarter of the loss f, the same quarter that limits
        // the gains above.
        const SLONG r = T(std::pow(base, 0.25L) * 8388608) - 1;
        EXPECT_EQ(Y(0, FX_AREA_Q, 49), Word(r)) << c.mCode;
        EXPECT_EQ(Y(0, FX_AREA_Q, 50), Word(-r)) << c.mCode;
        EXPECT_EQ(Unit(0).GetPEQ().GetBand(0).mGain, SWORDToUWORD(static_cast<GAIN>(T(low * 256)))) << c.mCode;
        EXPECT_EQ(Unit(0).GetPEQ().GetBand(1).mGain, SWORDToUWORD(static_cast<GAIN>(T(colour * 256)))) << c.mCode;
    }
}

TEST_F(FXReverbTest, DirectWords)
{
    Load(0, IFX_PROG_CLASSIC);
    Set(0, IFX_PARAM_REVERB_LEVEL, IFX_SUB_DECAY_LEVEL, 0x7A00);
    Set(0, IFX_PARAM_REVERB_LEVEL, IFX_SUB_REF_LEVEL, 0x5800);
    // Gain codes are offset by 0x8000 with 256 steps per dB: 0x7A00 - 0x8000 = -1536, or -6 dB.
    EXPECT_EQ(Y(0, FX_AREA_Q, 58), G(-1536));
    EXPECT_EQ(Y(0, FX_AREA_Q, 40), G(static_cast<GAIN>(0x5800 - 0x8000)));
    Set(0, IFX_PARAM_REVERB_SHAPE, 0, StepRaw(3));
    EXPECT_EQ((std::vector<ULONG>{Y(0, FX_AREA_Q, 15), Y(0, FX_AREA_Q, 27), Y(0, FX_AREA_Q, 35), Y(0, FX_AREA_Q, 16),
                                  Y(0, FX_AREA_Q, 28), Y(0, FX_AREA_Q, 36)}),
              (std::vector<ULONG>{G(-332), G(-1024), G(-5632), G(-332), G(-1024), G(-5632)}));
    Set(0, IFX_PARAM_REVERB_DIFFUSION, 0, StepRaw(17));
    EXPECT_EQ(Y(0, FX_AREA_Q, 0), Wf(0.028 * 17));
    Set(0, IFX_PARAM_REVERB_SECTION_DIFFUSION, IFX_SUB_BODY_DIFFUSION, StepRaw(9));
    Set(0, IFX_PARAM_REVERB_SECTION_DIFFUSION, IFX_SUB_TAIL_DIFFUSION, StepRaw(20));
    // The body step drives words 44-46 and the tail step words 47-48, so one read covers both
    // settings.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 44, 5), (std::vector<ULONG>{Wf(-0.035 * 9), Wf(0.035 * 9), Wf(0.025 * 9),
                                                            Wf(-0.03 * 20), Wf(0.03 * 20)}));
    Set(0, IFX_PARAM_REVERB_REF_DETAIL, 0, StepRaw(0));
    // Step 0 does not give a zero word: the truncated 0 still loses one.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 38, 2), Words({-1, -1}));
    Set(0, IFX_PARAM_REVERB_ECHO_TIME, IFX_SUB_ECHO_2, StepRaw(170));
    EXPECT_EQ(Y(0, FX_AREA_P, 6), 8160u);
    Set(0, IFX_PARAM_REVERB_MOD_DEPTH, 0, StepRaw(20));
    Set(0, IFX_PARAM_REVERB_MOD_SPEED, 0, StepRaw(10));
    EXPECT_EQ(Y(0, FX_AREA_Q, 43), 220u);
    const float s = static_cast<float>(std::sin(static_cast<double>(1.0f) * 0.00013089969391666666));
    // Step 10 stands for a speed of 1.0; the sine times 2^23 is 1098.07, so the word is 1097.
    EXPECT_EQ(Y(0, FX_AREA_Q, 42), Word(static_cast<SLONG>(std::trunc(s * 8388608.0)) - 1));
}
