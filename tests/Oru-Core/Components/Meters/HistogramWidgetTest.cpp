#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

namespace
{
constexpr GAIN kMinimum = -6400;

class HistogramWidgetTest : public cMeterTest
{
protected:
    void SetUp() override
    {
        cMeterTest::SetUp();
        mHistogram = std::make_unique<cHistogramWidget>();
    }
    void TearDown() override
    {
        mHistogram.reset();
        cMeterTest::TearDown();
    }

    std::unique_ptr<cHistogramWidget> mHistogram;
};
} // namespace

// A column's depth from the top: the full reduction (the minimum) fills it, none (the maximum) leaves it empty,
// in between the maximum less trunc((L - minimum) x scale).
TEST_F(HistogramWidgetTest, LevelsBecomeColumnDepths)
{
    mHistogram->Setup("Comp GR Histogram", kMinimum, 0);
    ASSERT_EQ(mHistogram->GetMaxPixels(), 43);
    const float scale = 43.0f / 6400.0f;
    for (GAIN level : {kMinimum, static_cast<GAIN>(-7000), static_cast<GAIN>(0), static_cast<GAIN>(300),
                       static_cast<GAIN>(-3200), static_cast<GAIN>(-1), static_cast<GAIN>(-6399)})
    {
        int expected = 0;
        if (level <= kMinimum)
        {
            expected = 43;
        }
        else if (level < 0)
        {
            expected = 43 - std::min(static_cast<int>(static_cast<float>(level - kMinimum) * scale), 43);
        }
        EXPECT_EQ(mHistogram->LevelToPixels(level), expected) << level;
    }
}

// The ring keeps the last 300 columns: the 301st value drops the oldest. The band hangs from the top edge: a
// column of full reduction is lit down to the bottom, one of none is unlit.
TEST_F(HistogramWidgetTest, TheRingKeepsTheLastThreeHundredValuesAndTheBandHangsFromTheTop)
{
    mHistogram->Setup("Gate GR Histogram", kMinimum, 0);
    for (int k = 0; k < 300; ++k)
    {
        mHistogram->LevelReceived(k < 150 ? kMinimum : 0);
    }
    std::vector<SWORD> history = mHistogram->GetInner()->History();
    ASSERT_EQ(history.size(), 300u);
    EXPECT_EQ(history.front(), 43);
    mHistogram->LevelReceived(-3200);
    history = mHistogram->GetInner()->History();
    ASSERT_EQ(history.size(), 300u);
    EXPECT_EQ(history[148], 43);
    EXPECT_EQ(history[149], 0);
    EXPECT_EQ(history.back(), mHistogram->LevelToPixels(-3200));

    // The newest columns (right) show no reduction, so the right edge is unlit; fill the ring with full reduction
    // and the same spot is lit.
    cInnerHistogramWidget& inner = *mHistogram->GetInner();
    inner.SetUnlinked(false);
    const QImage unlit = inner.GetUnlitPixmap().toImage();
    const QImage lit = inner.GetLitPixmap().toImage();
    const QPoint spot(220, 38);
    ASSERT_NE(unlit.pixel(spot), lit.pixel(spot));
    mHistogram->LevelReceived(0);
    EXPECT_EQ(RenderedAlone(inner).pixel(spot), unlit.pixel(spot));
    for (int k = 0; k < 300; ++k)
    {
        mHistogram->LevelReceived(kMinimum);
    }
    EXPECT_EQ(RenderedAlone(inner).pixel(spot), lit.pixel(spot));
    inner.SetUnlinked(true);
    EXPECT_EQ(RenderedAlone(inner).pixel(spot), unlit.pixel(spot));
}

// Before Setup a link is refused with the message; the active flag chooses the red (12) or grey (11) pictures.
TEST_F(HistogramWidgetTest, TheFlagChoosesThePicturesAndLinkingWaitsForSetup)
{
    {
        cLogCapture log;
        mHistogram->Link(kSourceName, 0x1006, 0);
        EXPECT_EQ(log.Count("Don't attempt to Link() before Setup()"), 1);
    }
    mHistogram->Setup("Comp GR Histogram", kMinimum, 0);
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize inner = mHistogram->GetInner()->size();
    EXPECT_EQ(mHistogram->GetInner()->GetLitPixmap().cacheKey(),
              factory->GetScaledMeter(inner, kMinimum, 0, RED_TWO_SIDED_METER, SCALED_LIT_NUMBERS).cacheKey());
    mHistogram->Link(kSourceName, 0x1006, 0);
    mSource->InformByte(0x1006, 0); // nothing: the link feeds method 0x100 only
    LinkAll();
    mSource->Send(mHistogram->GetNetObject()->GetHandle(), 0x101, {0});
    Drain();
    RunPostedEvents();
    EXPECT_FALSE(mHistogram->GetWidgetTypeFlag());
    EXPECT_EQ(mHistogram->GetInner()->GetLitPixmap().cacheKey(),
              factory->GetScaledMeter(inner, kMinimum, 0, GREY_TWO_SIDED_METER, SCALED_LIT_NUMBERS).cacheKey());
    EXPECT_EQ(mHistogram->GetInner()->GetUnlitPixmap().cacheKey(),
              factory->GetScaledMeter(inner, kMinimum, 0, GREY_TWO_SIDED_METER, SCALED_DIMMED_NUMBERS).cacheKey());
}

// A resize keeps the history's shape: every kept depth is scaled to the new height, never left below it.
TEST_F(HistogramWidgetTest, AResizeScalesTheKeptHistoryToTheNewHeight)
{
    mHistogram->Setup("Comp GR Histogram", kMinimum, 0);
    mHistogram->show(); // a shown widget hears its resizes at once
    ASSERT_EQ(mHistogram->GetMaxPixels(), 43);
    for (GAIN level : {kMinimum, static_cast<GAIN>(-3200), static_cast<GAIN>(0)})
    {
        mHistogram->LevelReceived(level);
    }
    ASSERT_EQ(mHistogram->GetInner()->History(), (std::vector<SWORD>{43, 22, 0}));
    mHistogram->resize(230, 22); // columns of 20 pixels
    ASSERT_EQ(mHistogram->GetMaxPixels(), 20);
    EXPECT_EQ(mHistogram->GetInner()->History(), (std::vector<SWORD>{20, 22 * 20 / 43, 0}));
    mHistogram->resize(230, 88);
    EXPECT_EQ(mHistogram->GetInner()->History(), (std::vector<SWORD>{86, 10 * 86 / 20, 0}));
}
