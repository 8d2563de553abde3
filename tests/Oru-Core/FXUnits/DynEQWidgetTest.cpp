// The dynamic EQ graph and its bands: the pixel mappings, the target gain of each mode, the band curves against
// the all-pass mix computed here, the meter object's scale, cycles and start-up, handle picking and dragging,
// refused band numbers, and the grey drawing of bands out or bypassed.

#include "KivNet/Core/KivNetMessage.h"
#include "Oru-Core/FXUnits/DynEQWidget.h"
#include "kit/DynEQFormula.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// At 140 pixels for the 32 dB from +16 to -16 one dB is 4.375 pixels, and the 0 dB line lies at y
// = 70. The width covers the codes 10699 to 56621, so one column is about 89 codes.
constexpr int kWidth = 515;
constexpr int kHeight = 140;

// Stands in for the owner of the graph during a drag: the band and code of each call are appended
// in order, so a test can look at the latest one with back().
struct cDragRecorder : iDynEQFreqDriver
{
    void FrequencyDraged(int band, UWORD code) override { mCalls.push_back({band, code}); }
    std::vector<std::pair<int, UWORD>> mCalls;
};

// The expected level in dB at a pixel column, for a centre in Hz, a plain Q and a gain in dB. It
// is worked out apart from the widget, and YOfLevel turns it into the row to compare with a curve.
double ReferenceLevel(int column, int type, double centreHz, double q, double gaindB)
{
    return DynEQFormula::Level(column, kWidth, type, centreHz, q, gaindB);
}

double YOfLevel(double level)
{
    // Rows grow downwards, so a higher level gives a smaller y: +6 dB is (16 - 6) x 4.375 = 43.75,
    // and -10 dB is 113.75.
    return (16.0 - level) * (kHeight / 32.0);
}

// The column whose code is nearest to a frequency code.
int ColumnOf(UWORD code)
{
    // Rounds to a whole column, so a band's true centre can lie up to half a pixel beside it: code
    // 36707 falls at 291.67 and gives 292, code 26007 gives 172.
    return static_cast<int>(std::lround((code - 10699.0) * kWidth / (56621.0 - 10699.0)));
}

// Gives each test a shown graph of the fixed size and the means to work it: settings go straight
// to the graph, meter messages to its meter object and mouse events to the widget. Tests then call
// Paint before they read the curves, because the painting brings them up to date.
class DynEQWidgetTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the graph is made, and TearDown runs the other way
        // round, so the graph never outlives what the base provides.
        cRouterFixture::SetUp();
        mGraph = std::make_unique<cDynEQWidget>(&mDriver, "Test DynEQ 1 Meter Netobject", cDynEQWidget::PanelStyle(),
                                                cDynEQWidget::PanelLines(), nullptr);
        mGraph->resize(kWidth, kHeight);
        // Qt holds back the resize event of a hidden widget until it is shown, so showing it and
        // running the event loop lets the graph lay itself out for 515 x 140 before a test reads a
        // pixel value.
        mGraph->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        mGraph.reset();
        cRouterFixture::TearDown();
    }
    // Rendering into a pixmap paints at once, without waiting for the event loop; the picture
    // itself is not wanted here.
    void Paint() { (void)mGraph->grab(); }
    // Sends one gain message as the meter object receives it: the method number is 256 plus the
    // band, and the signed word at offset 0 holds the gain in 1/256 dB, shifted so that -4608
    // means no change.
    void Meter(int band, SWORD wire)
    {
        cKivNetMessage message;
        message.mMethod = static_cast<UWORD>(256 + band);
        message.SetLength(3);
        message.SetSWORD(wire, 0);
        mGraph->GetMeterObject()->EntrypointMessage(&message);
    }
    // Four messages for band 0 end one cycle.
    void Cycles(int count, SWORD wire)
    {
        // Only the number of messages counts towards a cycle, so band 0 alone can complete them:
        // 49 cycles are 196 messages.
        for (int i = 0; i < 4 * count; ++i)
        {
            Meter(0, wire);
        }
    }
    void Mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        // A release carries no held buttons, as Qt reports the state after the event. The event is
        // sent, not posted, so the graph has handled it when this call returns.
        QMouseEvent event(type, at, mGraph->mapToGlobal(at.toPoint()), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QApplication::sendEvent(mGraph.get(), &event);
    }

    // Declared before the graph, which is given its address, so that the driver is also destroyed
    // after it.
    cDragRecorder mDriver;
    std::unique_ptr<cDynEQWidget> mGraph;
};

