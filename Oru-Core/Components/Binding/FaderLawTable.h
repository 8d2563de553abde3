#pragma once

#include "KivNet/Core/KivNetTypes.h"

struct sNonLinearTable;

// The console's fader law as the table of a non-linear driver: the gain of each
// of the 256 fader positions.
const sNonLinearTable* FaderLawTable();
// The same law from off (position 0) up to 0 dB (position 196) only: level controls that never boost.
const sNonLinearTable* FaderLawTableToUnity();
// The same law from off up to a highest position (255: the whole law, 196: up to 0 dB).
const sNonLinearTable* FaderLawTableUpTo(UBYTE highestPosition);
