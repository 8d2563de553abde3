// The icons of the popups, lists, buttons and status rows: glyphs on coloured discs, warning triangles and small
// flat symbols in the console's light grey.

#include "Painting.h"

#include <algorithm>

namespace Pictures
{
namespace
{
// Paints the icons, with one function per symbol and a table that ties each function to a resource
// path and a size. The painters open a painter on the image, prepare it and place their shapes
// mostly as fractions of width and height, which lets one function serve several rows, such as the
// dustbin at 60x63 and 21x22. Later shapes cover earlier ones, so the drawing order matters. This
// helper gives the full picture as a floating-point box whose right and bottom edges equal the
// width and height.
QRectF Whole(const QImage& image)
{
    return QRectF(0, 0, image.width(), image.height());
}

// A disc over the whole picture with a glyph on it.
void DiscWithGlyph(QImage& image, const QColor& colour, const QString& glyph)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r = Whole(image);
    Disc(painter, r, colour);
    // Just the top edge of the box moves, by 4 percent of the height, so the box's centre sinks by
    // 2 percent: 0.88 pixels in a 44 pixel picture.
    Glyph(painter, r.adjusted(0, r.height() * 0.04, 0, 0), glyph, kWhite, 0.68);
}

void Warning(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    WarningTriangle(painter, Whole(image), kAmber);
}

void Information(QImage& image) { DiscWithGlyph(image, kBlue, QStringLiteral("i")); }
void Question(QImage& image) { DiscWithGlyph(image, kBlue, QStringLiteral("?")); }
void BlueExclamation(QImage& image) { DiscWithGlyph(image, kBlue, QStringLiteral("!")); }
// Shares its glyph with BlueExclamation, so the disc colour alone tells the two apart.
void Error(QImage& image) { DiscWithGlyph(image, kRed, QStringLiteral("!")); }

void RedCross(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r = Whole(image);
    Disc(painter, r, kRed);
    // An inset of 31 percent on each side leaves 38 percent for the cross: at 18 pixels, a box of
    // 6.84 with strokes 2.25 wide. The width sets all four insets, so the box is square just when
    // the picture is.
    const double inset = r.width() * 0.31;
    Cross(painter, r.adjusted(inset, inset, -inset, -inset), kWhite, r.width() / 8.0);
}

void GreenTick(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r = Whole(image);
    Disc(painter, r, kGreen);
    // The unequal margins put the centre of the tick's box 1 percent right of and below the disc's
    // centre. At 18 pixels the box runs from 4.68 to 13.68 across and from 5.4 to 12.96 down.
    Tick(painter, r.adjusted(r.width() * 0.26, r.height() * 0.30, -r.width() * 0.24, -r.height() * 0.28), kWhite,
         r.width() / 8.0);
}

void ShutDown(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r = Whole(image);
    // The large picture gets a white symbol on a red disc. Below 30 pixels there is little room
    // for both, so the 14 pixel picture shows the symbol alone, in light grey and with a smaller
    // inset.
    if (r.width() >= 30)
    {
        Disc(painter, r, kRed.darker(115));
        const double inset = r.width() * 0.27;
        // Adding 1 to both the top and the bottom offset moves the box down a pixel without
        // changing its height. At 44 pixels the inset is 11.88 and the box 20.24 square.
        Power(painter, r.adjusted(inset, inset + 1, -inset, -inset + 1), kWhite, r.width() / 12.0);
    }
    else
    {
        const double inset = r.width() * 0.14;
        // The lower limit keeps the stroke visible in tiny pictures. At 14 pixels the width rules,
        // with 1.75.
        Power(painter, r.adjusted(inset, inset + 1, -inset, -inset + 1), kLight, std::max(1.5, r.width() / 8.0));
    }
}

void Padlock(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // 12 pixels give a stroke of 1.5 and 17 give 2.125; the limit of 1.2 takes over below a width
    // of 9.6.
    const double pen = std::max(1.2, w / 8.0);
    // The shackle above, the body below.
    const QRectF shackle(w * 0.24, h * 0.06, w * 0.52, h * 0.62);
    painter.setPen(QPen(kLight, pen, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath arch;
    // The legs start at 0.48 of the height, below the body's top edge at 0.44, so the body painted
    // later hides their flat ends and no gap shows.
    arch.moveTo(shackle.left(), h * 0.48);
    arch.lineTo(shackle.left(), shackle.top() + shackle.width() / 2);
    // Qt counts angles anticlockwise from the right, so starting at 180 with a sweep of -180 runs
    // from the left over the top to the right. The box is square to make a true half circle, and
    // the line before ends exactly where the arc begins.
    arch.arcTo(QRectF(shackle.left(), shackle.top(), shackle.width(), shackle.width()), 180, -180);
    arch.lineTo(shackle.right(), h * 0.48);
    painter.drawPath(arch);
    const QRectF body(w * 0.08, h * 0.44, w * 0.84, h * 0.52);
    painter.setPen(QPen(kAmber.darker(180), 1.0));
    painter.setBrush(Vertical(body, kAmber, 115, 130));
    painter.drawRoundedRect(body, w * 0.12, w * 0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeep);
    painter.drawEllipse(QPointF(w / 2, body.center().y()), w * 0.08, w * 0.08);
}

void User(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    painter.setPen(Qt::NoPen);
    // The gradient is laid over the whole picture instead of each shape, so head and shoulders
    // share one run of shade.
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kLight, 110, 120));
    painter.drawEllipse(QRectF(w * 0.30, h * 0.06, w * 0.40, h * 0.40));
    QPainterPath shoulders;
    shoulders.moveTo(w * 0.08, h * 0.98);
    // The curve does not reach its control points at 0.52 of the height. Its top is at 0.25 * 0.98
    // + 0.75 * 0.52 = 0.635, which leaves a gap below the head, whose lower edge is at 0.46.
    shoulders.cubicTo(w * 0.08, h * 0.52, w * 0.92, h * 0.52, w * 0.92, h * 0.98);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
}

void Factory(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // The points are fractions of the width and height, going round from the bottom left: two
    // sloping roofs, the chimney between 0.60 and 0.78, then the flat part on the right.
    const QPainterPath shape = Polygon(w, h, {{0.05, 0.95}, {0.05, 0.40}, {0.32, 0.55}, {0.32, 0.40}, {0.60, 0.55},
                                              {0.60, 0.12}, {0.78, 0.12}, {0.78, 0.40}, {0.95, 0.40},
                                              {0.95, 0.95}});
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kLight, 110, 125));
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue.lighter(130));
    for (int i = 0; i < 3; ++i)
    {
        // The windows start at 0.14, 0.41 and 0.68 of the width, and the last ends at 0.80, inside
        // the wall at 0.95. Their top at 0.68 of the height lies below the lowest roof points at
        // 0.55.
        painter.drawRect(QRectF(w * (0.14 + 0.27 * i), h * 0.68, w * 0.12, h * 0.12));
    }
}

