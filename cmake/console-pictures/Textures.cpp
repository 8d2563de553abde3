// The background textures: brushed metal, vinyl, foam, powder coat, glass and the construction lines behind the
// channel strips, made from a repeatable noise so every build draws the same pictures.

#include "Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Pictures
{
namespace
{
int Clamp(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// Streaks along the rows: each row a brightness of its own, each pixel a little noise smoothed along the row.
void Brushed(QImage& image, const QColor& base, uint32_t seed)
{
    cNoise noise(seed);
    const int w = image.width();
    const int h = image.height();
    std::vector<double> row(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y)
    {
        const double rowShade = (noise.Next() - 0.5) * 22.0;
        double smooth = 0.0;
        for (int x = 0; x < w; ++x)
        {
            smooth = smooth * 0.92 + (noise.Next() - 0.5) * 2.2;
            row[static_cast<size_t>(x)] = rowShade + smooth * 6.0;
        }
        // A soft darkening towards the bottom, as lit from above.
        const double light = 1.0 - 0.22 * y / h;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
        {
            const double d = row[static_cast<size_t>(x)];
            line[x] = qRgb(Clamp(base.red() * light + d), Clamp(base.green() * light + d), Clamp(base.blue() * light + d));
        }
    }
}

// A fine grain over a colour, optionally with a soft specular band across the upper left.
void Grain(QImage& image, const QColor& base, double strength, bool specular, uint32_t seed)
{
    cNoise noise(seed);
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
        {
            double d = (noise.Next() - 0.5) * strength;
            // A faint pebbled grain: every few pixels a slightly darker pore.
            if (((x * 7 + y * 13) % 11) == 0)
            {
                d -= strength * 0.35;
            }
            if (specular)
            {
                const double along = (x + y * 0.8) / (w + h * 0.8);
                d += 38.0 * std::exp(-std::pow((along - 0.3) / 0.12, 2.0));
            }
            const double light = 1.0 - 0.18 * y / h;
            line[x] = qRgb(Clamp(base.red() * light + d), Clamp(base.green() * light + d), Clamp(base.blue() * light + d));
        }
    }
}

void BrushedAluminium(QImage& image) { Brushed(image, QColor(176, 180, 186), 11); }
void BlueBrushedAluminium(QImage& image) { Brushed(image, QColor(70, 106, 160), 12); }
void DarkGreyVinyl(QImage& image) { Grain(image, QColor(46, 48, 52), 14.0, false, 21); }
void DarkGreyVinylSpecular(QImage& image) { Grain(image, QColor(46, 48, 52), 14.0, true, 22); }
void GreenVinyl(QImage& image) { Grain(image, QColor(38, 74, 46), 14.0, false, 23); }
void BluePowderCoat(QImage& image) { Grain(image, QColor(40, 72, 128), 18.0, false, 24); }

void BlackFoam(QImage& image)
{
    Grain(image, QColor(22, 23, 25), 10.0, false, 31);
    QPainter painter(&image);
    Prepare(painter);
    cNoise noise(32);
    // The foam's cells: small dark pits with a faint lit rim.
    painter.setBrush(QColor(6, 6, 7, 170));
    for (int i = 0; i < image.width() * image.height() / 22; ++i)
    {
        const QPointF c(noise.Next() * image.width(), noise.Next() * image.height());
        const double r = 0.6 + noise.Next() * 1.3;
        painter.setPen(QPen(QColor(60, 62, 66, 90), 0.6));
        painter.drawEllipse(c, r, r);
    }
}

void ConstructionLines(QImage& image)
{
    image.fill(QColor(20, 16, 17));
    QPainter painter(&image);
    Prepare(painter);
    const int w = image.width();
    const int step = 26; // 364 = 14 steps: the grid meets itself at the edges
    painter.setPen(QPen(QColor(130, 34, 30, 110), 1.0));
    for (int i = 0; i < w; i += step)
    {
        painter.drawLine(QPointF(i + 0.5, 0), QPointF(i + 0.5, w));
        painter.drawLine(QPointF(0, i + 0.5), QPointF(w, i + 0.5));
    }
    painter.setPen(QPen(QColor(190, 50, 40, 170), 1.0));
    for (int i = 0; i < w; i += step * 7)
    {
        painter.drawLine(QPointF(i + 0.5, 0), QPointF(i + 0.5, w));
        painter.drawLine(QPointF(0, i + 0.5), QPointF(w, i + 0.5));
    }
    // The diagonals of each large square, drawn wrapped so the picture tiles.
    painter.setPen(QPen(QColor(150, 40, 34, 60), 1.0));
    for (int offset = -w; offset <= w; offset += step * 7)
    {
        painter.drawLine(QPointF(offset, 0), QPointF(offset + w, w));
    }
}

void ReflectiveGlass(QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    QPainter painter(&image);
    Prepare(painter);
    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0.0, QColor(46, 50, 58));
    body.setColorAt(0.5, QColor(22, 24, 28));
    body.setColorAt(1.0, QColor(10, 11, 13));
    painter.fillRect(image.rect(), body);
    // A broad reflection falling from the upper left.
    QPainterPath wedge;
    wedge.moveTo(w * 0.10, 0);
    wedge.lineTo(w * 0.42, 0);
    wedge.lineTo(w * 0.22, h);
    wedge.lineTo(-w * 0.10, h);
    wedge.closeSubpath();
    QLinearGradient shine(0, 0, 0, h);
    shine.setColorAt(0.0, QColor(255, 255, 255, 34));
    shine.setColorAt(1.0, QColor(255, 255, 255, 4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawPath(wedge);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
    painter.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
}
} // namespace

const sPicture kTexturePictures[] = {
    {":/Textures/Brushed_Aluminium_800x410.png", 800, 410, BrushedAluminium},
    {":/Textures/Dark_Grey_Vinyl_800x600.png", 800, 600, DarkGreyVinyl},
    {":/Textures/Dark_Grey_Vinyl_Specular_800x600.png", 800, 600, DarkGreyVinylSpecular},
    {":/Textures/Green_Vinyl_800x400.png", 800, 400, GreenVinyl},
    {":/Textures/Black_Foam_30x260.png", 30, 260, BlackFoam},
    {":/Textures/Red_Construction_Lines_Tilable_364x364.png", 364, 364, ConstructionLines},
    {":/Textures/Dark_Reflective_Glass_800x250.png", 800, 250, ReflectiveGlass},
    {":/Textures/Dark_Reflective_Glass_130x60.png", 130, 60, ReflectiveGlass},
    {":/Textures/Blue_Powder_Coat_760x235.png", 760, 235, BluePowderCoat},
    {":/Textures/Blue_Brushed_Aluminium_800x410.png", 800, 410, BlueBrushedAluminium},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
