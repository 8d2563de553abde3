#pragma once

#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Mixers/PanLookup.h"
#include "Common/Shared/MixerConfigurationSettings.h"

// Pans and balances turned into gains, shared by the channel mixers and the mix mixer. Pans are held as
// position x 256 in ramp records; the position is the high byte of the current value.
namespace PanGains
{
// The last pan value of the left half of the L C R law.
constexpr UWORD kLastLeftHalfPan = 9471;

// A law index worked out past a byte is handed on as 255, so that the law refuses it.
inline UBYTE LawIndex(int index)
{
    return static_cast<UBYTE>(index < 0 || index > 255 ? 255 : index);
}

inline UBYTE Position(SWORD pan)
{
    return static_cast<UBYTE>(static_cast<UWORD>(pan) >> 8);
}

// Image control: the main gains of one channel from its main pan, for a main mix mode with mains, and the
// PAFL gains beside them (the record needs mMainPan, mMainGainLeft, mMainGainRight, mMainGainCentre,
// mPAFLGainLeft and mPAFLGainRight). balance: the channel is one side of a linked pair, which follows the
// balance law at its own position (and in L C R feeds left and right only). Otherwise LR, LR+Msum and LR+M use
// the pan law; L C R spreads the 75 positions over the two halves of the pan law at double resolution, left to
// centre then centre to right, and takes the PAFL gains from the ordinary pan law.
template <typename tRecord>
void ImageControl(const cPanLookup& lookup, tRecord& record, UBYTE mode, bool balance)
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
// The two gains of a stereo send at place d of a record's send arrays: the left gain at d, the right gain at
// d + 1 (the destination's right bus or record; a last place has none), from the pan at d. A linked source
// follows the balance law and its partner (the right side) takes the same gains; any other source the pan law.
template <typename tRecord, int N>
void SendPanGains(const cPanLookup& lookup, tRecord& record, tRecord* partner, int d, bool balance,
                  sGainRamp (tRecord::*pans)[N], GAIN (tRecord::*lefts)[N], GAIN (tRecord::*rights)[N])
{
    const bool hasRight = d + 1 < N;
    GAIN left = (record.*lefts)[d];
    GAIN right = hasRight ? (record.*rights)[d + 1] : GAIN_OFF;
    const UBYTE position = Position((record.*pans)[d].mCurrent);
    if (balance)
    {
        lookup.GetBalanceGains(left, right, position);
    }
    else
    {
        lookup.GetPanGains(left, right, position);
    }
    for (tRecord* target : {&record, partner})
    {
        if (target)
        {
            (target->*lefts)[d] = left;
            if (hasRight)
            {
                (target->*rights)[d + 1] = right;
            }
        }
    }
}
} // namespace PanGains
