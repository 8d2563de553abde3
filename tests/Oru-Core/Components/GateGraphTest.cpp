// The gate graph against the engine's gate of input channel 1: threshold and depth travel both ways through the
// graph's driver, the curve is the unity line stepped down by the depth below the threshold, and nothing
// received is sent back.

#include "GraphEngineFixture.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "kit/LogCapture.h"

#include <QPolygonF>

#include <cmath>

namespace
{
using eGateDragPoint = cGateGraphWidget::eGateDragPoint;
constexpr int kSide = 400;
constexpr const char* kGraphName = "Input 1 Gate Graph Widget";

// Pixels of a level difference in dB on the 92 dB plot.
int PixelsOf(double decibels)
{
    return static_cast<int>(std::trunc(decibels * kSide / 92.0));
}

class GateGraph : public cGraphEngineFixture
{
protected:
    void SetUp() override
    {
        cGraphEngineFixture::SetUp();
        MakeGate();
        mGraph = std::make_unique<cGateGraphWidget>(nullptr);
        mGraph->resize(kSide, kSide);
        mGraph->show();
        mGraph->Setup(kGraphName);
        LinkGraph(mGateName, kGraphName,
                  {{sGateParameters::P_IN, cGateGraphDriver::P_SWITCH},
                   {sGateParameters::P_GAIN, cGateGraphDriver::P_DEPTH},
                   {sGateParameters::P_THRESHOLD, cGateGraphDriver::P_THRESHOLD}});
        mSent = std::make_unique<cRecordingListener>("Graph Sends", 16);
        mSent->ListenTo(*mGraph->GetDriver(), cGateGraphDriver::P_DEPTH);
        mSent->ListenTo(*mGraph->GetDriver(), cGateGraphDriver::P_THRESHOLD);
        Drain();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mSent.reset();
            mGraph.reset();
            mGate.reset();
        }
        cGraphEngineFixture::TearDown();
    }

    void SetGate(double depth, double threshold)
    {
        ScreenSends(mGateName, sGateParameters::P_GAIN, SWORDToUWORD(static_cast<GAIN>(depth * 256)));
        ScreenSends(mGateName, sGateParameters::P_THRESHOLD, SWORDToUWORD(static_cast<GAIN>(threshold * 256)));
    }
    QPoint Point(eGateDragPoint point)
    {
        Paint(mGraph.get());
        return mGraph->GetDragPoint(point);
    }

    std::unique_ptr<cGateGraphWidget> mGraph;
    std::unique_ptr<cRecordingListener> mSent;
};
} // namespace

// The curve: one point per column on the unity line (the top right corner is +20 dBu in and out), moved down by
// the depth where the column's input level lies below the threshold.
TEST_F(GateGraph, CurveStepsDownByTheDepthBelowTheThreshold)
{
    // The engine's defaults: depth 20 dB, threshold -36 dBu, switched out.
    EXPECT_EQ(mGraph->objectName(), kGraphName);
    EXPECT_FLOAT_EQ(mGraph->GetDepth(), 20.0f);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), -36.0f);
    EXPECT_TRUE(mGraph->IsSwitchOff());
    EXPECT_FLOAT_EQ(mGraph->GetDiagonalSlope(), 1.0f);

    struct sCase
    {
        double mDepth;
        double mThreshold;
        int mStepColumn; // the first column at or above the threshold
    } const cases[] = {
        {0.0, -36.0, kSide - 1 - PixelsOf(56.0)}, // no depth: the plain diagonal
        {20.0, -36.0, kSide - 1 - PixelsOf(56.0)},
        {60.0, 12.0, kSide - 1 - PixelsOf(8.0)}, // the step 8 dB from the right edge
        {30.0, -72.0, -1},                       // at the left edge: all unity
        {45.5, -50.25, kSide - 1 - PixelsOf(70.25)},
    };
    for (const sCase& c : cases)
    {
        SetGate(c.mDepth, c.mThreshold);
        const QPolygonF curve = mGraph->CurvePoints();
        ASSERT_EQ(curve.size(), kSide);
        for (int column = 0; column < kSide; ++column)
        {
            const double unity = kSide - 1 - column;
            const double expected = column < c.mStepColumn ? unity + PixelsOf(c.mDepth) : unity;
            ASSERT_EQ(curve[column], QPointF(column, expected)) << c.mDepth << " dB at " << c.mThreshold;
        }
    }
}

