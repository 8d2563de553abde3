#pragma once

// The console's 28 graphic-EQ bands, one third of an octave apart: centre frequencies in Hz and their labels.
namespace GraphicEQBands
{
constexpr int kBands = 28;
extern const double kCentres[kBands];
extern const char* const kLabels[kBands];
} // namespace GraphicEQBands
