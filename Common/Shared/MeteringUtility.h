#pragma once

#include "Common/Shared/MeterPoint.h"

// The rule from a meter point to its parameter method in the "Metering Repeater", and the ballistics with
// which a meter widget moves its shown value toward a new reading. Static operations only.
class cMeteringUtility
{
public:
    cMeteringUtility() = delete;

    // The repeater method of a meter type and number; 0 (logged) for an unknown type. A number past the
    // type's count is logged and read as 0.
    static UWORD GetParamPoint(eMeterType type, UBYTE number);
    // The rows of the input stages (types 1 to 11) and of the mix stages (types 12 to 23).
    static UWORD GetInputParamPoint(eMeterType type, UBYTE number);
    static UWORD GetMixParamPoint(eMeterType type, UBYTE number);
    // How many numbers a type has (0 for an unknown type).
    static int GetNumberCount(eMeterType type);

    // The next shown value on the way from current to target: up by at most the attack step (0x7FFF jumps),
    // down by at most the release step, a negative number (-32767 falls at once).
    static GAIN GetNextMeterValue(GAIN current, GAIN target, GAIN attackStep, GAIN releaseStep);
};
