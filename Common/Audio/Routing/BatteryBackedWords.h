#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstring>

// Battery-backed regions are not aligned: validity words are copied in and out, never addressed as UWORDs.
inline UWORD ReadBatteryBackedWord(const UBYTE* address)
{
    UWORD value;
    memcpy(&value, address, sizeof value);
    return value;
}

inline void WriteBatteryBackedWord(UBYTE* address, UWORD value)
{
    memcpy(address, &value, sizeof value);
}
