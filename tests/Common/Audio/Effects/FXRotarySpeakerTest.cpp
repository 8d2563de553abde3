/*
 * Checks the words of the rotary speaker program, from the load list to the single parameters. The
 * load test rebuilds the expected writes in order and takes the filter sections from the shared
 * coefficient designers, so a change there moves both sides together. The other tests set one
 * parameter at a time on unit 0 and read back the words it drives, so later checks in a test run
 * on the state left by earlier ones.
 */
#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "FXConversionFixture.h"

namespace
{
constexpr UWORD kProgram = IFX_PROG_ROTATOR;

class FXRotarySpeakerTest : public cFXConversionFixture
{
};
} // namespace

TEST_F(FXRotarySpeakerTest, LoadingWritesTheInitialisationListAndTheFixedSections)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    const SLONG m3 = Addr(u, FX_AREA_M3);
    const SLONG m7 = Addr(u, FX_AREA_M7);
    // The second pointer is the address of word 119 of the Q area, where the first filter section
    // below begins. The last one points just past the 29 words written to the P area next.
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_Q) + 119, Addr(u, FX_AREA_M2), m3, Addr(u, FX_AREA_M4),
               Addr(u, FX_AREA_M5), Addr(u, FX_AREA_M6), m3 + 8192, m3 + 8256, m7, m7 + 2048, Addr(u, FX_AREA_P) + 29});
    AppendRun(expected, u, 'Y', FX_AREA_P, 0,
              {0, 2048, 2048, 896, 2048, 2048, 128, 2048, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0x7FFFFF, 0,
               0x7FFFFF, 0, 256, 0, 256, 0, 448, 0, 48, 0, 0, 0});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 0, {0x200000, 2048});
    AppendRun(expected, u, 'X', FX_AREA_Q, 0, {0x200000, 2048});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 2, {0x200000, 2048});
    AppendRun(expected, u, 'X', FX_AREA_Q, 2, {0x200000, 2048});
    AppendRun(expected, u, 'Y', FX_AREA_Q, 4, {0x7FFFFF, 0x200000, 2048});
    AppendRun(expected, u, 'X', FX_AREA_Q, 5, {0x200000, 2048});
    // These 24 values end at word 30, the first of the seven drive words; the next write jumps to
    // word 37.
    AppendRun(expected, u, 'Y', FX_AREA_Q, 7,
              {2936012, 2516582, 0x7FFFFF, 0, 0, 0, 0, 0, 0x7FFFFF, 0, 29, 29, 0, 0x7FFFFF, 0, 0, 0x7FFFFF, 0, 5931584,
               0x7FFFFF, 0x7FFFFF, 0x7FFFFF, 0});
    expected.push_back(W(u, 'Y', FX_AREA_Q, 37, 0));
    // Writes one five-word section with the coefficients reversed, c[4] first, and each word to Y
    // and then X before the next. AppendRun would group all Y words before the X words, so the
    // pairs are pushed by hand. The values are truncated without taking one off.
    const auto section = [&](ULONG first, const double c[5]) {
        for (ULONG i = 0; i < 5; ++i)
        {
            const SLONG word = static_cast<SLONG>(std::trunc(c[4 - i] * 8388608.0));
            expected.push_back(W(u, 'Y', FX_AREA_Q, first + i, word));
            expected.push_back(W(u, 'X', FX_AREA_Q, first + i, word));
        }
    };
    double c[5];
    const double frequencies[3] = {1500, 2000, 3000};
    for (ULONG i = 0; i < 3; ++i)
    {
        CalculateSecondOrderAllPassCoeffs(9.0, frequencies[i], c[0], c[1], c[2], c[3], c[4]);
        // The array is refilled by each designer call, so a section must be appended before the
        // next call. The sections follow each other at 119, 124, 129, 134 and 139.
        section(119 + 5 * i, c);
    }
    CalculateFirstOrderAllPassCoeffs(3500.0, c[0], c[1], c[2], c[3], c[4]);
    section(134, c);
    CalculateFirstOrderShelfCoeffs(-15.0, 5500.0, 8.0, c[0], c[1], c[2], c[3], c[4]);
    section(139, c);
    EXPECT_TRUE(ContainsRun(Load(u, kProgram), expected));
}

