#include "Oru-Core/Components/Meters/MultiLEDWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

#include <cmath>

namespace
{
using LEDWidgetsTest = cMeterTest;

// Four lamps of an effect panel: off, green from -30 dB, yellow from -15 dB, orange from -10 dB.
std::unique_ptr<sMultiLEDImages> FourLamps(const GAIN (&thresholds)[4])
{
    auto images = std::make_unique<sMultiLEDImages>(4);
    const QColor colours[4] = {Qt::black, Qt::green, Qt::yellow, QColor(255, 165, 0)};
    for (UBYTE k = 0; k < 4; ++k)
    {
        images->SetImage(SolidImage(QSize(12, 12), colours[k]), thresholds[k], k);
    }
    return images;
}
} // namespace

// The picture is the count of thresholds from the second on that the level reaches, stopping at the first above
// it; a lamp with one picture always shows it.
TEST_F(LEDWidgetsTest, AMultiLEDPicksThePictureOfTheThresholdsReached)
{
    const GAIN ascending[4] = {-32767, -7680, -3840, -2560};
    const GAIN unsorted[4] = {-32767, -7680, 0, -3840};
    const auto lamps = FourLamps(ascending);
    const auto unsortedLamps = FourLamps(unsorted);
    cMultiLEDWidget led;
    led.Setup("Effect LED", lamps.get(), true);
    EXPECT_EQ(led.size(), QSize(12, 12));
    EXPECT_EQ(led.GetMeterLevel(), -32767);
    const std::pair<GAIN, int> cases[] = {{-9000, 0}, {-7680, 1}, {-3841, 1}, {-3840, 2}, {-2560, 3}, {500, 3}};
    for (const auto& c : cases)
    {
        led.NewMeterValue(c.first);
        EXPECT_EQ(led.GetImageIndex(), c.second) << c.first;
    }
    cMultiLEDWidget second;
    second.Setup("Unsorted LED", unsortedLamps.get(), false);
    second.NewMeterValue(-1000); // reaches -7680, stops at 0: the -3840 after it has no effect
    EXPECT_EQ(second.GetImageIndex(), 1);

    sMultiLEDImages single(1);
    single.SetImage(SolidImage(QSize(5, 5), Qt::red), 0, 0);
    cMultiLEDWidget one;
    one.Setup("Single LED", &single, false);
    one.NewMeterValue(30000);
    EXPECT_EQ(one.GetImageIndex(), 0);
}

// A pulsing LED with 40 frames over -12000..0: 300 GAIN per frame; values outside the range are clamped into it.
// Frame k of the set is "on" drawn over "off" at alpha trunc((k / n)^2 x 255).
TEST_F(LEDWidgetsTest, APulsingLEDPicksItsFrameAndBlendsTheFramesBySquares)
{
    const QImage off = SolidImage(QSize(10, 10), Qt::transparent);
    const QImage on = SolidImage(QSize(10, 10), Qt::red);
    const sPulsingLEDImages frames(off, on, 40);
    ASSERT_EQ(frames.mFrames.size(), 40u);
    for (int k : {0, 1, 10, 20, 38, 39})
    {
        const int expected = k == 39 ? 255 : static_cast<int>(std::trunc(std::pow(k / 40.0, 2) * 255.0));
        EXPECT_EQ(qAlpha(frames.mFrames[static_cast<size_t>(k)].toImage().pixel(5, 5)), expected) << "frame " << k;
    }

    cPulsingLEDWidget led;
    led.Setup("Rate LED", -12000, 0, &frames, true);
    EXPECT_DOUBLE_EQ(led.GetGainPerFrame(), 300.0);
    EXPECT_EQ(led.size(), QSize(10, 10));
    struct sCase
    {
        GAIN mLevel;
        int mFrame;
        int mStored;
    };
    const sCase cases[] = {{-6000, 20, -6000}, {-12001, 0, -12000}, {100, 39, 0}, {-11700, 1, -11700},
                           {-1, 39, -1},       {-12000, 0, -12000}};
    for (const sCase& c : cases)
    {
        led.NewMeterValue(c.mLevel);
        EXPECT_EQ(led.GetFrameIndex(), c.mFrame) << c.mLevel;
        EXPECT_EQ(led.GetMeterLevel(), c.mStored) << c.mLevel;
    }
}

// Both lamps refuse links before Setup, follow their source once linked and show their first picture again when
// unlinked, whatever arrives later.
TEST_F(LEDWidgetsTest, LampsFollowTheirLinkAndGoDarkWhenUnlinked)
{
    const GAIN thresholds[4] = {-32767, -7680, -3840, -2560};
    const auto lamps = FourLamps(thresholds);
    const sPulsingLEDImages frames(SolidImage(QSize(8, 8), Qt::black), SolidImage(QSize(8, 8), Qt::red), 40);
    cMultiLEDWidget multi;
    cPulsingLEDWidget pulsing;
    {
        cLogCapture log;
        multi.Link(kSourceName, 0x1005, 0);
        pulsing.Link(kSourceName, 0x1005, 0);
        EXPECT_EQ(log.Count("Don't attempt to Link() before Setup()"), 2);
    }
    multi.Setup("Linked LED", lamps.get(), true);
    pulsing.Setup("Linked Pulsing LED", -12000, 0, &frames, true);
    multi.Link(kSourceName, 0x1005, 0);
    pulsing.Link(kSourceName, 0x1005, 0);
    LinkAll();
    SendLevel(0x1005, -3000);
    EXPECT_EQ(multi.GetImageIndex(), 2);
    EXPECT_EQ(pulsing.GetFrameIndex(), 30);
    EXPECT_EQ(QColor(RenderedAlone(multi).pixel(6, 6)), QColor(Qt::yellow));

    multi.Unlink();
    pulsing.Unlink();
    LinkAll();
    EXPECT_EQ(multi.GetImageIndex(), 0);
    EXPECT_EQ(pulsing.GetFrameIndex(), 0);
    EXPECT_EQ(pulsing.GetMeterLevel(), -12000);
    multi.NewMeterValue(0); // a late value: the lamp still shows "off"
    EXPECT_EQ(QColor(RenderedAlone(multi).pixel(6, 6)), QColor(Qt::black));
}
