/*
 * Checks the DSP words and PEQ bands that the de-esser and dimension chorus conversions produce. A
 * test loads a program, which yields the initialisation writes, then changes parameters with Set
 * and reads the effect back from DSP memory, the PEQ bands, the listen requests or the recorded
 * writes. A unit keeps its state between the Set calls of a test, so several expectations depend
 * on the order of the steps before them.
 */
#include "FXConversionFixture.h"
#include "kit/LogCapture.h"

namespace
{
class FXDeEsserTest : public cFXConversionFixture
{
};
class FXDimensionChorusTest : public cFXConversionFixture
{
};
constexpr UWORD kDeEsser = IFX_PROG_DE_ESSER;
constexpr UWORD kDimension = IFX_PROG_DIMENSION_CHORUS;

// The threshold word of a reduction g in 1/256 dB, by the formula.
SLONG Threshold(int g)
{
    // Gains from 0 down to -255 share one fixed word; the linear law starts at -256. For -307 it
    // gives -1.19921875 * 17476 + 720896 = 699938.45, cut to 699938.
    return g >= -255 ? 0x150000 : static_cast<SLONG>(std::trunc((g / 256.0) * 17476 + 720896));
}
} // namespace

TEST_F(FXDeEsserTest, LoadingWritesTheInitialisationList)
{
    const std::vector<sDSPWrite> writes = Load(1, kDeEsser);
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0),
                                    W(u, 'X', FX_AREA_PT, 0, 1),
                                    W(u, 'X', FX_AREA_PT, 1, Addr(u, FX_AREA_T)),
                                    W(u, 'X', FX_AREA_PT, 2, Addr(u, FX_AREA_P) + 32),
                                    W(u, 'X', FX_AREA_PT, 3, Addr(u, FX_AREA_P) + 41),
                                    W(u, 'X', FX_AREA_PT, 4, Addr(u, FX_AREA_P)),
                                    W(u, 'X', FX_AREA_PT, 5, Addr(u, FX_AREA_M4)),
                                    W(u, 'X', FX_AREA_PT, 6, Addr(u, FX_AREA_M5)),
                                    W(u, 'X', FX_AREA_PT, 7, Addr(u, FX_AREA_P) + 16),
                                    W(u, 'X', FX_AREA_PT, 8, 0),
                                    W(u, 'X', FX_AREA_PT, 9, 0)};
    AppendRun(expected, u, 'Y', FX_AREA_P, 0, {0, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_P, 16, {0, 0});
    // Twenty zero words, which cover the targets of pointer words 2 and 3 (P+32 and P+41) and the
    // threshold word P+49 that the next test reads.
    for (ULONG word = 32; word <= 51; ++word)
    {
        expected.push_back(W(u, 'Y', FX_AREA_P, word, 0));
    }
    EXPECT_TRUE(ContainsRun(writes, expected));
}

TEST_F(FXDeEsserTest, ThresholdsResponsesAndTheLink)
{
    // Reduction steps against the table's gains, response steps against the table's speeds.
    struct sCase
    {
        int mReduction;
        GAIN mGain;
        int mResponse;
        float mSpeed;
    };
    // The gains follow -0.6 dB per step, or -153.6 in 1/256 dB, cut towards zero: step 17 gives
    // -2611.2, so -2611. Steps 0 and 1 stay above -256 and expect the fixed word; the others reach
    // the formula.
    const sCase cases[] = {{0, 0, 1, 0.00390625f}, {1, -153, 20, 0.5f}, {2, -307, 9, 0.015625f},
                           {40, -6144, 13, 0.0625f}, {17, -2611, 2, 0.0055f}};
    Load(0, kDeEsser);
    for (const sCase& c : cases)
    {
        Set(0, IFX_PARAM_DE_ESSER_REDUCTION, IFX_SUB_DE_ESSER_CH2, StepRaw(c.mReduction));
        Set(0, IFX_PARAM_DE_ESSER_RESPONSE, IFX_SUB_DE_ESSER_CH2, StepRaw(c.mResponse));
        EXPECT_EQ(Y(0, FX_AREA_P, 49), Word(Threshold(c.mGain))) << c.mReduction;
        EXPECT_EQ(Y(0, FX_AREA_Q, 1), Word(static_cast<SLONG>(8388608.0 * static_cast<double>(c.mSpeed) * 0.11)))
            << c.mResponse;
    }
    EXPECT_EQ(Threshold(-307), 699938);
    // The loop ended on response step 2, so step 20 is set again: 8388608 * 0.5 * 0.11 =
    // 461373.44.
    Set(0, IFX_PARAM_DE_ESSER_RESPONSE, IFX_SUB_DE_ESSER_CH2, StepRaw(20));
    EXPECT_EQ(Y(0, FX_AREA_Q, 1), 461373u);

    // Linked, channel 2 takes channel 1's words, and its own changes write nothing new.
    Set(0, IFX_PARAM_DE_ESSER_REDUCTION, IFX_SUB_DE_ESSER_CH1, StepRaw(2));
    Set(0, IFX_PARAM_DE_ESSER_LPF_FREQ, IFX_SUB_DE_ESSER_CH1, 0xB000);
    // Channel 2 still holds reduction step 17 (word 542654) here, so the 699938 below shows that
    // channel 1's step 2 was taken over.
    Set(0, IFX_PARAM_DE_ESSER_LINK, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_P, 49), 699938u);
    EXPECT_EQ(Y(0, FX_AREA_Q, 1), Y(0, FX_AREA_Q, 0));
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mFrequency, 0xB000);
    Set(0, IFX_PARAM_DE_ESSER_REDUCTION, IFX_SUB_DE_ESSER_CH2, StepRaw(30));
    EXPECT_EQ(Y(0, FX_AREA_P, 49), 699938u);
    // The ignored change must still be consumed, not left pending.
    EXPECT_FALSE(Unit(0).IsPending(Slot(kDeEsser, IFX_PARAM_DE_ESSER_REDUCTION, IFX_SUB_DE_ESSER_CH2)));
}

