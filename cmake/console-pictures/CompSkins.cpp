// The compressor skins: two model faces (16T, 16 VU) with their knobs, lamps and buttons, the needle meter's
// frames and the badges of the other compressor types, in the console look.

#include "FXPainting.h"

#include "Oru-Core/FXUnits/CompSkinCatalogue.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace Pictures
{
namespace
{
using namespace CompSkinCatalogue;

// Unpacks a colour stored as 0xRRGGBB: 0xBE1E14 gives red 190, green 30, blue 20. Bits above the
// lowest 24 are ignored, so the result is fully opaque.
QColor Colour(uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// Draws the text in the largest size, from the given one down to 6 pixels, whose width fits the
// rectangle. Only the width is tested: the caller picks a size that suits the height. At 6 pixels
// the search ends even if the text is still too wide.
void Words(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour, int pixels,
           int flags = Qt::AlignCenter)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setBold(true);
    font.setPixelSize(pixels);
    // The measuring uses the same rectangle and flags as the drawing below, so the width tested is
    // that of the text as it will be laid out.
    while (font.pixelSize() > 6 && QFontMetricsF(font).boundingRect(rect, flags, text).width() > rect.width())
    {
        font.setPixelSize(font.pixelSize() - 1);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
}

// A recessed well for a group of controls with its caption above.
void Well(QPainter& painter, const QRectF& rect, const QString& caption, const QColor& text)
{
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(rect, 5, 5);
    // The caption stands outside the well, from 18 to 2 pixels above its top, so the caller must
    // leave that room free. A well at y 180 has its caption at 162 to 178. An empty caption leaves
    // just the well.
    Words(painter, QRectF(rect.left(), rect.top() - 18, rect.width(), 16), caption, text, 12);
}

// The 16T face: brushed dark metal, the model name, wells behind the knobs and the lamp rows. The places are
// those the page puts its controls at.
void Background16T(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    Panel(painter, QRectF(0.5, 0.5, w - 1, h - 1), QColor(46, 48, 54), 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(QRectF(0, 0, w, 8), kRed, 110, 150));
    painter.drawRect(QRectF(6, 1, w - 12, 5));
    Words(painter, QRectF(20, 18, 200, 40), QStringLiteral("16T"), kWhite, 34, Qt::AlignLeft | Qt::AlignVCenter);
    Words(painter, QRectF(20, 56, 260, 20), QStringLiteral("SOLID STATE COMPRESSOR"), kLight, 13,
          Qt::AlignLeft | Qt::AlignVCenter);
    // The input/output strip and the gain-reduction strip.
    Well(painter, QRectF(392, 32, 5 + 18 * 19 + 14, 34), QStringLiteral("INPUT / OUTPUT"), kLight);
    // This well takes no caption above, since the strip before it is close; its name stands to the
    // right instead. The well is 225 wide and ends at x 617, and the text starts at 622.
    Well(painter, QRectF(392, 76, 5 + 18 * 12 + 4, 26), QString(), kLight);
    Words(painter, QRectF(392 + 18 * 12 + 14, 76, 160, 26), QStringLiteral("GAIN REDUCTION"), kLight, 12,
          Qt::AlignLeft | Qt::AlignVCenter);
    Words(painter, QRectF(300, 26, 70, 14), QStringLiteral("IN"), kLight, 10, Qt::AlignRight);
    Words(painter, QRectF(300, 49, 70, 14), QStringLiteral("OUT"), kLight, 10, Qt::AlignRight);
    // The threshold lamps and the three knobs.
    Well(painter, QRectF(224, 180, 88, 32), QStringLiteral("LEVEL"), kLight);
    // Each number is the knob's left edge. The well starts 16 pixels before it and is 92 wide, so
    // for 88 it spans 72 to 164, with its centre at 118. That is also the centre of the tick ring
    // below, at 88 + 30; moving one offset without the other puts the ring off centre.
    for (const auto& knob : {std::make_pair(88.0, "THRESHOLD"), std::make_pair(413.0, "RATIO"),
                             std::make_pair(634.0, "GAIN")})
    {
        Well(painter, QRectF(knob.first - 16, 176, 92, 92), QString::fromLatin1(knob.second), kLight);
        painter.setPen(QPen(kLight, 1.4));
        for (int i = 0; i <= 10; ++i)
        {
            // Angles count clockwise from straight up, as the sine goes to x and the negated
            // cosine to y, which grows downwards. Ticks run from -135 degrees (lower left) over 0
            // at i = 5 to +135 (lower right), leaving the bottom open. Their outer radius of 41
            // stays within the well's half width of 46.
            const double angle = (-135 + 27 * i) * M_PI / 180.0;
            const QPointF centre(knob.first + 30, 222);
            const QPointF direction(std::sin(angle), -std::cos(angle));
            painter.drawLine(centre + direction * 36, centre + direction * 41);
        }
    }
    Words(painter, QRectF(20, h - 26, w - 40, 18), QStringLiteral("ORU DYNAMICS"), QColor(120, 124, 132), 11,
          Qt::AlignRight | Qt::AlignVCenter);
}

// The 16 VU face: warm cream with a dark window for the needle meter.
void Background16VU(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    Panel(painter, QRectF(0.5, 0.5, w - 1, h - 1), QColor(206, 196, 172), 6);
    const QColor ink(44, 40, 34);
    Words(painter, QRectF(24, 14, 300, 40), QStringLiteral("16 VU"), ink, 32, Qt::AlignLeft | Qt::AlignVCenter);
    Words(painter, QRectF(150, 62, 300, 30), QStringLiteral("OPTICAL LEVELLER"), ink, 13,
          Qt::AlignLeft | Qt::AlignVCenter);
    Words(painter, QRectF(36, 98, 60, 14), QStringLiteral("BELOW"), ink, 10);
    Words(painter, QRectF(86, 98, 60, 14), QStringLiteral("ABOVE"), ink, 10);
    // The left edge, top and side of each knob's square, with its caption. The tops differ because
    // the sides do: 122 + 40 and 109 + 53 both give 162, so the three centres lie on one line. A
    // change of side needs a new top to keep that.
    const struct
    {
        double mX;
        double mY;
        double mSide;
        const char* mCaption;
    } knobs[] = {{50, 122, 80, "THRESHOLD"}, {192, 109, 106, "RATIO"}, {359, 122, 80, "GAIN"}};
    for (const auto& knob : knobs)
    {
        // The box is 20 pixels wider than the knob on both sides, so a long caption can keep its
        // size. It starts 6 pixels below the knob, where the tick ring is open.
        Words(painter, QRectF(knob.mX - 20, knob.mY + knob.mSide + 6, knob.mSide + 40, 16),
              QString::fromLatin1(knob.mCaption), ink, 12);
        painter.setPen(QPen(ink, 1.4));
        const QPointF centre(knob.mX + knob.mSide / 2, knob.mY + knob.mSide / 2);
        for (int i = 0; i <= 10; ++i)
        {
            const double angle = (-135 + 27 * i) * M_PI / 180.0;
            const QPointF direction(std::sin(angle), -std::cos(angle));
            // The ticks follow the knob's size, from 3 to 8 pixels outside its edge: radius 43 to
            // 48 for a side of 80, and 56 to 61 for 106.
            painter.drawLine(centre + direction * (knob.mSide / 2 + 3), centre + direction * (knob.mSide / 2 + 8));
        }
    }
    painter.setPen(QPen(QColor(0, 0, 0, 180), 2.0));
    painter.setBrush(QColor(30, 28, 24));
    painter.drawRoundedRect(QRectF(506, 99, 207, 87), 6, 6);
    Words(painter, QRectF(506, 236, 207, 16), QStringLiteral("METER"), ink, 12);
}

// Borrows the effects' knob. The family is made up on the spot with empty texts, because KnobBase
// reads nothing but its colour.
void Knob(QImage& image, const QColor& colour, bool selected)
{
    const FX::sFamily family{"", "", "", colour};
    FX::KnobBase(image, family, selected, false);
}

// The colour shows only while the button is down. An up button has a fixed grey body, a fainter
// top highlight and a dimmer legend, whatever colour is passed.
void Button(QImage& image, const QColor& colour, bool down, const QString& legend)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(1.5, 1.5, image.width() - 3.0, image.height() - 3.0);
    painter.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
    painter.setBrush(down ? Vertical(body, colour, 130, 140) : Vertical(body, QColor(62, 64, 70), 120, 150));
    painter.drawRoundedRect(body, 4, 4);
    painter.setPen(QPen(QColor(255, 255, 255, down ? 110 : 60), 1.0));
    painter.drawLine(QPointF(body.left() + 4, body.top() + 1), QPointF(body.right() - 4, body.top() + 1));
    Words(painter, body.adjusted(3, 1, -3, -1), legend, down ? kWhite : kLight, static_cast<int>(body.height() * 0.3));
}

void Badge(QImage& image, const QColor& colour, const QString& legend)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF body(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    Panel(painter, body, QColor(40, 42, 48), 5);
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body.adjusted(3, 3, -3, -3), 4, 4);
    // The starting size depends on the picture's height: 26 pixels above a height of 60, 15 at 60
    // or less. Words then shrinks it if the legend is too wide.
    Words(painter, body.adjusted(8, 4, -8, -4), legend, kWhite, image.height() > 60 ? 26 : 15);
}

// The frame of the needle at a scale entry: the needle's angle is the entry's place on the scale, and the scale's
// marks stand at the frames of -40, -20, -10, 0, +10 and +20 dB of the meter's scale.
double AngleOfFrame(int frame)
{
    // Spreads the frames evenly over 96 degrees: the first stands at -48, the middle of the range
    // at 0 (straight up) and the last at +48. The result is in radians, and there must be at least
    // two frames, as the divisor is one less than their number.
    return (-48.0 + 96.0 * frame / (kMeterFrames - 1)) * M_PI / 180.0;
}

// Finds the first scale entry that is not below the level, so the table has to rise from frame to
// frame. A level above the whole table gets the last frame. Levels are in 1/256 dB, as the
// caller's factor shows: -40 dB is asked for as -10240.
int FrameOfLevel(int level)
{
    for (int frame = 0; frame < kMeterFrames; ++frame)
    {
        if (kMeterLevels[frame] >= level)
        {
            return frame;
        }
    }
    return kMeterFrames - 1;
}

void NeedleFrame(QImage& image, int frame)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    painter.setPen(QPen(QColor(40, 36, 28), 1.0));
    painter.setBrush(Vertical(QRectF(0, 0, w, h), QColor(240, 222, 170), 105, 115));
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    // The needle turns about a point 30 pixels below the picture, so just its upper part is seen.
    // Upright, it runs from y = h - 4 to y = 14.
    const QPointF pivot(w / 2, h + 30);
    const double radius = h + 18;
    const QColor ink(30, 28, 24);
    const QColor red(190, 30, 20);
    const struct
    {
        int mDB;
        const char* mText;
    } marks[] = {{-40, "-40"}, {-20, "-20"}, {-10, "-10"}, {0, "0"}, {10, "+10"}, {20, "+20"}};
    for (const auto& mark : marks)
    {
        // The marks go through the same table and angle as the needle, so the needle of a level's
        // frame points exactly at that level's mark, even where the scale is uneven.
        const double angle = AngleOfFrame(FrameOfLevel(mark.mDB * 256));
        const QPointF direction(std::sin(angle), -std::cos(angle));
        const QColor colour = mark.mDB > 0 ? red : ink;
        painter.setPen(QPen(colour, 1.4));
        painter.drawLine(pivot + direction * (radius - 12), pivot + direction * (radius - 4));
        const QPointF at = pivot + direction * (radius - 20);
        Words(painter, QRectF(at.x() - 14, at.y() - 6, 28, 12), QString::fromLatin1(mark.mText), colour, 9);
    }
    painter.setPen(QPen(red, 3.0));
    painter.setBrush(Qt::NoBrush);
    // Qt measures arcs anticlockwise from three o'clock in sixteenths of a degree, while the
    // needle's angles run clockwise from the top, hence 90 minus the angle. The last frame at +48
    // becomes 42 degrees. The arc starts there and sweeps back to the 0 dB mark.
    const double startDeg = 90 - AngleOfFrame(FrameOfLevel(0)) * 180.0 / M_PI;
    const double endDeg = 90 - AngleOfFrame(kMeterFrames - 1) * 180.0 / M_PI;
    const QRectF arc(pivot.x() - radius + 4, pivot.y() - radius + 4, 2 * radius - 8, 2 * radius - 8);
    painter.drawArc(arc, static_cast<int>(endDeg * 16), static_cast<int>((startDeg - endDeg) * 16));
    Words(painter, QRectF(8, h - 20, 40, 14), QStringLiteral("VU"), ink, 12, Qt::AlignLeft | Qt::AlignVCenter);
    const double angle = AngleOfFrame(frame);
    const QPointF direction(std::sin(angle), -std::cos(angle));
    painter.setPen(QPen(QColor(20, 18, 16), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The clip is set after the face and scale are done, so it trims the needle alone and keeps it
    // off the border.
    painter.setClipRect(QRectF(2, 2, w - 4, h - 4));
    painter.drawLine(pivot + direction * 34, pivot + direction * (radius - 2));
}

// Chooses the painter for the picture's look. There is no default case: a look not listed here
// leaves the image as it came, which is fully transparent. Colour and legend are prepared for all
// looks, though the backgrounds and the pointer use neither.
void Draw(QImage& image, const sSkinPicture& picture)
{
    const QColor colour = Colour(picture.mColour);
    const QString legend = QString::fromLatin1(picture.mLegend ? picture.mLegend : "");
    switch (picture.mLook)
    {
    case LOOK_16T_BACKGROUND:
        Background16T(image);
        break;
    case LOOK_16VU_BACKGROUND:
        Background16VU(image);
        break;
    case LOOK_KNOB:
    case LOOK_KNOB_SELECTED:
        Knob(image, colour, picture.mLook == LOOK_KNOB_SELECTED);
        break;
    case LOOK_POINTER:
        FX::KnobPointer(image, false);
        break;
    case LOOK_LED_OFF:
    case LOOK_LED_ON:
        FX::Lamp(image, colour, picture.mLook == LOOK_LED_ON);
        break;
    case LOOK_BUTTON_UP:
    case LOOK_BUTTON_DOWN:
        Button(image, colour, picture.mLook == LOOK_BUTTON_DOWN, legend);
        break;
    case LOOK_BADGE:
        Badge(image, colour, legend);
        break;
    }
}
} // namespace

// Hands over the catalogue's pictures first, then the needle frames, and stops with false at the
// first one the emitter refuses. An image lives for one pass of its loop, so an emitter that wants
// it longer must keep its own QImage.
bool DrawCompSkinPictures(const std::function<bool(const QString& resource, const QImage& image)>& emitter)
{
    for (const sSkinPicture& picture : kPictures)
    {
        QImage image = Transparent(picture.mWidth, picture.mHeight);
        Draw(image, picture);
        if (!emitter(QString::fromLatin1(picture.mResource), image))
        {
            return false;
        }
    }
    for (int frame = 0; frame < kMeterFrames; ++frame)
    {
        QImage image = Transparent(kMeterWidth, kMeterHeight);
        NeedleFrame(image, frame);
        // File names count from 1 while frames count from 0: frame 0 is saved with the ending
        // _1.png.
        const QString path = QStringLiteral(COMP_SKIN_16VU_METER_FRAMES "_%1.png").arg(frame + 1);
        if (!emitter(path, image))
        {
            return false;
        }
    }
    return true;
}
} // namespace Pictures
