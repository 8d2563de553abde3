// The transport keys (play, pause, stop, record, skip, wind): a dark rounded key with the symbol in light grey,
// lit in the symbol's colour when on, sunk by a pixel while pressed and dimmed when disabled.

#include "Painting.h"

namespace Pictures
{
namespace
{
// Each value is a template argument of Key. SymbolPath has no default case, so a symbol added here
// without a case there draws an empty path, while LitColour would light it green.
enum eSymbol
{
    PLAY,
    PAUSE,
    STOP,
    RECORD,
    SKIP_FORWARDS,
    SKIP_BACKWARDS,
    FAST_FORWARD,
    REWIND,
};

// Key splits a look into two flags, pressed and on. DISABLED sets neither, so it is drawn
// unpressed and gets its colour from a check of its own.
enum eLook
{
    UP_OFF,
    UP_ON,
    DOWN_OFF,
    DOWN_ON,
    DISABLED,
};

// A triangle pointing right (or left) in the rectangle.
QPainterPath Triangle(const QRectF& r, bool right)
{
    QPainterPath path;
    if (right)
    {
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.left(), r.bottom());
    }
    else
    {
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left(), r.center().y());
        path.lineTo(r.right(), r.bottom());
    }
    path.closeSubpath();
    return path;
}

// Widths and offsets are multiples of the rectangle's height, measured from its horizontal centre,
// so the rectangle's own width does not affect the shape.
QPainterPath SymbolPath(eSymbol symbol, const QRectF& r)
{
    QPainterPath path;
    const double h = r.height();
    switch (symbol)
    {
    case PLAY:
        // The box runs from 0.38 h left of the centre to 0.48 h right of it, which offsets the
        // triangle's weight towards its flat left side.
        path.addPath(Triangle(QRectF(r.center().x() - h * 0.38, r.top(), h * 0.86, h), true));
        break;
    case PAUSE:
        // Bars from -0.40 h to -0.12 h and from 0.12 h to 0.40 h, leaving a gap of 0.24 h around
        // the centre.
        path.addRoundedRect(QRectF(r.center().x() - h * 0.40, r.top(), h * 0.28, h), 1.5, 1.5);
        path.addRoundedRect(QRectF(r.center().x() + h * 0.12, r.top(), h * 0.28, h), 1.5, 1.5);
        break;
    case STOP:
        path.addRoundedRect(QRectF(r.center().x() - h * 0.45, r.top() + h * 0.05, h * 0.9, h * 0.9), 2, 2);
        break;
    case RECORD:
        path.addEllipse(QRectF(r.center().x() - h * 0.5, r.top(), h, h));
        break;
    case SKIP_FORWARDS:
        // The triangle ends at 0.25 h and the bar starts at 0.30 h. The backwards case mirrors
        // these numbers, so change both together.
        path.addPath(Triangle(QRectF(r.center().x() - h * 0.55, r.top(), h * 0.8, h), true));
        path.addRect(QRectF(r.center().x() + h * 0.30, r.top(), h * 0.18, h));
        break;
    case SKIP_BACKWARDS:
        path.addRect(QRectF(r.center().x() - h * 0.48, r.top(), h * 0.18, h));
        path.addPath(Triangle(QRectF(r.center().x() - h * 0.25, r.top(), h * 0.8, h), false));
        break;
    case FAST_FORWARD:
        // The first triangle's tip meets the second one's flat side exactly at the centre.
        path.addPath(Triangle(QRectF(r.center().x() - h * 0.70, r.top(), h * 0.7, h), true));
        path.addPath(Triangle(QRectF(r.center().x(), r.top(), h * 0.7, h), true));
        break;
    case REWIND:
        path.addPath(Triangle(QRectF(r.center().x() - h * 0.70, r.top(), h * 0.7, h), false));
        path.addPath(Triangle(QRectF(r.center().x(), r.top(), h * 0.7, h), false));
        break;
    }
    return path;
}

QColor LitColour(eSymbol symbol)
{
    switch (symbol)
    {
    case RECORD:
        return kRed;
    case PAUSE:
        return kAmber;
    case STOP:
        return kLight;
    default:
        return kGreen;
    }
}

// Symbol and look are template parameters so that each combination is a plain function taking only
// the image, as the picture table's entries need.
template <eSymbol kSymbol, eLook kLook>
void Key(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const bool down = kLook == DOWN_OFF || kLook == DOWN_ON;
    const bool on = kLook == UP_ON || kLook == DOWN_ON;
    const QRectF whole(0, 0, image.width(), image.height());
    Panel(painter, whole.adjusted(1, 1, -1, -1), down ? kDark.darker(125) : kDark, 5);
    const double size = image.height() * 0.42;
    QRectF area(0, 0, image.width(), size);
    // On a 64 x 51 key the symbol is 21.42 high and centred at (32, 25.5), or (32, 26.5) when
    // pressed; the panel itself does not move.
    area.moveCenter(whole.center() + (down ? QPointF(0, 1) : QPointF()));
    QColor colour = kSymbol == RECORD ? kRed.darker(140) : kLight;
    if (on)
    {
        colour = LitColour(kSymbol);
    }
    // Comes last so that it also replaces the dark red of an unlit record key.
    if (kLook == DISABLED)
    {
        colour = kMid.darker(130);
    }
    painter.setPen(QPen(colour.darker(170), 1.0));
    painter.setBrush(Vertical(area, colour, 120, 120));
    painter.drawPath(SymbolPath(kSymbol, area));
}

// The disabled picture's name is passed whole because its ending varies: Rec has "_Discard", the
// others "_discard". The base must be a string literal, as the suffixes are joined to it at
// compile time.
#define TRANSPORT_PICTURES(base, discard, symbol)                                                                  \
    {base "_upoff.png", 64, 51, Key<symbol, UP_OFF>}, {base "_upon.png", 64, 51, Key<symbol, UP_ON>},              \
        {base "_downoff.png", 64, 51, Key<symbol, DOWN_OFF>}, {base "_downon.png", 64, 51, Key<symbol, DOWN_ON>},  \
        {discard, 64, 51, Key<symbol, DISABLED>}
} // namespace

// Each macro line expands to five entries. The loop in main stops at the null name, so that entry
// must stay last.
const sPicture kTransportPictures[] = {
    TRANSPORT_PICTURES(":/Icons/Play", ":/Icons/Play_discard.png", PLAY),
    TRANSPORT_PICTURES(":/Icons/Pause", ":/Icons/Pause_discard.png", PAUSE),
    TRANSPORT_PICTURES(":/Icons/Stop", ":/Icons/Stop_discard.png", STOP),
    TRANSPORT_PICTURES(":/Icons/Rec", ":/Icons/Rec_Discard.png", RECORD),
    TRANSPORT_PICTURES(":/Icons/Skip_forwards", ":/Icons/Skip_forwards_discard.png", SKIP_FORWARDS),
    TRANSPORT_PICTURES(":/Icons/Skip_backwards", ":/Icons/Skip_backwards_discard.png", SKIP_BACKWARDS),
    TRANSPORT_PICTURES(":/Icons/Fastforward", ":/Icons/Fastforward_discard.png", FAST_FORWARD),
    TRANSPORT_PICTURES(":/Icons/Rewind", ":/Icons/Rewind_discard.png", REWIND),
    {nullptr, 0, 0, nullptr},
};
#undef TRANSPORT_PICTURES
} // namespace Pictures
