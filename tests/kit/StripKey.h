#pragma once

// A channel strip key as the tests write it: its type (or the type's code) and its number counted from 0. Header
// only.

#include "Common/Shared/ChannelStripType.h"

inline sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mType = type;
    key.mNumber = static_cast<UBYTE>(number);
    return key;
}
inline sChannelStripKey Key(int type, int number)
{
    return Key(static_cast<eChannelStripType>(type), number);
}
