#pragma once

#include <QColor>

// The four bands of the parametric EQ pages (a channel's and an FX return's), low to high: the names that their
// widgets and drivers carry, and the colour of each band's panel border.
namespace PEQBandLooks
{
constexpr int kBands = 4;
constexpr const char* kNames[kBands] = {"LF", "LM", "HM", "HF"};
inline const QColor kColours[kBands] = {{0, 200, 0}, {0, 200, 200}, {40, 90, 255}, {220, 40, 40}};
} // namespace PEQBandLooks
