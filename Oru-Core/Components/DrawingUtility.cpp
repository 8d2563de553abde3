/*
 * Requests repaints from any thread and prepares painters and gradients. Both update methods drop
 * calls that have nothing to show and pass the rest to RequestUpdate, which updates directly on
 * the widget's own thread and queues the call from any other.
 */
#include "Oru-Core/Components/DrawingUtility.h"

#include <QThread>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace
{
void RequestUpdate(QWidget* widget, const QRect& rect)
{
    if (QThread::currentThread() == widget->thread())
    {
        widget->update(rect);
        return;
    }
    // The widget is the context: a request still waiting when the widget goes is dropped with it.
    QMetaObject::invokeMethod(widget, [widget, rect] { widget->update(rect); }, Qt::QueuedConnection);
}
} // namespace

void cDrawingUtility::SetRenderHints(QPainter* painter)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

void cDrawingUtility::UpdateLater(QWidget* widget)
{
    if (!widget || !widget->isVisible() || !widget->updatesEnabled())
    {
        return;
    }
    RequestUpdate(widget, widget->rect());
}

void cDrawingUtility::UpdateRectLater(QWidget* widget, int x1, int y1, int x2, int y2)
{
    if (!widget || x2 < x1 || y2 < y1 || !widget->isVisible() || !widget->updatesEnabled())
    {
        return;
    }
    // Both corners belong to the rectangle: (10, 20) and (19, 24) give 10 by 5 pixels, and equal
    // corners give one pixel.
    RequestUpdate(widget, QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void cDrawingUtility::SetupShadedLinearGradient(QLinearGradient& gradient, int x1, int y1, int x2, int y2,
                                                const QColor& colour, int orientation)
{
    if (orientation == 2)
    {
        // Integer division: columns 0 to 9 give x = 5.
        const qreal x = x1 + (x2 - x1 + 1) / 2;
        gradient.setStart(x, y1);
        gradient.setFinalStop(x, y2 + 1);
    }
    else
    {
        const qreal y = y1 + (y2 - y1 + 1) / 2;
        gradient.setStart(x1, y);
        gradient.setFinalStop(x2 + 1, y);
    }
    // darker(350) divides the brightness by 3.5. The equal stops at 0.7 and 1.0 keep the last 30
    // percent flat.
    const QColor dark = colour.darker(350);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(0.7, dark);
    gradient.setColorAt(1.0, dark);
}
