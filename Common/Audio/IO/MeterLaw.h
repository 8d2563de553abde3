#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The program-wide meter law: 16384 levels in 1/256 dB of the linear values x = i / 16384. Entry 0 is off
// (0x8001); the others are 20 log10(x) in 1/256 dB, approximated segment by segment by a polynomial in x
// (single-precision coefficients, evaluated in extended precision, truncated towards zero). The table is
// built once, on the first call of either function, and never changes afterwards, so lookups take no lock.

constexpr int kMeterLawEntries = 16384;

// Builds the table now (the engine core does it before it creates any meter).
void BuildMeterLawTable();

// The level of a linear value v (0 to 0x7FFF is the range of the table at half resolution): above 0x7FFF
// 0 dB; otherwise the entry at v / 2, rounded down.
GAIN LookUpMeterLaw(ULONG value);

// One entry of the table (0 for an index outside it).
GAIN MeterLawEntry(int index);
