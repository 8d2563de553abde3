#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The point in an input channel's processing chain from which a bus or a direct output taps the signal.
// The values travel in messages and status records.
enum eInputChannelSourcePoint : ULONG
{
    SOURCE_POINT_POST_PREAMP = 0,
    SOURCE_POINT_POST_HPF = 1,
    SOURCE_POINT_POST_GATE = 2,
    SOURCE_POINT_POST_INSERT_RETURN = 3,
    SOURCE_POINT_POST_PEQ = 4,
    SOURCE_POINT_POST_COMP = 5,
    SOURCE_POINT_POST_LIMITER = 6,
    SOURCE_POINT_POST_DELAY = 7,
    SOURCE_POINT_COUNT = 8,
};

namespace InputChannelSourcePoints
{
// The DSP program symbol whose value addresses a tap point; false for an unknown point.
bool GetEquate(ULONG point, UWORD& equate);
// The label the screens show ("Post PreAmp" ... "Post Delay"); null for an unknown point.
const char* GetLabel(ULONG point);
} // namespace InputChannelSourcePoints
