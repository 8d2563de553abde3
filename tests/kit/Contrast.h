#pragma once

// The look rule's readability measure: the contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L the
// relative luminance of the lighter (L1) and the darker (L2) colour, from sRGB channels made linear. The rule asks
// at least 4.5:1 between a text and its background.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace Contrast
{
constexpr double kReadable = 4.5;

inline double Linear(int channel)
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> linear{};
        for (int i = 0; i < 256; ++i)
        {
            const double c = i / 255.0;
            linear[static_cast<size_t>(i)] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return table[static_cast<size_t>(std::clamp(channel, 0, 255))];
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

// The colour at a fraction of the way from the darkest to the lightest pixel of an area, by luminance (0.5: the
// median); an invalid colour for an empty area.
inline QColor PixelAt(const QImage& image, const QRect& area, double fraction)
{
    const QRect inside = area & image.rect();
    std::vector<std::pair<double, QRgb>> pixels;
    pixels.reserve(static_cast<size_t>(inside.width()) * static_cast<size_t>(std::max(0, inside.height())));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
    {
        for (int x = inside.left(); x <= inside.right(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            pixels.emplace_back(Luminance(QColor(pixel)), pixel);
        }
    }
    if (pixels.empty())
    {
        return QColor();
    }
    const size_t index = std::min(pixels.size() - 1, static_cast<size_t>(fraction * (pixels.size() - 1) + 0.5));
    std::nth_element(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(index), pixels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return QColor(pixels[index].second);
}
} // namespace Contrast
