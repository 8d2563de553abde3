/*
 * Expands a short breakpoint list into a 256-entry table on first use and answers both directions
 * from it. A position indexes the table directly, while a gain is found by halving search. As the
 * table rises strictly, a position turned into a gain and back stays the same.
 */
#include "Common/Shared/FaderLaw.h"

#include <array>
#include <cstddef>

namespace
{
struct sBreakpoint
{
    int mPosition;
    int mGain;
};
// Position 0 is off; between these the law is linear.
const sBreakpoint kBreakpoints[] = {
    {1, 0x1D00},   // -99 dB
    {2, 0x2298},
    {8, 0x3B00},   // -69 dB
    {16, 0x4E00},  // -50 dB
    {31, 0x5800},  // -40 dB
    {124, 0x7600}, // -10 dB
    {157, 0x7B00}, // -5 dB
    {196, 0x8000}, // 0 dB
    {231, 0x8500}, // +5 dB
    {232, 0x8577},
    {255, 0x8A00}, // +10 dB
};

std::array<UWORD, 256> BuildTable()
{
    std::array<UWORD, 256> table{};
    const int count = static_cast<int>(sizeof kBreakpoints / sizeof kBreakpoints[0]);
    for (int i = 0; i + 1 < count; ++i)
    {
        const sBreakpoint& from = kBreakpoints[i];
        const sBreakpoint& to = kBreakpoints[i + 1];
        // Entry 0 lies in no segment and keeps its 0. Position 5 lies between 2 and 8: 0x2298 +
        // 6248 * 3 / 6 = 0x2ECC.
        for (int p = from.mPosition; p <= to.mPosition; ++p)
        {
            table[static_cast<size_t>(p)] = static_cast<UWORD>(
                from.mGain + (to.mGain - from.mGain) * (p - from.mPosition) / (to.mPosition - from.mPosition));
        }
    }
    return table;
}

const std::array<UWORD, 256>& Table()
{
    static const std::array<UWORD, 256> table = BuildTable();
    return table;
}
} // namespace

UWORD FindIndexInUWORDTable(UWORD value, const UWORD* table, UWORD n)
{
    if (n == 0 || value >= table[n])
    {
        return n;
    }
    UWORD low = 0;
    UWORD high = n;
    while (low < high)
    {
        const UWORD middle = static_cast<UWORD>((low + high) / 2);
        if (table[middle] < value)
        {
            low = static_cast<UWORD>(middle + 1);
        }
        else
        {
            // The middle entry may itself be the answer, so it stays in the range.
            high = middle;
        }
    }
    return low;
}

UWORD FaderLaw::GainOfPosition(UBYTE position)
{
    return Table()[position];
}

UBYTE FaderLaw::PositionOfGain(UWORD gain)
{
    // Rounds up: gain 0 gives position 0, but gain 1 already gives position 1.
    return static_cast<UBYTE>(FindIndexInUWORDTable(gain, Table().data(), 255));
}
