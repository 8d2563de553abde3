/*
 * Exercises cDrawingUtility: deferred repaint requests first, then paths, gradients, image helpers
 * and null arguments. The repaint tests share a fixture with a visible counting widget. A request
 * is posted as an UpdateLater event and becomes a paint once RunPostedEvents runs, so those tests
 * request first, run the queue and then read the counters. The remaining tests call the static
 * functions on local objects and compare the results with worked coordinates or colours.
 */
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/UpdateLaterEvent.h"

#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <iterator>
#include <thread>

namespace
{
// Counts the deferred-update events it receives and the paints they lead to.
class cPaintCounter : public QWidget
{
public:
    int mUpdateEvents = 0;
    int mPaints = 0;
    QRegion mLastEventRegion;
    QRegion mLastPaintRegion;

protected:
    // Counts by event type, then hands the event on to QWidget::event in every case. That base
    // call also dispatches to paintEvent, so swallowing events here would leave mPaints at 0.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::UpdateLater)
        {
            ++mUpdateEvents;
            // An event that has the type but is not a cUpdateLaterEvent is still counted; it just
            // leaves the last region as it was.
            if (auto* update = dynamic_cast<cUpdateLaterEvent*>(event))
            {
                mLastEventRegion = update->GetRegion();
            }
        }
        return QWidget::event(event);
    }
    // Draws nothing and only records the region Qt asks for, which lets a test tell a partial
    // repaint from a full one.
    void paintEvent(QPaintEvent* event) override
    {
        ++mPaints;
        mLastPaintRegion = event->region();
    }
};

class DrawingUtilityTest : public cComponentsTest
{
protected:
    // Showing the widget causes paints of its own, so the queue is run before the counters are
    // zeroed; otherwise a test expecting one paint would count these too. The two regions are not
    // cleared and mean something only after an event of the test's own.
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mWidget.resize(100, 40);
        mWidget.show();
        RunPostedEvents();
        RunPostedEvents();
        mWidget.mUpdateEvents = 0;
        mWidget.mPaints = 0;
    }
    cPaintCounter mWidget;
};
} // namespace

TEST_F(DrawingUtilityTest, TenRequestsBeforeTheEventLoopRunsGiveOneEventAndOnePaintOfTheWholeWidget)
{
    for (int call = 0; call < 10; ++call)
    {
        cDrawingUtility::UpdateLater(&mWidget);
    }
    // The request stays pending until its event is delivered, and this is what lets the nine later
    // calls merge into the first.
    EXPECT_TRUE(cUpdateLaterEvent::IsPending(&mWidget));
    RunPostedEvents();
    EXPECT_EQ(mWidget.mUpdateEvents, 1);
    EXPECT_EQ(mWidget.mPaints, 1);
    EXPECT_EQ(mWidget.mLastPaintRegion, QRegion(0, 0, 100, 40));
    EXPECT_FALSE(cUpdateLaterEvent::IsPending(&mWidget));

    // The next pass of the event loop takes a new request.
    cDrawingUtility::UpdateLater(&mWidget);
    // The counters run on from the first pass, so 2 means one more event. If delivery left the
    // widget marked as pending, this request would be dropped and the count would stay at 1.
    RunPostedEvents();
    EXPECT_EQ(mWidget.mUpdateEvents, 2);
    EXPECT_EQ(mWidget.mPaints, 2);
}

TEST_F(DrawingUtilityTest, DisjointRectanglesAreRepaintedOnceAsTheirUnion)
{
    cDrawingUtility::UpdateRectLater(&mWidget, QRect(0, 0, 10, 10));
    // This overload takes left, top, right and bottom, with the last two inclusive: 60 to 69 and
    // 20 to 29 give the 10 x 10 region expected below.
    cDrawingUtility::UpdateRectLater(&mWidget, 60, 20, 69, 29);
    RunPostedEvents();
    // The union must stay two separate rectangles. Their bounding rectangle, 70 x 30 from the
    // origin, would repaint the gap between them and fail both region checks.
    const QRegion expected = QRegion(0, 0, 10, 10) + QRegion(60, 20, 10, 10);
    EXPECT_EQ(mWidget.mUpdateEvents, 1);
    EXPECT_EQ(mWidget.mLastEventRegion, expected);
    EXPECT_EQ(mWidget.mPaints, 1);
    EXPECT_EQ(mWidget.mLastPaintRegion, expected);
}

