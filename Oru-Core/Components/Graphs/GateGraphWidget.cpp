/*
 * Draws the gate's curve and turns mouse drags into new depth and threshold values. Both values
 * are atomics that the driver writes when the engine changes them and reads on its tick; a drag
 * also clears an untouched flag, without which the tick sends nothing. Painting stores where the
 * two drag points ended up, and the mouse handlers test against those stored places, so a press
 * acts on what was last drawn. Plot geometry is recalculated in the constructor and on each
 * resize.
 */
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

cGateGraphWidget::cGateGraphWidget(QWidget* parent)
    : cDynamicsGraphBase(parent)
{
    Recalculate(width(), height());
}

cGateGraphWidget::~cGateGraphWidget()
{
    // The driver was given a pointer to this widget, so it has to go before the members it reads
    // are destroyed.
    DeleteGraphDriver(mBinding);
}

void cGateGraphWidget::Setup(const char* name)
{
    SetupGraphDriver(this, "cGateGraphWidget", name, mBinding, mSetUp);
}

void cGateGraphWidget::SetDepthAndThreshold(float depth, float threshold)
{
    mDepth.store(std::clamp(depth, 0.0f, kMaximumDepth));
    mThreshold.store(std::clamp(threshold, kMinimumThreshold, kMaximumThreshold));
    cDrawingUtility::UpdateLater(this);
}

QPoint cGateGraphWidget::GetDragPoint(eGateDragPoint point) const
{
    // DRAG_POINT_BOTH (3) and DRAG_POINT_NONE (4) lie outside the two stored points and give
    // QPoint().
    const int index = static_cast<int>(point);
    return index >= 0 && index < static_cast<int>(mDragPoints.size()) ? mDragPoints[static_cast<size_t>(index)]
                                                                        : QPoint();
}

void cGateGraphWidget::Recalculate(int width, int height)
{
    SetPlotSize(width, height);
    // The plot is square: both sides are the one side.
    mDiagonalSlope = mGeometry.mSide > 0 ? static_cast<float>(mGeometry.mSide) / static_cast<float>(mGeometry.mSide)
                                         : 0.0f;
}

// The scale is expected to be negative, as y grows downwards: at -2 pixels per dB, a threshold 20
// dB below the top gives 40 columns. The product is cut to a whole number before it is narrowed.
UWORD cGateGraphWidget::ThresholdColumnsFromRight(float threshold) const
{
    return static_cast<UWORD>(static_cast<int>((threshold - cCompressorGraphPlot::kTopDBu) * mGeometry.mScale));
}

SWORD cGateGraphWidget::DepthPixels(float depth) const
{
    return static_cast<SWORD>(static_cast<int>(depth * -mGeometry.mScale));
}

float cGateGraphWidget::UnityY(float x) const
{
    return static_cast<float>(mGeometry.mLast) - x * mDiagonalSlope;
}

QPolygonF cGateGraphWidget::CurvePoints() const
{
    QPolygonF points;
    const int tx = ThresholdColumnsFromRight(mThreshold.load());
    const int dp = DepthPixels(mDepth.load());
    // The threshold's own column stays on the unity line, since only columns left of it are
    // lowered. With mLast 199 and tx 40 the step is at 159: columns 0 to 158 are shifted down by
    // dp, 159 onwards are not.
    const int stepColumn = mGeometry.mLast - tx;
    for (int i = 0; i < mGeometry.mSide; ++i)
    {
        const float y = UnityY(static_cast<float>(i));
        points.append(QPointF(i, i < stepColumn ? y + dp : y));
    }
    return points;
}

void cGateGraphWidget::ExternalSetCurrentDragpoint(cGateGraphWidget::eGateDragPoint point)
{
    mCurrentDragPoint = point;
    cDrawingUtility::UpdateLater(this);
}

void cGateGraphWidget::PaintCurve(QPainter& painter)
{
    QPainterPath path;
    const QPolygonF points = CurvePoints();
    path.addPolygon(points);
    cCompressorGraphPlot::SetCurvePen(painter, cCompressorGraphPlot::ProcessedCurveColour(mSwitchOff.load()));
    painter.drawPath(path);
}

void cGateGraphWidget::PaintDragPoints(QPainter& painter)
{
    const float threshold = mThreshold.load();
    const int x = mGeometry.mLast - ThresholdColumnsFromRight(threshold);
    // The same distance is used from the right edge and from the top; on a square plot that puts
    // the point on the unity line.
    const int y = static_cast<int>((threshold - cCompressorGraphPlot::kTopDBu) * mGeometry.mScale);
    mDragPoints[DRAG_POINT_THRESHOLD] = QPoint(x, y);
    // A deep gate would push this point out of the plot, so it stops at the bottom edge: with
    // mLast 199, y 150 and 60 pixels of depth it is painted at 199, not 210.
    mDragPoints[DRAG_POINT_DEPTH] = QPoint(x, std::min<int>(mGeometry.mLast, y + DepthPixels(mDepth.load())));
    cCompressorGraphPlot::PaintLevelArrow(painter, y, mPointColours[DRAG_POINT_THRESHOLD]);
    for (size_t point = 0; point < mDragPoints.size(); ++point)
    {
        // DRAG_POINT_BOTH equals neither index, so it needs its own test to highlight the two
        // points.
        const bool selected =
            static_cast<size_t>(mCurrentDragPoint) == point || mCurrentDragPoint == DRAG_POINT_BOTH;
        cCompressorGraphPlot::PaintPoint(painter, mDragPoints[point], mPointColours[point], selected);
    }
}

