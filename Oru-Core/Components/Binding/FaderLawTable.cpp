/*
 * Computes the fader law's gains once and hands out tables that share them and differ only in
 * their highest position. The tables are static, so callers may keep the pointers and must not
 * free them.
 */
#include "Oru-Core/Components/Binding/FaderLawTable.h"

#include "Common/Shared/FaderLaw.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"

#include <array>

namespace
{
const std::array<UWORD, 256>& Gains()
{
    static const auto values = []
    {
        std::array<UWORD, 256> gains{};
        // The counter is an int because a UBYTE would wrap from 255 to 0 and never end the loop.
        for (int position = 0; position < 256; ++position)
        {
            gains[position] = FaderLaw::GainOfPosition(static_cast<UBYTE>(position));
        }
        return gains;
    }();
    return values;
}
} // namespace

const sNonLinearTable* FaderLawTable()
{
    return FaderLawTableUpTo(255);
}

const sNonLinearTable* FaderLawTableToUnity()
{
    return FaderLawTableUpTo(FaderLaw::kZeroDecibelPosition);
}

const sNonLinearTable* FaderLawTableUpTo(UBYTE highestPosition)
{
    // One table per highest position, all over the same gains.
    static const auto tables = []
    {
        std::array<sNonLinearTable, 256> made{};
        for (int highest = 0; highest < 256; ++highest)
        {
            made[highest] = sNonLinearTable{Gains().data(), static_cast<UBYTE>(highest)};
        }
        return made;
    }();
    // A UBYTE cannot exceed 255, so it is always a valid index into the 256 tables.
    return &tables[highestPosition];
}
