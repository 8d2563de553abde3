#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The ratio a compressor applies for a ratio index (0 to 40, the high byte of its ratio parameter) in its
// detector type: types 0 to 3 share one table, types 4 and 5 have their own ("Infinity" is 60). False for an
// index above 40 or a type above 5.
bool GetCompressorRatio(ULONG type, UWORD index, double& ratio);
