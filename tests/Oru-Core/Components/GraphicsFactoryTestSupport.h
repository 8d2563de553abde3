#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

// Pixel checks of the graphics factory's images.

// The colour of a pixel (alpha unpremultiplied).
inline QColor PixelAt(const QPixmap& pixmap, int x, int y)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(x, y);
}

// Whether every channel of the colour lies within the tolerance of the expected one.
inline ::testing::AssertionResult ColourNear(const QColor& actual, const QColor& expected, int tolerance)
{
    const int d[4] = {actual.red() - expected.red(), actual.green() - expected.green(),
                      actual.blue() - expected.blue(), actual.alpha() - expected.alpha()};
    for (int delta : d)
    {
        if (std::abs(delta) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "(" << actual.red() << "," << actual.green() << "," << actual.blue() << "," << actual.alpha()
                   << ") is not within " << tolerance << " of (" << expected.red() << "," << expected.green() << ","
                   << expected.blue() << "," << expected.alpha() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The colour of a linear gradient with sorted stops at a position (the stops' colours blended linearly).
inline QColor GradientAt(const std::vector<std::pair<double, QColor>>& stops, double position)
{
    if (position <= stops.front().first)
    {
        return stops.front().second;
    }
    for (size_t i = 1; i < stops.size(); ++i)
    {
        if (position <= stops[i].first)
        {
            const double f = (position - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            const QColor& a = stops[i - 1].second;
            const QColor& b = stops[i].second;
            auto mix = [f](int x, int y) { return static_cast<int>(x + (y - x) * f + 0.5); };
            return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                          mix(a.alpha(), b.alpha()));
        }
    }
    return stops.back().second;
}

// The colour of an opaque colour with a translucent one laid over it.
inline QColor Over(const QColor& below, const QColor& above)
{
    const double a = above.alpha() / 255.0;
    auto mix = [a](int under, int over) { return static_cast<int>(over * a + under * (1 - a) + 0.5); };
    return QColor(mix(below.red(), above.red()), mix(below.green(), above.green()),
                  mix(below.blue(), above.blue()));
}
