/*
 * Turns a pan or balance position into two gains by reading one table from both ends: the left
 * gain at the position, the right gain at its mirror image. The two lookups differ only in their
 * table and share the range check. A refused position leaves the caller's gains untouched, so they
 * must hold usable values before the call.
 */
#include "Common/Audio/Mixers/PanLookup.h"

#include "KivNet/Core/LogRoutines.h"

namespace
{
// Ten values a row; the comment gives the first position of the row.
const GAIN kPanLaw[] = {
    0,     -5,    -12,   -23,   -35,   -51,   -68,   -86,   -107,  -129,    // 0
    -152,  -176,  -201,  -227,  -255,  -283,  -312,  -342,  -372,  -403,    // 10
    -435,  -468,  -501,  -535,  -570,  -605,  -640,  -676,  -713,  -750,    // 20
    -788,  -826,  -865,  -904,  -944,  -984,  -1024, -1024, -1024, -1066,   // 30
    -1107, -1149, -1191, -1234, -1277, -1321, -1366, -1410, -1456, -1502,   // 40
    -1549, -1597, -1646, -1696, -1749, -1803, -1861, -1923, -1990, -2064,   // 50
    -2147, -2243, -2355, -2488, -2649, -2848, -3098, -3413, -3819, -4345,   // 60
    -5037, -5958, -7202, -8914, -32767,                                     // 70
};

// The law stays at 0 past the centre, so at least one side is always at 0 dB. Position 50 gives
// left -1260 and right, from entry 24, 0.
const GAIN kBalanceLaw[] = {
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // 0
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // 10
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // 20
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // 30
    -85,    -170,   -255,   -340,   -425,   -512,   -640,   -768,   -896,   -1152,   // 40
    -1260,  -1368,  -1476,  -1584,  -1920,  -2080,  -2240,  -2400,  -2560,  -2880,   // 50
    -3200,  -3520,  -3840,  -4160,  -4480,  -4800,  -5120,  -5760,  -6400,  -7040,   // 60
    -7680,  -8480,  -9280,  -10080, -32767,                                          // 70
};

// The arrays take their size from their values. A missing one would shift the entries after it and
// let position 74, or the mirror of position 0, read past the end.
static_assert(sizeof kPanLaw / sizeof kPanLaw[0] == cPanLookup::kPositions, "pan law needs 75 positions");
static_assert(sizeof kBalanceLaw / sizeof kBalanceLaw[0] == cPanLookup::kPositions, "balance law needs 75 positions");

// The position is unsigned, so only the upper end needs a check: 74 passes, 75 is refused, and so
// is the 255 that PanGains::LawIndex hands on for an index outside a byte.
bool InRange(UBYTE position)
{
    if (position > cPanLookup::kMaximumPosition)
    {
        LOG_ERROR("Value Out of Range = %d", position);
        return false;
    }
    return true;
}
} // namespace

void cPanLookup::GetPanGains(GAIN& left, GAIN& right, UBYTE position) const
{
    if (InRange(position))
    {
        // Position 10 gives left -152 and right, from entry 64, -2649; position 0 gives 0 and
        // -32767.
        left = kPanLaw[position];
        right = kPanLaw[kMaximumPosition - position];
    }
}

void cPanLookup::GetBalanceGains(GAIN& left, GAIN& right, UBYTE position) const
{
    if (InRange(position))
    {
        left = kBalanceLaw[position];
        right = kBalanceLaw[kMaximumPosition - position];
    }
}
