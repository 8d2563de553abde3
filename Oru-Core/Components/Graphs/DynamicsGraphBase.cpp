/*
 * Fixes the order in which a graph paints and which mouse buttons it accepts, leaving the curve
 * and points to the derived class. Paint events do nothing until SetPlotSize has supplied a usable
 * geometry.
 */
#include "Oru-Core/Components/Graphs/DynamicsGraphBase.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

cDynamicsGraphBase::cDynamicsGraphBase(QWidget* parent)
    : QWidget(parent)
{
}

void cDynamicsGraphBase::SetPlotSize(int width, int height)
{
    mGeometry = cCompressorGraphPlot::GeometryOf(width, height);
    mGridDirty = true;
}

void cDynamicsGraphBase::SetSwitchOff(bool switchOff)
{
    mSwitchOff.store(switchOff);
    cDrawingUtility::UpdateLater(this);
}

void cDynamicsGraphBase::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (mGeometry.mSide < 2)
    {
        return;
    }
    QPainter painter(this);
    cCompressorGraphPlot::PaintBackground(painter, mGeometry, isEnabled(), mGridPixmap, mGridDirty);
    if (!mSetUp)
    {
        return;
    }
    // The curve goes first: the points are drawn over it, and a derived class may place them from
    // values computed there.
    PaintCurve(painter);
    if (isEnabled())
    {
        PaintDragPoints(painter);
    }
}

bool cDynamicsGraphBase::TakesButton(const QMouseEvent* event) const
{
    return event->button() == Qt::LeftButton && mSetUp && isEnabled();
}

void cDynamicsGraphBase::Grab(const QPoint& point, const QPoint& press)
{
    // A point at (259, 200) pressed at (262, 198) gives the offset (-3, 2), which a move adds to
    // the cursor.
    mGrabOffset = point - press;
    mLastDragPosition = point;
}

void cDynamicsGraphBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        // The labels are part of the grid pixmap and exist only while enabled.
        mGridDirty = true;
        cDrawingUtility::UpdateLater(this);
    }
}
