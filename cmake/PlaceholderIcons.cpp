// The drawn pictures of the placeholder generator (PlaceholderImages.cmake): icons, toolbar buttons, the window
// background and the product logo, painted in the console's dark look (flat shapes, soft vertical gradients,
// rounded corners, 1-pixel highlights). Each style is one painter in the table at the end.

#include "PlaceholderIcons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>

namespace
{
// The painters below share these colours, so changing one recolours every picture that uses it.
// Rims and gradients are derived from them with lighter and darker and follow along.
const QColor kGlyph(232, 234, 238);
const QColor kBlue(60, 130, 215);
const QColor kAmber(235, 170, 40);
const QColor kRed(210, 60, 55);
const QColor kGreen(60, 185, 80);

// A new QImage holds undefined pixels, so the fill is needed: whatever a painter leaves untouched
// must come out fully transparent and not as leftover memory.
QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Render hints belong to one painter and not to the image, so each function that opens a painter
// calls this before it draws. Without it, curves and slanted edges would be stepped, which shows
// badly at icon size.
void Smooth(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A glyph centred in the box, drawn in the font's bold face at the given share of the box's height.
void DrawCentredText(QPainter& painter, const QRectF& box, const QString& text, qreal share, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size is cut to whole pixels and held at 6 or more, as a font needs a positive size. A
    // box 30 high with a share of 0.62 gives 18; a box 8 high would give 4 and is raised to 6.
    font.setPixelSize(qMax(6, static_cast<int>(box.height() * share)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// A coloured disc with a soft top light and a dark rim.
void DrawDisc(QPainter& painter, const QRectF& box, const QColor& colour)
{
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    // Both calls take percentages: lighter(135) multiplies the brightness by 1.35, darker(125)
    // divides it by 1.25.
    fill.setColorAt(0.0, colour.lighter(135));
    fill.setColorAt(1.0, colour.darker(125));
    painter.setPen(QPen(colour.darker(170), 1.0));
    painter.setBrush(fill);
    // Half of a pen's width falls outside the shape it outlines, so the half-pixel inset keeps the
    // 1-pixel rim inside the box, where the image edge cannot cut it off.
    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The rounded dark face of a toolbar button; pressed faces are lit from below, disabled ones dimmed.
enum eFace
{
    FACE_UP,
    FACE_DOWN,
    FACE_DISABLED
};

void DrawButtonFace(QPainter& painter, const QRectF& box, eFace face)
{
    // With the box starting at 0, the outline is centred on 1.5 and covers exactly the second
    // pixel row and column. The outermost pixels stay transparent and the border stays sharp.
    const QRectF body = box.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    const QColor top = face == FACE_DOWN ? QColor(44, 46, 52) : QColor(92, 95, 102);
    const QColor bottom = face == FACE_DOWN ? QColor(78, 81, 88) : QColor(48, 50, 56);
    // A disabled face uses the raised colours with their brightness divided by 1.5, so the red
    // part of the top colour falls from 92 to about 61.
    fill.setColorAt(0.0, face == FACE_DISABLED ? top.darker(150) : top);
    fill.setColorAt(1.0, face == FACE_DISABLED ? bottom.darker(150) : bottom);
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, face == FACE_DOWN ? 20 : 60), 1.0));
    // The highlight lies one pixel below the top border. It stops 4 pixels short at both ends,
    // because the corners have a radius of 5 and a full-width line would stick out of the curve.
    painter.drawLine(QPointF(body.left() + 4, body.top() + 1), QPointF(body.right() - 4, body.top() + 1));
}

// The padlock: a rounded body under a shackle.
void DrawPadlock(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const QRectF body(box.left() + w * 0.12, box.top() + h * 0.45, w * 0.76, h * 0.52);
    QPainterPath shackle;
    const QRectF arc(box.left() + w * 0.27, box.top() + h * 0.06, w * 0.46, h * 0.62);
    // The legs start half a pixel inside the body. The body is painted later and covers their
    // ends, so no gap shows between the two.
    shackle.moveTo(arc.left(), body.top() + 0.5);
    shackle.lineTo(arc.left(), arc.center().y());
    // Angles run counter-clockwise from three o'clock, so 180 is the left end and a sweep of -180
    // goes over the top to the right end. The line before stops exactly where the arc begins;
    // otherwise arcTo would add a joining line.
    shackle.arcTo(arc, 180, -180);
    shackle.lineTo(arc.right(), body.top() + 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, qMax(1.2, w * 0.13), Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(shackle);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, colour);
    fill.setColorAt(1.0, colour.darker(130));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(body, w * 0.12, w * 0.12);
    painter.setBrush(QColor(40, 40, 44));
    // The keyhole's diameter, at least 1.5 pixels so that it still shows on a tiny icon: a box 16
    // wide gives 2.24, a box 10 wide gives 1.4 and is raised to 1.5.
    const qreal hole = qMax(1.5, w * 0.14);
    painter.drawEllipse(QPointF(body.center().x(), body.center().y() - hole * 0.2), hole / 2, hole / 2);
}

// The power symbol: an open ring with a bar through its gap.
void DrawPower(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const qreal stroke = qMax(1.4, box.width() * 0.13);
    const QRectF ring = box.adjusted(box.width() * 0.16, box.height() * 0.2, -box.width() * 0.16, -box.height() * 0.1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. The ring
    // starts at 120 degrees and sweeps 300, ending at 420, which is 60. The gap from 60 to 120 is
    // centred on 90, the top, where the bar passes through.
    painter.drawArc(ring, 120 * 16, 300 * 16);
    painter.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.08),
                     QPointF(box.center().x(), box.top() + box.height() * 0.5));
}

// The three-pronged USB symbol, centred in the box.
void DrawUSB(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal x = box.center().x();
    const qreal stroke = qMax(1.3, w * 0.07);
    painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush must be off while the prongs are drawn: drawPath fills an open path as if it were
    // closed, so a brush would turn each bend into a solid patch.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x, box.top() + h * 0.18), QPointF(x, box.bottom() - h * 0.16));
    QPainterPath left;
    left.moveTo(x, box.top() + h * 0.66);
    left.lineTo(x - w * 0.24, box.top() + h * 0.52);
    left.lineTo(x - w * 0.24, box.top() + h * 0.40);
    QPainterPath right;
    right.moveTo(x, box.top() + h * 0.58);
    right.lineTo(x + w * 0.24, box.top() + h * 0.44);
    right.lineTo(x + w * 0.24, box.top() + h * 0.34);
    painter.drawPath(left);
    painter.drawPath(right);
    // From here on the shapes are filled without an outline. They are drawn after the lines so
    // that the arrow head, the disc, the square and the base cover the line ends.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath arrow;
    arrow.moveTo(x, box.top() + h * 0.06);
    arrow.lineTo(x - w * 0.09, box.top() + h * 0.22);
    arrow.lineTo(x + w * 0.09, box.top() + h * 0.22);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.drawEllipse(QPointF(x - w * 0.24, box.top() + h * 0.37), w * 0.06, w * 0.06);
    // Both sides are taken from the width, so the mark stays square in a box that is not. It is
    // centred on the right prong: 0.19 plus half of 0.1 is 0.24, the prong's offset.
    painter.drawRect(QRectF(x + w * 0.19, box.top() + h * 0.27, w * 0.1, w * 0.1));
    painter.drawEllipse(QPointF(x, box.bottom() - h * 0.14), w * 0.09, w * 0.09);
}

// Paints an opaque dark background that grows darker towards the bottom, with a fine grain over
// it. The pixels are written directly, without a painter.
QImage Noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed start value makes the grain the same on every run for a given size. It must not be
    // zero, because the shifts and exclusive-ors below would then yield zero for ever.
    std::uint32_t seed = 0x2545F491u;
    for (int y = 0; y < height; ++y)
    {
        // Falls from 1.0 in the first row to 0.75 in the last. The qMax prevents a division by
        // zero when the image is one row high.
        const double shade = 1.0 - 0.25 * y / qMax(1, height - 1);
        // Format_RGB32 keeps each pixel in one 32-bit value, which is what allows a row to be
        // written as an array of QRgb. Another image format would need a different loop.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
        {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            // The remainder is 0 to 8, so the grain is -4 to 4. All three channels get the same
            // amount, which changes the brightness and adds no coloured specks. The darkest red is
            // 44 * 0.75 - 4 = 29, so the bounds below are not reached with these colours.
            const int grain = static_cast<int>(seed % 9) - 4;
            const int r = qBound(0, static_cast<int>(44 * shade) + grain, 255);
            const int g = qBound(0, static_cast<int>(46 * shade) + grain, 255);
            const int b = qBound(0, static_cast<int>(52 * shade) + grain, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QImage Padlock(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    DrawPadlock(painter, QRectF(0, 0, width, height), kGlyph);
    return image;
}

QImage User(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    const qreal w = width;
    const qreal h = height;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGlyph);
    painter.drawEllipse(QPointF(w / 2, h * 0.3), w * 0.22, h * 0.2);
    QPainterPath shoulders;
    shoulders.moveTo(w * 0.08, h * 0.98);
    // A cubic curve does not reach its control points. With the ends at 0.98 and both controls at
    // 0.55 of the height, the top of the shoulders lies at about 0.66, clear of the head, which
    // ends at 0.5.
    shoulders.cubicTo(w * 0.08, h * 0.55, w * 0.92, h * 0.55, w * 0.92, h * 0.98);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

QImage Scene(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    const qreal w = width;
    const qreal h = height;
    // Two stacked scene cards, the front one with a title line.
    painter.setPen(QPen(QColor(20, 24, 30), 1.0));
    // The back card goes first, since the front one has to cover the part where they overlap.
    painter.setBrush(kBlue.darker(130));
    painter.drawRoundedRect(QRectF(w * 0.28, h * 0.08, w * 0.66, h * 0.66), 2, 2);
    painter.setBrush(kBlue);
    painter.drawRoundedRect(QRectF(w * 0.06, h * 0.26, w * 0.66, h * 0.66), 2, 2);
    painter.setPen(QPen(kGlyph, qMax(1.0, h * 0.07)));
    painter.drawLine(QPointF(w * 0.17, h * 0.45), QPointF(w * 0.6, h * 0.45));
    painter.drawLine(QPointF(w * 0.17, h * 0.62), QPointF(w * 0.48, h * 0.62));
    return image;
}

QImage Power(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    DrawPower(painter, QRectF(0, 0, width, height), kGlyph);
    return image;
}

QImage Globe(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    // Half of the pen lies outside the circle, so an inset of 1.5 has room for a pen up to 3
    // pixels wide. An icon 42 wide has a pen of 2.94.
    const QRectF box = QRectF(0, 0, width, height).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGlyph, qMax(1.0, width * 0.07)));
    painter.drawEllipse(box);
    // Taking 0.28 of the width off each side leaves an ellipse 0.44 as wide and of full height,
    // which reads as a meridian.
    painter.drawEllipse(box.adjusted(box.width() * 0.28, 0, -box.width() * 0.28, 0));
    painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    return image;
}

// The popup messages' icons: a glyph on a coloured disc.
QImage PopupIcon(int width, int height, const QColor& colour, const QString& glyph)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    const QRectF box(1, 1, width - 2, height - 2);
    DrawDisc(painter, box, colour);
    DrawCentredText(painter, box, glyph, 0.62, kGlyph);
    return image;
}

QImage WarningIcon(int w, int h) { return PopupIcon(w, h, kAmber, QStringLiteral("!")); }
QImage InformationIcon(int w, int h) { return PopupIcon(w, h, kBlue, QStringLiteral("i")); }
QImage QuestionIcon(int w, int h) { return PopupIcon(w, h, kBlue.darker(115), QStringLiteral("?")); }
// The escape is the multiplication sign, used here as a cross. Writing it as an escape keeps it
// independent of the encoding of the source.
QImage ErrorIcon(int w, int h) { return PopupIcon(w, h, kRed, QStringLiteral("\u00D7")); }

QImage ShutDownIcon(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    const QRectF box(1, 1, width - 2, height - 2);
    DrawDisc(painter, box, kRed);
    // The symbol is inset by a fifth of the image on each side, so that the ring and its round
    // line ends stay within the disc.
    DrawPower(painter, box.adjusted(width * 0.2, height * 0.2, -width * 0.2, -height * 0.2), kGlyph);
    return image;
}

// A toolbar button of the face and what its glyph painter draws inside the inner box.
template <typename Glyph>
QImage Button(int width, int height, eFace face, Glyph glyph)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    DrawButtonFace(painter, QRectF(0, 0, width, height), face);
    if (face == FACE_DISABLED)
    {
        // Set after the face is drawn, so it fades the glyph alone; DrawButtonFace has already
        // dimmed the face through its colours.
        painter.setOpacity(0.45);
    }
    // The glyph gets the middle 60 percent in image coordinates: on a 50 by 40 button the box
    // starts at (10, 8) and measures 30 by 24. The painter is not clipped to it, so a glyph may
    // reach beyond the box.
    glyph(painter, QRectF(width * 0.2, height * 0.2, width * 0.6, height * 0.6));
    return image;
}

QImage InformationButton(int w, int h)
{
    return Button(w, h, FACE_UP, [](QPainter& p, const QRectF& box) {
        DrawDisc(p, box, kBlue);
        DrawCentredText(p, box, QStringLiteral("i"), 0.66, kGlyph);
    });
}

QImage WarningButton(int w, int h)
{
    return Button(w, h, FACE_UP, [](QPainter& p, const QRectF& box) {
        QPainterPath triangle;
        triangle.moveTo(box.center().x(), box.top());
        triangle.lineTo(box.right(), box.bottom());
        triangle.lineTo(box.left(), box.bottom());
        triangle.closeSubpath();
        p.setPen(QPen(kAmber.darker(160), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kAmber);
        p.drawPath(triangle);
        // Cutting 22 percent off the top moves the text's centre down by 11 percent of the height,
        // into the wider part of the triangle. It also makes the mark smaller, since its size
        // follows the box.
        DrawCentredText(p, box.adjusted(0, box.height() * 0.22, 0, 0), QStringLiteral("!"), 0.62, QColor(30, 30, 30));
    });
}

// The USB audio buttons: the USB symbol with what the stick does beside it.
enum eUSBMark
{
    USB_IDLE,
    USB_PLAY,
    USB_RECORD,
    USB_PLAY_RECORD,
    USB_SPACE_LOW
};

QImage USBButton(int w, int h, eUSBMark mark)
{
    return Button(w, h, FACE_UP, [mark](QPainter& p, const QRectF& box) {
        // The symbol spans from -0.12 to 0.58 of the box's width. The marks are 0.36 wide and
        // begin at 0.64, so the two do not overlap.
        const QRectF symbol(box.left() - box.width() * 0.12, box.top(), box.width() * 0.7, box.height());
        DrawUSB(p, symbol, kGlyph);
        const qreal size = box.width() * 0.36;
        const QRectF upper(box.right() - size, box.top(), size, size);
        const QRectF lower(box.right() - size, box.bottom() - size, size, size);
        p.setPen(Qt::NoPen);
        // Playing uses the upper corner and recording the lower one. The combined state passes
        // both tests and shows both marks, and the idle state passes none and leaves the bare
        // symbol.
        if (mark == USB_PLAY || mark == USB_PLAY_RECORD)
        {
            QPainterPath play;
            play.moveTo(upper.left(), upper.top());
            play.lineTo(upper.right(), upper.center().y());
            play.lineTo(upper.left(), upper.bottom());
            play.closeSubpath();
            p.setBrush(kGreen);
            p.drawPath(play);
        }
        if (mark == USB_RECORD || mark == USB_PLAY_RECORD)
        {
            p.setBrush(kRed);
            p.drawEllipse(lower);
        }
        if (mark == USB_SPACE_LOW)
        {
            DrawDisc(p, lower.adjusted(-2, -2, 1, 1), kAmber);
            DrawCentredText(p, lower.adjusted(-2, -2, 1, 1), QStringLiteral("!"), 0.8, QColor(30, 30, 30));
            // DrawCentredText leaves its text colour as the pen, so the pen is switched off again;
            // otherwise the red disc would get a dark outline.
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(upper);
        }
    });
}

QImage USBIdle(int w, int h) { return USBButton(w, h, USB_IDLE); }
QImage USBPlay(int w, int h) { return USBButton(w, h, USB_PLAY); }
QImage USBRecord(int w, int h) { return USBButton(w, h, USB_RECORD); }
QImage USBPlayRecord(int w, int h) { return USBButton(w, h, USB_PLAY_RECORD); }
QImage USBSpaceLow(int w, int h) { return USBButton(w, h, USB_SPACE_LOW); }

// The remote devices' button: a stage box with its row of sockets.
QImage DeviceButton(int w, int h)
{
    return Button(w, h, FACE_UP, [](QPainter& p, const QRectF& box) {
        const QRectF body = box.adjusted(0, box.height() * 0.18, 0, -box.height() * 0.18);
        p.setPen(QPen(QColor(20, 20, 24), 1.0));
        p.setBrush(QColor(150, 156, 166));
        p.drawRoundedRect(body, 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 32, 36));
        const qreal socket = body.height() * 0.34;
        for (int i = 0; i < 3; ++i)
        {
            // The sockets sit at 0.2, 0.5 and 0.8 of the body's width, evenly spaced about its
            // middle.
            const qreal x = body.left() + body.width() * (0.2 + 0.3 * i);
            p.drawEllipse(QPointF(x, body.center().y()), socket / 2, socket / 2);
        }
        p.setBrush(kGreen);
        // The lamp's size and its distance from the corner are fixed in pixels and do not grow
        // with the button.
        p.drawEllipse(QPointF(body.right() - 3, body.top() + 3), 1.5, 1.5);
    });
}

// The help button: a question mark on the button face, in each of its states.
QImage HelpButton(int w, int h, eFace face)
{
    return Button(w, h, face, [face](QPainter& p, const QRectF& box) {
        // Growing the box by 4 pixels on every side enlarges the glyph, whose size follows the
        // box's height: at 24 high the font would be 19 pixels, at 32 it is 25.
        DrawCentredText(p, box.adjusted(-4, -4, 4, 4), QStringLiteral("?"), 0.8,
                        face == FACE_DOWN ? QColor(255, 200, 60) : kGlyph);
    });
}

QImage HelpUp(int w, int h) { return HelpButton(w, h, FACE_UP); }
QImage HelpDown(int w, int h) { return HelpButton(w, h, FACE_DOWN); }
QImage HelpDisabled(int w, int h) { return HelpButton(w, h, FACE_DISABLED); }

// The south toolbar's context-menu tab: a tab with rounded top corners that rises over the toolbar's edge, its
// label drawn by the program on top.
QImage MenuTab(int width, int height, eFace face)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
    QPainterPath outline;
    outline.moveTo(body.left(), body.bottom());
    outline.lineTo(body.left(), body.top() + 8);
    // The control point is the corner itself, so the edge bends over 8 pixels on either side of
    // it. The bottom corners stay square.
    outline.quadTo(body.left(), body.top(), body.left() + 8, body.top());
    outline.lineTo(body.right() - 8, body.top());
    outline.quadTo(body.right(), body.top(), body.right(), body.top() + 8);
    outline.lineTo(body.right(), body.bottom());
    outline.closeSubpath();
    QLinearGradient fill(0, 0, 0, height);
    // Pressing darkens just the top of the gradient, for example from 96 to 84 in red. The bottom
    // colour is the same in every state.
    const int lift = face == FACE_DOWN ? -12 : 0;
    fill.setColorAt(0.0, QColor(96 + lift, 98 + lift, 104 + lift));
    fill.setColorAt(1.0, QColor(56, 58, 63));
    painter.setPen(QPen(QColor(10, 10, 12), 1.0));
    painter.setBrush(fill);
    if (face == FACE_DISABLED)
    {
        // Set before anything is drawn, so the tab, its highlight and its grip all fade together.
        // Button works differently: there the opacity applies to the glyph alone.
        painter.setOpacity(0.55);
    }
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(255, 255, 255, 55), 1.0));
    // The left corner's curve ends at 8.5, so the highlight begins at 9, on the straight part of
    // the edge and one row below the border.
    painter.drawLine(QPointF(9, 1.5), QPointF(width - 9, 1.5));
    // The grip above the label.
    painter.setPen(QPen(QColor(150, 152, 158), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(width / 2.0 - 12, 7), QPointF(width / 2.0 + 12, 7));
    return image;
}