void USBIcon(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // These margins are fixed pixels, not fractions: a 20x20 picture leaves a box of 16x18.
    USBSymbol(painter, Whole(image).adjusted(2, 1, -2, -1), kLight);
}

void Ampersand(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    Glyph(painter, Whole(image), QStringLiteral("&"), kLight, 0.85);
}

void Dustbin(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // The outline, which also sets the corner radius of lid and handle, is 3 pixels at width 60
    // and 1.05 at width 21.
    const double pen = std::max(1.0, w / 20.0);
    // Lid with its handle, then the tapered can with ribs.
    painter.setPen(QPen(kDeep, pen));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kLight, 105, 130));
    // The handle reaches down to 0.12 of the height while the lid starts at 0.10, so the lid,
    // painted next, covers the handle's lower edge and the two look joined.
    painter.drawRoundedRect(QRectF(w * 0.36, h * 0.02, w * 0.28, h * 0.10), pen, pen);
    painter.drawRoundedRect(QRectF(w * 0.08, h * 0.10, w * 0.84, h * 0.11), pen, pen);
    const QPainterPath can = Polygon(w, h, {{0.16, 0.24}, {0.84, 0.24}, {0.76, 0.97}, {0.24, 0.97}});
    painter.drawPath(can);
    painter.setPen(QPen(kMid.darker(130), std::max(1.0, w / 14.0), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
    {
        // The ribs stand at 0.36, 0.50 and 0.64 of the width. They are upright although the can
        // tapers, and they still fit because its narrowest part spans 0.24 to 0.76.
        const double x = w * (0.36 + 0.14 * i);
        painter.drawLine(QPointF(x, h * 0.34), QPointF(x, h * 0.87));
    }
}

void Backspace(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    painter.setPen(QPen(kDeep, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The round cap adds half the pen's width, so at 50 pixels the shaft ends at 49.5, still
    // inside the picture. The head is painted afterwards and covers the left end.
    painter.drawLine(QPointF(2.0, h / 2), QPointF(w - 1.5, h / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeep);
    QPainterPath head;
    head.moveTo(0.5, h / 2);
    // The head's length comes from the height, not the width, so it keeps its shape on a long
    // picture: 50x9 puts its back edge at 8.55.
    head.lineTo(h * 0.95, 0.5);
    head.lineTo(h * 0.95, h - 0.5);
    head.closeSubpath();
    painter.drawPath(head);
}

void Languages(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // The pen reaches 0.7 pixels outside the ellipse, so a margin of 1.5 keeps the rim from being
    // cut off at the picture's edge.
    const QRectF r = Whole(image).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(kLight, 1.4));
    painter.setBrush(Vertical(r, kBlue, 110, 140));
    painter.drawEllipse(r);
    painter.setBrush(Qt::NoBrush);
    // The fill has to be off by now, or this inner ellipse would be filled as well. It takes 44
    // percent of the globe's width, 9.24 of 21 pixels in the 24 pixel icon, and reads as a pair of
    // meridians.
    painter.drawEllipse(r.adjusted(r.width() * 0.28, 0, -r.width() * 0.28, 0));
    painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    // At this height the globe's rim is about 1.07 pixels in from the box at the 24 pixel size, so
    // starting 2.5 pixels in keeps the line within the circle. The line at 0.72 mirrors it.
    painter.drawLine(QPointF(r.left() + 2.5, r.top() + r.height() * 0.28), QPointF(r.right() - 2.5, r.top() + r.height() * 0.28));
    painter.drawLine(QPointF(r.left() + 2.5, r.top() + r.height() * 0.72), QPointF(r.right() - 2.5, r.top() + r.height() * 0.72));
}

void SmallRecord(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    Disc(painter, Whole(image).adjusted(1, 1, -1, -1), kRed);
}

void SmallPlay(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // The left margin of 0.18 against 0.08 on the right moves the triangle slightly to the right,
    // since most of its area lies near its left edge.
    const QPainterPath play = Polygon(w, h, {{0.18, 0.08}, {0.92, 0.5}, {0.18, 0.92}});
    painter.setPen(QPen(kGreen.darker(180), 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kGreen, 125, 120));
    painter.drawPath(play);
}

void SmallPause(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    painter.setPen(QPen(kAmber.darker(180), 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kAmber, 120, 120));
    // The bars cover 0.16 to 0.40 and 0.60 to 0.84 of the width, so they sit evenly about the
    // middle. Moving one means moving the other.
    painter.drawRoundedRect(QRectF(w * 0.16, h * 0.1, w * 0.24, h * 0.8), 1, 1);
    painter.drawRoundedRect(QRectF(w * 0.60, h * 0.1, w * 0.24, h * 0.8), 1, 1);
}

void Scene(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // A page with a folded corner and lines of text.
    const QPainterPath page = Polygon(w, h, {{0.1, 0.04}, {0.66, 0.04}, {0.92, 0.26}, {0.92, 0.96}, {0.1, 0.96}});
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kLight, 110, 115));
    painter.drawPath(page);
    painter.setPen(QPen(kMid, 1.2));
    for (int i = 0; i < 4; ++i)
    {
        // The lines lie at 0.40, 0.54, 0.68 and 0.82 of the height, below the cut corner, which
        // ends at 0.26, and above the page's lower edge at 0.96.
        const double y = h * (0.40 + 0.14 * i);
        painter.drawLine(QPointF(w * 0.24, y), QPointF(w * 0.78, y));
    }
}

// Draws both states from one layout, so they differ just in the track's colour and the knob's
// side.
void Switch(QImage& image, bool on)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const QRectF track(1.5, h * 0.18, w - 3, h * 0.64);
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(Vertical(track, on ? kGreen : kMid.darker(140), 110, 120));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = h * 0.80;
    // At 29x22 the knob is 17.6 across and spans 10.9 to 28.5 when on, 0.5 to 18.1 when off. It is
    // taller than the track but shares its centre line, and it is painted last to lie on top.
    const QRectF knob(on ? w - d - 0.5 : 0.5, h * 0.10, d, d);
    Disc(painter, knob, kLight);
}

