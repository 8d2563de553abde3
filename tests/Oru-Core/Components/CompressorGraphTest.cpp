// The compressor graph against the engine's compressor of input channel 1: values travel both ways through the
// graph's driver, the curve follows the transfer formula, and nothing received is sent back.

#include "GraphEngineFixture.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "kit/LogCapture.h"

#include <algorithm>
#include <cmath>

namespace
{
using eCompDragPoint = cCompressorGraphWidget::eCompDragPoint;
constexpr int kSide = 400;
constexpr const char* kGraphName = "Input 1 Comp Graph Widget";

// The graph's output level in dB (re +18 dBu) for an input level x (dB re +18 dBu), from the transfer formula.
double TransferDB(double x, double thresholdDBu, double ratio, bool softKnee)
{
    const double t = std::log(std::pow(10.0, (thresholdDBu - 18.0) / 20.0)) / 16.0;
    const double f = std::log(std::pow(10.0, x / 20.0)) / 16.0 - t;
    const double g = std::max(softKnee ? 0.52649117 * f * f + 0.57880676 * f + 0.05261576 : f, 0.0);
    return x + 20.0 * std::log10(std::pow(std::exp(g * (1.0 / ratio - 1.0)), 16.0));
}
// The hard knee in closed form: unity below the threshold, the ratio's slope above it.
double HardKneeDB(double x, double thresholdDBu, double ratio)
{
    const double threshold = thresholdDBu - 18.0;
    return x < threshold ? x : threshold + (x - threshold) / ratio;
}
// The input level of a column of the plot, and the curve's pixels of an output level.
double ColumnInputDB(int column)
{
    return -92.0 * (1.0 - static_cast<double>(column) / kSide);
}
double Pixels(double decibels)
{
    return decibels * -kSide / 92.0;
}
// The threshold word the compressor writes to the DSP: ln of the linear threshold re +18 dBu, / 16, x 2^23.
ULONG ThresholdWord(GAIN threshold)
{
    const double natural = (threshold / 256.0 - 18.0) / 20.0 * std::log(10.0);
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(natural / 16.0 * 8388608.0))) & 0xFFFFFF;
}

class CompressorGraph : public cGraphEngineFixture
{
protected:
    void SetUp() override
    {
        cGraphEngineFixture::SetUp();
        MakeCompressor();
        mGraph = std::make_unique<cCompressorGraphWidget>(nullptr);
        mGraph->resize(kSide, kSide);
        mGraph->show();
        mGraph->Setup(kGraphName);
        LinkGraph(mCompressorName, kGraphName,
                  {{sCompressorParameters::P_IN, cCompressorGraphDriver::P_SWITCH},
                   {sCompressorParameters::P_GAIN, cCompressorGraphDriver::P_MAKE_UP_GAIN},
                   {sCompressorParameters::P_THRESHOLD, cCompressorGraphDriver::P_THRESHOLD},
                   {sCompressorParameters::P_RATIO, cCompressorGraphDriver::P_RATIO},
                   {sCompressorParameters::P_SOFT_KNEE, cCompressorGraphDriver::P_SOFT_KNEE},
                   {sCompressorParameters::P_TYPE, cCompressorGraphDriver::P_TYPE}});
        // What the graph's driver sends, heard by a listener of its own.
        mSent = std::make_unique<cRecordingListener>("Graph Sends", 16);
        for (UWORD method = cCompressorGraphDriver::P_MAKE_UP_GAIN; method <= cCompressorGraphDriver::P_RATIO;
             ++method)
        {
            mSent->ListenTo(*mGraph->GetDriver(), method);
        }
        Drain();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mSent.reset();
            mGraph.reset();
            mCompressor.reset();
        }
        cGraphEngineFixture::TearDown();
    }

    // Sets the compressor from the screen (type first: a new type may change the others).
    void SetCompressor(int type, int ratioIndex, double thresholdDBu, bool softKnee)
    {
        ScreenSendsByte(mCompressorName, sCompressorParameters::P_TYPE, static_cast<UBYTE>(type));
        ScreenSends(mCompressorName, sCompressorParameters::P_RATIO, static_cast<UWORD>(ratioIndex * 256));
        ScreenSends(mCompressorName, sCompressorParameters::P_THRESHOLD,
                    SWORDToUWORD(static_cast<GAIN>(thresholdDBu * 256)));
        ScreenSendsByte(mCompressorName, sCompressorParameters::P_SOFT_KNEE, softKnee ? 1 : 0);
    }
    QPoint Point(eCompDragPoint point)
    {
        Paint(mGraph.get());
        return mGraph->GetDragPoint(point);
    }
    void DragPoint(eCompDragPoint point, const QPoint& by)
    {
        const QPoint from = Point(point);
        Drag(mGraph.get(), from, from + by);
    }

    std::unique_ptr<cCompressorGraphWidget> mGraph;
    std::unique_ptr<cRecordingListener> mSent;
};
} // namespace

