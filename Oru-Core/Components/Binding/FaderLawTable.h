#pragma once

struct sNonLinearTable;

// The console's fader law as the table of a non-linear driver: the gain of each
// of the 256 fader positions.
const sNonLinearTable* FaderLawTable();
// The same law from off (position 0) up to 0 dB (position 196) only: level controls that never boost.
const sNonLinearTable* FaderLawTableToUnity();
