// The graphics factory's switch picture sets: on/off switches (green or red while on) and two-colour push buttons,
// built from three cached single pictures. The sets are new for every request and belong to the caller; their
// pictures are shared between every set of the same size and kind.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
// The on/off state goes into the fourth field of the cache key and the display state into the
// fifth, so the on and off pictures of one size and kind never share an entry.
constexpr int kOffState = 0;
constexpr int kOnState = 1;
const QColor kPressedShade(0, 0, 0, 150);
const QColor kOffRing(160, 160, 160);
const QColor kPressedFace(15, 15, 15);
const QColor kDisabledFace(51, 51, 51);
const QColor kDisabledFrame(76, 76, 76);

// Puts red in the lowest byte, then green, blue and alpha, so that a colour fits one integer field
// of a cache key. The opaque kDisabledFrame (76, 76, 76), for instance, gives the bits 0xFF4C4C4C.
SLONG PackedColour(const QColor& colour)
{
    // Each channel is made unsigned before its shift, because an alpha of 128 or more moved up 24
    // places would not fit a signed 32-bit int.
    const ULONG packed = static_cast<ULONG>(colour.red()) | static_cast<ULONG>(colour.green()) << 8 |
                         static_cast<ULONG>(colour.blue()) << 16 | static_cast<ULONG>(colour.alpha()) << 24;
    return static_cast<SLONG>(packed);
}

sGraphicsCacheKey SwitchKey(const QSize& size, int kind, int state, int displayState)
{
    return {size.width(), size.height(), kind, state, displayState};
}

// The packed frame colour stands where SwitchKey has the on/off state, so faces of one size and
// display state are told apart by their frame alone.
sGraphicsCacheKey FaceKey(const QSize& size, const QColor& frame, int displayState)
{
    return {size.width(), size.height(), BUTTON_FACE, PackedColour(frame), displayState};
}

// The button band: its top and height within the size. A band taller than the size is cut to the size, so that
// the button never lands outside its picture.
struct sBand
{
    qreal mTop;
    qreal mHeight;
    qreal mMiddle;
};

// Centres the band vertically with whole-number division, so an odd spare row ends up below it. A
// 40 x 31 size with a button height of 20 gives top 5, height 20 and middle 20; a button height of
// 50 is cut to 31 with top 0.
sBand ButtonBand(const QSize& size, int buttonHeight)
{
    // A negative height becomes 0 first, since std::clamp needs an upper bound that is not below
    // its lower one.
    const int height = std::max(size.height(), 0);
    const int band = std::clamp(buttonHeight, 0, height);
    return {static_cast<qreal>((height - band) / 2), static_cast<qreal>(band), static_cast<qreal>(size.width() / 2)};
}

QPainterPath RoundedRect(qreal x, qreal y, qreal w, qreal h, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

// Runs the paint callback at once, so callbacks may capture locals by reference. A null pixmap is
// returned unpainted, and the painter's scope ends before the pixmap is returned.
template <typename Paint>
QPixmap PaintedPicture(const QSize& size, Paint paint)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        paint(painter);
    }
    return pixmap;
}

void SetStates(cSwitchImages* images, UBYTE state, const QPixmap& normal, const QPixmap& pressed,
               const QPixmap& disabled)
{
    images->SetPixmap(state, cSwitchImages::UP, normal);
    images->SetPixmap(state, cSwitchImages::DOWN, pressed);
    images->SetPixmap(state, cSwitchImages::DISABLED, disabled);
}
} // namespace

QPixmap cGraphicsFactory::GetSwitchOnImage(const QSize& size, int kind, const QPainterPath& shape, const QBrush& brush,
                                           int displayState)
{
    return FindOrPaint(SwitchKey(size, kind, kOnState, displayState), [&] {
        return PaintedPicture(size, [&](QPainter& painter) {
            painter.fillPath(shape, brush);
            painter.strokePath(shape, QPen(Qt::black, 3));
            // The pressed picture keeps the brush of the normal one and is darkened by a
            // translucent layer, which therefore has to come last.
            if (displayState == cSwitchImages::DOWN)
            {
                painter.fillPath(shape, kPressedShade);
            }
        });
    });
}