// The graph takes the engine's values, and its curve is the transfer formula's: in closed form for a hard knee
// (the ratio of the compressor type's table), from the quadratic knee for a soft one.
TEST_F(CompressorGraph, CurveFollowsTheTransferFormulaOfTheCompressorsValues)
{
    // The engine's defaults: manual RMS, 3 : 1 (index 20), 0 dBu, no make-up gain, knee off, switched out.
    EXPECT_EQ(mGraph->objectName(), kGraphName);
    EXPECT_EQ(mGraph->GetCompressorType(), 1);
    EXPECT_EQ(mGraph->GetRatioIndex(), 20);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), 0.0f);
    EXPECT_FLOAT_EQ(mGraph->GetMakeUpGain(), 0.0f);
    EXPECT_FALSE(mGraph->IsSoftKnee());
    EXPECT_TRUE(mGraph->IsSwitchOff());

    struct sCase
    {
        int mType;
        int mRatioIndex;
        double mThreshold;
        bool mSoftKnee;
        double mRatio; // the table's entry
    } const cases[] = {
        {1, 0, 0.0, false, 1.0},     // 1 : 1, a straight line
        {1, 23, -10.0, false, 3.75}, // the general table
        {4, 23, -10.0, false, 5.0},  // type 4's table
        {5, 23, -10.0, false, 4.75}, // type 5's table
        {0, 40, -20.0, false, 60.0}, // "Infinity"
        {4, 34, -30.0, false, -5.0}, // an expansion ratio of type 4
        {1, 24, -10.0, true, 4.0},   // soft knee
        {2, 12, 10.0, true, 1.6},
    };
    for (const sCase& c : cases)
    {
        SetCompressor(c.mType, c.mRatioIndex, c.mThreshold, c.mSoftKnee);
        ASSERT_DOUBLE_EQ(mGraph->GetRatio(), c.mRatio);
        mGraph->UpdateLineCalculation();
        const std::vector<float>& curve = mGraph->GetCurve();
        ASSERT_EQ(curve.size(), static_cast<size_t>(kSide));
        for (int column = 0; column < kSide; ++column)
        {
            const double x = ColumnInputDB(column);
            const double expected = c.mSoftKnee ? TransferDB(x, c.mThreshold, c.mRatio, true)
                                                : HardKneeDB(x, c.mThreshold, c.mRatio);
            ASSERT_NEAR(curve[static_cast<size_t>(column)], Pixels(expected), 0.02)
                << "type " << c.mType << " index " << c.mRatioIndex << " column " << column;
        }
    }
}

// With the knee on, 4 : 1 lies 5.5 dB under the hard knee at the threshold and leaves the unity line about
// 13.9 dB below it.
TEST_F(CompressorGraph, SoftKneeBendsAroundTheThreshold)
{
    SetCompressor(1, 24, -10.0, true);
    mGraph->UpdateLineCalculation();
    // Levels re +18 dBu: the threshold -10 dBu is -28 dB; the column nearest to a level and the curve's level there.
    const auto levelAt = [&](double inputDB) {
        const int column = static_cast<int>(std::lround((inputDB / 92.0 + 1.0) * kSide));
        return std::make_pair(ColumnInputDB(column), mGraph->GetCurve()[static_cast<size_t>(column)] / -kSide * 92.0);
    };
    const auto [atThreshold, outAtThreshold] = levelAt(-28.0);
    EXPECT_NEAR(outAtThreshold - HardKneeDB(atThreshold, -10.0, 4.0), -5.5, 0.1);
    const auto [farBelow, outFarBelow] = levelAt(-28.0 - 15.0);
    EXPECT_NEAR(outFarBelow, farBelow, 1e-3) << "unity further than 13.9 dB below";
    const auto [nearBelow, outNearBelow] = levelAt(-28.0 - 12.0);
    EXPECT_LT(outNearBelow, nearBelow - 1e-3) << "bent within 13.9 dB";
}

