// The multiband compressor band: its setters and the stages that turn section responses into the curves drawn.

#include "Oru-Core/FXUnits/MultiBCompBand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>


TEST(MultiBCompBandTest, SettersReportChangesOnly)
{
    const UBYTE sections[2] = {0, 1};
    cMultiBCompBand band(sections, 2);
    band.SetPointCount(4);
    // Running the stages once settles any work a new band starts with, so a false result below
    // means nothing has changed since.
    band.UpdateCompressionGain();
    band.ApplyMakeUpGain();
    band.ApplyCompressionGain();

    // These values are the ones a new band already holds: 0 dB threshold, gain 1, slope 0 and the
    // band out.
    EXPECT_FALSE(band.SetThreshold(0.0));
    EXPECT_FALSE(band.SetGain(1.0));
    EXPECT_FALSE(band.SetRatioSlope(0.0));
    EXPECT_FALSE(band.SetBandIn(false));
    EXPECT_FALSE(band.UpdateCompressionGain());
    EXPECT_FALSE(band.ApplyMakeUpGain());

    EXPECT_TRUE(band.SetThreshold(-20.0));
    EXPECT_TRUE(band.UpdateCompressionGain());
    EXPECT_TRUE(band.SetGain(2.0));
    EXPECT_TRUE(band.ApplyMakeUpGain());
    // NaN never compares equal, not even to itself, so storing it a second time still counts as a
    // change.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(band.SetRatioSlope(nan));
    EXPECT_TRUE(band.SetRatioSlope(nan));

    band.SetColour(QColor(10, 20, 30));
    EXPECT_EQ(band.GetFillColour(), QColor(10, 20, 30, 120));
}

// Static gain 10^(max(T x (1 - 1/R), -18) / 20): -20 dB at 2:1 gives 10^-0.5; -60 dB at 20:1 is held at -18 dB.
TEST(MultiBCompBandTest, CompressionGainFromThresholdAndRatio)
{
    struct sCase
    {
        double threshold;
        int ratioIndex;
        double ratio;
    };
    // The last case works out as -12 x (1 - 1/4) = -9 dB, a gain of about 0.355. A 0 dB threshold
    // or a 1:1 ratio makes the product zero, so the gain stays 1.
    const sCase cases[] = {{-20.0, 22, 2.0}, {-60.0, 52, 20.0}, {0.0, 40, 5.0}, {-30.0, 0, 1.0}, {-12.0, 35, 4.0}};
    const UBYTE sections[2] = {0, 1};
    for (const sCase& c : cases)
    {
        cMultiBCompBand band(sections, 2);
        band.SetThreshold(c.threshold);
        EXPECT_DOUBLE_EQ(cMultiBCompBand::RatioSlope(c.ratioIndex), 1.0 - 1.0 / c.ratio);
        band.SetRatioSlope(cMultiBCompBand::RatioSlope(c.ratioIndex));
        ASSERT_TRUE(band.UpdateCompressionGain());
        const double change = std::max(c.threshold * (1.0 - 1.0 / c.ratio), -18.0);
        EXPECT_NEAR(band.GetCompressionGain().real(), std::pow(10.0, change / 20.0), 1e-12)
            << c.threshold << " dB at " << c.ratio << ":1";
        EXPECT_EQ(band.GetCompressionGain().imag(), 0.0);
    }
    EXPECT_NEAR(std::pow(10.0, -0.5), 0.316, 1e-3);
    // Index 53 yields the slope of a 1:1 ratio, which means no gain change at any threshold.
    EXPECT_EQ(cMultiBCompBand::RatioSlope(53), 0.0);
}

