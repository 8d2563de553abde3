#pragma once

// The look rule's readability measure: the contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L the
// relative luminance of the lighter (L1) and the darker (L2) colour, from sRGB channels made linear. The rule asks
// at least 4.5:1 between a text and its background.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Contrast
{
constexpr double kReadable = 4.5;

inline double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) + 0.0722 * Linear(colour.blue());
}

inline double Ratio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of an area of an image, darkest first by luminance.
inline std::vector<QColor> SortedPixels(const QImage& image, const QRect& area)
{
    std::vector<QColor> pixels;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
    {
        for (int x = inside.left(); x <= inside.right(); ++x)
        {
            pixels.push_back(image.pixelColor(x, y));
        }
    }
    std::sort(pixels.begin(), pixels.end(),
              [](const QColor& a, const QColor& b) { return Luminance(a) < Luminance(b); });
    return pixels;
}

// The colour at a fraction of the way from the darkest to the lightest pixel of an area (0.5: the median); an
// invalid colour for an empty area.
inline QColor PixelAt(const QImage& image, const QRect& area, double fraction)
{
    const std::vector<QColor> pixels = SortedPixels(image, area);
    if (pixels.empty())
    {
        return QColor();
    }
    const size_t index = std::min(pixels.size() - 1, static_cast<size_t>(fraction * (pixels.size() - 1) + 0.5));
    return pixels[index];
}
} // namespace Contrast