// Dragging a point sends its new value to the compressor on the next tick (and only then); the compressor takes
// it, writes the DSP and tells its other editors.
TEST_F(CompressorGraph, DraggedValuesReachTheCompressor)
{
    mScreen->ListenTo(*mCompressor->GetCompressor(), sCompressorParameters::P_THRESHOLD);
    Drain();
    const ULONG wordBefore = WordY(Equate(250) + cCompressorDriver::W_THRESHOLD);
    ASSERT_EQ(wordBefore, ThresholdWord(0));

    // 20 pixels to the right on a 400-pixel plot of 92 dB: +4.6 dB.
    DragPoint(cCompressorGraphWidget::DRAG_POINT_THRESHOLD, QPoint(20, 0));
    const GAIN threshold = static_cast<GAIN>(std::trunc(20.0 * 92.0 / kSide * 256.0));
    EXPECT_EQ(mSent->Count(cCompressorGraphDriver::P_THRESHOLD), 0) << "nothing before the tick";
    Tick();
    EXPECT_EQ(EngineWord(mCompressorName, sCompressorParameters::P_THRESHOLD), SWORDToUWORD(threshold));
    EXPECT_EQ(WordY(Equate(250) + cCompressorDriver::W_THRESHOLD), ThresholdWord(threshold));
    ASSERT_EQ(mScreen->Count(sCompressorParameters::P_THRESHOLD), 1);
    EXPECT_EQ(mScreen->WithMethod(sCompressorParameters::P_THRESHOLD)[0].GetUWORD(0), SWORDToUWORD(threshold));
    EXPECT_EQ(mSent->Count(cCompressorGraphDriver::P_MAKE_UP_GAIN) + mSent->Count(cCompressorGraphDriver::P_RATIO),
              0)
        << "untouched points are not sent";
    Tick();
    EXPECT_EQ(mSent->Count(cCompressorGraphDriver::P_THRESHOLD), 1) << "sent once";

    // Make-up gain up by 10 dB (43.5 pixels up, truncated to the drag's whole pixels) and the ratio flat.
    DragPoint(cCompressorGraphWidget::DRAG_POINT_GAIN, QPoint(0, -44));
    const QPoint thresholdPoint = Point(cCompressorGraphWidget::DRAG_POINT_THRESHOLD);
    const QPoint ratioPoint = Point(cCompressorGraphWidget::DRAG_POINT_RATIO);
    Drag(mGraph.get(), ratioPoint, QPoint(ratioPoint.x(), thresholdPoint.y()));
    Tick();
    const GAIN gain = static_cast<GAIN>(std::trunc(44.0 * 92.0 / kSide * 256.0));
    EXPECT_EQ(EngineWord(mCompressorName, sCompressorParameters::P_GAIN), SWORDToUWORD(gain));
    EXPECT_EQ(EngineWord(mCompressorName, sCompressorParameters::P_RATIO), 40 * 256);
    EXPECT_DOUBLE_EQ(mGraph->GetRatio(), 60.0);
}

// The drags stop at their limits; the ratio runs from 40 (flat) to 0 (45 degrees) by the slope from the
// threshold point.
TEST_F(CompressorGraph, DragsStopAtTheirLimits)
{
    struct sCase
    {
        eCompDragPoint mPoint;
        QPoint mBy;
        UWORD mMethod;
        UWORD mExpected;
    } const cases[] = {
        {cCompressorGraphWidget::DRAG_POINT_GAIN, QPoint(0, -300), sCompressorParameters::P_GAIN, SWORDToUWORD(4608)},
        {cCompressorGraphWidget::DRAG_POINT_GAIN, QPoint(0, 300), sCompressorParameters::P_GAIN, SWORDToUWORD(0)},
        {cCompressorGraphWidget::DRAG_POINT_THRESHOLD, QPoint(300, 0), sCompressorParameters::P_THRESHOLD,
         SWORDToUWORD(18 * 256)},
        {cCompressorGraphWidget::DRAG_POINT_THRESHOLD, QPoint(-390, 0), sCompressorParameters::P_THRESHOLD,
         SWORDToUWORD(-46 * 256)},
    };
    for (const sCase& c : cases)
    {
        DragPoint(c.mPoint, c.mBy);
        Tick();
        EXPECT_EQ(EngineWord(mCompressorName, c.mMethod), c.mExpected) << c.mBy.x() << "," << c.mBy.y();
    }

    // Threshold at -46 dBu: the threshold point lies 66 dB from the top right corner.
    const QPoint threshold = Point(cCompressorGraphWidget::DRAG_POINT_THRESHOLD);
    const int dx = kSide - 1 - threshold.x();
    struct sRatio
    {
        int mRise;
        UBYTE mIndex;
    } const ratios[] = {{0, 40}, {-5, 40}, {dx, 0}, {dx * 2, 0}, {dx / 2, 20}, {dx / 4, 30}};
    for (const sRatio& r : ratios)
    {
        EXPECT_EQ(mGraph->GetRatioIndex(QPoint(kSide - 11, threshold.y() - r.mRise)), r.mIndex) << r.mRise;
        const float slope = static_cast<float>(std::max(r.mRise, 0)) / static_cast<float>(dx);
        EXPECT_EQ(r.mIndex, std::clamp(40 - static_cast<int>(std::floor(slope * 40 + 0.5)), 0, 40));
    }
}

