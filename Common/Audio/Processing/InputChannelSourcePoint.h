#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The point in an input channel's processing chain from which a bus (send source select) or a direct
// output taps the signal. The values travel in messages and status records.
enum eInputChannelSourcePoint : UBYTE
{
    SOURCE_POST_PREAMP = 0,
    SOURCE_POST_HPF = 1,
    SOURCE_POST_GATE = 2,
    SOURCE_POST_INSERT_RETURN = 3,
    SOURCE_POST_PEQ = 4,
    SOURCE_POST_COMPRESSOR = 5,
    SOURCE_POST_LIMITER = 6,
    SOURCE_POST_DELAY = 7,
};

namespace InputChannelSourcePoints
{
constexpr UBYTE kCount = 8;
// The DSP program symbol whose value addresses a tap point; false for an unknown point.
bool GetEquate(ULONG point, UWORD& equate);
// The label the screens show ("Post PreAmp" ... "Post Delay"); null for an unknown point.
const char* GetLabel(ULONG point);
} // namespace InputChannelSourcePoints
