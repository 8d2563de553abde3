// The meter level table against its polynomials: every entry computed here from the single-precision
// coefficients (in long double, truncated toward zero), and the pinned values of the table's edges.

#include "Common/Audio/IO/MeterLaw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct sRange
{
    int mFirst;
    int mLast;
    float mA4, mA3, mA2, mA1, mA0;
};

// v = (((a4 x + a3) x - a2) x + a1) x - a0 for the quartic ranges; the last range is the cubic
// ((c3 x - c2) x + c1) x - c0, written here with a4 = 0.
const sRange kRanges[] = {
    {1, 6, -2.6289199325066035e17f, 355136014647296.0f, 183865098240.0f, 50089532.0f, 24000.865234375f},
    {7, 62, -64182619734016.0f, 693625094144.0f, 2872892160.0f, 6261191.5f, 19377.044921875f},
    {63, 510, -15669583872.0f, 1354736384.0f, 44888940.0f, 782648.9375f, 14753.2236328125f},
    {511, 4094, -3825582.25f, 2645969.5f, 701389.6875f, 97831.1171875f, 10129.40234375f},
    {4095, 16383, 0.0f, 4465.51708984375f, 11887.314453125f, 13108.21484375f, 5671.6298828125f},
};

long double Level(const sRange& range, int entry)
{
    const long double x = static_cast<long double>(entry) / 16384.0L;
    return (((static_cast<long double>(range.mA4) * x + range.mA3) * x - range.mA2) * x + range.mA1) * x - range.mA0;
}
} // namespace

TEST(MeterLevelTable, EveryEntryFollowsItsPolynomial)
{
    EXPECT_EQ(MeterLawEntry(0), GAIN_OFF);
    for (const sRange& range : kRanges)
    {
        for (int entry = range.mFirst; entry <= range.mLast; ++entry)
        {
            ASSERT_EQ(MeterLawEntry(entry), static_cast<GAIN>(std::trunc(Level(range, entry)))) << entry;
        }
    }
    EXPECT_EQ(MeterLawEntry(1), -21551);
    EXPECT_EQ(MeterLawEntry(8192), -1531);
    EXPECT_EQ(MeterLawEntry(16383), 14);
}

// The lookup halves the reading; above 0x7FFF it gives 0 dB.
TEST(MeterLevelTable, TheLookupReadsAtHalfResolution)
{
    EXPECT_EQ(LookUpMeterLaw(0x8000), 0);
    EXPECT_EQ(LookUpMeterLaw(0x7FFF), MeterLawEntry(16383));
    EXPECT_EQ(LookUpMeterLaw(0x4001), MeterLawEntry(0x2000));
    EXPECT_EQ(LookUpMeterLaw(1), GAIN_OFF);
}

// A table made on its own holds the program's entries and reads the same.
TEST(MeterLevelTable, ATableOfItsOwnIsTheProgramsTable)
{
    const cMeterLevelLookup table;
    for (int entry : {0, 1, 6, 7, 510, 511, 4095, 8192, 16383})
    {
        EXPECT_EQ(table.GetEntry(entry), MeterLawEntry(entry)) << entry;
    }
    EXPECT_EQ(table.GetEntry(-1), 0);
    EXPECT_EQ(table.GetEntry(16384), 0);
    EXPECT_EQ(table.GetLevel(0x8000), 0);
    EXPECT_EQ(table.GetLevel(0x7FFF), table.GetEntry(16383));
    EXPECT_EQ(&MeterLevelLookup(), &MeterLevelLookup());
}
