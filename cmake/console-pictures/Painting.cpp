/*
 * Draws the shapes that the picture families share, all in pixel coordinates on a painter the
 * caller owns. A draw function makes its image, opens a painter on it, calls Prepare once and then
 * layers shapes, later ones covering earlier ones. The painter's state is the only thing the
 * shapes share: they set the pen, brush or font they need and leave it changed, so a caller must
 * set its own again before it draws anything further. Sizes are mostly shares of the given
 * rectangle with a lower limit on strokes, which keeps small pictures readable.
 */
#include "Painting.h"

#include <QFont>

#include <algorithm>

namespace Pictures
{
QFont Condensed(double pixels, int weight)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    // The fraction is dropped, so 11.8 gives an 11-pixel face. A value below 1 becomes 0, which Qt
    // refuses with a warning.
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(weight);
    font.setStretch(QFont::Condensed);
    return font;
}

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the parts left unpainted would
    // show garbage.
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QLinearGradient Vertical(const QRectF& rect, const QColor& colour, int lighter, int darker)
{
    // The gradient is fixed in painter coordinates, so it has to get the same rectangle as the
    // shape it fills. The factors are percentages: 125 raises a brightness of 200 to 250 at the
    // top, or lowers it to 160 at the bottom.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, colour.lighter(lighter));
    gradient.setColorAt(1.0, colour.darker(darker));
    return gradient;
}

QPainterPath Polygon(double width, double height, std::initializer_list<QPointF> shares)
{
    QPainterPath path;
    for (const QPointF& share : shares)
    {
        const QPointF point(width * share.x(), height * share.y());
        // The first point is recognised by its address, which works only because the loop binds to
        // the list's own elements; a copy would never match and the path would lack its start.
        if (&share == shares.begin())
        {
            path.moveTo(point);
        }
        else
        {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

void Disc(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    // Half of the 1-pixel pen falls outside the path, so the half-pixel inset keeps the rim inside
    // the rectangle: 0 to 24 becomes 0.5 to 23.5, and the stroke reaches 0 and 24 again.
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colour.darker(200), 1.0));
    painter.setBrush(Vertical(body, colour, 125, 125));
    painter.drawEllipse(body);
    // The highlight: a soft white cap over the upper half.
    QRectF cap(body.left() + body.width() * 0.18, body.top() + body.height() * 0.06, body.width() * 0.64,
               body.height() * 0.42);
    QLinearGradient shine(cap.topLeft(), cap.bottomLeft());
    shine.setColorAt(0.0, QColor(255, 255, 255, 120));
    // Fading to zero alpha at the cap's bottom hides its lower edge, which would otherwise cut
    // across the disc.
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(cap);
}

void WarningTriangle(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    const QRectF r = rect.adjusted(0.5, 1.0, -0.5, -0.5);
    QPainterPath triangle;
    triangle.moveTo(r.center().x(), r.top());
    triangle.lineTo(r.right(), r.bottom());
    triangle.lineTo(r.left(), r.bottom());
    triangle.closeSubpath();
    painter.setPen(QPen(colour.darker(220), std::max(1.0, r.width() / 18.0), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Vertical(r, colour, 120, 125));
    painter.drawPath(triangle);
    // The mark sits low in the triangle.
    const double w = r.width();
    const double h = r.height();
    // Below a width of about 12.7 the 1.4-pixel minimum takes over from the 11 percent. The dot
    // uses the same formula for its diameter, so bar and dot stay equally thick.
    painter.setPen(QPen(kDeep, std::max(1.4, w * 0.11), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(r.center().x(), r.top() + h * 0.36), QPointF(r.center().x(), r.top() + h * 0.66));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeep);
    const double dot = std::max(1.4, w * 0.11);
    painter.drawEllipse(QPointF(r.center().x(), r.top() + h * 0.82), dot / 2, dot / 2);
}

void Glyph(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour, double share)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // For a height of 24 and a share of 0.66 this gives 15 pixels; tiny rectangles stop at 6.
    font.setPixelSize(std::max(6, static_cast<int>(rect.height() * share)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
}

void Cross(QPainter& painter, const QRectF& rect, const QColor& colour, double width)
{
    // The strokes run to the very corners and their round caps reach half the width beyond them,
    // so the caller leaves that margin.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(rect.topLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomLeft());
}

void Tick(QPainter& painter, const QRectF& rect, const QColor& colour, double width)
{
    QPainterPath mark;
    mark.moveTo(rect.left(), rect.top() + rect.height() * 0.55);
    mark.lineTo(rect.left() + rect.width() * 0.38, rect.bottom());
    mark.lineTo(rect.right(), rect.top());
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills an open path, so a brush left by an earlier shape would turn the tick
    // into a solid wedge.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
}

void Power(QPainter& painter, const QRectF& rect, const QColor& colour, double width)
{
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from 3 o'clock. The ring
    // starts at 55 degrees and runs 290 clockwise to 125, which leaves a 70-degree gap centred on
    // the top for the bar.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The ring open at the top, around the bar.
    painter.drawArc(rect, 55 * 16, -290 * 16);
    painter.drawLine(QPointF(rect.center().x(), rect.top() - width * 0.4), QPointF(rect.center().x(), rect.center().y()));
}

void Panel(QPainter& painter, const QRectF& rect, const QColor& colour, double radius)
{
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colour.darker(170), 1.0));
    painter.setBrush(Vertical(body, colour, 118, 118));
    painter.drawRoundedRect(body, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    // Both ends are drawn in by the radius so that the highlight stays on the straight part of the
    // edge.
    painter.drawLine(QPointF(body.left() + radius, body.top() + 1.0), QPointF(body.right() - radius, body.top() + 1.0));
}

void USBSymbol(QPainter& painter, const QRectF& r, const QColor& colour)
{
    const double pen = std::max(1.4, r.width() / 10.0);
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const double cx = r.center().x();
    // The stem starts just inside the arrow head, whose base lies at 0.20, and ends inside the
    // ball at the bottom, so no gap shows at either joint.
    painter.drawLine(QPointF(cx, r.top() + r.height() * 0.18), QPointF(cx, r.bottom() - r.height() * 0.16));
    QPainterPath branches;
    branches.moveTo(cx, r.top() + r.height() * 0.70);
    branches.lineTo(r.left() + r.width() * 0.24, r.top() + r.height() * 0.52);
    branches.lineTo(r.left() + r.width() * 0.24, r.top() + r.height() * 0.40);
    // This second moveTo starts a separate subpath; without it a line would join the end of the
    // left branch to the stem.
    branches.moveTo(cx, r.top() + r.height() * 0.60);
    branches.lineTo(r.right() - r.width() * 0.24, r.top() + r.height() * 0.44);
    branches.lineTo(r.right() - r.width() * 0.24, r.top() + r.height() * 0.34);
    painter.drawPath(branches);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath head;
    head.moveTo(cx, r.top());
    head.lineTo(cx + r.width() * 0.13, r.top() + r.height() * 0.20);
    head.lineTo(cx - r.width() * 0.13, r.top() + r.height() * 0.20);
    head.closeSubpath();
    painter.drawPath(head);
    painter.drawEllipse(QPointF(r.left() + r.width() * 0.24, r.top() + r.height() * 0.36), pen * 0.9, pen * 0.9);
    painter.drawRect(QRectF(r.right() - r.width() * 0.24 - pen, r.top() + r.height() * 0.26, pen * 2, pen * 2));
    painter.drawEllipse(QPointF(cx, r.bottom() - r.height() * 0.12), pen * 1.2, pen * 1.2);
}
} // namespace Pictures