// The filter response is the product of the listed sections, starting from the first (not from 1); make-up gain
// applies only while the band is in; compression scales the made-up response.
TEST(MultiBCompBandTest, StagesCombineScaleAndCompress)
{
    cMultiBCompGrid grid;
    grid.SetPointCount(3);
    // The band is handed raw pointers, so this vector must keep the sections alive while they are
    // combined.
    std::vector<std::unique_ptr<cMultiBCompSPlanePEQBand>> owned;
    std::vector<cMultiBCompSPlanePEQBand*> sections;
    const UWORD codes[4] = {20000, 25000, 30000, 35000};
    for (UBYTE s = 0; s < 4; ++s)
    {
        owned.emplace_back(new cMultiBCompSPlanePEQBand(s, 0));
        owned.back()->SetPointCount(3);
        owned.back()->SetFrequency(codes[s]);
        // A new frequency marks only the coefficients as stale, and recalculating them marks the
        // response, so the response has to be refreshed last.
        owned.back()->UpdateCoefficients(MBCOMP_SLOPE_18);
        owned.back()->RefreshResponse(grid.GetW(), grid.GetW2());
        sections.push_back(owned.back().get());
    }
    // The entries index the sections vector. The comparison below is exact, so the expected
    // product is formed in this same order, 3 then 0.
    const UBYTE list[2] = {3, 0};
    cMultiBCompBand band(list, 2);
    band.SetPointCount(3);
    ASSERT_TRUE(band.CombineSections(sections));
    // With no section marked as changed since the last call, there is nothing to recombine.
    EXPECT_FALSE(band.CombineSections(sections));
    for (int i = 0; i < 3; ++i)
    {
        const tMBCompComplex expected = sections[3]->GetResponse()[i] * sections[0]->GetResponse()[i];
        EXPECT_EQ(band.GetFilterResponse()[static_cast<size_t>(i)], expected);
    }
    // The argument scales decibels to drawing units, and attenuation counts as positive: a
    // magnitude of 0.1 is 20 dB down and is drawn at 10.
    ASSERT_TRUE(band.UpdateCrossOverCurve(0.5));
    const double m = std::abs(band.GetFilterResponse()[1]);
    EXPECT_NEAR(band.GetCrossOverCurve()[1], -20.0 * std::log10(m) * 0.5, 1e-9);

    band.SetGain(4.0);
    ASSERT_TRUE(band.ApplyMakeUpGain());
    EXPECT_EQ(band.GetResponseWithMakeUp()[2], band.GetFilterResponse()[2]); // band out: no make-up
    // Switching the band in is enough to make the make-up stage run again, now with the gain of 4
    // stored earlier.
    band.SetBandIn(true);
    ASSERT_TRUE(band.ApplyMakeUpGain());
    EXPECT_EQ(band.GetResponseWithMakeUp()[2], 4.0 * band.GetFilterResponse()[2]);

    band.SetThreshold(-20.0);
    band.SetRatioSlope(0.5);
    // The gain must be worked out before it is applied: -20 x 0.5 = -10 dB, about 0.316, times the
    // make-up of 4 gives about 1.265.
    band.UpdateCompressionGain();
    ASSERT_TRUE(band.ApplyCompressionGain());
    EXPECT_FALSE(band.ApplyCompressionGain());
    const tMBCompComplex expected = std::pow(10.0, -0.5) * 4.0 * band.GetFilterResponse()[0];
    EXPECT_NEAR(std::abs(band.GetResponseWithCompression()[0] - expected), 0.0, 1e-12);
}

TEST(MultiBCompBandTest, MagnitudeAndSilentPoints)
{
    EXPECT_EQ(cMultiBCompBand::ComplexMagnitude({0.0, 0.0}), 0.0);
    EXPECT_DOUBLE_EQ(cMultiBCompBand::ComplexMagnitude({3.0, -4.0}), 5.0);
    // Squaring 1e300 directly would overflow a double to infinity, so the magnitude has to be
    // found without that step.
    EXPECT_DOUBLE_EQ(cMultiBCompBand::ComplexMagnitude({1e300, 1e300}), std::sqrt(2.0) * 1e300);

    // Fresh zeroed sections: a zero response is drawn 80 dB down.
    std::vector<std::unique_ptr<cMultiBCompSPlanePEQBand>> owned;
    std::vector<cMultiBCompSPlanePEQBand*> sections;
    for (UBYTE s = 0; s < 2; ++s)
    {
        owned.emplace_back(new cMultiBCompSPlanePEQBand(s, 0));
        owned.back()->SetPointCount(2);
        sections.push_back(owned.back().get());
    }
    const UBYTE list[2] = {0, 1};
    cMultiBCompBand band(list, 2);
    band.SetPointCount(2);
    band.CombineSections(sections);
    // The logarithm of zero has no finite value, so the 80 dB limit stands in for it, and at 2
    // units per dB this gives 160.
    band.UpdateCrossOverCurve(2.0);
    EXPECT_EQ(band.GetCrossOverCurve()[0], 160.0);

    // A list naming a section that does not exist is refused rather than read.
    const UBYTE bad[2] = {0, 7};
    // Construction accepts the list as it is; index 7 is only checked against the two sections
    // when they are combined.
    cMultiBCompBand broken(bad, 2);
    broken.SetPointCount(2);
    EXPECT_FALSE(broken.CombineSections(sections));
}
