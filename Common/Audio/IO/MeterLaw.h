#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <array>

// The program-wide meter law: 16384 levels in 1/256 dB of the linear values x = i / 16384. Entry 0 is off
// (0x8001); the others are 20 log10(x) in 1/256 dB, approximated segment by segment by a polynomial in x
// (single-precision coefficients, evaluated in extended precision, truncated towards zero). The table is
// built once, on the first call of either function, and never changes afterwards, so lookups take no lock.

constexpr int kMeterLawEntries = 16384;

// The table itself: filled by the constructor, read by GetLevel.
class cMeterLevelLookup
{
public:
    cMeterLevelLookup();

    // The level of a reading x: 0 above 0x7FFF, otherwise the entry x >> 1.
    GAIN GetLevel(ULONG reading) const;
    // One entry of the table (0 for an index outside it).
    GAIN GetEntry(int index) const;

private:
    std::array<GAIN, kMeterLawEntries> mTable{};
};

// The program's one table, made on the first call. It is never destroyed, so the metering sources of any thread
// may read it up to the program's end, after the engine that made it first has gone.
const cMeterLevelLookup& MeterLevelLookup();

// Builds the table now (the engine core does it before it creates any meter).
void BuildMeterLawTable();

// The level of a linear value v (0 to 0x7FFF is the range of the table at half resolution): above 0x7FFF
// 0 dB; otherwise the entry at v / 2, rounded down.
GAIN LookUpMeterLaw(ULONG value);

// One entry of the table (0 for an index outside it).
GAIN MeterLawEntry(int index);
