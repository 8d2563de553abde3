#pragma once

#include "Common/Audio/Mixers/PanLookup.h"
#include "Common/Shared/MixerConfigurationSettings.h"

// Image control, shared by the channel mixers and the mix mixer: the main gains of one channel from its
// current main pan (position x 256) for a main mix mode with mains, and the PAFL gains beside them. The
// record needs mMainPan, mMainGainLeft, mMainGainRight, mMainGainCentre, mPAFLGainLeft and mPAFLGainRight.
namespace ImageControl
{
// The last pan value of the left half of the L C R law.
constexpr UWORD kLastLeftHalfPan = 9471;

// A law index worked out past a byte is handed on as 255, so that the law refuses it.
inline UBYTE LawIndex(int index)
{
    return static_cast<UBYTE>(index < 0 || index > 255 ? 255 : index);
}

// balance: the channel is one side of a linked pair, which follows the balance law at its own position (and
// in L C R feeds left and right only). Otherwise LR, LR+Msum and LR+M use the pan law; L C R spreads the 75
// positions over the two halves of the pan law at double resolution, left to centre then centre to right, and
// takes the PAFL gains from the ordinary pan law.
template <typename tRecord>
void Apply(const cPanLookup& lookup, tRecord& record, UBYTE mode, bool balance)
{
    const UWORD pan = static_cast<UWORD>(record.mMainPan.mCurrent);
    const UBYTE position = static_cast<UBYTE>(pan >> 8);
    if (balance)
    {
        lookup.GetBalanceGains(record.mMainGainLeft, record.mMainGainRight, position);
    }
    else if (mode == MAIN_MIX_LCR)
    {
        if (pan > kLastLeftHalfPan)
        {
            lookup.GetPanGains(record.mMainGainCentre, record.mMainGainRight, LawIndex((pan >> 7) - 74));
            record.mMainGainLeft = GAIN_OFF;
        }
        else
        {
            lookup.GetPanGains(record.mMainGainLeft, record.mMainGainCentre, LawIndex(pan >> 7));
            record.mMainGainRight = GAIN_OFF;
        }
        lookup.GetPanGains(record.mPAFLGainLeft, record.mPAFLGainRight, position);
        return;
    }
    else
    {
        lookup.GetPanGains(record.mMainGainLeft, record.mMainGainRight, position);
    }
    record.mPAFLGainLeft = record.mMainGainLeft;
    record.mPAFLGainRight = record.mMainGainRight;
}
} // namespace ImageControl
