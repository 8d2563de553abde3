#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QMetaType>

// A network port's hardware address as it is written: byte 0 is the leftmost pair of hexadecimal digits. It
// travels by value in queued signals (registered at start-up).
struct sMACAddress
{
    static constexpr int kSize = 6;

    UBYTE mBytes[kSize] = {};

    bool operator==(const sMACAddress& other) const
    {
        for (int i = 0; i < kSize; ++i)
        {
            if (mBytes[i] != other.mBytes[i])
            {
                return false;
            }
        }
        return true;
    }
    bool operator!=(const sMACAddress& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(sMACAddress)
