#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <QMouseEvent>
#include <gtest/gtest.h>
#include <QWidget>

#include <climits>
#include <cmath>

namespace
{
class cSettableConfiguration : public cChannelModelConfiguration
{
public:
    sMixerConfigurationSettings MixerConfiguration() const override { return mMixer; }
    std::string UnitPathPrefix() const override { return ""; }
    sMixerConfigurationSettings mMixer;
};

constexpr sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    return sChannelStripKey{type, number};
}

class OruUIGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 2 mono and 3 stereo FX sends, L R plus a mono main.
        mConfiguration.mMixer = TestMixerConfiguration(4, 2, 2, 3, 6, 2, MAIN_MIX_LR_M);
        cChannelModelConfiguration::Install(&mConfiguration);
    }
    void TearDown() override { cChannelModelConfiguration::Install(nullptr); }
    cSettableConfiguration mConfiguration;
};
} // namespace

TEST_F(OruUIGeometryTest, StripsExistAsTheMixerConfigurationSays)
{
    EXPECT_FALSE(cOruUIUtility::DoesChannelExist(Key(STRIP_NONE, 0)));
    EXPECT_TRUE(cOruUIUtility::DoesChannelExist(Key(STRIP_INPUT, 200)));
    EXPECT_TRUE(cOruUIUtility::DoesChannelExist(Key(STRIP_DCA, 3)));
    EXPECT_TRUE(cOruUIUtility::DoesChannelExist(Key(static_cast<eChannelStripType>(40), 0)));
    EXPECT_TRUE(cOruUIUtility::DoesChannelExist(Key(STRIP_MONO_GROUP, 3)));
    EXPECT_FALSE(cOruUIUtility::DoesChannelExist(Key(STRIP_MONO_GROUP, 4)));
    EXPECT_TRUE(cOruUIUtility::DoesChannelExist(Key(STRIP_MONO_MAIN, 2)));
    mConfiguration.mMixer.mMainMixMode = MAIN_MIX_LR;
    EXPECT_FALSE(cOruUIUtility::DoesChannelExist(Key(STRIP_MONO_MAIN, 2))) << "the mono main follows the main mode";
}

TEST_F(OruUIGeometryTest, RoutingPointsMapToTheirStrips)
{
    struct sCase
    {
        bool mSource;
        int mType;
        UBYTE mNumber;
        sChannelStripKey mStrip;
    };
    const sCase cases[] = {
        {true, 12, 2, Key(STRIP_MONO_MAIN, 2)},  {true, 12, 1, Key(STRIP_STEREO_MAIN, 0)},
        {true, 25, 4, Key(STRIP_STEREO_FX_SEND, 2)}, {true, 25, 5, Key(STRIP_NONE, 0)},
        {true, 25, 1, Key(STRIP_MONO_FX_SEND, 1)}, {true, 9, 5, Key(STRIP_STEREO_GROUP, 2)},
        {true, 26, 7, Key(STRIP_MONO_WEDGE, 0)},  {true, 2, 7, Key(STRIP_NONE, 0)},
        {false, 3, 5, Key(STRIP_FX_RETURN, 2)},   {false, 6, 4, Key(STRIP_STEREO_GROUP, 4)},
        {false, 20, 2, Key(STRIP_MONO_MAIN, 2)},  {false, 27, 1, Key(STRIP_NONE, 0)},
    };
    cLogCapture log;
    for (const sCase& c : cases)
    {
        const sChannelStripKey strip =
            c.mSource ? cOruUIUtility::GetChannelStripOfAudioSource(static_cast<eAudioSourceType>(c.mType), c.mNumber)
                      : cOruUIUtility::GetChannelStripOfAudioTarget(static_cast<eAudioTargetType>(c.mType), c.mNumber);
        EXPECT_EQ(strip, c.mStrip) << (c.mSource ? "source " : "target ") << c.mType << " " << int(c.mNumber);
    }
    EXPECT_TRUE(log.Lines().empty()) << "the mappings never log";
}

TEST(OruUIGeometryTouchTest, PointsNearWidgetsAndRectangles)
{
    QWidget widget;
    widget.resize(30, 40);
    auto within = [&widget](int x, int y) {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        return cOruUIUtility::IsPointWithinWidget(&widget, &event);
    };
    EXPECT_TRUE(within(30 + 19, 40 + 19));
    EXPECT_TRUE(within(-20, -20));
    EXPECT_FALSE(within(30 + 20, 0));
    EXPECT_FALSE(within(0, -21));

    const QRect rect(QPoint(10, 10), QPoint(19, 19));
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(15, 20), rect), 0) << "just below";
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(15, 9), rect), 1) << "just above";
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(5, 15), rect), 5);
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(19, 19), rect), 0);
    // Corners: the distance to (right + 1, bottom + 1), to (left, top) and to (right + 1, top).
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(23, 23), rect),
              static_cast<int>(std::lround(std::sqrt(3.0 * 3.0 + 3.0 * 3.0))));
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(7, 6), rect), 5);
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(26, 2), rect), static_cast<int>(std::lround(std::sqrt(36.0 + 64.0))));
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(25, 12), rect), 5);
    EXPECT_EQ(cOruUIUtility::GetDistanceFromRect(QPoint(0, 0), QRect(5, 5, 0, 3)), INT_MAX);

    EXPECT_TRUE(cOruUIUtility::IsPointWithinRect(rect, QPoint(22, 7), 3));
    EXPECT_FALSE(cOruUIUtility::IsPointWithinRect(rect, QPoint(23, 7), 3));
    EXPECT_DOUBLE_EQ(cOruUIUtility::GetDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(cOruUIUtility::GetRoundedDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(cOruUIUtility::GetRoundedDistance(0, 0, 2, 2), 3) << "2.83 rounds up";
}

TEST(OruUIGeometryTextTest, IntegerPartsArePaddedWithZeros)
{
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("-3.5", 3, false), "-003.5");
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("7", 2, false), "07");
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("12.50", 4, false), "0012.50");
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("abc", 5, false), "00abc");
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("12345.6", 3, true), "123.6");
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("12345.6", 3, false), "12345.6");
    EXPECT_EQ(cOruUIUtility::PadIntegerPart("", 2, false), "00");
}

TEST(OruUIPasswordTest, TheEmptyPasswordIsSixteenBlanksAndALongOneIsRefusedOnce)
{
    cLogCapture log;
    ULONG empty = 0;
    ASSERT_TRUE(cOruUIUtility::EncryptPassword(QString(), empty));
    EXPECT_EQ(empty, HashUserPassword("                "));
    ULONG value = 7;
    EXPECT_FALSE(cOruUIUtility::EncryptPassword(QString(17, QLatin1Char('p')), value));
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(log.Count("Password is too long!"), 1);
}