// A change made on the engine moves the graph's point and is never sent back, also after the user dragged
// another point.
TEST_F(CompressorGraph, EngineChangesMoveThePointsWithoutEcho)
{
    DragPoint(cCompressorGraphWidget::DRAG_POINT_GAIN, QPoint(0, -20));
    Tick();
    mSent->Clear();
    mScreen->ListenTo(*mCompressor->GetCompressor(), sCompressorParameters::P_THRESHOLD);
    Drain();

    ScreenSends(mCompressorName, sCompressorParameters::P_THRESHOLD, SWORDToUWORD(-10 * 256));
    ScreenSends(mCompressorName, sCompressorParameters::P_GAIN, SWORDToUWORD(6 * 256));
    ScreenSendsByte(mCompressorName, sCompressorParameters::P_IN, 1);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), -10.0f);
    EXPECT_FLOAT_EQ(mGraph->GetMakeUpGain(), 6.0f);
    EXPECT_FALSE(mGraph->IsSwitchOff());
    // -30 dB from the top right corner on the diagonal; the gain point 6 dB above the bottom.
    const int thirty = static_cast<int>(-30.0f * (-kSide / 92.0f));
    EXPECT_EQ(Point(cCompressorGraphWidget::DRAG_POINT_THRESHOLD), QPoint(kSide - 1 - thirty, thirty));
    EXPECT_EQ(Point(cCompressorGraphWidget::DRAG_POINT_GAIN),
              QPoint(10, kSide - 10 - static_cast<int>(6.0f * kSide / 92.0f)));
    Tick();
    Tick();
    EXPECT_TRUE(mSent->Messages().empty()) << "received values are not sent back";
    EXPECT_EQ(mScreen->Count(sCompressorParameters::P_THRESHOLD), 0) << "the screen's own change is not returned";
}

// Selection: a press picks the nearest point within reach and says so; a press in empty space clears it; the
// form's selection and the release say nothing.
TEST_F(CompressorGraph, PressSelectsTheNearestPoint)
{
    std::vector<eCompDragPoint> selected;
    QObject::connect(mGraph.get(), &cCompressorGraphWidget::DragPointSelected,
                     [&](eCompDragPoint point) { selected.push_back(point); });
    const QPoint gain = Point(cCompressorGraphWidget::DRAG_POINT_GAIN);
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, gain + QPoint(20, 0));
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cCompressorGraphWidget::DRAG_POINT_GAIN);
    SendMouse(mGraph.get(), QEvent::MouseButtonRelease, gain);
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cCompressorGraphWidget::DRAG_POINT_NONE);
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, gain + QPoint(20, 0));
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, QPoint(200, 300));
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cCompressorGraphWidget::DRAG_POINT_NONE);
    mGraph->ExternalSetCurrentDragpoint(cCompressorGraphWidget::DRAG_POINT_RATIO);
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cCompressorGraphWidget::DRAG_POINT_RATIO);
    // The release cleared the selection silently, so the second press selects the gain point anew.
    EXPECT_EQ(selected, (std::vector<eCompDragPoint>{cCompressorGraphWidget::DRAG_POINT_GAIN,
                                                     cCompressorGraphWidget::DRAG_POINT_GAIN,
                                                     cCompressorGraphWidget::DRAG_POINT_NONE}));

    // A disabled graph shows no points and takes no presses; the right button never drags.
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, gain, Qt::RightButton);
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cCompressorGraphWidget::DRAG_POINT_RATIO);
    EXPECT_TRUE(HasPixelOfColour(Paint(mGraph.get()), QColor(0, 0, 255)));
    mGraph->setEnabled(false);
    EXPECT_FALSE(HasPixelOfColour(Paint(mGraph.get()), QColor(0, 0, 255)));
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, gain);
    EXPECT_EQ(selected.size(), 3u);
}

