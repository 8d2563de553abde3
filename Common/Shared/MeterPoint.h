#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The console's meter taps. Every meter value is a parameter of the "Metering Repeater"; a meter point (a
// type and a number within the type) names one of them, and cMeteringUtility maps it to the method.
enum eMeterType : ULONG
{
    METER_NONE = 0,
    METER_INPUT_POST_DIGITAL_ATTEN = 1,
    METER_INPUT_POST_GATE_PEQ = 2,
    METER_INPUT_POST_COMP = 3,
    METER_INPUT_4 = 4,
    METER_INPUT_POST_DELAY = 5,
    METER_INPUT_GATE_SIDE_CHAIN = 6,
    METER_INPUT_COMP_SIDE_CHAIN = 7,
    METER_INPUT_8 = 8,
    METER_INPUT_GATE_GR = 9,
    METER_INPUT_COMP_GR = 10,
    METER_INPUT_11 = 11,
    METER_MIX_POST_DIGITAL_ATTEN = 12,
    METER_MIX_POST_MIX_MATRIX = 13,
    METER_MIX_POST_PEQ = 14,
    METER_MIX_POST_GEQ = 15,
    METER_MIX_POST_COMP = 16,
    METER_MIX_17 = 17,
    METER_MIX_POST_FADER_MUTE = 18,
    METER_MIX_POST_INSERT_RETURN = 19,
    METER_MIX_COMP_SIDE_CHAIN = 20,
    METER_MIX_21 = 21,
    METER_MIX_COMP_GR = 22,
    METER_MIX_23 = 23,
    METER_IEM_LEFT = 24,
    METER_IEM_RIGHT = 25,
    METER_WEDGE = 26,
    METER_TALKBACK = 27,
    METER_SIGNAL_GENERATOR = 28,
    METER_PAFL_EXTERNAL_TALK = 29,
    METER_SINGLE_30 = 30,
    METER_FX_SEND_LEFT = 31,
    METER_FX_SEND_RIGHT = 32,
    METER_FX_SEND_MONO = 33,
    METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT = 34,
    METER_FX_RETURN_PRE_FADE_PRE_EQ_RIGHT = 35,
    METER_FX_TAP_DELAY_LEFT = 36,
    METER_FX_TAP_DELAY_RIGHT = 37,
    METER_FX_RETURN_PRE_FADE_POST_EQ_LEFT = 38,
    METER_FX_RETURN_PRE_FADE_POST_EQ_RIGHT = 39,
    METER_FX_UNIT = 40,
    METER_FX_UNIT_METER_1 = 41,
    METER_FX_UNIT_METER_8 = 48,
    METER_RTA_FIRST_SET = 49,
    METER_RTA_SECOND_SET = 50,
    METER_SINGLE_51 = 51,
    METER_TYPE_COUNT = 52,
};

struct sMeterPoint
{
    eMeterType mType = METER_NONE;
    UBYTE mNumber = 0;

    bool operator==(const sMeterPoint& other) const { return mType == other.mType && mNumber == other.mNumber; }
    bool operator!=(const sMeterPoint& other) const { return !(*this == other); }
    bool IsNone() const { return mType == METER_NONE && mNumber == 0; }
    // The repeater parameter of this point: 0 for no meter.
    UWORD GetParamPoint() const;
    // The right-channel point that belongs to this left-channel point; a type without one is logged and gives
    // the point of no meter.
    sMeterPoint GetRHSMeterPoint() const;
};

inline sMeterPoint MakeMeterPoint(int type, int number)
{
    sMeterPoint point;
    point.mType = static_cast<eMeterType>(type);
    point.mNumber = static_cast<UBYTE>(number);
    return point;
}
