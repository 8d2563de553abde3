#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

#include <algorithm>

namespace
{
constexpr GAIN kBottom = -12288;

class PeakHoldMeterTest : public cMeterTest
{
protected:
    void SetUp() override
    {
        cMeterTest::SetUp();
        mMeter = std::make_unique<cPeakHoldMeterWidget>();
        mMeter->Setup("Peak Meter", kBottom, 0, nullptr, 0x7FFF, GAIN_OFF);
        ASSERT_EQ(mMeter->GetBar()->GetMaxPixels(), 78);
    }
    void TearDown() override
    {
        mMeter.reset();
        cMeterTest::TearDown();
    }

    int Peak() const { return mMeter->GetBar()->GetPeakInPixels(); }
    static int Pixels(int level) { return ExpectedLinearPixels(level, kBottom, 0, 78); }

    std::unique_ptr<cPeakHoldMeterWidget> mMeter;
};
} // namespace

// On a 78-pixel bar over -48..0 dB, -24 dB puts the level and a new peak at 39 pixels.
TEST_F(PeakHoldMeterTest, AValuePutsLevelAndPeakOnTheScale)
{
    mMeter->NewMeterValue(-6144);
    EXPECT_EQ(mMeter->GetBar()->GetLevelInPixels(), 39);
    EXPECT_EQ(Peak(), 39);
    EXPECT_EQ(mMeter->GetHeldPeak(), -6144);
}

// A held peak keeps its level when the meter is made shorter or longer: its line moves to that level on the new
// scale, never left beyond the bar, and the hold runs on.
TEST_F(PeakHoldMeterTest, AResizeKeepsTheHeldPeaksLevelOnTheNewScale)
{
    mMeter->show(); // a shown widget hears its resizes at once
    mMeter->NewMeterValue(-2000);
    mMeter->NewMeterValue(-9000);
    ASSERT_EQ(Peak(), Pixels(-2000));
    mMeter->resize(11, 42); // a bar of 40 pixels
    ASSERT_EQ(mMeter->GetBar()->GetMaxPixels(), 40);
    EXPECT_EQ(Peak(), ExpectedLinearPixels(-2000, kBottom, 0, 40));
    EXPECT_EQ(mMeter->GetHeldPeak(), -2000) << "the hold runs on";
    EXPECT_LE(mMeter->GetBar()->GetLevelInPixels(), 40);
    mMeter->resize(11, 160);
    EXPECT_EQ(Peak(), ExpectedLinearPixels(-2000, kBottom, 0, 158));
}

// A peak holds for the hold time (25 values: the one that set it and 24 more) unless a louder value replaces it at
// once; the 26th value replaces it whatever its level. Checked against a model of the rule over a falling signal
// with a burst in it.
TEST_F(PeakHoldMeterTest, APeakHoldsForTheHoldTimeUnlessALouderValueComes)
{
    std::vector<GAIN> values;
    for (int k = 0; k < 80; ++k)
    {
        values.push_back(static_cast<GAIN>(-100 * k));
    }
    values[30] = -500; // a burst above the held peak
    // After Setup the counter stands at 1: the reset value took the peak and the hold time then counted once.
    GAIN held = GAIN_OFF;
    int counter = 1;
    std::vector<int> jumps;
    for (size_t k = 0; k < values.size(); ++k)
    {
        const GAIN v = values[k];
        const int before = Peak();
        mMeter->NewMeterValue(v);
        if (counter == 25 || held < v)
        {
            held = v;
            counter = 1;
        }
        else
        {
            ++counter;
        }
        ASSERT_EQ(mMeter->GetHeldPeak(), held) << "value " << k;
        ASSERT_EQ(Peak(), Pixels(held)) << "value " << k;
        if (Peak() != before)
        {
            jumps.push_back(static_cast<int>(k));
        }
    }
    // The steady fall moves the line only every 25 values; the burst replaces it at once.
    EXPECT_EQ(jumps, (std::vector<int>{0, 25, 30, 55}));
    // The level follows the values themselves (attack and release jump).
    EXPECT_EQ(mMeter->GetMeterLevel(), values.back());
}

// Highlighting swaps the bar to the red pictures and back; asking for the current state changes nothing. An
// unlinked bar shows only its unlit picture, without the peak line.
TEST_F(PeakHoldMeterTest, HighlightingAndUnlinkingChooseThePictures)
{
    const qint64 normalLit = mMeter->GetBar()->GetLitPixmap().cacheKey();
    mMeter->SetHighlighted(true);
    const qint64 highlightedLit = mMeter->GetBar()->GetLitPixmap().cacheKey();
    EXPECT_NE(highlightedLit, normalLit);
    mMeter->SetHighlighted(true);
    EXPECT_EQ(mMeter->GetBar()->GetLitPixmap().cacheKey(), highlightedLit);
    mMeter->SetHighlighted(false);
    EXPECT_EQ(mMeter->GetBar()->GetLitPixmap().cacheKey(), normalLit);

    mMeter->Link(kSourceName, 0x1004, 0);
    LinkAll();
    SendLevel(0x1004, -3000);
    SendLevel(0x1004, -9000);
    const QImage linked = RenderedAlone(*mMeter->GetBar());
    const QImage lit = mMeter->GetBar()->GetLitPixmap().toImage();
    const int peakRow = 78 - Pixels(-3000);
    EXPECT_EQ(linked.pixel(4, peakRow), lit.pixel(4, peakRow));

    mMeter->Unlink();
    LinkAll();
    EXPECT_EQ(mMeter->GetHeldPeak(), GAIN_OFF);
    EXPECT_EQ(RenderedAlone(*mMeter->GetBar()), mMeter->GetBar()->GetUnlitPixmap().toImage().convertToFormat(
                                                    QImage::Format_ARGB32_Premultiplied));
}

TEST_F(PeakHoldMeterTest, LinkingBeforeSetupIsRefused)
{
    cPeakHoldMeterWidget fresh;
    cLogCapture log;
    fresh.Link(kSourceName, 0x1004, 0);
    EXPECT_EQ(log.Count("Don't attempt to Link() before Setup()"), 1);
    EXPECT_FALSE(fresh.HasLink());
}
