// The connector pictures of the socket tiles: XLR sockets and plugs, phono sockets with their coloured rings, the
// network and USB ports, seen from the front on a dark metal plate.

#include "Painting.h"

#include <cmath>

namespace Pictures
{
namespace
{
// The metal body of a round connector and its dark face.
QRectF RoundBody(QPainter& painter, const QImage& image)
{
    // A 44-pixel picture gets a body 41 pixels across, with room at the edge for its outline.
    const QRectF r(1.5, 1.5, image.width() - 3.0, image.height() - 3.0);
    // Running the gradient from corner to corner puts the light at the upper left, which makes the
    // rim look like turned metal.
    QLinearGradient metal(r.topLeft(), r.bottomRight());
    metal.setColorAt(0.0, QColor(214, 216, 220));
    metal.setColorAt(0.5, QColor(140, 144, 150));
    metal.setColorAt(1.0, QColor(86, 90, 96));
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(metal);
    painter.drawEllipse(r);
    // The inset of 12 percent on each side leaves a face of about 31 pixels in a body of 41. It is
    // returned so that contacts and notch can be placed relative to it.
    const QRectF face = r.adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12, -r.height() * 0.12);
    QRadialGradient inner(face.center(), face.width() / 2);
    inner.setColorAt(0.0, QColor(40, 42, 46));
    inner.setColorAt(1.0, QColor(14, 15, 17));
    painter.setBrush(inner);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    painter.drawEllipse(face);
    return face;
}

// The three contacts of an XLR: at 10 and 2 o'clock and at the bottom.
QPointF Contact(const QRectF& face, double angleDegrees)
{
    // Angles count clockwise from 12 o'clock, and the cosine is subtracted because y grows
    // downwards. At -60 degrees the contact lies 0.87 of the radius to the left and half of it up,
    // which is 10 o'clock.
    const double a = angleDegrees * M_PI / 180.0;
    const double radius = face.width() * 0.30;
    return QPointF(face.center().x() + radius * std::sin(a), face.center().y() - radius * std::cos(a));
}

void XLR(QImage& image, bool female)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF face = RoundBody(painter, image);
    const double size = face.width() * 0.17;
    for (double angle : {-60.0, 60.0, 180.0})
    {
        const QPointF c = Contact(face, angle);
        // Socket and plug share the positions and differ only in colour: near-black holes for the
        // female, gold pins for the male.
        if (female)
        {
            painter.setPen(QPen(QColor(90, 94, 100), 1.0));
            painter.setBrush(QColor(4, 4, 5));
        }
        else
        {
            painter.setPen(QPen(QColor(120, 96, 40), 1.0));
            painter.setBrush(QColor(226, 190, 96));
        }
        painter.drawEllipse(c, size / 2, size / 2);
    }
    // The latch notch at the top.
    painter.setPen(Qt::NoPen);
    // The notch comes last and starts a pixel above the face, so it covers the face's dark outline
    // and looks cut into the rim.
    painter.setBrush(QColor(150, 154, 160));
    painter.drawRect(QRectF(face.center().x() - face.width() * 0.08, face.top() - 1, face.width() * 0.16,
                            face.height() * 0.10));
}

void XLRFemale(QImage& image) { XLR(image, true); }
void XLRMale(QImage& image) { XLR(image, false); }

void Phono(QImage& image, const QColor& ring)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r(1.5, 1.5, image.width() - 3.0, image.height() - 3.0);
    painter.setPen(QPen(ring.darker(220), 1.0));
    painter.setBrush(Vertical(r, ring, 125, 150));
    painter.drawEllipse(r);
    // An inset of a fifth on each side leaves the ring its colour: in a 32-pixel picture the disc
    // is 29 across and the sleeve 17.4.
    const QRectF sleeve = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
    QLinearGradient metal(sleeve.topLeft(), sleeve.bottomRight());
    metal.setColorAt(0.0, QColor(236, 214, 150));
    metal.setColorAt(1.0, QColor(150, 120, 56));
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(metal);
    painter.drawEllipse(sleeve);
    painter.setBrush(QColor(8, 8, 9));
    // These are radii, so the hole is 44 percent of the sleeve's width. It keeps the dark pen set
    // for the sleeve.
    painter.drawEllipse(sleeve.center(), sleeve.width() * 0.22, sleeve.height() * 0.22);
}

void PhonoWhite(QImage& image) { Phono(image, QColor(226, 226, 222)); }
void PhonoRed(QImage& image) { Phono(image, QColor(200, 36, 30)); }
void PhonoBlack(QImage& image) { Phono(image, QColor(48, 50, 54)); }

// A rectangular port in a metal frame.
QRectF PortFrame(QPainter& painter, const QRectF& r)
{
    QLinearGradient metal(r.topLeft(), r.bottomLeft());
    metal.setColorAt(0.0, QColor(210, 212, 216));
    metal.setColorAt(1.0, QColor(110, 114, 120));
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(metal);
    painter.drawRoundedRect(r, 2.5, 2.5);
    const QRectF inside = r.adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setBrush(QColor(14, 15, 17));
    // The pen stays off after the return, and the callers rely on that: they draw contacts, lamps
    // and tongue by changing only the brush.
    painter.setPen(Qt::NoPen);
    painter.drawRect(inside);
    return inside;
}

