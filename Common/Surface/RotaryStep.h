#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The step of a surface encoder for a range of S raw steps: S x 3 / 256 rounded to the nearest integer,
// limited to 1 to 256, so that a full sweep takes about 85 detents whatever the range.
UWORD SurfaceRotaryStep(UWORD numberOfSteps);

// A value turned by d detents of that step, limited to the range.
UWORD TurnSurfaceRotary(UWORD value, int detents, UWORD step, UWORD minimum, UWORD maximum);

// The LED-ring position of a value: 0 at value 0 or an empty range, all positions at the maximum, else
// positions / S x (value - min) truncated.
UBYTE SurfaceRingPosition(UWORD value, UWORD minimum, UWORD maximum, UWORD numberOfSteps, UBYTE positions);
