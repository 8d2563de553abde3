/*
 * Checks the words that the transient and overdrive programs place in DSP memory. Load checks
 * compare the initialisation writes, and parameter checks then set one value at a time and read
 * the affected words from P or Q. Expected values are recomputed here by F, Gain and BellWords, so
 * they follow the formulas rather than copied results. Overdrive gains also reach the unit's PEQ,
 * which is checked beside the DSP words.
 */
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "FXConversionFixture.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
class FXTransientTest : public cFXConversionFixture
{
protected:
    // Scales a fraction to a 24-bit word, truncating toward zero: 0.125 becomes 0x100000.
    static ULONG F(float x) { return Word(static_cast<SLONG>(std::trunc(static_cast<double>(x) * 8388608.0))); }
    // Two straight lines that do not meet. k = 15 gives 0.7, while negative steps count from -1,
    // so k = -7 gives 0.112201184 - 6 x 0.006415284, about 0.0737.
    static float Gain(int k) { return k >= 0 ? 0.125f + k * 0.038333334f : 0.112201184f + (k + 1) * 0.006415284f; }
};
class FXOverdriveTest : public cFXConversionFixture
{
protected:
    std::vector<ULONG> BellWords(double decibels, UWORD code)
    {
        double c[5];
        CalculateBellCoeffs(decibels, static_cast<double>(UWORDToFrequency(code)), 2.5, 8.0, c[0], c[1], c[2], c[3], c[4]);
        std::vector<ULONG> words;
        // The DSP order is reversed: the last coefficient goes to the lowest address.
        for (int i = 4; i >= 0; --i)
        {
            words.push_back(Word(static_cast<SLONG>(std::trunc(c[i] * 8388608.0))));
        }
        return words;
    }
};
} // namespace

TEST_F(FXTransientTest, InitialisationAndTheChannelWords)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_M3), Addr(u, FX_AREA_M2), 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Both channels start from the same values. A channel takes 16 words in P and 22 in Q, so
    // channel 2 begins at P+16 and Q+22.
    for (ULONG first : {0, 16})
    {
        AppendRun(expected, u, 'Y', FX_AREA_P, first,
                  {0, 215633, 8733, 1577592, 8733, 42370, -176160, 17456, -176160, 17456, 172954, 2912, 29076, 291,
                   -131910, 0x7FFFFF});
    }
    for (ULONG first : {0, 22})
    {
        // The 22 words are nine for attack, nine for sustain, the sustain gain pair at 18 and 19,
        // the pre-gain at 20 and one more.
        AppendRun(expected, u, 'Y', FX_AREA_Q, first,
                  {1140850, 245953, 8329887, 172973, 419430, 86927, 5823, 7012876, 0x100000, 1140850, 245953, 8329887,
                   172973, 419430, 86927, 5823, 7012876, 0x100000, 1870659, 529285, 0x100000, 0x100000});
    }
    EXPECT_TRUE(ContainsRun(Load(u, IFX_PROG_TRANSIENT), expected));

    Load(0, IFX_PROG_TRANSIENT);
    Set(0, IFX_PARAM_TRANSIENT_ATTACK, IFX_SUB_TRANSIENT_CHAN_2, StepRaw(-7));
    EXPECT_EQ(Y(0, FX_AREA_Q, 22), F(0.136f));
    // Word 7 of channel 2's attack block, 22 + 7. The gain for -7 lies below the reference, so the
    // word is negative.
    EXPECT_EQ(Y(0, FX_AREA_Q, 29), F((Gain(-7) - 0.112201184f) / 0.043f * 0.0625f));
    EXPECT_EQ(Y(0, FX_AREA_Q, 30), F(0.112201184f));
    Set(0, IFX_PARAM_TRANSIENT_ATTACK, IFX_SUB_TRANSIENT_CHAN_2, StepRaw(0));
    EXPECT_EQ(Y(0, FX_AREA_Q, 29), 0u); // attack 0: word 7 is 0
    // Sustain -1, 0 and +1 give three blocks; -24 and -1 differ only in the gain pair.
    struct sCase
    {
        int mSustain;
        float mWord7;
        float mWord8;
    };
    for (const sCase& c : {sCase{1, -0.0839210004f, 0.112201f}, sCase{0, 0.0f, 0.125f}, sCase{-1, 0.0835760012f, 0.125f}})
    {
        Set(0, IFX_PARAM_TRANSIENT_SUSTAIN, IFX_SUB_TRANSIENT_CHAN_1, StepRaw(c.mSustain));
        EXPECT_EQ(Y(0, FX_AREA_Q, 16), F(c.mWord7)) << c.mSustain;
        EXPECT_EQ(Y(0, FX_AREA_Q, 17), F(c.mWord8)) << c.mSustain;
    }
    // Relies on -1 being the last case of the loop; reordering the cases would break the
    // comparison with -24.
    const std::vector<ULONG> minusOne = YRun(0, FX_AREA_Q, 9, 9);
    Set(0, IFX_PARAM_TRANSIENT_SUSTAIN, IFX_SUB_TRANSIENT_CHAN_1, StepRaw(-24));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 9, 9), minusOne);
    // At -24 this is 0.05570318 - 23 x 0.0022504216, about 0.0039. The sustain amount appears in
    // this pair, not in the nine words above.
    const float v = 0.05570318f + (-24 + 1) * 0.0022504216f;
    EXPECT_EQ(YRun(0, FX_AREA_Q, 18, 2), (std::vector<ULONG>{F(((v - 0.05570318f) / 0.131f) * 0.03125f), F(0.05570318f)}));
    Set(0, IFX_PARAM_TRANSIENT_PRE_GAIN, IFX_SUB_TRANSIENT_CHAN_1, StepRaw(15));
    EXPECT_EQ(Y(0, FX_AREA_Q, 20), F(Gain(15)));
    Set(0, IFX_PARAM_TRANSIENT_IN, IFX_SUB_TRANSIENT_CHAN_1, StepRaw(1));
    // 0.003466201 scales to 29076, where the initialisation list has 172954.
    EXPECT_EQ(Y(0, FX_AREA_P, 10), F(0.003466201f));
    EXPECT_EQ(Y(0, FX_AREA_P, 13), F(3.472162e-05f));

    // Linked: channel 2's words equal channel 1's whatever its own.
    Set(0, IFX_PARAM_TRANSIENT_STEREO_LINK, 0, StepRaw(1));
    // The channels were given different attack, sustain and pre-gain settings above, so equality
    // shows that the link overrides channel 2's own.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 22, 22), YRun(0, FX_AREA_Q, 0, 22));
    EXPECT_EQ(Y(0, FX_AREA_P, 0), kUnity);
    EXPECT_EQ(Y(0, FX_AREA_P, 16), kUnity);
    // P+26 is word 10 of channel 2's block; channel 1's In setting is followed too.
    EXPECT_EQ(Y(0, FX_AREA_P, 26), F(0.003466201f));
}

