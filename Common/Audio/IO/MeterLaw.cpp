#include "Common/Audio/IO/MeterLaw.h"

#include <array>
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

const sMeterLawSegment kSegments[] = {
    {1, 6, {-2.62892e17f, 3.55136e14f, -183865098240.0f, 50089532.0f, -24000.865f}},
    {7, 62, {-6.418262e13f, 693625094144.0f, -2872892160.0f, 6261191.5f, -19377.045f}},
    {63, 510, {-15669583872.0f, 1354736384.0f, -44888940.0f, 782648.9375f, -14753.224f}},
    {511, 4094, {-3825582.25f, 2645969.5f, -701389.6875f, 97831.1171875f, -10129.402f}},
    {4095, 16383, {0.0f, 4465.517f, -11887.314f, 13108.215f, -5671.63f}},
};

typedef std::array<GAIN, kMeterLawEntries> tMeterLawTable;

GAIN SegmentLevel(const sMeterLawSegment& segment, int index)
{
    const long double x = static_cast<long double>(index) / kMeterLawEntries;
    long double level = 0.0L;
    long double power = 1.0L;
    for (int k = 4; k >= 0; --k)
    {
        level += static_cast<long double>(segment.mCoefficients[k]) * power;
        power *= x;
    }
    return static_cast<GAIN>(std::trunc(level));
}

const tMeterLawTable& Table()
{
    static const tMeterLawTable table = [] {
        tMeterLawTable built{};
        built[0] = GAIN_OFF;
        for (const sMeterLawSegment& segment : kSegments)
        {
            for (int i = segment.mFirst; i <= segment.mLast; ++i)
            {
                built[static_cast<size_t>(i)] = SegmentLevel(segment, i);
            }
        }
        return built;
    }();
    return table;
}
} // namespace

void BuildMeterLawTable()
{
    (void)Table();
}

GAIN LookUpMeterLaw(ULONG value)
{
    if (value > 0x7FFF)
    {
        return 0;
    }
    return Table()[value / 2];
}

GAIN MeterLawEntry(int index)
{
    if (index < 0 || index >= kMeterLawEntries)
    {
        return 0;
    }
    return Table()[static_cast<size_t>(index)];
}
