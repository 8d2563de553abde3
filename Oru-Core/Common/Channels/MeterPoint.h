#pragma once

#include "KivNet/Core/KivNetTypes.h"

// A meter tap: the meter type and the number within the type. {0, 0} means no meter.
enum eMeterType : ULONG
{
    METER_NONE = 0,
};

struct sMeterPoint
{
    eMeterType mType = METER_NONE;
    UBYTE mNumber = 0;

    bool operator==(const sMeterPoint& other) const { return mType == other.mType && mNumber == other.mNumber; }
    bool IsNone() const { return mType == METER_NONE && mNumber == 0; }
};

inline sMeterPoint MakeMeterPoint(int type, int number)
{
    sMeterPoint point;
    point.mType = static_cast<eMeterType>(type);
    point.mNumber = static_cast<UBYTE>(number);
    return point;
}
