/*
 * The repaint helpers funnel requests from any thread into one deferred event per widget, while
 * the remaining helpers work directly on the path, rectangle, image or pixmap passed in.
 * UpdateLater and the corner form both end in the QRect form of UpdateRectLater, which decides
 * whether an event is posted. CreateRoundedRectPath builds its corners with
 * DrawClockwiseQuarterEllipse, and the two communicate through the path's current position.
 */
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/RedrawRelay.h"
#include "Oru-Core/Components/Pictures/UpdateLaterEvent.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QThread>
#include <QWidget>

void cDrawingUtility::SetRenderHints(QPainter* painter)
{
    if (!painter)
    {
        LOG_ERROR("No painter to set the render hints of");
        return;
    }
    // setRenderHints only adds these two hints; others already set on the painter stay on.
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

namespace
{
// Off the widget's thread the request goes to the relay, which hands it back to the deferred redraw on the GUI
// thread while the widget still exists. Nothing of the widget is read here.
bool QueuedToWidgetThread(QWidget* widget, const QRect& rect)
{
    if (QThread::currentThread() == widget->thread())
    {
        return false;
    }
    if (cRedrawRelay* relay = cRedrawRelay::Instance())
    {
        relay->Queue(widget, rect);
    }
    return true;
}
} // namespace

void cDrawingUtility::UpdateLater(QWidget* widget)
{
    // The thread check comes before widget->rect(), so the geometry is read only on the widget's
    // own thread.
    if (!widget || QueuedToWidgetThread(widget, QRect()))
    {
        return;
    }
    UpdateRectLater(widget, widget->rect());
}

void cDrawingUtility::UpdateRectLater(QWidget* widget, int x1, int y1, int x2, int y2)
{
    // The two-point constructor keeps the corners inclusive: (2, 3, 2, 3) is a single pixel. The
    // four-integer constructor would take the last two as width and height.
    UpdateRectLater(widget, QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void cDrawingUtility::UpdateRectLater(QWidget* widget, QRect rect)
{
    // A default QRect has its right edge left of its left edge and is refused here, which is why
    // UpdateLater passes the widget's full rectangle.
    if (!widget || rect.left() > rect.right() || rect.top() > rect.bottom() ||
        QueuedToWidgetThread(widget, rect))
    {
        return;
    }
    // Visibility is asked only after the thread check, since widget state belongs to the GUI
    // thread.
    if (!widget->isVisible() || !widget->updatesEnabled())
    {
        return;
    }
    cUpdateLaterEvent::Post(widget, QRegion(rect));
}

// Qt measures angles counter-clockwise from three o'clock, so a sweep of -90 turns clockwise. Each
// case places the circle so that its start angle falls on the current position; otherwise arcTo
// would add a joining line. For the top left with radius 10 at (0, 10), the square is (0, 0, 20,
// 20) and the arc ends at (10, 0).
void cDrawingUtility::DrawClockwiseQuarterEllipse(QPainterPath* path, eEllipseSector sector, int radius)
{
    if (!path)
    {
        LOG_ERROR("No path to add a quarter ellipse to");
        return;
    }
    const QPointF position = path->currentPosition();
    const qreal r = radius;
    const qreal diameter = 2 * r;
    switch (sector)
    {
    case ELLIPSE_SECTOR_TOP_LEFT:
        path->arcTo(QRectF(position.x(), position.y() - r, diameter, diameter), 180, -90);
        break;
    case ELLIPSE_SECTOR_TOP_RIGHT:
        path->arcTo(QRectF(position.x() - r, position.y(), diameter, diameter), 90, -90);
        break;
    case ELLIPSE_SECTOR_BOTTOM_RIGHT:
        path->arcTo(QRectF(position.x() - diameter, position.y() - r, diameter, diameter), 0, -90);
        break;
    case ELLIPSE_SECTOR_BOTTOM_LEFT:
        path->arcTo(QRectF(position.x() - r, position.y() - diameter, diameter, diameter), 270, -90);
        break;
    default:
        LOG_ERROR("Unhandled enum value");
        break;
    }
}

void cDrawingUtility::CreateRoundedRectPath(QPainterPath* path, QRect rect, int radius, bool topLeft, bool topRight,
                                            bool bottomLeft, bool bottomRight)
{
    if (!path)
    {
        LOG_ERROR("No path to add a rounded rectangle to");
        return;
    }
    // The half pixel puts a one-pixel pen exactly on a row or column instead of across two.
    const qreal left = rect.left() + 0.5;
    const qreal top = rect.top() + 0.5;
    const qreal right = rect.width() - 0.5;
    const qreal bottom = rect.height() - 0.5;
    const qreal r = radius;

    // The outline runs clockwise from the left edge, and each step starts where the last one
    // ended, so the order is fixed. For a 100 by 50 rectangle at the origin with radius 10 it
    // starts at (0.5, 10.5), reaches (10.5, 0.5) by the first arc, then runs to (89.5, 0.5).
    if (topLeft)
    {
        path->moveTo(left, top + r);
        DrawClockwiseQuarterEllipse(path, ELLIPSE_SECTOR_TOP_LEFT, radius);
    }
    else
    {
        path->moveTo(left, top);
    }
    if (topRight)
    {
        path->lineTo(right - r, path->currentPosition().y());
        DrawClockwiseQuarterEllipse(path, ELLIPSE_SECTOR_TOP_RIGHT, radius);
    }
    else
    {
        path->lineTo(right, path->currentPosition().y());
    }
    if (bottomRight)
    {
        path->lineTo(path->currentPosition().x(), bottom - r);
        DrawClockwiseQuarterEllipse(path, ELLIPSE_SECTOR_BOTTOM_RIGHT, radius);
    }
    else
    {
        path->lineTo(path->currentPosition().x(), bottom);
    }
    if (bottomLeft)
    {
        path->lineTo(left + r, path->currentPosition().y());
        DrawClockwiseQuarterEllipse(path, ELLIPSE_SECTOR_BOTTOM_LEFT, radius);
    }
    else
    {
        path->lineTo(left, path->currentPosition().y());
    }
    // Closing draws the left edge back up to the starting point.
    path->closeSubpath();
}

void cDrawingUtility::InsetRect(QRect* rect, int margin)
{
    if (!rect)
    {
        LOG_ERROR("No rectangle to inset");
        return;
    }
    // Each setter moves one edge and leaves the opposite one, so the width shrinks by three
    // margins: 100 wide with margin 2 becomes 94.
    rect->setLeft(rect->left() + margin);
    rect->setTop(rect->top() + margin);
    rect->setRight(rect->right() - 2 * margin);
    rect->setBottom(rect->bottom() - 2 * margin);
}

void cDrawingUtility::InsetRectF(QRectF* rect, float margin)
{
    if (!rect)
    {
        LOG_ERROR("No rectangle to inset");
        return;
    }
    // Width and height lose three margins because the origin has already moved by one and the far
    // edges move by two.
    rect->setRect(rect->x() + margin, rect->y() + margin, rect->width() - 3 * margin, rect->height() - 3 * margin);
}

void cDrawingUtility::SetImageAlpha(QImage* image, UBYTE alpha)
{
    if (!image)
    {
        LOG_ERROR("No image to set the alpha of");
        return;
    }
    // The loop reads each line as QRgb values with colours not premultiplied, so any other format
    // must be converted first.
    if (image->format() != QImage::Format_ARGB32)
    {
        *image = image->convertToFormat(QImage::Format_ARGB32);
    }
    for (int y = 0; y < image->height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x)
        {
            // Fully transparent pixels are skipped so that the background does not become visible.
            // After a call with alpha 0 no later call can bring the picture back.
            if (qAlpha(line[x]) != 0)
            {
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
            }
        }
    }
}

void cDrawingUtility::RotatePixmapClockwise(QPixmap* pixmap)
{
    if (!pixmap)
    {
        LOG_ERROR("No pixmap to rotate");
        return;
    }
    const int newWidth = pixmap->height();
    const int newHeight = pixmap->width();
    QPixmap rotated(newWidth, newHeight);
    rotated.fill(Qt::transparent);
    {
        QPainter painter(&rotated);
        // The last translation is applied to the picture first: its centre moves to the origin, it
        // turns, then it moves to the centre of the target. A 40 by 20 pixmap gives a 20 by 40
        // target, and its top left corner lands at the top right.
        painter.translate(newWidth / 2.0, newHeight / 2.0);
        painter.rotate(90);
        painter.translate(-newHeight / 2.0, -newWidth / 2.0);
        painter.drawPixmap(0, 0, *pixmap);
    }
    *pixmap = rotated;
}

QPixmap cDrawingUtility::NewTransparentPixmap(const QSize& size)
{
    if (size.isEmpty())
    {
        return QPixmap();
    }
    QPixmap pixmap(size);
    // A new QPixmap has undefined contents, so it must be filled before use.
    pixmap.fill(QColor(0, 0, 0, 0));
    return pixmap;
}
