// The product logo of the home screen, the analyser's upright logo, the graphic EQ's model logos and the
// analyser's LED dots.

#include "Painting.h"

#include <QFont>
#include <QFontMetricsF>

namespace Pictures
{
namespace
{
// A text filled with a bright vertical gradient, with a thin dark outline so it reads on any ground.
void GradientText(QPainter& painter, const QPointF& baseline, const QFont& font, const QString& text,
                  const QColor& top, const QColor& bottom)
{
    // The letters are turned into an outline because drawing text directly uses just the pen,
    // while a path takes both a gradient fill and a separate edge.
    QPainterPath path;
    path.addText(baseline, font, text);
    // The box encloses the letters' own shapes, not the font's line height, so the gradient runs
    // its full range from the top of the letters to their bottom.
    const QRectF box = path.boundingRect();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    painter.setBrush(fill);
    painter.drawPath(path);
}

void ProductLogo(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const QFont font = Condensed(h * 0.62);
    const QString name = QStringLiteral("TARVO");
    // Measured with the same font that draws the name, so the name stays centred if the font
    // changes: a width of 200 in 290 pixels would start at 45.
    const double textWidth = QFontMetricsF(font).horizontalAdvance(name);
    GradientText(painter, QPointF((w - textWidth) / 2, h * 0.64), font, name, QColor(250, 250, 250),
                 QColor(150, 156, 166));
    // The sweep under the name: a fader's travel with its cap.
    painter.setPen(QPen(kCyan, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(w * 0.12, h * 0.80), QPointF(w * 0.88, h * 0.80));
    painter.setPen(QPen(kDeep, 1.0));
    // The cap spans 0.72 to 0.88 of the height, centred on the line at 0.80, and is painted after
    // it so that the line seems to pass behind.
    painter.setBrush(Vertical(QRectF(w * 0.62, h * 0.72, w * 0.06, h * 0.16), kLight, 115, 130));
    painter.drawRoundedRect(QRectF(w * 0.62, h * 0.72, w * 0.06, h * 0.16), 2, 2);
    painter.setFont(Condensed(h * 0.11, QFont::Bold));
    painter.setPen(kLight);
    painter.drawText(QRectF(0, h * 0.86, w, h * 0.14), Qt::AlignCenter, QStringLiteral("DIGITAL MIXING CONSOLE"));
}

void RTALogo(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    // Read from the bottom up along the analyser's left edge.
    painter.translate(0, h);
    // After the move and this turn, a point (x, y) lands at (y, h - x): x runs up the picture and
    // y runs to the right. From here on h is therefore the length of the text line and w its
    // height, and the text starts 11.75 pixels above the bottom edge.
    painter.rotate(-90);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    // Pixel sizes are whole numbers, so 32 * 0.72 = 23.04 becomes 23, and the small font's 10.88
    // becomes 10.
    big.setPixelSize(static_cast<int>(w * 0.72));
    GradientText(painter, QPointF(h * 0.05, w * 0.78), big, QStringLiteral("RTA"), kWhite, kCyan);
    // Marks the end of the large letters plus a gap of 8. The dash and the small word are placed
    // from it, so they follow the real width of the font in use.
    const double used = h * 0.05 + QFontMetricsF(big).horizontalAdvance(QStringLiteral("RTA")) + 8;
    painter.setPen(QPen(kCyan.darker(120), 2.0));
    painter.drawLine(QPointF(used, w * 0.5), QPointF(used + 6, w * 0.5));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setBold(true);
    small.setPixelSize(static_cast<int>(w * 0.34));
    painter.setFont(small);
    painter.setPen(kLight);
    // The box starts at used + 12 and is h - used - 14 long, so it ends 2 pixels before the top of
    // the picture.
    painter.drawText(QRectF(used + 12, 0, h - used - 14, w), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("ANALYSER"));
}

// Draws the model name and fills the rest of the width with a coloured badge. The picture must be
// wide enough for both, which is why the longest name has the widest row in the table.
void GEQLogo(QImage& image, const QString& model, const QColor& accent)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const double h = image.height();
    const QFont font = Condensed(h * 0.74);
    GradientText(painter, QPointF(2, h * 0.78), font, model, kWhite, kLight.darker(115));
    const double modelWidth = QFontMetricsF(font).horizontalAdvance(model);
    // The name starts at 2, so the badge follows 6 pixels after it and ends 2 pixels before the
    // right edge. A name 100 wide in a 170 pixel picture puts the badge at 108 to 168.
    const QRectF badge(modelWidth + 8, h * 0.14, w - modelWidth - 10, h * 0.72);
    painter.setPen(QPen(accent.darker(170), 1.0));
    painter.setBrush(Vertical(badge, accent, 120, 125));
    painter.drawRoundedRect(badge, 3, 3);
    painter.setFont(Condensed(h * 0.52, QFont::Bold));
    painter.setPen(kWhite);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("GEQ"));
}

void GEQConstQ(QImage& image) { GEQLogo(image, QStringLiteral("CONSTANT Q"), kBlue); }
void GEQNonConstQ(QImage& image) { GEQLogo(image, QStringLiteral("PROPORTIONAL Q"), kGreen.darker(110)); }
void GEQRevaV(QImage& image) { GEQLogo(image, QStringLiteral("REVA V"), kRed); }
void GEQHybrid(QImage& image) { GEQLogo(image, QStringLiteral("HYBRID"), kAmber.darker(110)); }

void LED(QImage& image, bool on)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF r(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    painter.setPen(Qt::NoPen);
    if (on)
    {
        // The bright spot sits 0.6 pixels up and left of the centre, which makes the dot look
        // rounded. At 5x5 it lies at (1.9, 1.9) with a radius of 2.8.
        QRadialGradient glow(r.center() - QPointF(0.6, 0.6), r.width() * 0.7);
        glow.setColorAt(0.0, QColor(230, 255, 230));
        glow.setColorAt(0.5, QColor(60, 230, 80));
        glow.setColorAt(1.0, QColor(20, 130, 40));
        painter.setBrush(glow);
    }
    else
    {
        painter.setBrush(QColor(24, 52, 30));
    }
    painter.drawRoundedRect(r, 1.2, 1.2);
}

void LEDOff(QImage& image) { LED(image, false); }
void LEDOn(QImage& image) { LED(image, true); }
} // namespace

// The LED rows sit directly under the resource root, unlike the others, so their paths have no
// folder part.
const sPicture kLogoPictures[] = {
    {":/Logos/Tarvo_Logo_290x110.png", 290, 110, ProductLogo},
    {":/Logos/RTALogo_32x235.png", 32, 235, RTALogo},
    {":/Logos/GEQConstQLogo.png", 170, 22, GEQConstQ},
    {":/Logos/GEQNonConstQLogo.png", 200, 22, GEQNonConstQ},
    {":/Logos/GEQRevaVLogo.png", 130, 22, GEQRevaV},
    {":/Logos/GEQHybridLogo.png", 130, 22, GEQHybrid},
    {":/RTALED_Off_5x5.png", 5, 5, LEDOff},
    {":/RTALED_On_5x5.png", 5, 5, LEDOn},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