cGateGraphWidget::eGateDragPoint cGateGraphWidget::FindDragPoint(const QPoint& position) const
{
    const QPoint between = mDragPoints[DRAG_POINT_DEPTH] - mDragPoints[DRAG_POINT_THRESHOLD];
    // Rounded down, so 15.9 pixels still count as together and 16 do not. At depth 0 the points
    // coincide and a press within reach takes both.
    const int apart = static_cast<int>(std::floor(std::hypot(between.x(), between.y())));
    const int nearest =
        cCompressorGraphPlot::NearestPoint(position, mDragPoints.data(), static_cast<int>(mDragPoints.size()));
    if (nearest < 0)
    {
        return DRAG_POINT_NONE;
    }
    return apart < kBothDistance ? DRAG_POINT_BOTH : static_cast<eGateDragPoint>(nearest);
}

void cGateGraphWidget::mousePressEvent(QMouseEvent* event)
{
    if (!TakesButton(event))
    {
        return;
    }
    // Dragging both points computes the depth from this starting value instead of adding up small
    // steps.
    mDepthAtPress = mDepth.load();
    const eGateDragPoint previous = mCurrentDragPoint;
    mCurrentDragPoint = FindDragPoint(event->pos());
    if (mCurrentDragPoint != DRAG_POINT_NONE)
    {
        // The pair has no position of its own and its value would index past the array, so the
        // threshold point stands in for it.
        const size_t grabbed = mCurrentDragPoint == DRAG_POINT_BOTH ? static_cast<size_t>(DRAG_POINT_THRESHOLD)
                                                                    : static_cast<size_t>(mCurrentDragPoint);
        Grab(mDragPoints[grabbed], event->pos());
    }
    // A press on empty plot clears the selection, and that is signalled too; pressing the selected
    // point again is not.
    if (mCurrentDragPoint != previous)
    {
        emit DragPointSelected(mCurrentDragPoint);
    }
    cDrawingUtility::UpdateLater(this);
}

void cGateGraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A plot too small to paint has no scale to drag on.
    if (!(event->buttons() & Qt::LeftButton) || !mSetUp || !isEnabled() || mCurrentDragPoint == DRAG_POINT_NONE ||
        mGeometry.mSide < 2)
    {
        return;
    }
    const QPoint p = event->pos() + mGrabOffset;
    const SWORD dx = static_cast<SWORD>(p.x() - mLastDragPosition.x());
    const SWORD dy = static_cast<SWORD>(p.y() - mLastDragPosition.y());
    const float scale = mGeometry.mScale;
    // Only what the drag moves is stored: the engine's changes of the other value come in on the dispatch thread
    // meanwhile, and storing back a value read before one of them would show what the engine no longer holds.
    if (mCurrentDragPoint == DRAG_POINT_THRESHOLD || mCurrentDragPoint == DRAG_POINT_BOTH)
    {
        // With a scale of -2, moving 10 pixels to the right raises the threshold by 5 dB. The
        // value is stored before the flag is cleared, so a tick that sees the flag cleared reads a
        // dragged value.
        mThreshold.store(std::clamp(mThreshold.load() - dx / scale, kMinimumThreshold, kMaximumThreshold));
        mThresholdUntouched.store(false);
    }
    if (mCurrentDragPoint == DRAG_POINT_BOTH)
    {
        // Measures how far the pointer is under the unity line at its own column, so sliding along
        // the diagonal keeps the depth. At a scale of -2, 20 pixels below the line add 10 dB to
        // the depth at the press; above the line the depth shrinks, down to 0.
        const SWORD below = static_cast<SWORD>(p.y() - UnityY(static_cast<float>(p.x())));
        mDepth.store(std::clamp(below / -scale + mDepthAtPress, 0.0f, kMaximumDepth));
        mDepthUntouched.store(false);
    }
    else if (mCurrentDragPoint == DRAG_POINT_DEPTH)
    {
        // Sideways movement is ignored here; 10 pixels down at a scale of -2 deepen the gate by 5
        // dB.
        mDepth.store(std::clamp(mDepth.load() + dy / -scale, 0.0f, kMaximumDepth));
        mDepthUntouched.store(false);
    }
    // The next event's dx and dy count from here; without this, each step would be added again.
    mLastDragPosition = p;
    cDrawingUtility::UpdateLater(this);
}

void cGateGraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!TakesButton(event))
    {
        return;
    }
    if (mCurrentDragPoint == DRAG_POINT_BOTH)
    {
        // The drag may have pulled the points apart, so the selection is looked up again: the
        // nearer point, both if still close, or none out of reach.
        mCurrentDragPoint = FindDragPoint(event->pos());
    }
    cDrawingUtility::UpdateLater(this);
}

void cGateGraphWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Recalculate(width(), height());
    // Before Setup there is no driver to ask for the last values.
    if (mSetUp)
    {
        SetDepthAndThreshold(GetDriver()->GetLastDepth(), GetDriver()->GetLastThreshold());
    }
}
