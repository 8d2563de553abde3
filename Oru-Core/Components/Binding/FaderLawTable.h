#pragma once

struct sNonLinearTable;

// The console's fader law as the table of a non-linear driver: the gain of each
// of the 256 fader positions.
const sNonLinearTable* FaderLawTable();
