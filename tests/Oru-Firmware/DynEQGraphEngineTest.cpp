// The dynamic EQ graph against the whole console: band gains set on the simulated DSP board's meter words reach
// the graph's meter object through the metering repeater, after its start-up cycles, and move the bands' live
// curves; the bands left alone stay on 0 dB.

#include "kit/DynEQFormula.h"
#include "kit/DynEQGraphFixture.h"

namespace
{
class DynEQGraphEngineTest : public cDynEQGraphFixture
{
};

// The level in dB at a column of a bell at a frequency code with the default width (Q 1/256).
double BellLevel(int column, UWORD centreCode, double gaindB)
{
    return DynEQFormula::Level(column, 515, cDynEQBand::eDynEQBandBell, DynEQFormula::Hertz(centreCode), 1.0 / 256.0,
                               gaindB);
}

TEST_F(DynEQGraphEngineTest, LiveBandGainsOnTheBoardMoveTheLiveCurves)
{
    ASSERT_TRUE(StartWithTheGraph());
    mGraph->SetFreq(0, 26007);
    mGraph->SetFreq(2, 41314);
    ASSERT_TRUE(SetBandGain(0, -6.0));
    ASSERT_TRUE(SetBandGain(2, 6.0));
    cDynEQMeterNetObject* meter = mGraph->GetMeterObject();
    ASSERT_TRUE(RunUntil([&] { return meter->GetValue(0) != 0 && meter->GetValue(2) != 0; }, 800))
        << "the meters never passed their start-up cycles";
    const SWORD cut = EngineBandGain(0);
    const SWORD boost = EngineBandGain(2);
    EXPECT_NEAR(cut, -6 * 256, 16);
    EXPECT_NEAR(boost, 6 * 256, 16);
    EXPECT_EQ(meter->GetValue(0), cut);
    EXPECT_EQ(meter->GetValue(2), boost);
    EXPECT_EQ(meter->GetValue(1), EngineBandGain(1));

    Settle(2);
    (void)mGraph->grab();
    const int x0 = static_cast<int>(mGraph->FrequencyCodeToX(26007));
    const int x2 = static_cast<int>(mGraph->FrequencyCodeToX(41314));
    EXPECT_NEAR(mGraph->GetBand(0)->mDynamicCurve[x0], (16.0 - BellLevel(x0, 26007, cut / 256.0)) * kHeight / 32.0,
                1e-6);
    EXPECT_NEAR(mGraph->GetBand(2)->mDynamicCurve[x2], (16.0 - BellLevel(x2, 41314, boost / 256.0)) * kHeight / 32.0,
                1e-6);
    EXPECT_GT(mGraph->GetBand(0)->mDynamicCurve[x0], 70.0 + 20.0) << "a cut lies below the 0 dB line";
    EXPECT_LT(mGraph->GetBand(2)->mDynamicCurve[x2], 70.0 - 20.0) << "a boost above it";

    // Back to no change on the board: the curve returns to 0 dB.
    ASSERT_TRUE(SetBandGain(0, 0.0));
    ASSERT_TRUE(RunUntil([&] {
        (void)mGraph->grab();
        return std::abs(mGraph->GetBand(0)->mDynamicCurve[x0] - 70.0) < 0.2;
    }, 200));
    EXPECT_NEAR(mGraph->GetBand(0)->mMeterGain, 0, 16);
}
} // namespace
