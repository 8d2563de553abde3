#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

#include <QHBoxLayout>

namespace
{
using StereoReadyMeterContainerTest = cMeterTest;
} // namespace

// The right-hand partner of a left-channel point: the next number for stereo inputs and mixes, the right type for
// the paired types; any other type is logged and has none.
TEST(MeterPointTest, TheRightHandPointPairsEachLeftChannelPoint)
{
    struct sCase
    {
        int mType;
        int mNumber;
        int mRightType;
        int mRightNumber;
    };
    const sCase cases[] = {{1, 4, 1, 5},   {8, 0, 8, 1},   {12, 6, 12, 7}, {19, 2, 19, 3}, {24, 3, 25, 3},
                           {29, 0, 30, 0}, {31, 1, 32, 1}, {33, 2, 32, 2}, {34, 5, 35, 5}, {36, 0, 37, 0},
                           {38, 7, 39, 7}, {49, 9, 50, 9}};
    for (const sCase& c : cases)
    {
        const sMeterPoint right = MakeMeterPoint(c.mType, c.mNumber).GetRHSMeterPoint();
        EXPECT_EQ(right, MakeMeterPoint(c.mRightType, c.mRightNumber)) << c.mType << "/" << c.mNumber;
    }
    cLogCapture log;
    EXPECT_TRUE(MakeMeterPoint(6, 3).GetRHSMeterPoint().IsNone());
    EXPECT_EQ(log.Count("Cant create a RHS Meter point for eMeterType:6,  TypeNumber:3"), 1);
}

// Set up, the container is mono with the right meter hidden; a meter point links only the left meter in mono, and
// in stereo also the right one to the partner point; switching without the keep flag unlinks both.
TEST_F(StereoReadyMeterContainerTest, LinksFollowMonoAndStereo)
{
    cStereoReadyMeterContainer container;
    container.resize(12, 100);
    container.Setup("Input 5 ", -7680, 4608, 0x7FFF, -768);
    EXPECT_FALSE(container.IsStereo());
    EXPECT_TRUE(container.GetRightMeter()->isHidden());
    EXPECT_EQ(container.GetLeftMeter()->objectName(), "Input 5 L-M Ch");
    EXPECT_EQ(container.GetRightMeter()->objectName(), "Input 5 R Ch");
    EXPECT_EQ(container.GetRightMeter()->GetStereoSide(), cMeterWidget::STEREO_RIGHT);

    const sMeterPoint point = MakeMeterPoint(1, 4);
    container.LinkToMeterPoint(point, 0, false);
    EXPECT_EQ(container.GetLeftMeter()->GetLinkedParameter(), point.GetParamPoint());
    EXPECT_FALSE(container.GetRightMeter()->HasLink());

    container.SetStereo(true);
    EXPECT_FALSE(container.GetLeftMeter()->HasLink());
    EXPECT_EQ(container.GetLeftMeter()->GetStereoSide(), cMeterWidget::STEREO_LEFT);
    container.LinkToMeterPoint(point, 0, true);
    EXPECT_EQ(container.GetRightMeter()->GetLinkedParameter(), MakeMeterPoint(1, 5).GetParamPoint());
    container.SetStereo(false);
    EXPECT_TRUE(container.GetLeftMeter()->HasLink()); // kept

    // A point without a partner leaves the right meter unlinked; the repeater form links both, even in mono.
    container.SetStereo(true);
    {
        cLogCapture log;
        container.LinkToMeterPoint(MakeMeterPoint(6, 1), 0, true);
    }
    EXPECT_FALSE(container.GetRightMeter()->HasLink());
    container.SetStereo(false);
    container.LinkToMeteringRepeater(0x1100, 0x1101, 0, true);
    EXPECT_EQ(container.GetRightMeter()->GetLinkedParameter(), 0x1101);
}

// In stereo a black divider runs down the middle: 1 pixel wide at x = 5 in an 11-pixel container (layout spacing
// 1), 2 pixels at x = 5 and 6 in a 12-pixel one (spacing 2). Mono paints nothing of its own.
TEST_F(StereoReadyMeterContainerTest, TheDividerFitsTheGapBetweenTheHalves)
{
    for (int width : {11, 12})
    {
        cStereoReadyMeterContainer container;
        container.Setup("Divider ", -7680, 4608, 0x7FFF, -768);
        container.resize(width, 60);
        container.SetStereo(true);
        QImage image(container.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        container.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_EQ(container.GetLayout()->spacing(), width % 2 == 0 ? 2 : 1);
        const int middle = width / 2;
        EXPECT_EQ(QColor(image.pixel(middle, 30)), QColor(Qt::black)) << width;
        EXPECT_EQ(QColor(image.pixel(middle - 1, 30)), width % 2 == 0 ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(middle + 1, 30)), QColor(Qt::white)) << width;

        container.SetStereo(false);
        image.fill(Qt::white);
        container.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_EQ(QColor(image.pixel(middle, 30)), QColor(Qt::white));
    }
}
