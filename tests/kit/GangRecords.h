#pragma once

// A channel gang's record as it travels on the bus: the strip type, the members (the empty mark for the places
// left) and one byte for each attribute named (1, or the byte given). Header only.

#include "Common/Audio/Routing/ChannelGanging.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

inline std::vector<UBYTE> GangRecord(UBYTE type, std::vector<UBYTE> members, std::initializer_list<int> attributes,
                                     UBYTE on = 1)
{
    std::vector<UBYTE> record(sChannelGang::kWireSize, 0);
    record[0] = type;
    members.resize(sChannelGang::kMembers, sChannelGang::kEmpty);
    std::copy(members.begin(), members.end(), record.begin() + 1);
    for (int attribute : attributes)
    {
        record[1 + sChannelGang::kMembers + attribute] = on;
    }
    return record;
}
