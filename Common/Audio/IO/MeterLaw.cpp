/*
 * Computes a table of levels once and answers lookups from it. The constructor of
 * cMeterLevelLookup evaluates one polynomial per entry, chosen by segment, and the free functions
 * all go through the single table that MeterLevelLookup holds.
 */
#include "Common/Audio/IO/MeterLaw.h"

#include <cmath>

namespace
{
// One segment of the approximation: the entries from mFirst to mLast, the coefficients of x^4 down to the
// constant term.
struct sMeterLawSegment
{
    int mFirst;
    int mLast;
    float mCoefficients[5];
};

// The segments must join without a gap from 1 to 16383, since an entry that none covers would stay
// at 0, which reads as full level.
const sMeterLawSegment kSegments[] = {
    {1, 6, {-2.62892e17f, 3.55136e14f, -183865098240.0f, 50089532.0f, -24000.865f}},
    {7, 62, {-6.418262e13f, 693625094144.0f, -2872892160.0f, 6261191.5f, -19377.045f}},
    {63, 510, {-15669583872.0f, 1354736384.0f, -44888940.0f, 782648.9375f, -14753.224f}},
    {511, 4094, {-3825582.25f, 2645969.5f, -701389.6875f, 97831.1171875f, -10129.402f}},
    {4095, 16383, {0.0f, 4465.517f, -11887.314f, 13108.215f, -5671.63f}},
};

GAIN SegmentLevel(const sMeterLawSegment& segment, int index)
{
    const long double x = static_cast<long double>(index) / kMeterLawEntries;
    long double level = 0.0L;
    long double power = 1.0L;
    // The coefficients are stored highest power first, so the loop runs backwards from the
    // constant term while power grows from 1 to x^4.
    for (int k = 4; k >= 0; --k)
    {
        level += static_cast<long double>(segment.mCoefficients[k]) * power;
        power *= x;
    }
    // Truncation moves negative levels up: entry 8192 evaluates to about -1531.16 and becomes
    // -1531, not -1532.
    return static_cast<GAIN>(std::trunc(level));
}

} // namespace

cMeterLevelLookup::cMeterLevelLookup()
{
    // The logarithm has no value at 0, so this entry is set by hand and the segments start at 1.
    mTable[0] = GAIN_OFF;
    for (const sMeterLawSegment& segment : kSegments)
    {
        for (int i = segment.mFirst; i <= segment.mLast; ++i)
        {
            mTable[static_cast<size_t>(i)] = SegmentLevel(segment, i);
        }
    }
}

GAIN cMeterLevelLookup::GetLevel(ULONG reading) const
{
    if (reading > 0x7FFF)
    {
        return 0;
    }
    // The largest reading let through, 0x7FFF, gives 16383, the last entry.
    return mTable[reading >> 1];
}

GAIN cMeterLevelLookup::GetEntry(int index) const
{
    if (index < 0 || index >= kMeterLawEntries)
    {
        return 0;
    }
    return mTable[static_cast<size_t>(index)];
}

const cMeterLevelLookup& MeterLevelLookup()
{
    // The language makes the initialisation of a local static safe against simultaneous first
    // calls.
    static const cMeterLevelLookup table;
    return table;
}

void BuildMeterLawTable()
{
    (void)MeterLevelLookup();
}

GAIN LookUpMeterLaw(ULONG value)
{
    return MeterLevelLookup().GetLevel(value);
}

GAIN MeterLawEntry(int index)
{
    return MeterLevelLookup().GetEntry(index);
}
