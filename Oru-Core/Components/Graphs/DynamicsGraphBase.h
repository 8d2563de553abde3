#pragma once

#include "Oru-Core/Components/Graphs/CompressorGraphPlot.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <atomic>

class QMouseEvent;
class QPaintEvent;
class QPainter;

// What the compressor and gate graphs share: whether the graph is set up, the square plot's geometry and grid,
// the switched-out look (set from any thread), the place of a grabbed point, and the grid repainted when the
// graph is enabled or disabled. GUI thread, except SetSwitchOff.
class cDynamicsGraphBase : public QWidget
{
public:
    bool IsSetUp() const { return mSetUp; }
    const cCompressorGraphPlot::sGeometry& GetGeometry() const { return mGeometry; }
    bool IsSwitchOff() const { return mSwitchOff.load(); }
    // Any thread: asks for a redraw.
    void SetSwitchOff(bool switchOff);

protected:
    explicit cDynamicsGraphBase(QWidget* parent);

    // The plot's geometry for a widget of that size; the grid is drawn anew.
    void SetPlotSize(int width, int height);

    // A plot of at least 2 pixels: its background, and on a graph set up the curve, then (enabled) the points.
    void paintEvent(QPaintEvent* event) override;
    virtual void PaintCurve(QPainter& painter) = 0;
    virtual void PaintDragPoints(QPainter& painter) = 0;
    // Whether a press or release is the graph's: the left button on a graph set up and enabled.
    bool TakesButton(const QMouseEvent* event) const;
    // A point grabbed by a press at that position: the drag starts from the point, offset as grabbed.
    void Grab(const QPoint& point, const QPoint& press);
    void changeEvent(QEvent* event) override;

    bool mSetUp = false;
    cCompressorGraphPlot::sGeometry mGeometry;
    std::atomic<bool> mSwitchOff{false};
    QPoint mGrabOffset;
    QPoint mLastDragPosition;

private:
    QPixmap mGridPixmap;
    bool mGridDirty = true;
};