void On(QImage& image) { Switch(image, true); }
void Off(QImage& image) { Switch(image, false); }

void GreenDisc(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    Disc(painter, Whole(image).adjusted(1, 1, -1, -1), kGreen);
}

void Store(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // An arrow down into a tray.
    painter.setPen(QPen(kLight, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Qt fills an open path as if it were closed, so without this the tray and the arrow's head
    // would be filled shapes instead of strokes.
    painter.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(w * 0.12, h * 0.58);
    tray.lineTo(w * 0.12, h * 0.88);
    tray.lineTo(w * 0.88, h * 0.88);
    tray.lineTo(w * 0.88, h * 0.58);
    painter.drawPath(tray);
    painter.setPen(QPen(kCyan, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft stops just short of the head's tip at 0.68, so the round stroke ends merge into
    // one point.
    painter.drawLine(QPointF(w / 2, h * 0.10), QPointF(w / 2, h * 0.66));
    QPainterPath head;
    head.moveTo(w * 0.30, h * 0.46);
    head.lineTo(w / 2, h * 0.68);
    head.lineTo(w * 0.70, h * 0.46);
    painter.drawPath(head);
}

void Edit(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // The origin moves to the centre before the turn, so the pencil rotates about the middle of
    // the picture. The shapes below are laid out flat around zero, and the negative angle brings
    // their left end, the tip, to the lower left.
    painter.translate(w / 2, h / 2);
    painter.rotate(-45);
    const double length = w * 0.96;
    const double thick = h * 0.24;
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(Vertical(QRectF(-length / 2, -thick / 2, length, thick), kAmber, 115, 125));
    // The barrel leaves one thickness for the tip and 0.6 for the end piece. At 24 pixels the
    // length is 23.04 and the thickness 5.76: the tip runs from -11.52 to -5.76, the barrel to
    // 8.06 and the end piece to 11.52.
    painter.drawRect(QRectF(-length / 2 + thick, -thick / 2, length - thick * 1.6, thick));
    painter.setBrush(kLight);
    QPainterPath tip;
    tip.moveTo(-length / 2, 0);
    tip.lineTo(-length / 2 + thick, -thick / 2);
    tip.lineTo(-length / 2 + thick, thick / 2);
    tip.closeSubpath();
    painter.drawPath(tip);
    painter.setBrush(kRed.lighter(130));
    painter.drawRect(QRectF(length / 2 - thick * 0.6, -thick / 2, thick * 0.6, thick));
}

void Delete(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r = Whole(image).adjusted(2, 2, -2, -2);
    Disc(painter, r, kRed);
    // The inset is measured on the disc, not the picture: 24 pixels give a disc of 20, an inset of
    // 6 and a cross box of 8.
    const double inset = r.width() * 0.30;
    Cross(painter, r.adjusted(inset, inset, -inset, -inset), kWhite, r.width() / 9.0);
}

void EmbeddedRecall(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // A circular arrow around a dot: a recall that runs elsewhere.
    const QRectF ring(w * 0.14, h * 0.14, w * 0.72, h * 0.72);
    painter.setPen(QPen(kCyan, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, anticlockwise from the right. The ring starts
    // at 60 degrees, passes the top, left and bottom and stops at 340, leaving a gap of 80 degrees
    // on the right.
    painter.drawArc(ring, 60 * 16, 280 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCyan);
    // The head sits over the arc's start at about 0.68 across and 0.19 down, with its tip to the
    // right, so the arrow reads as turning clockwise. A change to the start angle has to move
    // these points too.
    const QPainterPath head = Polygon(w, h, {{0.62, 0.04}, {0.86, 0.20}, {0.58, 0.32}});
    painter.drawPath(head);
    painter.setBrush(kLight);
    painter.drawEllipse(QPointF(w / 2, h / 2), w * 0.12, h * 0.12);
}

void RecallFilter(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // The spout is 0.42 to 0.58 wide and ends at 0.90 on the right but 0.80 on the left, which
    // gives the outlet its slant.
    const QPainterPath funnel = Polygon(w, h, {{0.06, 0.12}, {0.94, 0.12}, {0.58, 0.52}, {0.58, 0.90}, {0.42, 0.80},
                                               {0.42, 0.52}});
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kAmber, 115, 125));
    painter.drawPath(funnel);
}

void SceneSafe(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    QPainterPath shield;
    shield.moveTo(w / 2, h * 0.04);
    shield.lineTo(w * 0.90, h * 0.18);
    shield.cubicTo(w * 0.90, h * 0.62, w * 0.72, h * 0.84, w / 2, h * 0.97);
    // Mirrors the curve before it with the control points in reverse order, because this side is
    // drawn upwards from the bottom point. A change to one side needs the same change in the other
    // to keep the shield even.
    shield.cubicTo(w * 0.28, h * 0.84, w * 0.10, h * 0.62, w * 0.10, h * 0.18);
    shield.closeSubpath();
    painter.setPen(QPen(kDeep, 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), kGreen, 115, 125));
    painter.drawPath(shield);
    Tick(painter, QRectF(w * 0.30, h * 0.34, w * 0.40, h * 0.32), kWhite, w / 9.0);
}
} // namespace

// Some paths carry no size, so for those the width and height are stated just in the row. Rows may
// share a painter, as the three warning pictures do, and the row of nulls has to stay last.
const sPicture kIconPictures[] = {
    {":/Icons/Ampersand_20x20.png", 20, 20, Ampersand},
    {":/Icons/User_20x20.png", 20, 20, User},
    {":/Icons/Factory_20x20.png", 20, 20, Factory},
    {":/Icons/USB_20x20.png", 20, 20, USBIcon},
    {":/Icons/Red_Cross_18x18.png", 18, 18, RedCross},
    {":/Icons/Green_Tick_18x18.png", 18, 18, GreenTick},
    {":/Icons/Blue_Exclamation_18x18.png", 18, 18, BlueExclamation},
    {":/Icons/DustbinIcon_60x63.png", 60, 63, Dustbin},
    {":/Icons/DustbinIcon_21x22.png", 21, 22, Dustbin},
    {":/Icons/Error_44x44.png", 44, 44, Error},
    {":/Icons/Warning_44x44.png", 44, 44, Warning},
    {":/Icons/Warning_22x22.png", 22, 22, Warning},
    {":/Icons/Yellow_Warning_18x18.png", 18, 18, Warning},
    {":/Icons/Question_44x44.png", 44, 44, Question},
    {":/Icons/Information_44x44.png", 44, 44, Information},
    {":/Icons/Padlock_12x12.png", 12, 12, Padlock},
    {":/Icons/Shut_Down_14x14.png", 14, 14, ShutDown},
    {":/Icons/Shut_Down_44x44.png", 44, 44, ShutDown},
    {":/Icons/Backspace_50x9.png", 50, 9, Backspace},
    {":/Icons/LanguagesIcon_24x24.png", 24, 24, Languages},
    {":/Icons/SmallRecord.png", 14, 14, SmallRecord},
    {":/Icons/SmallPlay.png", 14, 14, SmallPlay},
    {":/Icons/SmallPause.png", 14, 14, SmallPause},
    {":/Icons/User_17x20.png", 17, 20, User},
    {":/Icons/Padlock_17x20.png", 17, 20, Padlock},
    {":/Icons/Scene_16x20.png", 16, 20, Scene},
    {":/Icons/On_29x22.png", 29, 22, On},
    {":/Icons/Off_29x22.png", 29, 22, Off},
    {":/Icons/GreenDisc.png", 16, 16, GreenDisc},
    {":/Icons/Store.png", 24, 24, Store},
    {":/Icons/Edit.png", 24, 24, Edit},
    {":/Icons/Delete.png", 24, 24, Delete},
    {":/Icons/Embedded_Recall.png", 24, 24, EmbeddedRecall},
    {":/Icons/Recall_Filter_Icon_20x20.png", 20, 20, RecallFilter},
    {":/Icons/Scene_Safe_Icon_20x20.png", 20, 20, SceneSafe},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
