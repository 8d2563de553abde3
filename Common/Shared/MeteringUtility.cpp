/*
 * Turns a meter point into the method number of a repeater parameter and moves a meter value one
 * step towards its target. The number of points a type has decides the path: inputs and mixes use
 * plain rows, the remaining types a switch or a closing formula. A number out of range is logged
 * and replaced by 0 of the same type, whereas an unknown type gives method 0. Nothing is stored
 * between calls.
 */
#include "Common/Shared/MeteringUtility.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>

namespace
{
// These counts are also the row lengths of the method layout: 11 input types of 48 from 0x100D end
// just before 0x121D, where the mix rows begin. Changing one shifts the methods of the types after
// it.
constexpr int kInputs = 48;
constexpr int kMixes = 20;
constexpr int kFXUnits = 8;
constexpr int kRTABands = 31;

// The base method of the input stages, one row of 48 per type from type 1.
constexpr UWORD kInputBase = 0x100D;
// The base method of the mix stages, one row of 20 per type from type 12.
constexpr UWORD kMixBase = 0x121D;

// A number within the count, else logged and 0.
UBYTE Checked(eMeterType type, UBYTE number, int count)
{
    if (number >= count)
    {
        LOG_ERROR("TypeNumber out of range, eMeterType:%d,  TypeNumber:%d,  Max:%d", static_cast<int>(type), number,
                  count);
        return 0;
    }
    return number;
}

// The FX-unit rows: units in pairs of 20 methods, the second unit of a pair at an offset of its own.
UWORD FXUnitPoint(UWORD base, int secondOffset, UBYTE number)
{
    // The second offset equals the number of types in the group, so the two units of a pair do not
    // overlap. For METER_FX_SEND_LEFT and number 5 this is 0x131D + 20 * 2 + 3 = 0x1348.
    return static_cast<UWORD>(base + 20 * (number / 2) + secondOffset * (number % 2));
}
} // namespace

UWORD sMeterPoint::GetParamPoint() const
{
    // No meter is answered here because the utility would log type 0 as unhandled.
    return mType == METER_NONE ? 0 : cMeteringUtility::GetParamPoint(mType, mNumber);
}

sMeterPoint sMeterPoint::GetRHSMeterPoint() const
{
    // Stereo inputs and mixes are neighbours of one type; the other pairs are a left and a right type.
    struct sPairedType
    {
        eMeterType mLeft;
        eMeterType mRight;
    };
    static const sPairedType kPairedTypes[] = {
        {METER_IEM_LEFT, METER_IEM_RIGHT},
        {METER_PAFL_EXTERNAL_TALK, METER_SINGLE_30},
        {METER_FX_SEND_LEFT, METER_FX_SEND_RIGHT},
        {METER_FX_SEND_MONO, METER_FX_SEND_RIGHT},
        {METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT, METER_FX_RETURN_PRE_FADE_PRE_EQ_RIGHT},
        {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT},
        {METER_FX_RETURN_PRE_FADE_POST_EQ_LEFT, METER_FX_RETURN_PRE_FADE_POST_EQ_RIGHT},
        {METER_RTA_FIRST_SET, METER_RTA_SECOND_SET},
    };
    const int type = static_cast<int>(mType);
    // The neighbour's number is not checked here; GetParamPoint() does that when the point is
    // used. Type 12, number 4 gives type 12, number 5.
    if ((type >= 1 && type <= 5) || type == 8 || (type >= 12 && type <= 19))
    {
        return MakeMeterPoint(type, mNumber + 1);
    }
    for (const sPairedType& pair : kPairedTypes)
    {
        if (pair.mLeft == mType)
        {
            return MakeMeterPoint(pair.mRight, mNumber);
        }
    }
    LOG_ERROR("Cant create a RHS Meter point for eMeterType:%d,  TypeNumber:%d", type, mNumber);
    return sMeterPoint();
}

// A count of 0 also marks a type as unknown, which GetParamPoint() relies on.
int cMeteringUtility::GetNumberCount(eMeterType type)
{
    if (type >= 1 && type <= 11)
    {
        return kInputs;
    }
    if (type >= 12 && type <= 23)
    {
        return kMixes;
    }
    if (type >= 24 && type <= 30)
    {
        return 1;
    }
    if (type >= 31 && type <= 48)
    {
        return kFXUnits;
    }
    if (type == METER_RTA_FIRST_SET || type == METER_RTA_SECOND_SET)
    {
        return kRTABands;
    }
    return type == METER_SINGLE_51 ? 1 : 0;
}

