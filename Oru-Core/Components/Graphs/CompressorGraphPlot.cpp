/*
 * Turns a widget's size into the geometry of a square dB plot and paints the parts of a graph that
 * do not depend on its curve. The scale that GeometryOf makes is negative, so a level below the
 * top, itself a negative number of dB, becomes a positive pixel distance from the top or right
 * edge. No state is kept here: the caller owns the grid pixmap, its dirty mark and the drag
 * points. PaintBackground has to come first in a paint, because the clip it leaves on the painter
 * bounds whatever is drawn afterwards.
 */
#include "Oru-Core/Components/Graphs/CompressorGraphPlot.h"

#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr int kGridMarks[] = {0, -20, -40, -60};
constexpr int kLabelWidth = 19;
constexpr int kLabelHeight = 15;
constexpr qreal kCornerRadius = 5.0;

int RoundedDistance(int x1, int y1, int x2, int y2)
{
    return static_cast<int>(std::lround(std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1))));
}
} // namespace

// The shorter dimension decides, which keeps the plot square. The clamp fits the side into a UWORD
// before the cast, and a zero or negative size gives side 0 and last 0 instead of wrapping to
// 0xFFFF. A side of 460 gives a scale of -5 pixels per dB.
cCompressorGraphPlot::sGeometry cCompressorGraphPlot::GeometryOf(int width, int height)
{
    sGeometry geometry;
    geometry.mSide = static_cast<UWORD>(std::clamp(std::min(width, height), 0, 0xFFFF));
    geometry.mLast = static_cast<UWORD>(geometry.mSide > 0 ? geometry.mSide - 1 : 0);
    geometry.mScale = -static_cast<float>(geometry.mSide) / kRangeDB;
    return geometry;
}

QPixmap cCompressorGraphPlot::BuildGrid(const sGeometry& geometry, bool enabled)
{
    const int side = geometry.mSide;
    // At least 1 x 1, since a painter cannot open on a null pixmap.
    QPixmap pixmap(std::max(side, 1), std::max(side, 1));
    pixmap.fill(QColor(20, 20, 20, 180));
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    const QPen gridPen(QColor(200, 200, 200, 130), 1, Qt::SolidLine);
    const int labelWidth = enabled ? kLabelWidth : 0;
    const int labelHeight = enabled ? kLabelHeight : 0;
    QFont font(QStringLiteral("Arial"), 8, kFontWeightDemiBold);
    for (int mark : kGridMarks)
    {
        // With side 460 the mark -20 is 40 dB below the top, so 200 pixels: the lines lie at x =
        // 259.5 and y = 200.5. The half pixel centres the 1 pixel pen on a pixel.
        const float level = static_cast<float>(mark) - kTopDBu;
        const int gx = static_cast<int>(level * geometry.mScale);
        const int gy = static_cast<int>(level * geometry.mScale);
        const qreal x = (side - 1 - gx) + 0.5;
        const qreal y = gy + 0.5;
        painter.setPen(gridPen);
        painter.drawLine(QPointF(x, 1), QPointF(x, side - 1 - labelHeight));
        painter.drawLine(QPointF(labelWidth + 2, y), QPointF(side - 1, y));
        if (enabled)
        {
            painter.setPen(QColor(189, 189, 189));
            painter.setFont(font);
            const QString text = QString::number(mark);
            painter.drawText(QRect(0, static_cast<int>(gy - 7.5), kLabelWidth, kLabelHeight),
                             Qt::AlignRight | Qt::AlignVCenter, text);
            painter.drawText(QRect(static_cast<int>(side - 1 - gx - 9.5), side - 16, kLabelWidth, kLabelHeight),
                             Qt::AlignCenter, text);
        }
    }
    return pixmap;
}

void cCompressorGraphPlot::PaintFrameAndClip(QPainter& painter, int side)
{
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), kCornerRadius, kCornerRadius);
    // Set after the stroke, or the clip would cut the frame itself away. It stays on the painter
    // for the caller's later drawing.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(1, 1, side - 2, side - 2), kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
}

void cCompressorGraphPlot::PaintBackground(QPainter& painter, const sGeometry& geometry, bool enabled, QPixmap& grid,
                                           bool& gridDirty)
{
    if (gridDirty)
    {
        gridDirty = false;
        grid = BuildGrid(geometry, enabled);
    }
    cDrawingUtility::SetRenderHints(&painter);
    PaintFrameAndClip(painter, geometry.mSide);
    // Drawn inside the clip, so the grid's square corners do not cover the rounded frame.
    painter.drawPixmap(0, 0, grid);
}

int cCompressorGraphPlot::NearestPoint(const QPoint& position, const QPoint* points, int count)
{
    int nearest = -1;
    int best = INT_MAX;
    for (int point = 0; point < count; ++point)
    {
        // A point at (0, 0) counts as not yet placed, so a press before the first paint finds
        // nothing.
        if (!IsPlaced(points[point]))
        {
            continue;
        }
        const int distance = DistanceFromRect(position, PointBox(points[point]));
        // Strictly less in both tests: a press 31 pixels from a box takes the point, one 32 pixels
        // away does not, and a tie stays with the lower index.
        if (distance < kGrabDistance && distance < best)
        {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

void cCompressorGraphPlot::SetCurvePen(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
}

QColor cCompressorGraphPlot::ProcessedCurveColour(bool switchOff)
{
    return switchOff ? PlainCurveColour() : QColor(255, 255, 0, 200);
}

QColor cCompressorGraphPlot::PlainCurveColour()
{
    return QColor(189, 189, 189);
}

void cCompressorGraphPlot::PaintLevelArrow(QPainter& painter, int y, const QColor& colour)
{
    painter.setPen(QPen(colour, 2));
    const QPoint corners[] = {QPoint(7, y - 5), QPoint(2, y), QPoint(7, y + 5)};
    painter.drawLine(corners[0], corners[1]);
    painter.drawLine(corners[1], corners[2]);
    painter.drawLine(corners[2], corners[0]);
}

void cCompressorGraphPlot::PaintPoint(QPainter& painter, const QPoint& point, const QColor& colour, bool selected)
{
    painter.setPen(QPen(colour, 2));
    if (selected)
    {
        QColor fill = colour.lighter(150);
        fill.setAlpha(150);
        painter.setBrush(fill);
    }
    else
    {
        // The painter keeps its brush between calls, so without this a point drawn after the
        // selected one would be filled too.
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(PointBox(point));
}

int cCompressorGraphPlot::DistanceFromRect(const QPoint& point, const QRect& rect)
{
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    const int x = point.x();
    const int y = point.y();
    if (right < left || bottom < top)
    {
        return INT_MAX;
    }
    const bool withinColumns = x >= left && x <= right;
    const bool withinRows = y >= top && y <= bottom;
    if (withinColumns && withinRows)
    {
        return 0;
    }
    // From here the point is outside. Each test narrows the side: above, then left, then straight
    // below, then right; a corner case measures to that corner.
    if (y < top)
    {
        if (withinColumns)
        {
            return top - y;
        }
        return x < left ? RoundedDistance(x, y, left, top) : RoundedDistance(x, y, right + 1, top);
    }
    if (x < left)
    {
        return y <= bottom ? left - x : RoundedDistance(x, y, left, bottom + 1);
    }
    if (withinColumns)
    {
        return y - (bottom + 1);
    }
    // For the box 92 to 107 a point at x = 110 in its rows is 110 - 108 = 2 away, and one at x =
    // 108 is 0 away, though x = 91 on the left is already 1 away.
    return y <= bottom ? x - (right + 1) : RoundedDistance(x, y, right + 1, bottom + 1);
}