TEST_F(FXDeEsserTest, ListenCodesChannelOneFirst)
{
    Load(1, kDeEsser);
    // Channel 2 is switched on first and stays on, so the code 12 in the next step shows that
    // channel 1 takes precedence. The second byte equals the unit number.
    Set(1, IFX_PARAM_DE_ESSER_LISTEN, IFX_SUB_DE_ESSER_CH2, StepRaw(1));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{13, 1}));
    Set(1, IFX_PARAM_DE_ESSER_LISTEN, IFX_SUB_DE_ESSER_CH1, StepRaw(1));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{12, 1}));
    Set(1, IFX_PARAM_DE_ESSER_LISTEN, IFX_SUB_DE_ESSER_CH1, StepRaw(0));
    Set(1, IFX_PARAM_DE_ESSER_LISTEN, IFX_SUB_DE_ESSER_CH2, StepRaw(0));
    EXPECT_EQ(LastListen(), (std::vector<UBYTE>{0}));
}

TEST_F(FXDimensionChorusTest, LoadingWritesTheInitialisationList)
{
    const std::vector<sDSPWrite> writes = Load(0, kDimension);
    const UBYTE u = 0;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 0),
                                    W(u, 'X', FX_AREA_PT, 1, Addr(u, FX_AREA_T)),
                                    W(u, 'X', FX_AREA_PT, 2, Addr(u, FX_AREA_M7))};
    const eFXArea buffers[] = {FX_AREA_M2, FX_AREA_M3, FX_AREA_M4, FX_AREA_M5, FX_AREA_M6};
    ULONG word = 3;
    for (eFXArea buffer : buffers)
    {
        expected.push_back(W(u, 'X', FX_AREA_PT, word++, Addr(u, buffer)));
    }
    AppendRun(expected, u, 'X', FX_AREA_PT, 8, {0, 0, 0, 0, 0});
    // Constants above 0x7FFFFFFF need the cast, because a brace list refuses to narrow an unsigned
    // constant that does not fit into SLONG.
    AppendRun(expected, u, 'Y', FX_AREA_P, 0,
              {279, 0, 279, 0x800000, 279, 384, 17, 384, 17, 0x259DB2, -8, 8, static_cast<SLONG>(0xFFD730E8u),
               0x100000, 0x071C71, 0x2CE147, -8, 8, 0x3D1062});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0,
              {240, 0x299999, 0x299999, 0x7FFFFF, static_cast<SLONG>(0xFFC66667u), 0x399999, 0, 0});
    EXPECT_TRUE(ContainsRun(writes, expected));
}

TEST_F(FXDimensionChorusTest, ModesAndTheSendReturnSwitch)
{
    Load(0, kDimension, Values(kDimension, {{IFX_PARAM_DIMENSION_MODE, 0, StepRaw(4)}}));
    EXPECT_EQ(Y(0, FX_AREA_Q, 3), kUnity);
    // Takes the writes of the load out of the record, so the next comparison sees the mode change
    // alone.
    Writes(0);
    // Mode 0 leaves P+5 and P+7 as mode 4 left them.
    Set(0, IFX_PARAM_DIMENSION_MODE, 0, StepRaw(0));
    EXPECT_EQ(Writes(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_Q, 0, 163), W(0, 'Y', FX_AREA_P, 0, 104),
                                                 W(0, 'Y', FX_AREA_Q, 4, 0), W(0, 'Y', FX_AREA_Q, 5, 0)}));
    EXPECT_EQ(Y(0, FX_AREA_P, 5), 197u);
    // Mode 5 also writes P+5 and P+7, replacing the 197 kept from mode 4. The vectors are compared
    // whole, so an extra, missing or reordered write fails.
    Set(0, IFX_PARAM_DIMENSION_MODE, 0, StepRaw(5));
    EXPECT_EQ(Writes(0), (std::vector<sDSPWrite>{W(0, 'Y', FX_AREA_Q, 0, 1440), W(0, 'Y', FX_AREA_P, 0, 286),
                                                 W(0, 'Y', FX_AREA_P, 5, 320), W(0, 'Y', FX_AREA_P, 7, 320),
                                                 W(0, 'Y', FX_AREA_Q, 4, static_cast<SLONG>(0xFF99999Bu)),
                                                 W(0, 'Y', FX_AREA_Q, 5, 0x666665)}));
    // Mode 7 is consumed and writes nothing.
    Set(0, IFX_PARAM_DIMENSION_MODE, 0, StepRaw(7));
    EXPECT_TRUE(Writes(0).empty());
    EXPECT_FALSE(Unit(0).IsPending(0));
    Set(0, IFX_PARAM_DIMENSION_INSERT_SEND_RETURN, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_Q, 3), 0u);
    Set(0, IFX_PARAM_DIMENSION_INSERT_SEND_RETURN, 0, StepRaw(0));
    EXPECT_EQ(Y(0, FX_AREA_Q, 3), kUnity);
}
