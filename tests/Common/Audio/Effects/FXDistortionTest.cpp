/*
 * Checks the distortion program's start-up tables, its mode and switch words, its PEQ bands and
 * its handling of a sub-type that does not fit. The load puts a sinc table into the first 136
 * words of Q in both X and Y memory. The distort switch writes words 0, 4, 8 and 12 of the same
 * area, so the table is checked straight after a load.
 */
#include "FXConversionFixture.h"
#include "kit/LogCapture.h"

namespace
{
constexpr UWORD kProgram = IFX_PROG_DISTORTION;

class FXDistortionTest : public cFXConversionFixture
{
};
} // namespace

TEST_F(FXDistortionTest, LoadingWritesThePointerTableAndTheSincTable)
{
    const std::vector<sDSPWrite> writes = Load(1, kProgram);
    const UBYTE u = 1;
    const SLONG m3 = Addr(u, FX_AREA_M3);
    const SLONG m6 = Addr(u, FX_AREA_M6);
    const SLONG q = Addr(u, FX_AREA_Q);
    std::vector<sDSPWrite> expected{W(u, 'X', FX_AREA_Z, 0, 0), W(u, 'X', FX_AREA_PT, 0, 1)};
    AppendRun(expected, u, 'X', FX_AREA_PT, 1,
              {Addr(u, FX_AREA_T), m3, m6, m3 + 1024, Addr(u, FX_AREA_M4), Addr(u, FX_AREA_M5), q + 136, q + 140,
               m3 + 2048, m3 + 4096, m6 + 512, m3 + 5120});
    for (int i = 0; i < 136; ++i)
    {
        // The table runs from x = -17 to 16.75 in quarter steps. Point 68 is x = 0, where the
        // division would be 0/0, so it is set to 1; point 67 is x = -0.25, giving 0.900316 *
        // 8388607 = 7552399. At whole x the sine is almost 0 and truncation leaves 0, as at point
        // 4.
        const double x = i * 0.25 - 17;
        const double s = x == 0 ? 1.0 : std::sin(3.141592654 * x) / (3.141592654 * x);
        const SLONG word = static_cast<SLONG>(std::trunc(s * 8388607));
        expected.push_back(W(u, 'Y', FX_AREA_Q, i, word));
        expected.push_back(W(u, 'X', FX_AREA_Q, i, word));
    }
    EXPECT_TRUE(ContainsRun(writes, expected));
    EXPECT_EQ(X(u, FX_AREA_Q, 68), 8388607u);
    EXPECT_EQ(X(u, FX_AREA_Q, 67), 7552399u);
    EXPECT_EQ(X(u, FX_AREA_Q, 69), 7552399u);
    EXPECT_EQ(X(u, FX_AREA_Q, 4), 0u);
}

TEST_F(FXDistortionTest, DriveModesAndTheDistortSwitch)
{
    Load(0, kProgram);
    struct sCase
    {
        UWORD mMode;
        std::vector<ULONG> mWords;
    };
    // Bit 0 of the mode clears the third word. Bit 1 clears the first two and lowers the fourth
    // from 0x17FFFF to 0x07FFFF.
    const sCase cases[] = {{0, {0x7FFFFF, 0x800001, 0x0FFFFF, 0x17FFFF}}, {1, {0x7FFFFF, 0x800001, 0, 0x17FFFF}},
                           {2, {0, 0, 0x0FFFFF, 0x07FFFF}},             {3, {0, 0, 0, 0x07FFFF}}};
    for (const sCase& c : cases)
    {
        Set(0, IFX_PARAM_DISTORTION_MODE, IFX_SUB_DISTORTION_CHAN_2, c.mMode);
        EXPECT_EQ(YRun(0, FX_AREA_Q, 140, 4), c.mWords) << c.mMode;
    }
    Set(0, IFX_PARAM_DISTORTION_DISTORT, IFX_SUB_DISTORTION_CHAN_1, 1);
    EXPECT_EQ(Y(0, FX_AREA_Q, 0), 0x1FFFu);
    EXPECT_EQ(X(0, FX_AREA_Q, 0), 0x1FFFu);
    EXPECT_EQ(Y(0, FX_AREA_Q, 8), 0x400000u);
    // On and then off, so that the off is a real change of the value.
    Set(0, IFX_PARAM_DISTORTION_DISTORT, IFX_SUB_DISTORTION_CHAN_2, 1);
    Set(0, IFX_PARAM_DISTORTION_DISTORT, IFX_SUB_DISTORTION_CHAN_2, 0);
    EXPECT_EQ(Y(0, FX_AREA_Q, 4), kUnity);
    EXPECT_EQ(Y(0, FX_AREA_Q, 12), 0x080000u);
    EXPECT_EQ(X(0, FX_AREA_Q, 12), 0x080000u);
}

TEST_F(FXDistortionTest, EmphasisAndDeEmphasisBands)
{
    Load(0, kProgram);
    Set(0, IFX_PARAM_DISTORTION_EMPHASIS_FREQ, IFX_SUB_DISTORTION_BAND_3, 0x9000);
    Set(0, IFX_PARAM_DISTORTION_EMPHASIS_GAIN, IFX_SUB_DISTORTION_BAND_3, 0x8600);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mFrequency, 0x9000);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mGain, 0x8600);
    // The shelves have their own PEQ bands, 6 for channel 1 and 7 for channel 2.
    Set(0, IFX_PARAM_DISTORTION_SHELF_ATTENUATION, IFX_SUB_DISTORTION_CHAN_2, 0x7A00);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(7).mGain, 0x7A00);
    Set(0, IFX_PARAM_DISTORTION_SHELF_FREQ, IFX_SUB_DISTORTION_CHAN_1, 0xA000);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(6).mFrequency, 0xA000);

    cLogCapture log;
    sIFXCCParameter odd;
    odd.mParameterType = IFX_PARAM_DISTORTION_DISTORT;
    // A band sub-type on a per-channel parameter: it must be logged by number and write nothing.
    odd.mParameterSubType = IFX_SUB_DISTORTION_BAND_0;
    Writes(0);
    Driver(0).GetConversions(FX_CONVERSIONS_DISTORTION).ProcessParameter(Unit(0), Driver(0), odd);
    EXPECT_TRUE(Writes(0).empty());
    EXPECT_TRUE(log.Contains("Unhandled ParameterSubType: 79"));
}