// The points: the threshold on the unity line, the depth below it, never under the bottom row.
TEST_F(GateGraph, DepthPointStaysOnThePlot)
{
    SetGate(20.0, -36.0);
    const int fiftySix = PixelsOf(56.0);
    EXPECT_EQ(Point(cGateGraphWidget::DRAG_POINT_THRESHOLD), QPoint(kSide - 1 - fiftySix, fiftySix));
    EXPECT_EQ(Point(cGateGraphWidget::DRAG_POINT_DEPTH), QPoint(kSide - 1 - fiftySix, fiftySix + PixelsOf(20.0)));
    SetGate(60.0, -60.0);
    EXPECT_EQ(Point(cGateGraphWidget::DRAG_POINT_DEPTH).y(), kSide - 1);
}

// Dragging sends the new threshold and depth to the gate on the next tick; the gate takes them, writes the DSP
// and tells its other editors.
TEST_F(GateGraph, DraggedValuesReachTheGate)
{
    mScreen->ListenTo(*mGate->GetGate(), sGateParameters::P_THRESHOLD);
    Drain();
    const ULONG openBefore = WordY(Equate(248));
    const QPoint threshold = Point(cGateGraphWidget::DRAG_POINT_THRESHOLD);
    Drag(mGraph.get(), threshold, threshold + QPoint(20, 0));
    EXPECT_EQ(mSent->Count(cGateGraphDriver::P_THRESHOLD), 0) << "nothing before the tick";
    Tick();
    const GAIN expected = static_cast<GAIN>(std::trunc((-36.0 + 20.0 * 92.0 / kSide) * 256.0));
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_THRESHOLD), SWORDToUWORD(expected));
    EXPECT_NE(WordY(Equate(248)), openBefore) << "the open threshold word follows";
    ASSERT_EQ(mScreen->Count(sGateParameters::P_THRESHOLD), 1);
    EXPECT_EQ(mSent->Count(cGateGraphDriver::P_DEPTH), 0) << "the untouched depth is not sent";

    const QPoint depth = Point(cGateGraphWidget::DRAG_POINT_DEPTH);
    Drag(mGraph.get(), depth, depth + QPoint(0, 44));
    Tick();
    Tick();
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_GAIN),
              SWORDToUWORD(static_cast<GAIN>(std::trunc((20.0 + 44.0 * 92.0 / kSide) * 256.0))));
    EXPECT_EQ(mSent->Count(cGateGraphDriver::P_DEPTH), 1);
    EXPECT_EQ(mSent->Count(cGateGraphDriver::P_THRESHOLD), 1);

    // The limits: 0 to 60 dB of depth, -72 to +12 dBu of threshold.
    Drag(mGraph.get(), Point(cGateGraphWidget::DRAG_POINT_DEPTH), Point(cGateGraphWidget::DRAG_POINT_DEPTH) + QPoint(0, 390));
    Drag(mGraph.get(), Point(cGateGraphWidget::DRAG_POINT_THRESHOLD),
         Point(cGateGraphWidget::DRAG_POINT_THRESHOLD) + QPoint(300, 0));
    Tick();
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_GAIN), SWORDToUWORD(60 * 256));
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_THRESHOLD), SWORDToUWORD(12 * 256));
}

// Points closer than 16 pixels are taken together: the drag moves the threshold sideways and sets the depth from
// the distance below the unity line; the release then takes what lies under the pointer.
TEST_F(GateGraph, ClosePointsAreDraggedTogether)
{
    SetGate(2.0, -36.0); // 8 pixels apart
    std::vector<eGateDragPoint> selected;
    QObject::connect(mGraph.get(), &cGateGraphWidget::DragPointSelected,
                     [&](eGateDragPoint point) { selected.push_back(point); });
    const QPoint threshold = Point(cGateGraphWidget::DRAG_POINT_THRESHOLD);
    SendMouse(mGraph.get(), QEvent::MouseButtonPress, threshold);
    SendMouse(mGraph.get(), QEvent::MouseButtonRelease, threshold);
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cGateGraphWidget::DRAG_POINT_BOTH) << "still both under the pointer";

    Drag(mGraph.get(), threshold, threshold + QPoint(40, 60));
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cGateGraphWidget::DRAG_POINT_NONE) << "nothing under the release";
    Tick();
    // 40 pixels right: +9.2 dB of threshold; 100 pixels below the unity line there (60 down, the line 40 up):
    // 23 dB more depth than at the press.
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_THRESHOLD),
              SWORDToUWORD(static_cast<GAIN>(std::trunc((-36.0 + 40.0 * 92.0 / kSide) * 256.0))));
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_GAIN),
              SWORDToUWORD(static_cast<GAIN>(std::trunc((2.0 + 100.0 * 92.0 / kSide) * 256.0))));
    EXPECT_EQ(selected, (std::vector<eGateDragPoint>{cGateGraphWidget::DRAG_POINT_BOTH}))
        << "the release says nothing";

    mGraph->ExternalSetCurrentDragpoint(cGateGraphWidget::DRAG_POINT_DEPTH);
    EXPECT_EQ(mGraph->GetCurrentDragPoint(), cGateGraphWidget::DRAG_POINT_DEPTH);
    EXPECT_EQ(selected.size(), 1u);
}

