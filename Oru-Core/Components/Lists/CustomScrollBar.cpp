/*
 * Draws a scroll bar by hand and lets a scroll area be panned by dragging its content. The bar
 * keeps QScrollBar's range and value: a resize rebuilds the track outline, and each paint fills it
 * and places the handle from the current value. The scroll area stores the pointer position at the
 * press, turns each move into a change of its two bars, and at the release tells a tap from a
 * drag.
 */
#include "Oru-Core/Components/Lists/CustomScrollBar.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <QMouseEvent>
#include <QPainter>

cCustomScrollBar::cCustomScrollBar(QWidget* parent, bool horizontal, UBYTE handleLength, UBYTE handleThickness,
                                   UBYTE endMargin)
    : QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, parent)
    , mEndMargin(endMargin)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The length runs along the bar and the thickness across it, so the two swap places with the
    // orientation.
    mHandle = cGraphicsFactory::Instance()->GetScrollBarHandle(horizontal ? QSize(handleLength, handleThickness)
                                                                          : QSize(handleThickness, handleLength));
}

cCustomScrollBar::~cCustomScrollBar() = default;

void cCustomScrollBar::resizeEvent(QResizeEvent* event)
{
    QScrollBar::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int m = mEndMargin;
    mTrackPath = QPainterPath();
    mTrackPath.setFillRule(Qt::WindingFill);
    if (orientation() == Qt::Horizontal)
    {
        mTrackPath.addRect(m, h / 2 - 3, w - 2 * m, 6);
        mTrackPath.addRect(m + 1, h / 2 - 4, w - 2 * m - 2, 1);
        mTrackPath.addRect(m + 1, h / 2 + 3, w - 2 * m - 2, 1);
    }
    else
    {
        mTrackPath.addRect(w / 2 - 3, m, 6, h - 2 * m);
        mTrackPath.addRect(w / 2 - 2, m - 1, 4, 1);
        mTrackPath.addRect(w / 2 - 2, h - m, 4, 1);
    }
}

QPoint cCustomScrollBar::HandlePosition() const
{
    const int w = width();
    const int h = height();
    const int m = mEndMargin;
    const int range = maximum() - minimum();
    // With nothing to scroll the handle rests at the start of its travel.
    const int offset = value() - minimum();
    if (orientation() == Qt::Horizontal)
    {
        // Multiplying before dividing keeps the integer result precise: width 200, margin 10, a
        // handle 30 wide and offset 50 of 100 give 10 + 150 * 50 / 100 = 85. The full offset gives
        // 160, where the handle ends at the margin.
        const int x = range > 0 ? m + (w - 2 * m - mHandle.width()) * offset / range : m;
        return QPoint(x, h / 2 - mHandle.height() / 2);
    }
    const int y = range > 0 ? m + (h - 2 * m - mHandle.height()) * offset / range : m;
    return QPoint(w / 2 - mHandle.width() / 2, y);
}

void cCustomScrollBar::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.fillRect(rect(), QColor(80, 80, 80));
    painter.fillPath(mTrackPath, QColor(51, 51, 51));
    painter.drawPixmap(HandlePosition(), mHandle);
}

cScrollArea::cScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
}

cScrollArea::~cScrollArea() = default;

void cScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        mMoved = false;
        mLastX = event->x();
        mLastY = event->y();
    }
}

void cScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    if (event->x() != mLastX)
    {
        // The content follows the finger: from x 100 to 90 the value grows by 10. setValue()
        // clamps, but the last position advances regardless, so turning back at the end of the
        // range moves the content at once.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + mLastX - event->x());
        mLastX = event->x();
        mMoved = true;
    }
    if (event->y() != mLastY)
    {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + mLastY - event->y());
        mLastY = event->y();
        mMoved = true;
    }
}

void cScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !mMoved)
    {
        // The base handler ignores the event, so Qt passes the release of a tap on to the parent;
        // after a drag the release stays accepted and ends here.
        QAbstractScrollArea::mousePressEvent(event);
    }
}

void cScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    (void)event;
}