TEST_F(FXRotarySpeakerTest, SpeedMotorMainsAndDrive)
{
    Load(0, kProgram);
    // Indexed by step less one; the spacing widens from 0.1 to 0.2 after 1.0 and to 1.0 after 2.0,
    // so the speed cannot be computed from the step.
    const float speeds[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                            1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 6.66f};
    for (int step : {1, 10, 20})
    {
        Set(0, IFX_PARAM_ROTARY_SPEED, 0, StepRaw(step));
        const float s = static_cast<float>(std::sin(static_cast<double>(speeds[step - 1]) * 0.00013089969391666666));
        EXPECT_EQ(Y(0, FX_AREA_P, 1), Word(static_cast<SLONG>(std::trunc(s * 1024.0 * 8388608.0)) - 1)) << step;
    }
    EXPECT_EQ(Y(0, FX_AREA_P, 0), 1u);
    // Equals the word for a speed of 0.1: 112441.98 truncated, less one. It holds even though the
    // last speed set was step 20.
    EXPECT_EQ(Y(0, FX_AREA_P, 2), 112440u);
    Writes(0);
    Set(0, IFX_PARAM_ROTARY_MOTOR_STOP, 0, StepRaw(1));
    const std::vector<sDSPWrite> stopped = Writes(0);
    // Guards the index below; the stop itself must be the second of exactly two writes.
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_EQ(stopped[1], W(0, 'Y', FX_AREA_P, 0, 0));

    const float s50 = static_cast<float>(std::sin(50.0 * 0.00013089969391666666));
    Set(0, IFX_PARAM_ROTARY_MAINS_FREQ, 0, StepRaw(1));
    Set(0, IFX_PARAM_ROTARY_MAINS_FREQ, 0, StepRaw(0));
    // Step 0 selects 50 Hz: the sine times 2^23 is 54902.9, which gives 54901.
    EXPECT_EQ(Y(0, FX_AREA_Q, 6), Word(static_cast<SLONG>(std::trunc(s50 * 8388608.0)) - 1));
    Set(0, IFX_PARAM_ROTARY_MAINS_DEPTH, 0, StepRaw(2));
    EXPECT_EQ(Y(0, FX_AREA_Q, 37), 20971u);
    Set(0, IFX_PARAM_ROTARY_MAINS_DEPTH, 0, StepRaw(4));
    EXPECT_EQ(Y(0, FX_AREA_Q, 37), 0u);

    Set(0, IFX_PARAM_ROTARY_DRIVE, 0, StepRaw(925));
    // The drive is stored but has no effect yet: the curve stays neutral until the bypass
    // parameter is set to 1.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 30, 7), Words({0xC0000, 0, 0, 0, 0, 0, 0}));
    Set(0, IFX_PARAM_ROTARY_DRIVE_BYPASS, 0, StepRaw(1));
    const double l = 9.25;
    // Step 925 means a level of 9.25, so A is 2^-5, B 2^-3.5, C 2^-6.5 and D 2^-4.5. As B is twice
    // D, the first word reduces to 1 - D. The words do not share a scale: most use 2^20, C uses
    // 2^23 and D 2^24.
    const double A = std::pow(2.0, 4 * l - 42), B = std::pow(2.0, 2 * l - 22), C = std::pow(2.0, 6 * l - 62),
                 D = std::pow(2.0, 2 * l - 23);
    const auto t = [](double v) { return static_cast<SLONG>(std::trunc(v)); };
    EXPECT_EQ(YRun(0, FX_AREA_Q, 30, 7),
              Words({t((5 * D - 3 * B + 1) * 1048576.0), t((2 * A - 8 * C) * 1048576.0), t((4 * B - 20 * D) * 1048576.0),
                     t(C * 8388608.0), t(D * 16777216.0), 0, t((A - C) * 1048576.0)}));
}

TEST_F(FXRotarySpeakerTest, BalancePanelDeflectorsMicrophonesAndWidth)
{
    Load(0, kProgram);
    Set(0, IFX_PARAM_ROTARY_BALANCE, 0, StepRaw(0));
    // The quiet side stops at 0.01 of full scale (83886), not at 0.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 26, 2), Words({83886, 0x7FFFFF}));
    Set(0, IFX_PARAM_ROTARY_BALANCE, 0, StepRaw(40));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 26, 2), Words({0x7FFFFF, 83886}));
    Set(0, IFX_PARAM_ROTARY_BALANCE, 0, StepRaw(27));
    // Past the centre at 20, one side stays full and the other falls in a straight line: (40 - 27)
    // / 20 = 0.65.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 26, 2), Words({0x7FFFFF, static_cast<SLONG>(std::trunc(0.65 * 8388608.0))}));
    Set(0, IFX_PARAM_ROTARY_BALANCE, 0, StepRaw(20));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 26, 2), Words({0x7FFFFF, 0x7FFFFF}));
    Set(0, IFX_PARAM_ROTARY_BACK_PANEL, 0, StepRaw(1));
    // 0x600 above the zero point 0x8000, so +6 dB at 256 steps per dB.
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mGain, 0x8600);
    EXPECT_EQ(Y(0, FX_AREA_P, 17), kUnity);
    Set(0, IFX_PARAM_ROTARY_DEFLECTORS, 0, StepRaw(1));
    EXPECT_EQ(Y(0, FX_AREA_P, 18), 0u);
    // Only the deflector setting moves this word: 29 with step 1, 19 with step 0.
    EXPECT_EQ(Y(0, FX_AREA_Q, 17), 29u);
    Set(0, IFX_PARAM_ROTARY_DEFLECTORS, 0, StepRaw(0));
    EXPECT_EQ(Y(0, FX_AREA_Q, 17), 19u);
    Set(0, IFX_PARAM_ROTARY_MICROPHONES, 0, StepRaw(3));
    EXPECT_EQ(YRun(0, FX_AREA_P, 15, 2), Words({0, 0x7FFFFF}));
    Set(0, IFX_PARAM_ROTARY_MIC_SEPARATION, 0, StepRaw(2047));
    EXPECT_EQ(Y(0, FX_AREA_P, 14), 2047u);
    Set(0, IFX_PARAM_ROTARY_WIDTH, 0, StepRaw(4));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 28, 2), (std::vector<ULONG>{G(-1280), G(-1843)}));
}