TEST_F(DynEQWidgetTest, MapsLevelsAndFrequenciesOntoItsPixels)
{
    EXPECT_DOUBLE_EQ(mGraph->GetPixelsPerdB(), 4.375);
    EXPECT_DOUBLE_EQ(mGraph->GetZeroLineY(), 70.0);
    EXPECT_DOUBLE_EQ(mGraph->GainToY(16.0), 0.0);
    EXPECT_DOUBLE_EQ(mGraph->GainToY(-16.0), kHeight);
    EXPECT_NEAR(mGraph->FrequencyCodeToX(36707), (36707.0 - 10699.0) * 515.0 / 45922.0, 1e-9);
    EXPECT_NEAR(mGraph->FrequencyCodeToX(36707), 291.7, 0.05);
    // The handle's limits are the columns of 40 Hz and 18 kHz and the rows of +15 and -15 dB.
    const cDynEQBand* band = mGraph->GetBand(0);
    // The limits are cut down to whole pixels: 40 Hz is 51.68 and gives 51, 18 kHz is 507.15 and
    // gives 507. The rows 4 and 135 come from 4.375 and 135.625 in the same way.
    EXPECT_EQ(band->mLeftX, static_cast<int>((15307.0 - 10699.0) * 515.0 / 45922.0));
    EXPECT_EQ(band->mRightX, static_cast<int>((55921.0 - 10699.0) * 515.0 / 45922.0));
    EXPECT_EQ(band->mTopY, 4);
    EXPECT_EQ(band->mBottomY, 135);
    EXPECT_EQ(band->mPointCount, kWidth);
}

// Above the threshold the working range reaches up to 0 dBFS, below it down to -80 dBFS. So above
// at -30 with slope -0.5 gives 30 x -0.5 = -15, and below at -70 with slope 0.5 gives 10 x 0.5 =
// 5. Below at -40 would give 20 and is held at 15.
TEST_F(DynEQWidgetTest, TheTargetGainIsTheSlopeTimesTheWorkingRangeLimitedTo15dB)
{
    struct sCase
    {
        bool mAbove;
        double mThreshold;
        double mRatio;
        double mTarget;
    } const cases[] = {
        {true, -30.0, -0.5, -15.0}, {true, -20.0, -0.5, -10.0}, {false, -40.0, 0.5, 15.0},
        {false, -70.0, 0.5, 5.0},   {true, -20.0, 0.0, 0.0},    {false, -20.0, 0.0, 0.0},
    };
    // The same band takes every case in turn, so each one also shows that nothing of the case
    // before lingers. The last case has slope 0, which the flat curve check after the loop depends
    // on.
    for (const sCase& c : cases)
    {
        mGraph->SetAboveBelow(1, c.mAbove);
        mGraph->SetThreshdBFS(1, c.mThreshold);
        mGraph->SetRatioG(1, c.mRatio);
        Paint();
        const cDynEQBand* band = mGraph->GetBand(1);
        EXPECT_DOUBLE_EQ(band->mTargetGain, c.mTarget) << c.mAbove << " " << c.mThreshold << " " << c.mRatio;
        EXPECT_DOUBLE_EQ(band->mHandleY, YOfLevel(c.mTarget));
        // The flag must be down after a paint, which shows that the paint took up the new
        // settings.
        EXPECT_FALSE(band->mGainSettingsChanged);
    }
    // Ratio 0: the target curve is the flat 0 dB line.
    for (double y : mGraph->GetBand(1)->mTargetCurve)
    {
        ASSERT_NEAR(y, 70.0, 1e-9);
    }
}