// Here the display state only selects the cache entry; the pressed look comes entirely from the
// brush that is passed in.
QPixmap cGraphicsFactory::GetSwitchOffImage(const QSize& size, int kind, const QPainterPath& outer,
                                            const QPainterPath& inner, const QBrush& brush, int displayState)
{
    return FindOrPaint(SwitchKey(size, kind, kOffState, displayState), [&] {
        return PaintedPicture(size, [&](QPainter& painter) {
            painter.fillPath(outer, brush);
            // The ring must be drawn before the black outline. With the paths of
            // GetOnOffSwitchImages the ring covers pixels 1 to 4 from the left edge and the
            // outline 0 to 3, so one pixel of grey stays visible inside the black.
            painter.strokePath(inner, QPen(kOffRing, 3));
            painter.strokePath(outer, QPen(Qt::black, 3));
        });
    });
}

// The key holds the frame but not the brush, so a display state has to keep to one brush: the
// callers use the face gradient for 0, kPressedFace for 1 and kDisabledFace for 2.
QPixmap cGraphicsFactory::GetButtonImage(const QSize& size, const QPainterPath& outer, const QPainterPath& inner,
                                         const QBrush& brush, const QColor& frame, int displayState)
{
    return FindOrPaint(FaceKey(size, frame, displayState), [&] {
        return PaintedPicture(size, [&](QPainter& painter) {
            painter.fillPath(outer, frame);
            painter.strokePath(outer, QPen(Qt::black, 2));
            // Filling the inner shape last leaves the frame colour as a border. With the paths of
            // GetButtonSwitchImages the black line covers pixels 0 to 2 from the left and the face
            // starts at 4, so the frame shows from 2 to 4.
            painter.fillPath(inner, brush);
        });
    });
}

cSwitchImages* cGraphicsFactory::GetOnOffSwitchImages(const QSize& size, int buttonHeight, int kind)
{
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    QPixmap offNormal;
    QPixmap offPressed;
    QPixmap onNormal;
    QPixmap onPressed;
    QPixmap disabled;
    // The chain stops at the first miss and leaves the later pixmaps null, so a single missing
    // picture sends all five through the Get functions below, which look up their keys again.
    const bool cached = Find(SwitchKey(size, kind, kOffState, 0), &offNormal) &&
                        Find(SwitchKey(size, kind, kOffState, 1), &offPressed) &&
                        Find(SwitchKey(size, kind, kOnState, 0), &onNormal) &&
                        Find(SwitchKey(size, kind, kOnState, 1), &onPressed) &&
                        Find(FaceKey(size, kDisabledFrame, 2), &disabled);
    if (!cached)
    {
        const sBand band = ButtonBand(size, buttonHeight);
        const qreal w = size.width();
        const qreal t = band.mTop;
        // The inset of 1.5 is half the three-pixel pen, which keeps the outline within the
        // picture: at a width of 40 the path runs from 1.5 to 38.5 and the line ends exactly at 0
        // and 40.
        const QPainterPath outer = RoundedRect(1.5, t + 1.5, w - 3, band.mHeight - 3, 5);
        const QPainterPath inner = RoundedRect(2.5, t + 2.5, w - 5, band.mHeight - 5, 5);
        QLinearGradient off(band.mMiddle, t + 2.5, band.mMiddle, t + band.mHeight);
        cDrawingUtility::SetSwitchOffGradientColours(&off);
        QLinearGradient pressed(band.mMiddle, t + 2.5, band.mMiddle, t + band.mHeight);
        cDrawingUtility::SetSwitchPressedGradientColours(&pressed);
        QLinearGradient on(band.mMiddle, t + 1.5, band.mMiddle, t + band.mHeight);
        if (kind == GREEN_ON_OFF_SWITCH)
        {
            cDrawingUtility::SetGreenSwitchGradientColours(&on);
        }
        else
        {
            cDrawingUtility::SetRedSwitchGradientColours(&on);
        }
        offNormal = GetSwitchOffImage(size, kind, outer, inner, off, 0);
        offPressed = GetSwitchOffImage(size, kind, outer, inner, pressed, 1);
        onNormal = GetSwitchOnImage(size, kind, outer, on, 0);
        onPressed = GetSwitchOnImage(size, kind, outer, on, 1);
        disabled = GetButtonImage(size, outer, inner, kDisabledFace, kDisabledFrame, 2);
    }
    // Both states take the same disabled picture, so a disabled switch does not show whether it is
    // on.
    SetStates(images, 0, offNormal, offPressed, disabled);
    SetStates(images, 1, onNormal, onPressed, disabled);
    return images;
}

