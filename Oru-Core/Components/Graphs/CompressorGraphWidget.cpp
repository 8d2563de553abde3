/*
 * Computes and paints a compressor's transfer curve and turns mouse drags into threshold, ratio
 * and make-up gain. Setters and drags only store a value and mark the curve dirty; the next
 * PaintCurve recomputes it. PaintDragPoints then derives the point positions from the values and
 * the fresh curve and stores them, and the mouse handlers work from those stored positions. The
 * curve is kept in pixels relative to its own 0 dB, and painting shifts it by the margin to place
 * it on the plot.
 */
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"

#include "Common/Shared/CompressorRatioTables.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
// The curve's 0 dB lies at +18 dBu, 2 dB below the plot's top and right edges.
constexpr float kCurveZeroDBu = 18.0f;
// The quadratic knee (k2 f^2 + k1 f + k0) of the soft knee, and the plain line of the hard knee.
constexpr float kSoftKnee[3] = {0.05261576f, 0.57880676f, 0.52649117f};
// Both arrays run constant, linear, quadratic, the order in which UpdateLineCalculation indexes
// them. This one passes f through unchanged.
constexpr float kHardKnee[3] = {0.0f, 1.0f, 0.0f};
// The curve's levels are natural logarithms scaled by 1/16.
constexpr float kLogScale = 0.0625f;
// Keeps the curve away from the left and right edges while the graph is enabled; a disabled graph
// uses 2.
constexpr int kCurveInset = 10;
} // namespace

cCompressorGraphWidget::cCompressorGraphWidget(QWidget* parent)
    : cDynamicsGraphBase(parent)
{
    // Sizes the curve and geometry at once, so both agree before the first resize event.
    Recalculate(width(), height());
}

cCompressorGraphWidget::~cCompressorGraphWidget()
{
    DeleteGraphDriver(mBinding);
}

void cCompressorGraphWidget::Setup(const char* name)
{
    SetupGraphDriver(this, "cCompressorGraphWidget", name, mBinding, mSetUp);
}

void cCompressorGraphWidget::MarkLineDirty()
{
    // The mark is set before the redraw is requested, so the paint that follows finds it. Several
    // changes before one paint cost a single recalculation.
    mLineDirty.store(true);
    cDrawingUtility::UpdateLater(this);
}

void cCompressorGraphWidget::SetMakeUpGain(float gain)
{
    mMakeUpGain.store(gain);
    MarkLineDirty();
}

void cCompressorGraphWidget::SetThreshold(float threshold)
{
    mThreshold.store(threshold);
    MarkLineDirty();
}

void cCompressorGraphWidget::SetRatioIndex(UWORD index)
{
    mRatioIndex.store(index);
    MarkLineDirty();
}

void cCompressorGraphWidget::SetCompressorType(int type)
{
    mCompressorType.store(type);
    MarkLineDirty();
}

void cCompressorGraphWidget::SetSoftKnee(bool softKnee)
{
    mSoftKnee.store(softKnee);
    MarkLineDirty();
}

double cCompressorGraphWidget::GetRatio() const
{
    const int type = mCompressorType.load();
    const sCompressorRatio* table = type == 4   ? kCompressorRatiosType4
                                    : type == 5 ? kCompressorRatiosType5
                                                : kCompressorRatios;
    // SetRatioIndex stores whatever index it is given, so the limit is applied here, where the
    // table is read.
    return table[std::min<UWORD>(mRatioIndex.load(), kLastRatioIndex)].mRatio;
}

QPoint cCompressorGraphWidget::GetDragPoint(eCompDragPoint point) const
{
    // DRAG_POINT_NONE is 4, beyond the three points, and so yields (0, 0).
    const int index = static_cast<int>(point);
    return index >= 0 && index < static_cast<int>(mDragPoints.size()) ? mDragPoints[static_cast<size_t>(index)]
                                                                        : QPoint();
}

void cCompressorGraphWidget::Recalculate(int width, int height)
{
    SetPlotSize(width, height);
    // The 2 dB between the plot's top and the curve's 0 dB, in pixels and negative: side 460 gives
    // -10.
    mMargin = static_cast<SBYTE>(-static_cast<int>(2.0f * mGeometry.mSide / cCompressorGraphPlot::kRangeDB));
    // One entry per pixel column. Painting indexes the curve by the geometry's side, so the two
    // have to change together.
    mCurve.assign(mGeometry.mSide, 0.0f);
    mLineDirty.store(true);
}