TEST_F(DynEQWidgetTest, TargetCurvesFollowTheAllPassMixOfEachShape)
{
    // Band 0: bell at 1 kHz, Q 2, +6 dB (above, -12 dBFS, slope 0.5); band 1: low shelf at code 26007
    // (about 200 Hz), -12 dB (below, -56 dBFS, slope -0.5); band 2: high shelf at 1 kHz, +9 dB.
    mGraph->SetFreq(0, 36707);
    // The Q is passed in 1/256 steps, so 512 is a Q of 2 and the 256 of the two shelves is a Q of
    // 1.
    mGraph->SetEQTypeAndQ(0, cDynEQBand::eDynEQBandBell, 512);
    mGraph->SetAboveBelow(0, true);
    mGraph->SetThreshdBFS(0, -12.0);
    mGraph->SetRatioG(0, 0.5);
    mGraph->SetFreq(1, 26007);
    mGraph->SetEQTypeAndQ(1, cDynEQBand::eDynEQBandLowShelf, 256);
    // No side is set for band 1, so the expected cut relies on a new band working below its
    // threshold: (80 - 56) x -0.5 = -12 dB. Working above, it would come to -28 and be held at
    // -15.
    mGraph->SetThreshdBFS(1, -56.0);
    mGraph->SetRatioG(1, -0.5);
    mGraph->SetFreq(2, 36707);
    mGraph->SetEQTypeAndQ(2, cDynEQBand::eDynEQBandHighShelf, 256);
    mGraph->SetAboveBelow(2, true);
    mGraph->SetThreshdBFS(2, -18.0);
    mGraph->SetRatioG(2, 0.5);
    Paint();

    struct sBand
    {
        int mBand;
        int mType;
        double mHz;
        double mQ;
        double mGain;
    } const bands[] = {
        {0, cDynEQBand::eDynEQBandBell, 4.0 * std::pow(2.0, 36707 / 4608.0), 2.0, 6.0},
        {1, cDynEQBand::eDynEQBandLowShelf, 4.0 * std::pow(2.0, 26007 / 4608.0), 1.0, -12.0},
        {2, cDynEQBand::eDynEQBandHighShelf, 4.0 * std::pow(2.0, 36707 / 4608.0), 1.0, 9.0},
    };
    for (const sBand& b : bands)
    {
        const cDynEQBand* band = mGraph->GetBand(b.mBand);
        // Both edges, the two corner columns 172 and 292 and points on the flanks between them, so
        // that a wrong slope shows as well as a wrong centre.
        for (int column : {0, 60, ColumnOf(26007), 250, ColumnOf(36707), 400, kWidth - 1})
        {
            EXPECT_NEAR(band->mTargetCurve[column], YOfLevel(ReferenceLevel(column, b.mType, b.mHz, b.mQ, b.mGain)),
                        1e-6)
                << "band " << b.mBand << " column " << column;
        }
    }
    // The bell peaks near +6 dB at its centre and is back near 0 dB far from it; the shelf cuts below its corner
    // and is at 0 dB well above.
    EXPECT_NEAR(mGraph->GetBand(0)->mTargetCurve[ColumnOf(36707)], YOfLevel(6.0), 0.05);
    EXPECT_NEAR(mGraph->GetBand(0)->mTargetCurve[0], 70.0, 0.05);
    // Greater means lower on the screen: the curve must lie below the -10 dB row at 113.75, though
    // it need not reach the full -12 dB at 122.5.
    EXPECT_GT(mGraph->GetBand(1)->mTargetCurve[0], YOfLevel(-10.0)) << "a first-order shelf: most of its cut";
    EXPECT_NEAR(mGraph->GetBand(1)->mTargetCurve[kWidth - 1], 70.0, 0.05);
    // No live gain yet: the dynamic curves lie on 0 dB.
    EXPECT_NEAR(mGraph->GetBand(0)->mDynamicCurve[ColumnOf(36707)], 70.0, 1e-9);
}

