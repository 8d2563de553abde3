#pragma once

// Painting pieces shared by the graphics factory's image families (its own source files only).

#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <functional>

namespace GraphicsFactoryPainting
{
// A solid pen with square caps and bevel joins.
QPen Pen(const QColor& colour, qreal width);

// A rounded rectangle (both radii the radius, in pixels) as a path.
QPainterPath RoundedRect(const QRectF& rect, qreal radius);

// A transparent pixmap of the size with the lower and then the upper image drawn at (0, 0), without render hints
// (a null image is left out).
QPixmap Compose(const QSize& size, const QPixmap& lower, const QPixmap& upper);
} // namespace GraphicsFactoryPainting

// The geometry shared by the meter images: vertical images whose top row shows the maximum level and whose bottom
// row the minimum (GAIN, 1/256 dB).
namespace GraphicsFactoryMeters
{
constexpr int kGain14dB = 3584;
constexpr int kGain10dB = 2560;
constexpr int kGain3dB = 768;

// The range in whole dB (truncated toward zero): the variant of a meter image's key.
int Span(int minimum, int maximum);
// The height in rows of a level above the bottom edge: floor((level - minimum) * (height / (maximum - minimum))).
int Up(int level, int minimum, int maximum, int height);
// The row of a level counted from the top, height - Up, as an unsigned 16-bit number.
int Row(int level, int minimum, int maximum, int height);
// The bar state (0 lit, 1 dimmed) and scale state (4 numbers, 5 lines) of a scaled meter's state 6 to 9; any
// other state is logged and gets the parts of state 9.
void SplitScaledState(eGraphicsType state, eGraphicsType* barState, eGraphicsType* scaleState);
// A scaled meter's image: the bar of the state's bar state with the scale of its scale state over it.
QPixmap ComposeScaled(const QSize& size, eGraphicsType state, const std::function<QPixmap(eGraphicsType)>& bar,
                      const std::function<QPixmap(eGraphicsType)>& scale);
} // namespace GraphicsFactoryMeters