void RJ45(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const QRectF inside = PortFrame(painter, QRectF(1.5, 1.5, w - 3, h - 3));
    // The clip notch below and the eight gold contacts above.
    painter.setBrush(QColor(150, 154, 160));
    // The notch rises from the bottom of the opening and spans 0.38 to 0.62 of the picture, which
    // centres it.
    painter.drawRect(QRectF(w * 0.38, inside.bottom() - h * 0.22, w * 0.24, h * 0.22));
    painter.setBrush(QColor(220, 186, 90));
    // Nine pitches for eight contacts leave a margin at both sides. The first starts at 0.7 and
    // the last ends at 7.7 + 0.55 = 8.25, so about 0.7 of a pitch stays free left and right.
    const double pitch = inside.width() / 9.0;
    for (int i = 0; i < 8; ++i)
    {
        painter.drawRect(QRectF(inside.left() + pitch * (i + 0.7), inside.top() + 1, pitch * 0.55, h * 0.2));
    }
    // The two link LEDs.
    painter.setBrush(kGreen);
    // The lamps have a fixed size of 4x3 pixels and stand one pixel off the bottom and the sides
    // of the opening.
    painter.drawRect(QRectF(inside.left() + 1, inside.bottom() - 4, 4, 3));
    painter.setBrush(kAmber);
    painter.drawRect(QRectF(inside.right() - 5, inside.bottom() - 4, 4, 3));
}

void USBPort(QPainter& painter, const QRectF& r)
{
    const QRectF inside = PortFrame(painter, r);
    painter.setBrush(QColor(232, 232, 228));
    // The pale tongue fills the opening from 12 to 48 percent of its height, so the lower half
    // stays dark.
    painter.drawRect(QRectF(inside.left() + inside.width() * 0.08, inside.top() + inside.height() * 0.12,
                            inside.width() * 0.84, inside.height() * 0.36));
}

void USB(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    USBPort(painter, QRectF(1.5, 1.5, image.width() - 3, image.height() - 3));
}

// The USB port at the left with a transport badge at the right.
void USBWithBadge(QImage& image, bool record)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // In the 48x32 picture the port ends at about 29.3 and the badge starts at about 30.7, so the
    // two sit side by side without overlapping.
    USBPort(painter, QRectF(1.5, h * 0.22, w * 0.58, h * 0.56));
    // Both sides of the badge come from the width, which keeps it round, and subtracting half its
    // size from the middle centres it vertically.
    const QRectF badge(w * 0.64, h * 0.5 - w * 0.17, w * 0.34, w * 0.34);
    Disc(painter, badge, record ? kRed : kGreen.darker(115));
    painter.setPen(Qt::NoPen);
    // Disc leaves its fading highlight as the brush, so the mark needs its own white.
    painter.setBrush(kWhite);
    if (record)
    {
        painter.drawEllipse(badge.center(), badge.width() * 0.2, badge.width() * 0.2);
    }
    else
    {
        QPainterPath play;
        // The triangle spans 0.38 to 0.72 rather than a symmetric range, because its weight lies
        // near its left edge: its centroid falls at about 0.49, close to the disc's middle.
        play.moveTo(badge.left() + badge.width() * 0.38, badge.top() + badge.height() * 0.28);
        play.lineTo(badge.left() + badge.width() * 0.72, badge.center().y());
        play.lineTo(badge.left() + badge.width() * 0.38, badge.bottom() - badge.height() * 0.28);
        play.closeSubpath();
        painter.drawPath(play);
    }
}

// Shell.cpp has a function of the same name; the unnamed namespaces keep each one local to its own
// source.
void USBPlay(QImage& image) { USBWithBadge(image, false); }
void USBRec(QImage& image) { USBWithBadge(image, true); }
} // namespace

// The sizes differ in proportion, from square sockets to the 40x24 port, and the draw functions
// adapt by reading the image's width and height. The null entry has to stay last, as it marks the
// end for whoever walks the list.
const sPicture kSocketPictures[] = {
    {":/Sockets/XLR Female.png", 44, 44, XLRFemale},
    {":/Sockets/XLR Male.png", 44, 44, XLRMale},
    {":/Sockets/Phono_white.png", 32, 32, PhonoWhite},
    {":/Sockets/Phono_red.png", 32, 32, PhonoRed},
    {":/Sockets/Phono_black.png", 32, 32, PhonoBlack},
    {":/Sockets/RJ45.png", 40, 34, RJ45},
    {":/Sockets/USB.png", 40, 24, USB},
    {":/Sockets/USB_Play.png", 48, 32, USBPlay},
    {":/Sockets/USB_Rec.png", 48, 32, USBRec},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