TEST_F(FXOverdriveTest, InitialisationDriveBiasAndAsymmetry)
{
    const UBYTE u = 1;
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    // Q+16 and Q+32 start two groups of filter sections, which the bell checks below read back
    // five words at a time.
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), Addr(u, FX_AREA_Q) + 16, Addr(u, FX_AREA_Q) + 32, 0, Addr(u, FX_AREA_M4),
               Addr(u, FX_AREA_M5)});
    EXPECT_TRUE(ContainsRun(Load(u, IFX_PROG_OVERDRIVE), expected));

    Load(0, IFX_PROG_OVERDRIVE);
    // Bypass 0: switch 0 and compensation 0x200000 whatever the drive.
    Set(0, IFX_PARAM_OVERDRIVE_DRIVE, IFX_SUB_OVERDRIVE_CHAN_2, 0x7A00); // -6 dB
    EXPECT_EQ(YRun(0, FX_AREA_Q, 5, 1), (std::vector<ULONG>{G(-1536)}));
    EXPECT_EQ(YRun(0, FX_AREA_Q, 8, 2), Words({0, 0x200000}));
    Set(0, IFX_PARAM_OVERDRIVE_BYPASS, IFX_SUB_OVERDRIVE_CHAN_2, 1);
    // With the bypass value at 1 the compensation is half the drive in decibels: -1536 / 2 = -768,
    // or -3 dB.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 8, 2), (std::vector<ULONG>{kUnity, G(-768)}));
    // -30 dB: half is -15 dB, below -12 dB.
    Set(0, IFX_PARAM_OVERDRIVE_DRIVE, IFX_SUB_OVERDRIVE_CHAN_2, 0x6200);
    // The compensation stops at 0x200000, a quarter of full scale or about -12 dB.
    EXPECT_EQ(Y(0, FX_AREA_Q, 9), 0x200000u);
    Set(0, IFX_PARAM_OVERDRIVE_BIAS, IFX_SUB_OVERDRIVE_CHAN_1, 0x6000);
    // The bias is an ordinary gain code, here -8192 / 256 = -32 dB.
    EXPECT_EQ(Y(0, FX_AREA_Q, 1), G(0x6000 - 0x8000));
    Set(0, IFX_PARAM_OVERDRIVE_ASYMMETRY, IFX_SUB_OVERDRIVE_CHAN_1, 1);
    EXPECT_EQ(Y(0, FX_AREA_Q, 2), 1u);
}

TEST_F(FXOverdriveTest, EmphasisMirrorsAndBells)
{
    Load(0, IFX_PROG_OVERDRIVE);
    // +6 dB on sub-type 72: PEQ band 1 at +6 dB and a -6 dB bell at Q+16.
    Set(0, IFX_PARAM_OVERDRIVE_FREQ, IFX_SUB_OVERDRIVE_BAND_1, 0x9000);
    // The frequency is set first because the bell words depend on both values and are read after
    // the second.
    Set(0, IFX_PARAM_OVERDRIVE_GAIN, IFX_SUB_OVERDRIVE_BAND_1, 0x8600);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(1).mGain, 0x8600);
    EXPECT_EQ(YRun(0, FX_AREA_Q, 16, 5), BellWords(-6.0, 0x9000));
    // Sub-type 74 mirrors into band 5.
    Set(0, IFX_PARAM_OVERDRIVE_GAIN, IFX_SUB_OVERDRIVE_BAND_3, 0x7D80); // -2.5 dB
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mGain, 0x7D80);
    // 0x7D80 is 640 below the centre and 0x8280 is 640 above it, so the two bands cancel in
    // decibels.
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(5).mGain, 0x8280);
    // The filter bells: sub-type 75 at Q+37.
    Set(0, IFX_PARAM_OVERDRIVE_EMPHASIS_FREQ, IFX_SUB_OVERDRIVE_BAND_4, 0xA000);
    Set(0, IFX_PARAM_OVERDRIVE_EMPHASIS_GAIN, IFX_SUB_OVERDRIVE_BAND_4, 0x8880);
    // Unlike the mirrored bands, this bell keeps the sign of its setting: 2176 / 256 = +8.5 dB.
    // Q+37 is the second section of the group at Q+32.
    EXPECT_EQ(YRun(0, FX_AREA_Q, 37, 5), BellWords((0x8880 - 0x8000) / 256.0, 0xA000));
}