// Misuse and bad input are logged and dropped.
TEST_F(CompressorGraph, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    cCompressorGraphDriver* driver = mGraph->GetDriver();
    mGraph->Setup("Another Comp Graph Widget");
    EXPECT_TRUE(log.Contains(
        "Trying to setup Another Comp Graph Widget on a previously set up cCompressorGraphWidget!"));
    EXPECT_EQ(mGraph->GetDriver(), driver);
    EXPECT_EQ(Router()->FindObject("Another Comp Graph Widget"), nullptr);

    // A ratio index above the table's last entry, sent past the compressor, changes nothing.
    mScreen->Send(driver->GetHandle(), cCompressorGraphDriver::P_RATIO, {41, 0});
    Drain();
    EXPECT_EQ(mGraph->GetRatioIndex(), 20);
    EXPECT_EQ(driver->GetLastRatioIndex(), 20);
    // A short value is logged and dropped.
    const size_t before = log.Size();
    mScreen->Send(driver->GetHandle(), cCompressorGraphDriver::P_THRESHOLD, {0x80});
    Drain();
    EXPECT_GT(log.Size(), before);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), 0.0f);

    // A threshold of +20 dBu (beyond the drag's range, taken from the engine) puts the threshold point on the
    // last column: no slope to the ratio point.
    ScreenSends(mCompressorName, sCompressorParameters::P_THRESHOLD, SWORDToUWORD(20 * 256));
    Paint(mGraph.get());
    EXPECT_EQ(mGraph->GetRatioIndex(QPoint(kSide - 11, 50)), 0);
    EXPECT_TRUE(log.Contains("No X distance between Threshold and Ratio Control Points! DIV/0!"));
}

// A new size recomputes the plot and takes the driver's last values again.
TEST_F(CompressorGraph, ResizeRecomputesThePlot)
{
    ScreenSends(mCompressorName, sCompressorParameters::P_THRESHOLD, SWORDToUWORD(-20 * 256));
    mGraph->resize(300, 230);
    RunPostedEvents();
    EXPECT_EQ(mGraph->GetGeometry().mSide, 230);
    EXPECT_EQ(mGraph->GetMargin(), -5); // -trunc(2 x 230 / 92)
    EXPECT_FLOAT_EQ(mGraph->GetGeometry().mScale, -230.0f / 92.0f);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), -20.0f);
    Paint(mGraph.get());
    ASSERT_EQ(mGraph->GetCurve().size(), 230u);
    EXPECT_NEAR(mGraph->GetCurve()[0], Pixels(-92.0) * 230 / kSide, 0.02);
}

// Engine changes arrive on a dispatch thread while the GUI thread paints and drags the gain point: each shared
// value is read and written whole, and the graph ends with the engine's last word.
TEST_F(CompressorGraph, EngineChangesOnTheDispatchThreadWhileTheGraphPaints)
{
    const QPoint gain = Point(cCompressorGraphWidget::DRAG_POINT_GAIN);
    const UWORD compressor = mCompressor->GetCompressor()->GetHandle();
    RunDispatchWhileGuiPaints(
        100,
        [&](int i) {
            mScreen->Send(compressor, sCompressorParameters::P_THRESHOLD,
                          Bytes(SWORDToUWORD(static_cast<GAIN>(-256 * (i % 40)))));
            mScreen->Send(compressor, sCompressorParameters::P_RATIO, {static_cast<UBYTE>(i % 41), 0});
        },
        mGraph.get(),
        [&](int step) {
            SendMouse(mGraph.get(), QEvent::MouseButtonPress, gain);
            SendMouse(mGraph.get(), QEvent::MouseMove, gain + QPoint(0, -(step % 20)));
            SendMouse(mGraph.get(), QEvent::MouseButtonRelease, gain);
        });
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), -19.0f); // the last loop's, 99 % 40
    EXPECT_EQ(mGraph->GetRatioIndex(), 99 % 41);
    EXPECT_EQ(EngineWord(mCompressorName, sCompressorParameters::P_THRESHOLD), SWORDToUWORD(-19 * 256));
}
