#pragma once

#include "Common/Audio/Engine/GainRamp.h"
#include "KivNet/Core/KivNetTypes.h"

// The defaults that the channel records (cMixer) and the mix-channel records (cMixMixer) share. The channel
// mixers clear the ramp steps of a record they reset; the mix mixer leaves them as they are.
namespace RecordDefaults
{
// A centred pan, position 37, gives -4 dB on each side.
constexpr SWORD kCentrePan = 37 * 256;
constexpr GAIN kCentrePanGain = -1024;

inline void ResetRamp(sGainRamp& ramp, SWORD value, bool clearStep)
{
    ramp.mCurrent = value;
    ramp.mTarget = value;
    if (clearStep)
    {
        ramp.mStep = 0;
    }
}

// A send on, after the fader, off and centred.
inline void ResetSend(UBYTE& on, UBYTE& pre, sGainRamp& level, GAIN& panGainLeft, GAIN& panGainRight, sGainRamp& pan,
                      bool clearSteps)
{
    on = 1;
    pre = 0;
    ResetRamp(level, GAIN_OFF, clearSteps);
    panGainLeft = kCentrePanGain;
    panGainRight = kCentrePanGain;
    ResetRamp(pan, kCentrePan, clearSteps);
}

// Not linked, not muted, the fader off, the main pan centred (the centre main off), no PAFL, wedge or IEM flag,
// in no DCA.
template <typename tRecord>
void ResetChannel(tRecord& record, bool clearSteps)
{
    record.mLinked = 0;
    record.mLeft = 0;
    record.mMute = 0;
    ResetRamp(record.mFader, GAIN_OFF, clearSteps);
    record.mMainGainLeft = kCentrePanGain;
    record.mMainGainRight = kCentrePanGain;
    record.mMainGainCentre = GAIN_OFF;
    ResetRamp(record.mMainPan, kCentrePan, clearSteps);
    record.mPAFL = 0;
    record.mWedgeFlag = 0;
    record.mIEMFlag = 0;
    for (UBYTE& member : record.mDCAMember)
    {
        member = 0;
    }
}

// In L C R a centred main pan feeds the centre alone.
template <typename tRecord>
void FeedCentreAlone(tRecord& record)
{
    record.mMainGainLeft = GAIN_OFF;
    record.mMainGainRight = GAIN_OFF;
    record.mMainGainCentre = 0;
}
} // namespace RecordDefaults