TEST_F(DrawingUtilityTest, NothingIsPostedForAHiddenWidgetUpdatesOffOrAnEmptyRectangle)
{
    struct sCase
    {
        const char* mName;
        bool mVisible;
        bool mUpdatesEnabled;
        QRect mRect;
    };
    // QRect built from two points includes both, so a right edge of 9 with a left edge of 10 gives
    // a width of 9 - 10 + 1 = 0. The last row gets a height of 0 the same way.
    const sCase cases[] = {
        {"hidden", false, true, QRect(0, 0, 10, 10)},
        {"updates off", true, false, QRect(0, 0, 10, 10)},
        {"right left of left", true, true, QRect(QPoint(10, 0), QPoint(9, 10))},
        {"bottom above top", true, true, QRect(QPoint(0, 10), QPoint(10, 9))},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mWidget.setVisible(test.mVisible);
        mWidget.setUpdatesEnabled(test.mUpdatesEnabled);
        // Changing visibility or the updates flag can queue events of its own; they are run off
        // before the counter is zeroed.
        RunPostedEvents();
        mWidget.mUpdateEvents = 0;
        cDrawingUtility::UpdateRectLater(&mWidget, test.mRect);
        // Checked before the queue runs, since a delivered request would no longer be pending and
        // a wrongly posted one would go unnoticed here.
        EXPECT_FALSE(cUpdateLaterEvent::IsPending(&mWidget));
        RunPostedEvents();
        EXPECT_EQ(mWidget.mUpdateEvents, 0);
        mWidget.setUpdatesEnabled(true);
        mWidget.setVisible(true);
    }
    // There is no expectation for the null widget: the call only has to return.
    cDrawingUtility::UpdateLater(nullptr);
}

TEST_F(DrawingUtilityTest, AWidgetDeletedWithARequestWaitingTakesTheRequestWithIt)
{
    auto* widget = new cPaintCounter;
    widget->resize(10, 10);
    widget->show();
    cDrawingUtility::UpdateLater(widget);
    EXPECT_TRUE(cUpdateLaterEvent::IsPending(widget));
    delete widget;
    // The pointer is now just an address, so this lookup has to work without touching the widget.
    // A mark left behind would also make a later widget at the same address look as if it had a
    // request waiting.
    EXPECT_FALSE(cUpdateLaterEvent::IsPending(widget));
    // Qt drops the posted events of a destroyed object, so this pass must find nothing to deliver
    // to the deleted widget.
    RunPostedEvents();
}

TEST_F(DrawingUtilityTest, RequestsFromAnotherThreadAreRepaintedOnTheGuiThread)
{
    std::thread worker([this] {
        cDrawingUtility::UpdateLater(&mWidget);
        cDrawingUtility::UpdateLater(&mWidget);
    });
    // Joining before the queue runs guarantees that both requests are made before either can be
    // delivered, so exactly one event is expected. The second pass below picks up anything the
    // first one posted.
    worker.join();
    RunPostedEvents();
    RunPostedEvents();
    EXPECT_EQ(mWidget.mUpdateEvents, 1);
    EXPECT_EQ(mWidget.mPaints, 1);
}

TEST(DrawingUtilityPathTest, QuarterArcsTurnClockwiseFromTheCurrentPosition)
{
    // Each arc of radius r ends r across and r along from where it starts, turning clockwise on screen.
    struct sCase
    {
        eEllipseSector mSector;
        QPointF mEndOffset;
        QPointF mOnArc;
    };
    const qreal r = 10;
    // Offset of the arc's halfway point: 10 - 10 / 1.414 = 2.93. For the top-left sector the arc
    // from (50, 50) to (60, 40) has its centre at (60, 50), so its middle is (52.93, 42.93), which
    // is 2.93 across and 7.07 up.
    const qreal diagonal = r - r / std::sqrt(2.0);
    const sCase cases[] = {
        {ELLIPSE_SECTOR_TOP_LEFT, {r, -r}, {diagonal, -(r - diagonal)}},
        {ELLIPSE_SECTOR_TOP_RIGHT, {r, r}, {r - diagonal, diagonal}},
        {ELLIPSE_SECTOR_BOTTOM_RIGHT, {-r, r}, {-diagonal, r - diagonal}},
        {ELLIPSE_SECTOR_BOTTOM_LEFT, {-r, -r}, {-(r - diagonal), -diagonal}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.mSector));
        const QPointF start(50, 50);
        QPainterPath path(start);
        cDrawingUtility::DrawClockwiseQuarterEllipse(&path, test.mSector, static_cast<int>(r));
        const QPointF end = path.currentPosition();
        EXPECT_NEAR(end.x(), start.x() + test.mEndOffset.x(), 1e-9);
        EXPECT_NEAR(end.y(), start.y() + test.mEndOffset.y(), 1e-9);
        // Qt stores an arc as a cubic curve that approximates the circle, so the middle gets a
        // wider tolerance than the end point.
        const QPointF middle = path.pointAtPercent(0.5);
        EXPECT_NEAR(middle.x(), start.x() + test.mOnArc.x(), 0.05);
        EXPECT_NEAR(middle.y(), start.y() + test.mOnArc.y(), 0.05);
    }

    cLogCapture log;
    QPainterPath path(QPointF(5, 5));
    // A value outside the four sectors is logged once and adds nothing: the single element left is
    // the starting move made by the constructor.
    cDrawingUtility::DrawClockwiseQuarterEllipse(&path, static_cast<eEllipseSector>(4), 10);
    EXPECT_EQ(log.Count("Unhandled enum value"), 1);
    EXPECT_EQ(path.elementCount(), 1);
}