QImage MenuUp(int w, int h) { return MenuTab(w, h, FACE_UP); }
QImage MenuDown(int w, int h) { return MenuTab(w, h, FACE_DOWN); }
QImage MenuDisabled(int w, int h) { return MenuTab(w, h, FACE_DISABLED); }

// The automatic mic mixer's logo: its initials on a green plate.
QImage AutoMixerLogo(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    // The half-pixel offsets centre the border on whole pixels and keep it sharp. One pixel stays
    // free at the left and right, two at the top and bottom.
    const QRectF plate(1.5, 2.5, width - 3.0, height - 5.0);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0.0, kGreen.lighter(115));
    fill.setColorAt(1.0, kGreen.darker(150));
    painter.setPen(QPen(QColor(12, 40, 18), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, 5, 5);
    DrawCentredText(painter, plate, QStringLiteral("AMM"), 0.62, kGlyph);
    return image;
}

// The product's name as a logo: a light word mark with a thin underline in the console's blue.
QImage ProductLogo(int width, int height)
{
    QImage image = Transparent(width, height);
    QPainter painter(&image);
    Smooth(painter);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Half the height, cut to whole pixels. A font size of 0 is not accepted, so the height must
    // be at least 2.
    font.setPixelSize(static_cast<int>(height * 0.5));
    // Percentage spacing scales each letter's advance: 118 makes it 18 percent wider than normal.
    font.setLetterSpacing(QFont::PercentageSpacing, 118);
    painter.setFont(font);
    const QRectF words(0, height * 0.08, width, height * 0.64);
    QLinearGradient shine(0, words.top(), 0, words.bottom());
    shine.setColorAt(0.0, QColor(250, 250, 252));
    shine.setColorAt(1.0, QColor(170, 176, 186));
    // Text takes its colour from the pen, so the gradient is wrapped in a brush and given to a
    // pen. Its ends are image coordinates, which makes the whole word share one run from light to
    // dark.
    painter.setPen(QPen(QBrush(shine), 1.0));
    painter.drawText(words, Qt::AlignCenter, QStringLiteral("TARVO"));
    painter.setPen(QPen(kBlue, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(width * 0.2, height * 0.8), QPointF(width * 0.8, height * 0.8));
    return image;
}

// Ties a style name to its painter. The member is a plain function pointer taking just a size,
// which is why variants with a further parameter, such as HelpButton, have a small wrapper for
// each state.
struct sIconStyle
{
    const char* mName;
    QImage (*mDraw)(int width, int height);
};

// A new style needs a painter above and a row here. Names must be unique, since the search stops
// at the first match and a second row of the same name would never be reached.
const sIconStyle kIconStyles[] = {
    {"noise", &Noise},
    {"padlock", &Padlock},
    {"user", &User},
    {"scene", &Scene},
    {"power", &Power},
    {"globe", &Globe},
    {"warning-icon", &WarningIcon},
    {"information-icon", &InformationIcon},
    {"question-icon", &QuestionIcon},
    {"error-icon", &ErrorIcon},
    {"shut-down-icon", &ShutDownIcon},
    {"information-button", &InformationButton},
    {"warning-button", &WarningButton},
    {"usb", &USBIdle},
    {"usb-play", &USBPlay},
    {"usb-record", &USBRecord},
    {"usb-play-record", &USBPlayRecord},
    {"usb-space-low", &USBSpaceLow},
    {"device-button", &DeviceButton},
    {"help-up", &HelpUp},
    {"help-down", &HelpDown},
    {"help-disabled", &HelpDisabled},
    {"menu-up", &MenuUp},
    {"menu-down", &MenuDown},
    {"menu-disabled", &MenuDisabled},
    {"amm-logo", &AutoMixerLogo},
    {"product-logo", &ProductLogo},
};
} // namespace

// Looks the style up by its exact name, case included, and lets the painter of that row build the
// picture. An unknown style returns false and leaves *image as it was; on a match the result is
// written through image, so it must point to a QImage.
bool DrawIconStyle(const QString& style, int width, int height, QImage* image)
{
    for (const sIconStyle& entry : kIconStyles)
    {
        if (style == QLatin1String(entry.mName))
        {
            *image = entry.mDraw(width, height);
            return true;
        }
    }
    return false;
}
