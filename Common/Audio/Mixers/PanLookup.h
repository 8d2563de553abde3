#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The two fixed 75-position gain laws with which the mixers turn a pan or balance position into left and
// right gains. Position 0 is hard left, 37 the centre, 74 hard right; for position p the left gain is
// law[p] and the right gain law[74 - p]. The tables are constant, so the lookup takes no lock.
class cPanLookup
{
public:
    static constexpr UBYTE kPositions = 75;
    static constexpr UBYTE kCentre = 37;
    static constexpr UBYTE kMaximumPosition = kPositions - 1;

    // Pan law: 0 dB at the near side, -4 dB on both sides at the centre (flat over 36 to 38), off at the far
    // side. A position above 74 logs "Value Out of Range = %d" and leaves both gains unchanged.
    void GetPanGains(GAIN& left, GAIN& right, UBYTE position) const;
    // Balance law: 0 dB up to position 39, then falling to off at 74, so both sides pass at 0 dB from 35
    // to 39. The same range check.
    void GetBalanceGains(GAIN& left, GAIN& right, UBYTE position) const;
};