void cCompressorGraphWidget::UpdateLineCalculation()
{
    // Cleared before the values are read: a value stored by another thread during the calculation
    // sets the mark again and is picked up by the next paint.
    mLineDirty.store(false);
    const float threshold = mThreshold.load();
    const float t = std::log(std::pow(10.0f, (threshold - kCurveZeroDBu) / 20.0f)) * kLogScale;
    const float* knee = mSoftKnee.load() ? kSoftKnee : kHardKnee;
    // The share of the overshoot to take away, as a negative factor: 0 for a ratio of 1, -0.75 for
    // 4.
    const float s = 1.0f / static_cast<float>(GetRatio()) - 1.0f;
    const int side = mGeometry.mSide;
    for (int i = 0; i < side; ++i)
    {
        // Column 0 stands for -92 dB and the columns rise towards 0 dB, relative to +18 dBu. With
        // side 460, column 420 is -8 dB.
        const float x = -cCompressorGraphPlot::kRangeDB * (1.0f - static_cast<float>(i) / static_cast<float>(side));
        const float in = std::pow(10.0f, x / 20.0f);
        if (in < 0.0f)
        {
            LOG_ERROR("cCompressorGraphWidget::ChangeValue - FractionalInput is %02d", static_cast<int>(in));
        }
        const float f = std::log(in) * kLogScale - t;
        // With the hard knee, levels below the threshold give a negative f, which the floor turns
        // into 0: the gain is 1 and the curve stays on the diagonal.
        const float g = std::max(knee[1] * f + knee[0] + knee[2] * f * f, 0.0f);
        // The 16th power undoes the 1/16 of the logarithms. Hard knee, ratio 4, threshold -2 dBu
        // (-20 dB here): an input of -8 dB is 12 dB over, loses 9 dB and leaves at -17 dB, stored
        // as 85 pixels at side 460.
        const float gain = std::pow(std::exp(g * s), 16.0f);
        const float out = in * gain;
        if (out < 0.0f)
        {
            LOG_ERROR("cCompressorGraphWidget::ChangeValue - GROutput * FractionalInput is %02d",
                      static_cast<int>(out));
        }
        mCurve[static_cast<size_t>(i)] = 20.0f * std::log10(out) * mGeometry.mScale;
    }
}

UBYTE cCompressorGraphWidget::GetRatioIndex(const QPoint& point)
{
    // The threshold point as last painted is the origin of the slope, so the result depends on a
    // paint having placed it.
    const QPoint& threshold = mDragPoints[DRAG_POINT_THRESHOLD];
    const int dx = mGeometry.mLast - threshold.x();
    if (dx == 0)
    {
        LOG_ERROR("No X distance between Threshold and Ratio Control Points! DIV/0!");
        return 0;
    }
    // A drag below the threshold point counts as flat.
    const SWORD dy = std::max<SWORD>(static_cast<SWORD>(threshold.y() - point.y()), 0);
    const float slope = static_cast<float>(dy) / static_cast<float>(dx);
    // Rounds the slope to steps of 1/40. With dx = 200 and dy = 50 the slope is 0.25, which is 10
    // steps, so the index is 30. Slopes above 1 would go negative and are clamped to 0.
    const int index = static_cast<int>(kLastRatioIndex) - static_cast<int>(std::floor(slope * 40.0f + 0.5f));
    return static_cast<UBYTE>(std::clamp(index, 0, static_cast<int>(kLastRatioIndex)));
}

void cCompressorGraphWidget::ExternalSetCurrentDragpoint(cCompressorGraphWidget::eCompDragPoint point)
{
    mCurrentDragPoint = point;
    cDrawingUtility::UpdateLater(this);
}

void cCompressorGraphWidget::PaintCurve(QPainter& painter)
{
    if (mLineDirty.load())
    {
        UpdateLineCalculation();
    }
    const int side = mGeometry.mSide;
    const int inset = isEnabled() ? kCurveInset : 2;
    const QRect limits(QPoint(inset, 1), QPoint(side - inset, side - 1));
    // The scale is negative, so gain moves the curve up: 6 dB at side 460 is -30 pixels.
    const int gainShift = static_cast<int>(mMakeUpGain.load() * mGeometry.mScale);
    const auto curvePath = [&](int shift) {
        QPainterPath path;
        bool started = false;
        for (int i = 1; i < side; ++i)
        {
            // The margin moves the curve left and down by 2 dB, from its own 0 dB to +18 dBu on
            // the plot. At side 460, column 420 with a value of 85 lands at (409, 95).
            const QPointF point(i + mMargin - 1, mCurve[static_cast<size_t>(i)] - mMargin + shift);
            if (point.x() < limits.left() || point.x() > limits.right() || point.y() < limits.top() ||
                point.y() > limits.bottom())
            {
                continue;
            }
            if (started)
            {
                path.lineTo(point);
            }
            else
            {
                path.moveTo(point);
                started = true;
            }
        }
        return path;
    };
    cCompressorGraphPlot::SetCurvePen(painter, cCompressorGraphPlot::PlainCurveColour());
    painter.drawPath(curvePath(0));
    cCompressorGraphPlot::SetCurvePen(painter, cCompressorGraphPlot::ProcessedCurveColour(mSwitchOff.load()));
    painter.drawPath(curvePath(gainShift));
}

