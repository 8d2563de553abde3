#include "GraphicsFactoryTestSupport.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
constexpr GAIN kMinus40dB = -10240;
constexpr GAIN kPlus18dB = 4608;
const QSize kHalf(10, 120);

QImage Image(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// Each channel takes its share of a box one pixel wider (the left lacks its right edge, the right its left
// edge): side by side the two show one box with its rounded outer corners at the far edges.
TEST(GraphicsFactoryStereoMeterTest, BoxHalvesJoinIntoOneBox)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QImage wide = Image(factory->GetMeterBorderedBackground(QSize(11, 120), STEREO_CHANNEL_METER));
    const QImage left = Image(factory->GetStereoMeterBorderedBackground(kHalf, LEFT_CHANNEL_METER, STANDARD_METER));
    const QImage right = Image(factory->GetStereoMeterBorderedBackground(kHalf, RIGHT_CHANNEL_METER, STANDARD_METER));
    EXPECT_EQ(left, wide.copy(0, 0, 10, 120));
    EXPECT_EQ(right, wide.copy(1, 0, 10, 120));
    // The rounded outer corners.
    EXPECT_LT(qAlpha(left.pixel(0, 0)), 255);
    EXPECT_LT(qAlpha(right.pixel(9, 119)), 255);
}

// The bar halves are cut the same way from a kind-1 bar one pixel wider; the dimmed half lies on the grey.
TEST(GraphicsFactoryStereoMeterTest, BarHalvesComeFromOneWiderBar)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (eGraphicsType state : {METER_LIT, METER_DIMMED})
    {
        const QImage wide = Image(
            factory->GetMeterGradient(QSize(11, 120), kMinus40dB, kPlus18dB, STEREO_CHANNEL_METER, state));
        const QImage left =
            Image(factory->GetStereoMeterGradient(kHalf, kMinus40dB, kPlus18dB, LEFT_CHANNEL_METER, state));
        const QImage right =
            Image(factory->GetStereoMeterGradient(kHalf, kMinus40dB, kPlus18dB, RIGHT_CHANNEL_METER, state));
        EXPECT_EQ(left.copy(1, 1, 8, 118), wide.copy(1, 1, 8, 118)) << state;
        EXPECT_EQ(right.copy(1, 1, 8, 118), wide.copy(2, 1, 8, 118)) << state;
    }
}

// The scale halves are the two halves of one scale twice as wide.
TEST(GraphicsFactoryStereoMeterTest, ScaleHalvesSplitOneScale)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (eGraphicsType state : {SCALE_WITH_NUMBERS, SCALE_WITH_LINES})
    {
        const QImage wide =
            Image(factory->GetMeterScale(QSize(20, 120), kMinus40dB, kPlus18dB, STANDARD_METER, state));
        const QImage left = Image(
            factory->GetStereoMeterScale(kHalf, kMinus40dB, kPlus18dB, LEFT_CHANNEL_METER, STANDARD_METER, state));
        const QImage right = Image(
            factory->GetStereoMeterScale(kHalf, kMinus40dB, kPlus18dB, RIGHT_CHANNEL_METER, STANDARD_METER, state));
        EXPECT_EQ(left, wide.copy(0, 0, 10, 120)) << state;
        EXPECT_EQ(right, wide.copy(10, 0, 10, 120)) << state;
    }
}

// A scaled stereo half is its bar half with its scale half over it; its key holds no meter kind.
TEST(GraphicsFactoryStereoMeterTest, ScaledHalvesAndTheirKey)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QPixmap grey = factory->GetScaledStereoMeter(kHalf, kMinus40dB, kPlus18dB, RIGHT_CHANNEL_METER,
                                                       GREY_GRADIENT_METER, SCALED_LIT_LINES);
    const QPixmap standard = factory->GetScaledStereoMeter(kHalf, kMinus40dB, kPlus18dB, RIGHT_CHANNEL_METER,
                                                           STANDARD_METER, SCALED_LIT_LINES);
    EXPECT_EQ(grey.cacheKey(), standard.cacheKey());
    EXPECT_NE(factory
                  ->GetScaledStereoMeter(kHalf, kMinus40dB, kPlus18dB, LEFT_CHANNEL_METER, GREY_GRADIENT_METER,
                                         SCALED_LIT_LINES)
                  .cacheKey(),
              grey.cacheKey());
    QPixmap expected(kHalf);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.drawPixmap(
            0, 0, factory->GetStereoMeterGradient(kHalf, kMinus40dB, kPlus18dB, RIGHT_CHANNEL_METER, METER_LIT));
        painter.drawPixmap(0, 0,
                           factory->GetStereoMeterScale(kHalf, kMinus40dB, kPlus18dB, RIGHT_CHANNEL_METER,
                                                        GREY_GRADIENT_METER, SCALE_WITH_LINES));
    }
    EXPECT_EQ(grey.toImage(), expected.toImage());
}

// A channel other than left or right is logged on every request and gives a null image that is not kept.
TEST(GraphicsFactoryStereoMeterTest, UnknownChannelIsLogged)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const int before = factory->CachedImageCount();
    cLogCapture log;
    for (int channel : {0, 3})
    {
        const auto bad = static_cast<eStereoMeterSubType>(channel);
        EXPECT_TRUE(factory->GetStereoMeterBorderedBackground(kHalf, bad, STANDARD_METER).isNull());
        EXPECT_TRUE(factory->GetStereoMeterGradient(kHalf, kMinus40dB, kPlus18dB, bad, METER_LIT).isNull());
        EXPECT_TRUE(
            factory->GetStereoMeterScale(kHalf, kMinus40dB, kPlus18dB, bad, STANDARD_METER, SCALE_WITH_LINES).isNull());
    }
    EXPECT_EQ(log.Count("Use LEFT_CHANNEL_METER or RIGHT_CHANNEL_METER for StereoMeterSubType in "
                        "GetStereoMeterBorderedBackground()"),
              2);
    EXPECT_EQ(log.Count("Use LEFT_CHANNEL_METER or RIGHT_CHANNEL_METER for StereoMeterSubType in "
                        "GetStereoMeterGradient()"),
              2);
    EXPECT_EQ(log.Count("Use LEFT_CHANNEL_METER or RIGHT_CHANNEL_METER for StereoMeterSubType in "
                        "GetStereoMeterScale()"),
              2);
    EXPECT_EQ(factory->CachedImageCount(), before);
}