// A change made on the engine moves the points and is not sent back; values beyond the graph's ranges are limited
// by the widget, while the driver keeps what it received.
TEST_F(GateGraph, EngineChangesMoveThePointsWithoutEcho)
{
    const QPoint depth = Point(cGateGraphWidget::DRAG_POINT_DEPTH);
    Drag(mGraph.get(), depth, depth + QPoint(0, 10));
    Tick();
    mSent->Clear();
    mScreen->ListenTo(*mGate->GetGate(), sGateParameters::P_THRESHOLD);
    Drain();

    SetGate(40.0, -20.0);
    ScreenSendsByte(mGateName, sGateParameters::P_IN, 1);
    EXPECT_FLOAT_EQ(mGraph->GetDepth(), 40.0f);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), -20.0f);
    EXPECT_FALSE(mGraph->IsSwitchOff());
    EXPECT_EQ(Point(cGateGraphWidget::DRAG_POINT_THRESHOLD), QPoint(kSide - 1 - PixelsOf(40.0), PixelsOf(40.0)));
    Tick();
    Tick();
    EXPECT_TRUE(mSent->Messages().empty()) << "received values are not sent back";
    EXPECT_EQ(mScreen->Count(sGateParameters::P_THRESHOLD), 0);

    SetGate(70.0, 15.0);
    EXPECT_FLOAT_EQ(mGraph->GetDepth(), 60.0f);
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), 12.0f);
    EXPECT_FLOAT_EQ(mGraph->GetDriver()->GetLastDepth(), 70.0f);
    Tick();
    // The depth was dragged before: the limited value goes back to the gate; the threshold was not.
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_GAIN), SWORDToUWORD(60 * 256));
    EXPECT_EQ(mSent->Count(cGateGraphDriver::P_THRESHOLD), 0);
}

TEST_F(GateGraph, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    cGateGraphDriver* driver = mGraph->GetDriver();
    mGraph->Setup("Another Gate Graph Widget");
    EXPECT_TRUE(log.Contains("Trying to setup Another Gate Graph Widget on a previously set up cGateGraphWidget!"));
    EXPECT_EQ(mGraph->GetDriver(), driver);
    EXPECT_EQ(Router()->FindObject("Another Gate Graph Widget"), nullptr);
    mScreen->Send(driver->GetHandle(), cGateGraphDriver::P_DEPTH, {0x90});
    mScreen->Send(driver->GetHandle(), cGateGraphDriver::P_SWITCH, {});
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_FLOAT_EQ(mGraph->GetDepth(), 20.0f);
}

// Gate changes arrive on a dispatch thread while the GUI thread paints and drags the depth point.
TEST_F(GateGraph, EngineChangesOnTheDispatchThreadWhileTheGraphPaints)
{
    const QPoint depth = Point(cGateGraphWidget::DRAG_POINT_DEPTH);
    const UWORD gate = mGate->GetGate()->GetHandle();
    RunDispatchWhileGuiPaints(
        100,
        [&](int i) {
            mScreen->Send(gate, sGateParameters::P_THRESHOLD, Bytes(SWORDToUWORD(static_cast<GAIN>(-256 * (i % 60)))));
            mScreen->Send(gate, sGateParameters::P_IN, {static_cast<UBYTE>(i % 2)});
        },
        mGraph.get(),
        [&](int step) {
            SendMouse(mGraph.get(), QEvent::MouseButtonPress, depth);
            SendMouse(mGraph.get(), QEvent::MouseMove, depth + QPoint(0, step % 20));
            SendMouse(mGraph.get(), QEvent::MouseButtonRelease, depth);
        });
    EXPECT_FLOAT_EQ(mGraph->GetThreshold(), -39.0f); // the last loop's, 99 % 60
    EXPECT_FALSE(mGraph->IsSwitchOff());              // 99 % 2: switched in
    EXPECT_EQ(EngineWord(mGateName, sGateParameters::P_THRESHOLD), SWORDToUWORD(-39 * 256));
}
