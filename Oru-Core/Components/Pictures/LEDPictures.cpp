/*
 * Paints a lamp in three layers, from back to front: the dark rim, the coloured glass and the
 * white gloss. The lit flag changes only the colours, so both pictures of a lamp have the same
 * outline.
 */
#include "Oru-Core/Components/Pictures/LEDPictures.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

QImage PaintGlossyLED(const QSize& size, const QColor& colour, bool lit)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The pixel taken off leaves room for the rim's pen: in a 16x16 image the lamp spans 0.5 to
    // 15.5 and its 1-pixel outline ends at the edge. A side of 1 or 2 pixels returns a transparent
    // image.
    const qreal diameter = std::min(image.width(), image.height()) - 1.0;
    if (diameter < 2.0)
    {
        return image;
    }
    QPainter painter(&image);
    cDrawingUtility::SetRenderHints(&painter);
    const QRectF lamp((image.width() - diameter) / 2.0, (image.height() - diameter) / 2.0, diameter, diameter);
    const QPointF centre = lamp.center();

    // The rim: a dark ring that frames the lamp on any background.
    painter.setPen(QPen(QColor(10, 10, 10), 1.0));
    painter.setBrush(QColor(25, 25, 25));
    painter.drawEllipse(lamp);

    const QRectF glass = lamp.adjusted(1.5, 1.5, -1.5, -1.5);
    // The focal point lies up and left of the centre: for a glass 12 wide it moves 2 pixels each
    // way, well inside the radius of 6.
    QRadialGradient body(centre, glass.width() / 2.0, QPointF(centre.x() - glass.width() / 6.0, centre.y() - glass.height() / 6.0));
    if (lit)
    {
        body.setColorAt(0.0, colour.lighter(160));
        body.setColorAt(0.6, colour);
        body.setColorAt(1.0, colour.darker(160));
    }
    else
    {
        body.setColorAt(0.0, colour.darker(300));
        body.setColorAt(1.0, colour.darker(600));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(glass);

    // The gloss: a soft white oval over the upper half.
    const QRectF gloss(glass.left() + glass.width() * 0.2, glass.top() + glass.height() * 0.06, glass.width() * 0.6,
                       glass.height() * 0.42);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0.0, QColor(255, 255, 255, lit ? 190 : 90));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(shine);
    painter.drawEllipse(gloss);
    return image;
}
