/*
 * Supplies two parallel tables in which one index means the same band, so an entry added, removed
 * or moved in one must be matched in the other.
 */
#include "Oru-Core/Components/Graphs/GraphicEQBands.h"

namespace GraphicEQBands
{
// Neighbours differ by about the cube root of 2: 1000 Hz times 1.26 gives 1260 Hz.
const double kCentres[kBands] = {31.25,   39.37,   49.6,   62.5,   78.75,   99.2,    125.0,
                                 157.49,  198.4,   250.0,  314.98, 396.85,  500.0,   629.963,
                                 793.702, 1000.0,  1260.0, 1587.0, 1999.0,  2519.0,  3174.0,
                                 3999.0,  5038.0,  6347.0, 7997.0, 10080.0, 12699.0, 16000.0};
const char* const kLabels[kBands] = {"31",  "40",  "50",  "63",   "80",  "100", "125", "160", "200", "250",
                                     "315", "400", "500", "630",  "800", "1k",  "1k25", "1k6", "2k", "2k5",
                                     "3k15", "4k", "5k",  "6k3",  "8k",  "10k", "12k5", "16k"};
} // namespace GraphicEQBands