TEST_F(DynEQWidgetTest, TheMeterObjectIgnoresItsFirst50CyclesThenShowsTheLiveGain)
{
    cDynEQMeterNetObject* meter = mGraph->GetMeterObject();
    mGraph->SetFreq(3, 36707);
    Paint();
    // 196 messages are four short of the end of the start-up, so the value still reads 0 although
    // every message carried -15 dB.
    Cycles(49, -8448);
    EXPECT_EQ(meter->GetValue(0), 0);
    // Three messages for band 0 and one for band 3 end the fiftieth cycle: the count is of messages, not bands.
    Meter(0, -8448);
    Meter(0, -8448);
    Meter(0, -8448);
    // This is the 200th message. With it both bands report, so band 3 shows its gain after a
    // single message of its own: -3072 on the wire plus 4608 is 1536, or +6 dB.
    Meter(3, -4608 + 6 * 256);
    EXPECT_EQ(meter->GetValue(0), -3840) << "-8448 on the wire is -15 dB";
    EXPECT_EQ(meter->GetValue(3), 6 * 256);
    // Once the start-up is over, one message changes its band's value at once, without waiting for
    // a cycle to end.
    Meter(3, -4608);
    EXPECT_EQ(meter->GetValue(3), 0) << "-4608 on the wire is no change";
    Meter(3, -4608 + 6 * 256);

    Paint();
    const cDynEQBand* band = mGraph->GetBand(3);
    // The band takes over the meter's value when the graph is painted, still in 1/256 dB.
    EXPECT_EQ(band->mMeterGain, 6 * 256);
    // The type and Q of band 3 were never set, so the reference uses what a new band has: a bell
    // with a Q code of 1, which is 1/256.
    const double expected =
        YOfLevel(ReferenceLevel(ColumnOf(36707), cDynEQBand::eDynEQBandBell, 4.0 * std::pow(2.0, 36707 / 4608.0),
                                1.0 / 256.0, 6.0));
    EXPECT_NEAR(band->mDynamicCurve[ColumnOf(36707)], expected, 1e-6);
    // A live gain beyond 15 dB is drawn at 15 dB.
    Meter(0, -12000);
    // The meter object keeps the full value of -7392, almost -29 dB; only the drawn curve is held
    // at -15 dB.
    EXPECT_EQ(meter->GetValue(0), -12000 + 4608);
    Paint();
    EXPECT_NEAR(mGraph->GetBand(0)->mDynamicCurve[ColumnOf(36707)],
                YOfLevel(ReferenceLevel(ColumnOf(36707), cDynEQBand::eDynEQBandBell,
                                        4.0 * std::pow(2.0, 36707 / 4608.0), 1.0 / 256.0, -15.0)),
                1e-6);
}

TEST_F(DynEQWidgetTest, OtherMethodsAndShortMessagesLeaveTheGainsAlone)
{
    // Ends the start-up with gains of 0 dB, so that the zeros checked below cannot come from
    // messages still being ignored.
    Cycles(50, -4608);
    cKivNetMessage shortMessage;
    shortMessage.mMethod = 257;
    // Method 257 is band 1, but one byte cannot hold the signed word, so the message must be
    // dropped before its value is read.
    shortMessage.SetLength(1);
    mGraph->GetMeterObject()->EntrypointMessage(&shortMessage);
    EXPECT_EQ(mGraph->GetMeterObject()->GetValue(1), 0);
    cLogCapture log;
    cKivNetMessage other;
    // The first number past the four bands' 256 to 259. Bands 0 and 3 are checked because a number
    // wrapped round or held at the limit would land on one of them.
    other.mMethod = 260;
    other.SetLength(2);
    mGraph->GetMeterObject()->EntrypointMessage(&other);
    EXPECT_EQ(mGraph->GetMeterObject()->GetValue(0), 0);
    EXPECT_EQ(mGraph->GetMeterObject()->GetValue(3), 0);
}

