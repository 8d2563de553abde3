#include "Common/Audio/Processing/InputChannelSourcePoint.h"

namespace
{
struct sSourcePointRow
{
    const char* mLabel;
    UWORD mEquate;
};
const sSourcePointRow kSourcePoints[InputChannelSourcePoints::kCount] = {
    {"Post PreAmp", 58}, {"Post HPF", 66},  {"Post Gate", 68},    {"Post Ins Ret", 67},
    {"Post PEQ", 59},    {"Post Comp", 60}, {"Post Limiter", 61}, {"Post Delay", 62},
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