void cCompressorGraphWidget::PaintDragPoints(QPainter& painter)
{
    const int side = mGeometry.mSide;
    const float scale = mGeometry.mScale;
    const float threshold = mThreshold.load();
    const float gain = mMakeUpGain.load();
    // The same distance from the right and the top edge keeps the point on the diagonal: -20 dBu
    // at side 460 gives (259, 200).
    const int thresholdX = side - 1 - static_cast<int>((threshold - cCompressorGraphPlot::kTopDBu) * scale);
    const int thresholdY = static_cast<int>((threshold - cCompressorGraphPlot::kTopDBu) * scale);
    // Takes the margin shift back to find the curve's column near the point; the clamp keeps the
    // index valid on very small plots. The point follows the curve without make-up gain.
    const int ratioColumn = std::clamp(side - 11 - mMargin, 0, side - 1);
    mDragPoints[DRAG_POINT_THRESHOLD] = QPoint(thresholdX, thresholdY);
    mDragPoints[DRAG_POINT_RATIO] =
        QPoint(side - 11, static_cast<int>(mCurve[static_cast<size_t>(ratioColumn)] - mMargin));
    // 0 dB sits 10 pixels above the bottom; at side 460, 18 dB is 90 pixels higher, at y = 360.
    mDragPoints[DRAG_POINT_GAIN] =
        QPoint(10, side - 10 - static_cast<int>(gain * side / cCompressorGraphPlot::kRangeDB));
    cCompressorGraphPlot::PaintLevelArrow(painter, thresholdY, mPointColours[DRAG_POINT_THRESHOLD]);
    for (size_t point = 0; point < mDragPoints.size(); ++point)
    {
        cCompressorGraphPlot::PaintPoint(painter, mDragPoints[point], mPointColours[point],
                                         static_cast<size_t>(mCurrentDragPoint) == point);
    }
}

void cCompressorGraphWidget::mousePressEvent(QMouseEvent* event)
{
    if (!TakesButton(event))
    {
        return;
    }
    const eCompDragPoint previous = mCurrentDragPoint;
    const int nearest =
        cCompressorGraphPlot::NearestPoint(event->pos(), mDragPoints.data(), static_cast<int>(mDragPoints.size()));
    mCurrentDragPoint = nearest < 0 ? DRAG_POINT_NONE : static_cast<eCompDragPoint>(nearest);
    if (mCurrentDragPoint != DRAG_POINT_NONE)
    {
        Grab(mDragPoints[static_cast<size_t>(mCurrentDragPoint)], event->pos());
    }
    // A release clears the selection without a signal, so pressing the same point again is
    // normally reported again, unless ExternalSetCurrentDragpoint has selected it in the meantime.
    if (mCurrentDragPoint != previous)
    {
        emit DragPointSelected(mCurrentDragPoint);
    }
    cDrawingUtility::UpdateLater(this);
}

void cCompressorGraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A plot too small to paint has no scale to drag on.
    if (!(event->buttons() & Qt::LeftButton) || !mSetUp || !isEnabled() || mCurrentDragPoint == DRAG_POINT_NONE ||
        !cCompressorGraphPlot::IsPlaced(mDragPoints[static_cast<size_t>(mCurrentDragPoint)]) || mGeometry.mSide < 2)
    {
        return;
    }
    // The position of the point rather than the cursor, so a point grabbed off centre does not
    // jump on the first move.
    const QPoint p = event->pos() + mGrabOffset;
    switch (mCurrentDragPoint)
    {
    case DRAG_POINT_THRESHOLD:
        // Relative to the previous move: at side 460, 10 pixels to the right add 2 dB. Vertical
        // movement has no effect.
        mThreshold.store(std::clamp(mThreshold.load() - (p.x() - mLastDragPosition.x()) / mGeometry.mScale,
                                    kMinimumThreshold, kMaximumThreshold));
        mThresholdUntouched.store(false);
        break;
    case DRAG_POINT_RATIO:
        mRatioIndex.store(GetRatioIndex(p));
        mRatioUntouched.store(false);
        break;
    case DRAG_POINT_GAIN:
    {
        // Limited in steps of 1/256 dB, the unit of kMaximumGain (4608 / 256 = 18 dB). Moving up
        // makes the difference negative and, over the negative scale, raises the gain.
        const float scaled = (mMakeUpGain.load() + (p.y() - mLastDragPosition.y()) / mGeometry.mScale) * 256.0f;
        mMakeUpGain.store(std::clamp(scaled, 0.0f, static_cast<float>(kMaximumGain)) / 256.0f);
        mGainUntouched.store(false);
        break;
    }
    default:
        break;
    }
    // Advanced only after the switch, which needs the old position for its differences.
    mLastDragPosition = p;
    MarkLineDirty();
}

void cCompressorGraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!TakesButton(event))
    {
        return;
    }
    mCurrentDragPoint = DRAG_POINT_NONE;
}

void cCompressorGraphWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Recalculate(width(), height());
    // Before Setup there is no binding and GetDriver returns null, so the driver may be read only
    // on a graph that is set up.
    if (mSetUp)
    {
        mMakeUpGain.store(GetDriver()->GetLastMakeUpGain());
        mThreshold.store(GetDriver()->GetLastThreshold());
        mRatioIndex.store(GetDriver()->GetLastRatioIndex());
        mCompressorType.store(GetDriver()->GetCompressorType());
        mSoftKnee.store(GetDriver()->GetSoftKnee() != 0);
        MarkLineDirty();
    }
}