TEST_F(DynEQWidgetTest, APressPicksTheNearestHandleFromTheLastBandAndADragStopsAt40Hz)
{
    // All four handles are put on one spot: the frequencies are equal, and with no gain settings
    // made so are the heights.
    for (int band = 0; band < 4; ++band)
    {
        mGraph->SetFreq(band, 36707);
    }
    Paint();
    const cDynEQBand* band3 = mGraph->GetBand(3);
    const QPointF handle(band3->mHandleX, band3->mHandleY);
    Mouse(QEvent::MouseButtonPress, handle);
    EXPECT_EQ(mGraph->GetSelectedBand(), band3) << "equal distances: the search from band 3 down keeps band 3";

    // The handle follows the pointer sideways. The new code is the pointer's column turned back
    // into a code and cut to a whole number, and it reaches the driver as well as the band.
    Mouse(QEvent::MouseMove, handle - QPointF(100, 0));
    ASSERT_FALSE(mDriver.mCalls.empty());
    EXPECT_EQ(mDriver.mCalls.back().first, 3);
    const UWORD moved = mDriver.mCalls.back().second;
    EXPECT_EQ(moved, static_cast<UWORD>((handle.x() - 100) * 45922.0 / kWidth + 10699.0));
    EXPECT_EQ(band3->mFrequency, moved);
    // All three positions lie left of column 51, the last one outside the widget. Column 30 would
    // be code 13374, yet the driver is given the 40 Hz limit each time.
    for (int x : {30, 5, -40})
    {
        Mouse(QEvent::MouseMove, QPointF(x, handle.y()));
        EXPECT_EQ(mDriver.mCalls.back().second, 15307) << x;
    }
    EXPECT_EQ(band3->mHandleY, handle.y()) << "the drag leaves the height alone";
    Mouse(QEvent::MouseButtonRelease, QPointF(0, handle.y()));
    EXPECT_EQ(mGraph->GetSelectedBand(), nullptr);

    // The right button does nothing; a left press far from every handle selects nothing.
    Mouse(QEvent::MouseButtonPress, handle, Qt::RightButton);
    EXPECT_EQ(mGraph->GetSelectedBand(), nullptr);
    // Sixty pixels below the handles is out of reach, while the next press, 20 pixels to the side,
    // still picks one. Band 3 now stands at 40 Hz, so the search from the top meets band 2 first.
    Mouse(QEvent::MouseButtonPress, QPointF(handle.x(), handle.y() + 60));
    EXPECT_EQ(mGraph->GetSelectedBand(), nullptr);
    Mouse(QEvent::MouseButtonPress, QPointF(mGraph->GetBand(0)->mHandleX + 20, handle.y()));
    EXPECT_EQ(mGraph->GetSelectedBand(), mGraph->GetBand(2)) << "of the three handles left together, band 2";
}

TEST_F(DynEQWidgetTest, RefusesBandsAboveThree)
{
    cLogCapture log;
    // SetFreq and SetEQTypeAndQ log the same text, so they are given different band numbers to be
    // counted apart. The other three setters put their own word before "Band:" and do not add to
    // these counts.
    mGraph->SetFreq(4, 20000);
    mGraph->SetEQTypeAndQ(5, cDynEQBand::eDynEQBandLowShelf, 256);
    mGraph->SetThreshdBFS(4, -10.0);
    mGraph->SetRatioG(4, 1.0);
    mGraph->SetAboveBelow(4, true);
    EXPECT_EQ(log.Count("Band out of range! Band: 4"), 1);
    EXPECT_EQ(log.Count("Band out of range! Band: 5"), 1);
    EXPECT_TRUE(log.Contains("Band out of range! ThreshdBFS Band: 4"));
    EXPECT_TRUE(log.Contains("Band out of range! RatioG Band: 4"));
    EXPECT_TRUE(log.Contains("Band out of range! AboveBelow Band: 4"));
    // A frequency beyond the band's limits is stored clamped.
    mGraph->SetFreq(0, 60000);
    EXPECT_EQ(mGraph->GetBand(0)->mFrequency, 55921);
    mGraph->SetFreq(0, 100);
    EXPECT_EQ(mGraph->GetBand(0)->mFrequency, 15307);
}

