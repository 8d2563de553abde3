// The multiband compressor graph against the whole console: gain reductions set on the simulated DSP board's
// meter words reach the overall gain view's meter object through the metering repeater, after its start-up
// cycles, and move the metered curve under the uncompressed one by each band's reduction.

#include "kit/MultiBCompFormula.h"
#include "kit/MultiBCompGraphFixture.h"

#include <QImage>

namespace
{
namespace F = MultiBCompFormula;

class MultiBCompGraphEngineTest : public cMultiBCompGraphFixture
{
};

TEST_F(MultiBCompGraphEngineTest, LiveBandGainReductionsOnTheBoardMoveTheMeteredCurve)
{
    ASSERT_TRUE(StartWithTheGraph());
    SetUsualBands();
    const double reductions[4] = {-6.0, -3.0, -12.0, 0.0};
    for (int band = 0; band < 4; ++band)
    {
        ASSERT_TRUE(SetBandReduction(band, reductions[band])) << band;
    }
    cMultiBCompMeterNetObject* meter = mGraph->GetOverallView()->GetMeterObject();
    ASSERT_TRUE(RunUntil([&] { return meter->GetStartUpCountdown() == 0 && meter->GetMeterValue(2) != 0; }, 800))
        << "the meters never passed their start-up cycles";
    Settle(2);
    SWORD levels[4];
    for (int band = 0; band < 4; ++band)
    {
        levels[band] = EngineBandReduction(band);
        EXPECT_NEAR(levels[band], reductions[band] * 256, 16) << band;
        EXPECT_EQ(meter->GetMeterValue(static_cast<UBYTE>(band)), levels[band]) << band;
    }

    (void)mGraph->grab();
    const int points = kWidth + 1;
    const double scale = 170.0 / 44.0;
    const std::vector<int> codes = {26007, 36707, 47406};
    const std::vector<double>& uncompressed = mGraph->GetOverallView()->GetUncompressedCurve();
    const std::vector<double>& metered = mGraph->GetOverallView()->GetMeteredCurve();
    for (int i : {20, 130, 250, 348, 450, 560})
    {
        const double W = F::GridW(i, points);
        F::tComplex s(0.0, 0.0);
        for (int band = 0; band < 4; ++band)
        {
            s += std::pow(10.0, levels[band] / 5120.0) * F::Band(2, codes, band, W);
        }
        EXPECT_NEAR(metered[static_cast<size_t>(i)], (18.0 - F::Level(s)) * scale, 1e-9) << i;
        EXPECT_GT(metered[static_cast<size_t>(i)], uncompressed[static_cast<size_t>(i)]) << "a reduction lies below";
    }
    // In the LF band's region the metered curve lies about 6 dB under the uncompressed one, in the HM band's 12.
    EXPECT_NEAR(metered[20] - uncompressed[20], 6.0 * scale, 0.3 * scale);
    const int hm = static_cast<int>(mGraph->FrequencyCodeToX(42000));
    EXPECT_NEAR(metered[static_cast<size_t>(hm)] - uncompressed[static_cast<size_t>(hm)], 12.0 * scale, 1.0 * scale);

    // The reductions released on the board: the metered curve returns to the uncompressed one.
    for (int band = 0; band < 4; ++band)
    {
        ASSERT_TRUE(SetBandReduction(band, 0.0));
    }
    ASSERT_TRUE(RunUntil([&] {
        (void)mGraph->grab();
        return std::abs(metered[20] - uncompressed[20]) < 0.1 && std::abs(metered[hm] - uncompressed[hm]) < 0.1;
    }, 200));
}
} // namespace
