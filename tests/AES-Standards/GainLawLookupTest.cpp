/*
 * Checks the gain table of cGainLawLookup and the search from a gain back to its position. Fixed
 * points and a strict rise tie the table to known numbers, chosen lookups show the limits, and a
 * last test compares GetPosition with a linear scan for all 65536 gains under six top positions.
 * The scan reads the same table through GetGain, so it judges the search and not the table.
 */
#include "AES-Standards/GainLawLookup.h"

#include <gtest/gtest.h>

namespace
{
// The lowest position at or above the gain, found the slow way.
UBYTE LinearPosition(UWORD gain, UBYTE top)
{
    for (int position = 0; position <= top; ++position)
    {
        if (cGainLawLookup::GetGain(static_cast<UBYTE>(position)) >= gain)
        {
            return static_cast<UBYTE>(position);
        }
    }
    // No position up to top reaches the gain, so the answer stops at top: with top 196 a gain of
    // 0x8A00 gives 196.
    return top;
}
} // namespace

TEST(GainLaw, BreakPointsAndOrder)
{
    EXPECT_EQ(cGainLawLookup::GetGain(0), 0);
    EXPECT_EQ(cGainLawLookup::GetGain(196), 0x8000);
    EXPECT_EQ(cGainLawLookup::GetGain(255), 0x8A00);
    EXPECT_EQ(cGainLawLookup::GetGain(124), 30208);
    EXPECT_EQ(cGainLawLookup::GetGain(125), 30246);
    for (int position = 1; position < cGainLawLookup::kNumberOfPositions; ++position)
    {
        EXPECT_LT(cGainLawLookup::GetTable()[position - 1], cGainLawLookup::GetTable()[position]) << position;
    }
}

TEST(GainLaw, NamedLookups)
{
    const cGainLawLookup full(255);
    const cGainLawLookup zeroDB(196);
    struct Case
    {
        const cGainLawLookup& lookup;
        UWORD gain;
        int position;
    };
    // A gain between two entries goes to the higher one: 30230 lies between 30208 at 124 and 30246
    // at 125, so 125 is expected.
    for (const Case& c : {Case{full, 0x8000, 196}, Case{zeroDB, 0x8000, 196}, Case{zeroDB, 0x8A00, 196},
                          Case{zeroDB, 0xFFFF, 196}, Case{full, 0xFFFF, 255}, Case{full, 0, 0}, Case{full, 1, 1},
                          Case{full, 30230, 125}, Case{full, 30208, 124}, Case{full, 7425, 2}})
    {
        EXPECT_EQ(c.lookup.GetPosition(c.gain), c.position) << c.gain << " top " << int(c.lookup.GetTopPosition());
    }
    EXPECT_EQ(cGainLawLookup(0).GetPosition(0), 0);
    EXPECT_EQ(cGainLawLookup(0).GetPosition(40000), 0);
}

TEST(GainLaw, BinarySearchAgreesWithLinearSearchEverywhere)
{
    for (int top : {1, 2, 17, 196, 254, 255})
    {
        const cGainLawLookup lookup(static_cast<UBYTE>(top));
        for (int gain = 0; gain <= 0xFFFF; ++gain)
        {
            ASSERT_EQ(lookup.GetPosition(static_cast<UWORD>(gain)), LinearPosition(static_cast<UWORD>(gain), lookup.GetTopPosition()))
                << "gain " << gain << " top " << top;
        }
    }
}
