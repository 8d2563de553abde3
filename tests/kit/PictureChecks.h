#pragma once

// Checks of the pictures the project draws: a drawn picture has detail (not one flat fill), and the texts a window
// writes over its background picture stay readable where each label draws its text.

#include "kit/Contrast.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace PictureChecks
{
// The number of different colours in an area, counted up to the limit.
inline int DistinctColours(const QImage& image, const QRect& area, int limit = 1000)
{
    std::set<QRgb> colours;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom() && static_cast<int>(colours.size()) < limit; ++y)
    {
        for (int x = inside.left(); x <= inside.right(); ++x)
        {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// The number of pixels within the distance (on each channel) of a colour.
inline int PixelsNear(const QImage& image, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) <= tolerance &&
                     std::abs(pixel.green() - colour.green()) <= tolerance &&
                     std::abs(pixel.blue() - colour.blue()) <= tolerance;
        }
    }
    return count;
}

// The largest difference of one channel (alpha included) between two pictures of one size; -1 for two sizes.
inline int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
    {
        return -1;
    }
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y)
    {
        for (int x = 0; x < first.width(); ++x)
        {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The sum of the alpha of every pixel: how much of a picture covers what lies under it.
inline long Coverage(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    long sum = 0;
    for (int y = 0; y < argb.height(); ++y)
    {
        for (int x = 0; x < argb.width(); ++x)
        {
            sum += qAlpha(argb.pixel(x, y));
        }
    }
    return sum;
}

struct sLabelContrast
{
    QString mName;
    double mWorst;
};

// For every label of the widget with a text: the worst contrast of its text colour against the background picture
// under the box its text takes (the widget's own coordinates are the picture's). The darkest, the median and the
// lightest pixel of the box are measured.
inline std::vector<sLabelContrast> LabelContrasts(QWidget& widget, const QImage& background)
{
    std::vector<sLabelContrast> result;
    for (QLabel* label : widget.findChildren<QLabel*>())
    {
        if (label->text().isEmpty() || label->size().isEmpty())
        {
            continue;
        }
        const QRect text = QFontMetrics(label->font())
                               .boundingRect(label->rect(), static_cast<int>(label->alignment()), label->text());
        const QRect box = QRect(label->mapTo(&widget, text.topLeft()), text.size()) & background.rect();
        if (box.isEmpty())
        {
            continue;
        }
        const QColor ink = label->palette().color(QPalette::Active, QPalette::WindowText);
        double worst = 1e9;
        for (double fraction : {0.0, 0.5, 1.0})
        {
            worst = std::min(worst, Contrast::Ratio(ink, Contrast::PixelAt(background, box, fraction)));
        }
        result.push_back({label->objectName(), worst});
    }
    return result;
}
} // namespace PictureChecks
