/*
 * Maps a tap point number to its DSP symbol and screen label through one table, testing the number
 * before it is used as an index.
 */
#include "Common/Audio/Processing/InputChannelSourcePoint.h"

#include "Common/Audio/Engine/DSPSymbols.h"

namespace
{
struct sSourcePointRow
{
    const char* mLabel;
    eDSPSymbol mEquate;
};
// The row position is the eInputChannelSourcePoint value, so rows must stay in enum order: 3 gives
// "Post Ins Ret".
const sSourcePointRow kSourcePoints[InputChannelSourcePoints::kCount] = {
    {"Post PreAmp", SYMBOL_TAP_POST_PREAMP},
    {"Post HPF", SYMBOL_TAP_POST_HPF},
    {"Post Gate", SYMBOL_TAP_POST_GATE},
    {"Post Ins Ret", SYMBOL_TAP_POST_INSERT_RETURN},
    {"Post PEQ", SYMBOL_TAP_POST_PEQ},
    {"Post Comp", SYMBOL_TAP_POST_COMPRESSOR},
    {"Post Limiter", SYMBOL_TAP_POST_LIMITER},
    {"Post Delay", SYMBOL_TAP_POST_DELAY},
};
} // namespace

namespace InputChannelSourcePoints
{
bool GetEquate(ULONG point, UWORD& equate)
{
    if (point >= kCount)
    {
        return false;
    }
    equate = kSourcePoints[point].mEquate;
    return true;
}

const char* GetLabel(ULONG point)
{
    return point < kCount ? kSourcePoints[point].mLabel : nullptr;
}
} // namespace InputChannelSourcePoints