TEST(DrawingUtilityPathTest, RoundedRectanglePathLiesOnThePixelCentres)
{
    const QRect rect(QPoint(0, 0), QPoint(99, 39));
    QPainterPath rounded;
    cDrawingUtility::CreateRoundedRectPath(&rounded, rect, 5, true, true, true, true);
    // Integer pixel coordinates 0 to 99 and 0 to 39 are shifted by half a pixel on both axes,
    // giving 0.5 to 99.5 and 0.5 to 39.5.
    EXPECT_EQ(rounded.boundingRect(), QRectF(QPointF(0.5, 0.5), QPointF(99.5, 39.5)));
    // The path begins on the left edge one radius below the top, 0.5 + 5 = 5.5, and has to come
    // back there.
    EXPECT_EQ(rounded.currentPosition(), QPointF(0.5, 5.5)) << "closed back at its start";
    // The corners are cut off.
    EXPECT_FALSE(rounded.contains(QPointF(1, 1)));
    // The corner arc is centred on (94.5, 34.5), so this point is 4.5 x 1.414 = 6.36 away, beyond
    // the radius of 5. A square corner would contain it.
    EXPECT_FALSE(rounded.contains(QPointF(99, 39)));
    EXPECT_TRUE(rounded.contains(QPointF(50, 20)));

    // Only the bottom-left flag set (the third): only that corner is round.
    QPainterPath one;
    cDrawingUtility::CreateRoundedRectPath(&one, rect, 5, false, false, true, false);
    EXPECT_TRUE(one.contains(QPointF(1, 1)));
    EXPECT_TRUE(one.contains(QPointF(99, 39)));
    EXPECT_FALSE(one.contains(QPointF(1, 39)));

    QPainterPath square;
    cDrawingUtility::CreateRoundedRectPath(&square, rect, 5, false, false, false, false);
    // One move and four lines, the last back to the start. Asserted because the loop below reads
    // elements 0 to 4.
    ASSERT_EQ(square.elementCount(), 5);
    const QPointF corners[] = {{0.5, 0.5}, {99.5, 0.5}, {99.5, 39.5}, {0.5, 39.5}, {0.5, 0.5}};
    for (int index = 0; index < 5; ++index)
    {
        EXPECT_EQ(QPointF(square.elementAt(index)), corners[index]) << index;
    }
}

TEST(DrawingUtilityPathTest, InsetMovesRightAndBottomTwiceAsFar)
{
    QRect rect(QPoint(0, 0), QPoint(99, 39));
    cDrawingUtility::InsetRect(&rect, 2);
    // Left and top move by 2, right and bottom by 4: 99 - 4 = 95 and 39 - 4 = 35. The size shrinks
    // by three insets, from 100 x 40 to 94 x 34, and the floating-point version below must agree.
    EXPECT_EQ(rect, QRect(QPoint(2, 2), QPoint(95, 35)));
    QRectF rectF(0, 0, 100, 40);
    cDrawingUtility::InsetRectF(&rectF, 2);
    EXPECT_EQ(rectF, QRectF(2, 2, 94, 34));
}

TEST(DrawingUtilityGradientTest, ShadedGradientRunsThroughTheMiddleAndDarkens)
{
    const QColor colour(200, 100, 50);
    const QRect rect(QPoint(10, 20), QPoint(49, 29)); // 40 x 10
    QLinearGradient vertical;
    cDrawingUtility::SetupShadedLinearGradient(&vertical, rect, colour, Qt::Vertical);
    EXPECT_EQ(vertical.start(), QPointF(10 + 40 / 2, 20));
    // The end lies one past the inclusive bottom edge, so the gradient covers the last pixel row
    // in full.
    EXPECT_EQ(vertical.finalStop(), QPointF(10 + 40 / 2, 29 + 1));
    QLinearGradient horizontal;
    cDrawingUtility::SetupShadedLinearGradient(&horizontal, QRect(QPoint(10, 20), QPoint(49, 30)), colour, 1);
    // The height of 11 is halved in integers, so the line runs at y = 20 + 5 = 25, not 25.5.
    EXPECT_EQ(horizontal.start(), QPointF(10, 20 + 11 / 2));
    EXPECT_EQ(horizontal.finalStop(), QPointF(49 + 1, 20 + 11 / 2));

    const QColor dark = colour.darker(350);
    // The dark colour is reached at 0.7 and held to the end, hence the same colour in two stops.
    const QGradientStops expected{{0.0, colour}, {0.7, dark}, {1.0, dark}};
    EXPECT_EQ(vertical.stops(), expected);
}