// The first colour frames the normal picture and the second the pressed one.
cSwitchImages* cGraphicsFactory::GetButtonSwitchImages(const QSize& size, int buttonHeight, const QColor& first,
                                                       const QColor& second)
{
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    QPixmap normal;
    QPixmap pressed;
    QPixmap disabled;
    const bool cached = Find(FaceKey(size, first, 0), &normal) && Find(FaceKey(size, second, 1), &pressed) &&
                        Find(FaceKey(size, kDisabledFrame, 2), &disabled);
    if (!cached)
    {
        const sBand band = ButtonBand(size, buttonHeight);
        const qreal w = size.width();
        const qreal t = band.mTop;
        const QPainterPath outer = RoundedRect(1, t + 1, w - 2, band.mHeight - 2, 7);
        const QPainterPath inner = RoundedRect(4, t + 4, w - 8, band.mHeight - 8, 5);
        // The gradient spans exactly the inner face: a band with top 5 and height 20 has its face,
        // and its gradient, from row 9 to row 21.
        QLinearGradient face(band.mMiddle, t + 4, band.mMiddle, t + band.mHeight - 4);
        cDrawingUtility::SetButtonGradientColours(&face);
        normal = GetButtonImage(size, outer, inner, face, first, 0);
        pressed = GetButtonImage(size, outer, inner, kPressedFace, second, 1);
        disabled = GetButtonImage(size, outer, inner, kDisabledFace, kDisabledFrame, 2);
    }
    // Both states get the same pictures, so the button's look follows only whether it is up, down
    // or disabled.
    SetStates(images, 0, normal, pressed, disabled);
    SetStates(images, 1, normal, pressed, disabled);
    return images;
}

// A missing colour is logged and replaced, white for bright and dark grey for dark, so the caller
// still gets a full set. If both are null, the message names only the bright one. The widgetType
// value is passed on as the button height.
cSwitchImages* cGraphicsFactory::GetLEDButtonImages(const QSize& size, int widgetType, const QColor* bright,
                                                    const QColor* dark)
{
    if (!bright || !dark)
    {
        LOG_ERROR("LED button images without %s colour", bright ? "a dark" : "a bright");
    }
    return GetButtonSwitchImages(size, widgetType, bright ? *bright : QColor(Qt::white),
                                 dark ? *dark : QColor(Qt::darkGray));
}

cSwitchImages* cGraphicsFactory::GetSwitchButtonImages(const QSize& size, int widgetType, int variant)
{
    // An unknown variant is only logged: the set is still built, cached under that variant's
    // number and painted with the red gradient, which GetOnOffSwitchImages uses for every kind but
    // green.
    if (variant != GREEN_ON_OFF_SWITCH && variant != RED_ON_OFF_SWITCH)
    {
        LOG_ERROR("Unhandled button variant %d", variant);
    }
    return GetOnOffSwitchImages(size, widgetType, variant);
}
