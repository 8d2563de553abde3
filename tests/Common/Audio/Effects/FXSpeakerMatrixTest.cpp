/*
 * Checks the speaker matrix program: its load list, the direct words for input, coefficients,
 * delays and mutes, and the filter bands that form the crossover. The crossover has no words of
 * its own here; its frequencies and slopes are read back as band settings of the unit's PEQ. The
 * bands fall into three groups, 0-3, 4-5 and 6-7, each driven by its own frequency and slope.
 */
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/LogCapture.h"

namespace
{
constexpr UWORD kProgram = IFX_PROG_SPEAKER_MATRIX;

class FXSpeakerMatrixTest : public cFXConversionFixture
{
protected:
    // Type, Q, frequency and gain of a band.
    std::vector<ULONG> Band(UBYTE band)
    {
        // Reads unit 0 only, so a test that uses Band must load its program there.
        const sFXPEQBand& b = Unit(0).GetPEQ().GetBand(band);
        return {b.mType, b.mQ, b.mFrequency, b.mGain};
    }
};
} // namespace

TEST_F(FXSpeakerMatrixTest, LoadingWritesTheInitialisationList)
{
    // Unit 5 has to be created and ticked to idle before a program can be loaded on it.
    CreateUnits(5, 5);
    TickUntilIdle(5, 5);
    const std::vector<sDSPWrite> writes = Load(5, kProgram);
    const UBYTE u = 5;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 1), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_M1), Addr(u, FX_AREA_M2), Addr(u, FX_AREA_M3), Addr(u, FX_AREA_M4),
               Addr(u, FX_AREA_M5), 0, 0});
    // Pointer word 8 is written twice: the run above ends with a 0 there, and this write then
    // replaces it. Both writes must appear, in this order.
    expected.push_back(W(u, 'X', FX_AREA_PT, 8, static_cast<SLONG>(cMardoDSPs::GetEquateValue(97) + 4)));
    AppendRun(expected, u, 'Y', FX_AREA_P, 0,
              {0, 0x7147AE, static_cast<SLONG>(0xF147AEu), 0x39BDA5, 0x39BDA5, static_cast<SLONG>(0xF147AEu), 0x7147AE,
               0, 0, 0, 0, 0, 0, 0, 0});
    for (ULONG word = 0; word <= 22; ++word)
    {
        expected.push_back(W(u, 'Y', FX_AREA_Q, word, 0));
    }
    EXPECT_TRUE(ContainsRun(writes, expected));
}

TEST_F(FXSpeakerMatrixTest, InputCoefficientsDelaysAndMutes)
{
    Load(0, kProgram);
    Set(0, IFX_PARAM_SPEAKER_MATRIX_INPUT, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 0x222222u);
    Set(0, IFX_PARAM_SPEAKER_MATRIX_INPUT, 0, StepRaw(2));
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 0x111111u);
    Set(0, IFX_PARAM_SPEAKER_MATRIX_COEFFICIENTS, 0, StepRaw(1));
    // Words 0-11 read the same in both directions, and the last three stay 0. The casts are for
    // values with the top bit set, which are negative as 24-bit words.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 0, 15),
              Words({0x771412, static_cast<SLONG>(0xEF65FEu), 0x06BEE0, 0x2A6B51, 0x58F909,
                     static_cast<SLONG>(0xED119Du), static_cast<SLONG>(0xED119Du), 0x58F909, 0x2A6B51, 0x06BEE0,
                     static_cast<SLONG>(0xEF65FEu), 0x771412, 0, 0, 0}));
    // The delay goes in as a plain number and comes out unchanged, without StepRaw.
    Set(0, IFX_PARAM_SPEAKER_MATRIX_DELAY, IFX_SUB_SPEAKER_MATRIX_CH3_DELAY, 1234);
    EXPECT_EQ(Y(0, FX_AREA_P, 9), 1234u);
    Set(0, IFX_PARAM_SPEAKER_MATRIX_MUTES, IFX_SUB_SPEAKER_MATRIX_CH4_MUTE, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_Q, 18), 0u);
    Set(0, IFX_PARAM_SPEAKER_MATRIX_MUTES, IFX_SUB_SPEAKER_MATRIX_CH4_MUTE, StepRaw(0));
    // The load list leaves this word at 0, so unmuting has to write unity.
    EXPECT_EQ(Y(0, FX_AREA_Q, 18), kUnity);
}

TEST_F(FXSpeakerMatrixTest, CrossoverGroupsSlopesAndTheirOffSets)
{
    const UWORD eighty = static_cast<UWORD>(FrequencyToUWORD(80.0));
    Load(0, kProgram,
         Values(kProgram, {{IFX_PARAM_SPEAKER_MATRIX_XOVER, 0, StepRaw(1)},
                           {IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_SUB, 0, eighty},
                           {IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_HIGH, 0, StepRaw(3)},
                           {IFX_PARAM_SPEAKER_MATRIX_LPF_FREQ, 0, 0xDD2E}}));
    // The full-range high-pass at its minimum: bands 0-3 flat at 50 Hz.
    for (UBYTE band = 0; band < 4; ++band)
    {
        EXPECT_EQ(Band(band), (std::vector<ULONG>{9, 181, 16791, 0x8000})) << int(band);
    }
    // Both bands share frequency and type and differ only in Q, so an exchange of the two would
    // show.
    EXPECT_EQ(Band(4), (std::vector<ULONG>{8, 138, eighty, 0x8000}));
    EXPECT_EQ(Band(5), (std::vector<ULONG>{8, 334, eighty, 0x8000}));
    // The low-pass at its maximum is off: flat at 10 kHz; one code lower it is on.
    EXPECT_EQ(Band(6), (std::vector<ULONG>{9, 181, 52014, 0x8000}));
    Set(0, IFX_PARAM_SPEAKER_MATRIX_LPF_FREQ, 0, 0xDD2D);
    EXPECT_EQ(Band(6), (std::vector<ULONG>{11, 181, 0xDD2D, 0x8000}));
    Set(0, IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_LOW, 0, StepRaw(5));
    // The steeper slope changes the type of band 6 and also brings in band 7 with the same
    // settings.
    EXPECT_EQ(Band(6), (std::vector<ULONG>{12, 181, 0xDD2D, 0x8000}));
    EXPECT_EQ(Band(7), (std::vector<ULONG>{12, 181, 0xDD2D, 0x8000}));
    Set(0, IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_LR, 0, 0x4000);
    Set(0, IFX_PARAM_SPEAKER_MATRIX_XOVER_LR_HIGH, 0, StepRaw(2));
    EXPECT_EQ(Band(0), (std::vector<ULONG>{10, 181, 0x4000, 0x8000}));
    EXPECT_EQ(Band(1), (std::vector<ULONG>{8, 256, 0x4000, 0x8000}));
    // This slope needs two bands, so band 2 stays flat.
    EXPECT_EQ(Band(2)[0], 9u);

    // Switching the crossover off flattens all eight bands at 1 kHz.
    Set(0, IFX_PARAM_SPEAKER_MATRIX_XOVER, 0, StepRaw(0));
    for (UBYTE band = 0; band < 8; ++band)
    {
        // The flat state is recognisable by its frequency: code 36707 here, against 16791 and
        // 52014 for a single group that is off.
        EXPECT_EQ(Band(band), (std::vector<ULONG>{9, 181, 36707, 0x8000})) << int(band);
    }
}