TEST(DrawingUtilityGradientTest, PresetsRunFromZeroToOneInOpaqueColours)
{
    void (*const presets[])(QGradient*) = {
        cDrawingUtility::SetButtonGradientColours,       cDrawingUtility::SetGreenSwitchGradientColours,
        cDrawingUtility::SetRedSwitchGradientColours,    cDrawingUtility::SetSwitchOffGradientColours,
        cDrawingUtility::SetSwitchPressedGradientColours, cDrawingUtility::SetScrollHandleGradientColours,
        cDrawingUtility::SetListboxGradientColours,
    };
    // Matched to the presets by index, so a preset added or moved above needs its count at the
    // same place here.
    const int stopCounts[] = {8, 6, 6, 6, 6, 9, 3};
    for (size_t index = 0; index < std::size(presets); ++index)
    {
        SCOPED_TRACE(index);
        QLinearGradient gradient;
        presets[index](&gradient);
        const QGradientStops stops = gradient.stops();
        // A gradient without stops of its own answers with Qt's default pair at 0 and 1, which
        // would pass the range checks below. The count shows that the preset really ran.
        ASSERT_EQ(stops.size(), stopCounts[index]);
        EXPECT_EQ(stops.first().first, 0.0);
        EXPECT_EQ(stops.last().first, 1.0);
        for (const QGradientStop& stop : stops)
        {
            EXPECT_EQ(stop.second.alpha(), 255);
        }
    }
    QLinearGradient green;
    cDrawingUtility::SetGreenSwitchGradientColours(&green);
    EXPECT_EQ(green.stops().at(3), QGradientStop(0.6, QColor(70, 172, 66)));
}

TEST(DrawingUtilityImageTest, ImageAlphaKeepsTransparentPixelsAndColours)
{
    // This format keeps colours unmultiplied by alpha, so 10, 20, 30 can be read back exactly
    // after alpha drops to 100.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(10, 20, 30, 255));
    cDrawingUtility::SetImageAlpha(&image, 100);
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgba(10, 20, 30, 100));
}

TEST(DrawingUtilityImageTest, PixmapTurnsClockwise)
{
    // The sides differ so that the swapped size shows, and opposite corners are coloured so that
    // the direction does.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(3, 1, qRgba(0, 0, 255, 255));
    QPixmap pixmap = QPixmap::fromImage(image);
    cDrawingUtility::RotatePixmapClockwise(&pixmap);
    ASSERT_EQ(pixmap.size(), QSize(2, 4));
    // Clockwise: (x, y) goes to (height - 1 - y, x).
    const QImage turned = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Red goes from (0, 0) to (2 - 1 - 0, 0) = (1, 0) and blue from (3, 1) to (2 - 1 - 1, 3) = (0,
    // 3). A counterclockwise turn would exchange the two.
    EXPECT_EQ(turned.pixel(1, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(turned.pixel(0, 3), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(turned.pixel(0, 0)), 0);
}

TEST(DrawingUtilityMisuseTest, NullArgumentsAreLoggedAndDropped)
{
    cLogCapture log;
    cDrawingUtility::SetRenderHints(nullptr);
    cDrawingUtility::DrawClockwiseQuarterEllipse(nullptr, ELLIPSE_SECTOR_TOP_LEFT, 3);
    cDrawingUtility::CreateRoundedRectPath(nullptr, QRect(0, 0, 10, 10), 3, true, true, true, true);
    cDrawingUtility::InsetRect(nullptr, 1);
    cDrawingUtility::InsetRectF(nullptr, 1);
    cDrawingUtility::SetShadedGradientColours(nullptr, Qt::red);
    cDrawingUtility::SetupShadedLinearGradient(nullptr, QRect(0, 0, 10, 10), Qt::red, 1);
    cDrawingUtility::SetButtonGradientColours(nullptr);
    cDrawingUtility::SetImageAlpha(nullptr, 1);
    cDrawingUtility::RotatePixmapClockwise(nullptr);
    // One log entry for each of the ten calls above; a call added there raises this number.
    EXPECT_EQ(log.Size(), 10u);
}