TEST_F(DynEQWidgetTest, BandsOutOrBypassedAreDrawnGreyUnderTheOthers)
{
    // Band 0 a +12 dB bell at 1 kHz, in: its target curve's peak pixel is in its own curve colour.
    mGraph->SetFreq(0, 36707);
    mGraph->SetEQTypeAndQ(0, cDynEQBand::eDynEQBandBell, 256);
    mGraph->SetAboveBelow(0, true);
    mGraph->SetThreshdBFS(0, -24.0);
    mGraph->SetRatioG(0, 0.5);
    // The band has to be switched in for its own colour: a band that is out is drawn grey, as the
    // end of this test shows.
    mGraph->SetBandIn(0, true);
    // A column on the curve's flank, clear of the handle; the brightest pixel around the curve there.
    const int x = ColumnOf(36707) - 40;
    auto colourAtPeak = [&] {
        // The grab comes before the curve is read, because its paint also recalculates the curve
        // that gives the row to look at.
        const QImage image = mGraph->grab().toImage();
        const int y = static_cast<int>(std::lround(mGraph->GetBand(0)->mTargetCurve[x]));
        QColor brightest(0, 0, 0);
        // The curve's row is a fraction and the line may be spread over neighbouring pixels, so
        // the brightest of three rows stands for its colour.
        for (int row = y - 1; row <= y + 1; ++row)
        {
            const QColor c(image.pixel(x, row));
            if (c.red() + c.green() + c.blue() > brightest.red() + brightest.green() + brightest.blue())
            {
                brightest = c;
            }
        }
        return brightest;
    };
    const QColor in = colourAtPeak();
    // The curve's own colour has clearly more red than green. In grey the two are nearly equal,
    // which is what the bypassed and the switched-out checks look for.
    EXPECT_GT(in.red(), in.green() + 40) << in.name().toStdString();
    mGraph->SetBypass(true);
    EXPECT_TRUE(mGraph->IsBandGrey(mGraph->GetBand(0)));
    const QColor bypassed = colourAtPeak();
    EXPECT_LT(std::abs(bypassed.red() - bypassed.green()), 20) << bypassed.name().toStdString();
    // The bypass is lifted before the band is switched out, so the second grey can only come from
    // the band being out.
    mGraph->SetBypass(false);
    mGraph->SetBandIn(0, false);
    EXPECT_TRUE(mGraph->IsBandGrey(mGraph->GetBand(0)));
    const QColor out = colourAtPeak();
    EXPECT_LT(std::abs(out.red() - out.green()), 20) << out.name().toStdString();
}

TEST_F(DynEQWidgetTest, AResizeRebuildsEveryBandForTheNewHeight)
{
    mGraph->SetAboveBelow(2, true);
    mGraph->SetThreshdBFS(2, -20.0);
    mGraph->SetRatioG(2, -0.5);
    Paint();
    mGraph->resize(kWidth, 262);
    // Lets the resize take effect. The scale and the handle limits are checked before any paint,
    // so they must follow the resize itself: 262 / 32 is 8.1875 pixels per dB, and the bottom row
    // is 253.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(mGraph->GetPixelsPerdB(), 262.0 / 32.0);
    EXPECT_EQ(mGraph->GetBand(2)->mBottomY, static_cast<int>(31.0 * 262.0 / 32.0));
    Paint();
    const cDynEQBand* band = mGraph->GetBand(2);
    EXPECT_FALSE(band->mResponseChanged);
    // Above -20 dBFS with slope -0.5 the target is -10 dB, which lies at 26 x 8.1875 = 212.875 in
    // the new height; in the old one it was 113.75.
    EXPECT_NEAR(band->mTargetCurve[ColumnOf(36707)], (16.0 + 10.0) * 262.0 / 32.0, 0.05);
}
} // namespace
