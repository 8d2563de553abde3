#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

// The square plot that the compressor and gate graphs share: 92 dB on both axes, from -72 dBu at the bottom and
// left edges to +20 dBu at the top and right edges, with a grid at 0, -20, -40 and -60 dBu, a rounded black
// frame, an arrow on the left edge and round drag points. Painting helpers only; GUI thread.
class cCompressorGraphPlot
{
public:
    static constexpr float kRangeDB = 92.0f;
    static constexpr float kTopDBu = 20.0f;
    static constexpr int kPointBoxSize = 16;
    // A press takes the nearest drag point closer than this (pixels from its box).
    static constexpr int kGrabDistance = 32;

    // The geometry of a side: the plot is side x side pixels.
    struct sGeometry
    {
        UWORD mSide = 0;
        UWORD mLast = 0;        // side - 1
        float mScale = 0.0f;    // pixels per dB, negative: -side / 92
    };
    static sGeometry GeometryOf(int width, int height);

    // The grid, labels included while the graph is enabled: a side x side pixmap.
    static QPixmap BuildGrid(const sGeometry& geometry, bool enabled);
    // Strokes the frame and clips the painter to the inside of it.
    static void PaintFrameAndClip(QPainter& painter, int side);
    // The background of a graph: the grid (rebuilt first when marked dirty, which clears the mark), the frame and
    // the clip.
    static void PaintBackground(QPainter& painter, const sGeometry& geometry, bool enabled, QPixmap& grid,
                                bool& gridDirty);
    // The pen of a transfer curve: width 2, solid, square cap, bevel join.
    static void SetCurvePen(QPainter& painter, const QColor& colour);
    // The colour of a curve after the processing: yellow while switched in, grey while switched out.
    static QColor ProcessedCurveColour(bool switchOff);
    static QColor PlainCurveColour();
    // The arrow on the left edge at the level y.
    static void PaintLevelArrow(QPainter& painter, int y, const QColor& colour);
    // A drag point's circle, filled with its colour lightened when it is the selected one.
    static void PaintPoint(QPainter& painter, const QPoint& point, const QColor& colour, bool selected);

    // The 16 x 16 box of a drag point at that position, and whether a point has been placed at all.
    static QRect PointBox(const QPoint& point) { return QRect(point.x() - 8, point.y() - 8, kPointBoxSize, kPointBoxSize); }
    static bool IsPlaced(const QPoint& point) { return !point.isNull(); }
    // The index of the placed point whose box is nearest to the position and closer than the grab distance (the
    // earlier one of two as near), or -1.
    static int NearestPoint(const QPoint& position, const QPoint* points, int count);

    // The distance in pixels of a point from a rectangle with inclusive right and bottom edges: 0 inside;
    // distances to the right and below are taken from right + 1 and bottom + 1, corners by the rounded straight
    // distance; an empty rectangle is at the largest int.
    static int DistanceFromRect(const QPoint& point, const QRect& rect);
};

