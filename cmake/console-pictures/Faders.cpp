// The graphic EQ's fader caps, one look per EQ model in up to three sizes: dark ridged caps with a highlight along
// the top and a bright index line across the whole width at the middle.

#include "Painting.h"

#include <algorithm>

namespace Pictures
{
namespace
{
// Paints the equaliser fader caps from a body colour, an index colour and a glass flag. One shared
// routine does the drawing and takes its geometry from the size of the image it is given, so one
// look serves up to three sizes. Small wrappers tie each look to a function that takes just the
// image, the form the closing table stores beside path, width and height. The overview cap is
// drawn separately, as a plain bar.
struct sCapLook
{
    QColor mBody;
    QColor mIndex;
    bool mGlass;
};

void Cap(QImage& image, const sCapLook& look)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const QRectF body(0.5, 0.5, w - 1.0, h - 1.0);
    // The corner follows the shorter side up to 3 pixels: 21x33 gives 4.2, cut to 3, while 7x12
    // gives 1.4.
    const double radius = std::min(3.0, std::min(w, h) / 5.0);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, look.mBody.lighter(150));
    shade.setColorAt(0.45, look.mBody);
    shade.setColorAt(0.55, look.mBody.darker(115));
    shade.setColorAt(1.0, look.mBody.darker(170));
    QColor rim = look.mBody.darker(260);
    if (look.mGlass)
    {
        QColor top = look.mBody.lighter(160);
        top.setAlpha(220);
        QColor bottom = look.mBody.darker(150);
        bottom.setAlpha(200);
        // A new gradient replaces the old one whole. Adding stops to the first would leave its
        // opaque stops at 0.45 and 0.55 in the glass look. The rim was computed before and stays
        // opaque.
        shade = QLinearGradient(body.topLeft(), body.bottomLeft());
        shade.setColorAt(0.0, top);
        shade.setColorAt(1.0, bottom);
    }
    painter.setPen(QPen(rim, 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, radius, radius);
    // The ridges: dark and light line pairs above and below the index.
    if (h >= 12)
    {
        const int ridges = h >= 30 ? 3 : 2;
        // The spacing grows with the cap but stays at 2 pixels or more: height 40 gives 3.33,
        // height 12 would give 1 and gets 2.
        const double gap = std::max(2.0, h / 12.0);
        for (int i = 1; i <= ridges; ++i)
        {
            for (const double sign : {-1.0, 1.0})
            {
                // The extra pixel keeps the first pair clear of the index. At height 40 the dark
                // lines of the first pair lie at 15.67 and 24.33, those of the third at 9 and 31.
                const double y = h / 2 + sign * (gap * i + 1.0);
                painter.setPen(QPen(QColor(0, 0, 0, 110), 1.0));
                painter.drawLine(QPointF(1.5, y), QPointF(w - 1.5, y));
                painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
                painter.drawLine(QPointF(1.5, y + 1.0), QPointF(w - 1.5, y + 1.0));
            }
        }
    }
    // The highlight along the top edge.
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    // Starting and ending one radius in keeps the line on the straight part of the top edge.
    painter.drawLine(QPointF(radius, 1.5), QPointF(w - radius, 1.5));
    // The index line across the whole width.
    const double line = h >= 20 ? 2.0 : 1.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.mIndex);
    // Painted last so that nothing covers it, and without a pen, which would thicken it. At height
    // 33 it runs from 15.5 to 17.5.
    painter.drawRect(QRectF(0.5, h / 2 - line / 2, w - 1.0, line));
}

const sCapLook kFCS960{QColor(96, 100, 108), QColor(250, 250, 250), false};
const sCapLook kDbx2231{QColor(34, 35, 38), QColor(240, 240, 240), false};
const sCapLook kDN360{QColor(40, 40, 42), QColor(236, 60, 44), false};
const sCapLook kMinorityReport{QColor(40, 110, 170), QColor(120, 230, 255), true};
const sCapLook kBadScience{QColor(200, 110, 30), QColor(20, 20, 20), false};

void FCS960(QImage& image) { Cap(image, kFCS960); }
void Dbx2231(QImage& image) { Cap(image, kDbx2231); }
void DN360(QImage& image) { Cap(image, kDN360); }
void MinorityReport(QImage& image) { Cap(image, kMinorityReport); }
void BadScience(QImage& image) { Cap(image, kBadScience); }

// The overview graphs' cap: a bright bar.
void Overview(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(QRectF(0, 0, image.width(), image.height()), kLight, 120, 130));
    painter.drawRoundedRect(QRectF(0, 0, image.width(), image.height()), 1, 1);
}
} // namespace

// The sizes match the numbers in the paths. The row of nulls marks the end, so new pictures go
// above it.
const sPicture kFaderPictures[] = {
    {":/Faders/Fader_GEQ_Overview_9x4.png", 9, 4, Overview},
    {":/Faders/Fader_GEQ_FCS960_21x33.png", 21, 33, FCS960},
    {":/Faders/Fader_GEQ_FCS960_7x12.png", 7, 12, FCS960},
    {":/Faders/Fader_GEQ_dbx2231_21x40.png", 21, 40, Dbx2231},
    {":/Faders/Fader_GEQ_dbx2231_14x27.png", 14, 27, Dbx2231},
    {":/Faders/Fader_GEQ_dbx2231_9x16.png", 9, 16, Dbx2231},
    {":/Faders/Fader_GEQ_DN360_21x40.png", 21, 40, DN360},
    {":/Faders/Fader_GEQ_DN360_14x27.png", 14, 27, DN360},
    {":/Faders/Fader_GEQ_DN360_9x16.png", 9, 16, DN360},
    {":/Faders/Fader_GEQ_MinorityReport_21x30.png", 21, 30, MinorityReport},
    {":/Faders/Fader_GEQ_MinorityReport_14x20.png", 14, 20, MinorityReport},
    {":/Faders/Fader_GEQ_MinorityReport_9x16.png", 9, 16, MinorityReport},
    {":/Faders/Fader_GEQ_BadScience_21x40.png", 21, 40, BadScience},
    {":/Faders/Fader_GEQ_BadScience_14x27.png", 14, 27, BadScience},
    {":/Faders/Fader_GEQ_BadScience_9x16.png", 9, 16, BadScience},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
