#pragma once

// The pixel of a value on a scale from minimum to maximum spread over span pixels: floor((value - minimum) x
// (span / (maximum - minimum))), computed in floating point. Meters, strip tiles and the graphic EQ share it, so
// that a meter and the scale beside it put one level on one pixel row. An empty range gives 0.
int ScaleToRange(int value, int minimum, int maximum, int span);