// Expects a type from 1 to 11, as only the number is checked. Type 3, number 5 gives 0x100D + 96 +
// 5 = 0x1072.
UWORD cMeteringUtility::GetInputParamPoint(eMeterType type, UBYTE number)
{
    number = Checked(type, number, kInputs);
    return static_cast<UWORD>(kInputBase + kInputs * (type - 1) + number);
}

// Expects a type from 12 to 23. Type 14, number 7 gives 0x121D + 40 + 7 = 0x124C.
UWORD cMeteringUtility::GetMixParamPoint(eMeterType type, UBYTE number)
{
    number = Checked(type, number, kMixes);
    return static_cast<UWORD>(kMixBase + kMixes * (type - 12) + number);
}

UWORD cMeteringUtility::GetParamPoint(eMeterType type, UBYTE number)
{
    const int count = GetNumberCount(type);
    if (count == 0)
    {
        // With a count of 0 this check fails for any number; it is called just for its log line.
        Checked(type, number, 0);
        LOG_ERROR("Unhandled eMeterType:%d, TypeNumber:%d", static_cast<int>(type), number);
        return 0;
    }
    // Only the input types have 48 points, so the count alone identifies them.
    if (count == kInputs)
    {
        return GetInputParamPoint(type, number);
    }
    if (type >= 12 && type <= 23)
    {
        return GetMixParamPoint(type, number);
    }
    number = Checked(type, number, count);
    switch (type)
    {
    case METER_FX_SEND_LEFT:
    case METER_FX_SEND_RIGHT:
    case METER_FX_SEND_MONO:
        return FXUnitPoint(static_cast<UWORD>(0x131D + (type - METER_FX_SEND_LEFT)), 3, number);
    case METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT:
    case METER_FX_RETURN_PRE_FADE_PRE_EQ_RIGHT:
        return FXUnitPoint(static_cast<UWORD>(0x1323 + (type - METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT)), 2, number);
    case METER_FX_TAP_DELAY_LEFT:
    case METER_FX_TAP_DELAY_RIGHT:
        return FXUnitPoint(static_cast<UWORD>(0x1327 + (type - METER_FX_TAP_DELAY_LEFT)), 2, number);
    case METER_FX_RETURN_PRE_FADE_POST_EQ_LEFT:
    case METER_FX_RETURN_PRE_FADE_POST_EQ_RIGHT:
        return FXUnitPoint(static_cast<UWORD>(0x132B + (type - METER_FX_RETURN_PRE_FADE_POST_EQ_LEFT)), 2, number);
    case METER_FX_UNIT:
        return FXUnitPoint(0x132F, 1, number);
    case METER_RTA_FIRST_SET:
        // Band 30 gives 0x138C, directly before the second set.
        return static_cast<UWORD>(0x136E + number);
    case METER_RTA_SECOND_SET:
        return static_cast<UWORD>(0x138D + number);
    case METER_SINGLE_51:
        return 0x13ED;
    default:
        break;
    }
    if (type >= METER_IEM_LEFT && type <= METER_SINGLE_30)
    {
        // These types have one point each, so the number does not enter: type 27 gives 0x1310.
        return static_cast<UWORD>(0x130D + (type - METER_IEM_LEFT));
    }
    // The eight meters of an FX unit (types 41 to 48).
    return static_cast<UWORD>(0x13AD + (type - METER_FX_UNIT_METER_1) + 16 * (number / 2) + 8 * (number % 2));
}

// The release step is added, so it has to be negative to lower the value. The target limits both
// directions: from 100 to 130 with attack 50 gives 130, from 100 to 50 with release -20 gives 80.
// An attack step of 0x7FFF or a release step of -32767 jumps straight to the target.
GAIN cMeteringUtility::GetNextMeterValue(GAIN current, GAIN target, GAIN attackStep, GAIN releaseStep)
{
    const SLONG now = current;
    if (current < target)
    {
        if (attackStep == 0x7FFF)
        {
            return target;
        }
        return static_cast<GAIN>(std::min<SLONG>(target, now + attackStep));
    }
    if (releaseStep == -32767)
    {
        return target;
    }
    return static_cast<GAIN>(std::max<SLONG>(target, now + releaseStep));
}
