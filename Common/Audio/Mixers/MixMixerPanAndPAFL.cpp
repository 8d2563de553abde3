// The main pan, balance and PAFL feeds of the mix mixer, and the ramps of a status set or recall.

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/GainSums.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"

// Main pan, image control and balance -------------------------------------------------------------------

void cMixMixer::SetMixMainPan(UBYTE mixChannel, UWORD pan, bool immediate)
{
    if (!IsMixChannel(mixChannel))
    {
        return;
    }
    const SWORD value = static_cast<SWORD>(pan);
    ForPair(mixChannel, [value, immediate](sMixChannelAttributes& record) {
        SetPanTarget(record.mMainPan, value, immediate);
    });
    if (immediate)
    {
        SetImageControlGains(mixChannel, IsLinkedLeft(mixChannel));
    }
    else
    {
        StartRamp(Edit(mixChannel).mMainPan);
    }
    Commit();
}

void cMixMixer::SetImageControlGains(UBYTE mixChannel, bool linked)
{
    const UBYTE mode = mConfiguration.mMainMixMode;
    if (mode > MAIN_MIX_LCR)
    {
        LOG_ERROR("Unknown Main Mix Mode");
        return;
    }
    if (mode == MAIN_MIX_NONE)
    {
        return;
    }
    // A linked pair (addressed through its left record, or its right record alone) follows the balance law.
    const bool balance = linked || IsLinkedRight(mixChannel);
    const UBYTE last = linked ? static_cast<UBYTE>(mixChannel + 1) : mixChannel;
    for (UBYTE m = mixChannel; m <= last; ++m)
    {
        sMixChannelAttributes& record = Edit(m);
        PanGains::ImageControl(mPanLookup, record, mode, balance);
        if (balance && mode == MAIN_MIX_LCR)
        {
            record.mMainGainCentre = GAIN_OFF;
        }
    }
}

void cMixMixer::SetMixBalance(UBYTE mixChannel, UBYTE position)
{
    if (!IsMixChannel(mixChannel) || mixChannel + 1 >= kMixChannels)
    {
        return;
    }
    const UBYTE right = static_cast<UBYTE>(mixChannel + 1);
    sMixChannelAttributes& record = Edit(mixChannel);
    record.mBalance = position;
    mPanLookup.GetBalanceGains(record.mBalanceGainLeft, Edit(right).mBalanceGainRight, position);
    UpdateOutputGain(mixChannel);
    RecalculateMixChannel(mixChannel);
    UpdateOutputGain(right);
    RecalculateMixChannel(right);
    Commit();
}

// PAFL ------------------------------------------------------------------------------------------------------

GAIN cMixMixer::CalculatePAFLGain(UBYTE mixChannel, eSide side) const
{
    const sMixChannelAttributes& record = mRecords[mixChannel];
    const GAIN balance = side == SIDE_LEFT ? record.mBalanceGainLeft : record.mBalanceGainRight;
    if (mPAFLDisabled)
    {
        return GAIN_OFF;
    }
    if (mMainsToPAFL)
    {
        if (!IsMainRecord(mixChannel) || record.mMute != 0)
        {
            return GAIN_OFF;
        }
        const int k = mixChannel - mFirstMainRecord;
        if (k >= kMainsToPAFL)
        {
            return GAIN_OFF;
        }
        return GainSums::Add(mMainsToPAFLGains[k][side], GetEffectiveLevel(mixChannel), balance);
    }
    if (!IsMixChannelPAFLed(mixChannel))
    {
        return GAIN_OFF;
    }
    const bool linked = record.mLinked != 0;
    if ((side == SIDE_LEFT && linked && record.mLeft == 0) || (side == SIDE_RIGHT && linked && record.mLeft != 0))
    {
        return GAIN_OFF;
    }
    const bool afl = IsGroup(mixChannel) ? mInputAFL : mMixAFL;
    if (!afl)
    {
        return 0;
    }
    return GainSums::Add(side == SIDE_LEFT ? record.mPAFLGainLeft : record.mPAFLGainRight,
                         GetEffectiveLevel(mixChannel), balance);
}

void cMixMixer::SetPAFLGain(UBYTE mixChannel, eSide side, GAIN gain)
{
    if (mPAFLGains[mixChannel][side] == gain)
    {
        return;
    }
    mPAFLGains[mixChannel][side] = gain;
    if (mDriver)
    {
        mDriver->WritePAFLGain(mixChannel, side, gain, false);
    }
}

void cMixMixer::RecalculatePAFLGains(UBYTE mixChannel)
{
    SetPAFLGain(mixChannel, SIDE_LEFT, CalculatePAFLGain(mixChannel, SIDE_LEFT));
    SetPAFLGain(mixChannel, SIDE_RIGHT, CalculatePAFLGain(mixChannel, SIDE_RIGHT));
}

void cMixMixer::RecalculateAllPAFLGains()
{
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        RecalculatePAFLGains(m);
    }
}

void cMixMixer::SetMixPAFL(UBYTE mixChannel, bool on)
{
    if (!IsMixChannel(mixChannel) || (mRecords[mixChannel].mPAFL != 0) == on)
    {
        return;
    }
    if (on && mDCALevelsAndMutes)
    {
        const sMixChannelAttributes& record = mRecords[mixChannel];
        mDCALevelsAndMutes->SetMonitorFlags(record.mWedgeFlag != 0, record.mIEMFlag != 0);
        if (IsGroup(mixChannel))
        {
            mDCALevelsAndMutes->PAFLSelected(true);
        }
        else
        {
            mDCALevelsAndMutes->EndInputPAFLHold();
            mDCALevelsAndMutes->PAFLSelected(false);
        }
    }
    ForPair(mixChannel, [on](sMixChannelAttributes& record) { record.mPAFL = on ? 1 : 0; });
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->EvaluatePAFLState();
    }
    RecalculatePAFLGains(mixChannel);
    if (IsLinkedLeft(mixChannel))
    {
        RecalculatePAFLGains(static_cast<UBYTE>(mixChannel + 1));
    }
    Commit();
}

// Ramps -----------------------------------------------------------------------------------------------------

void cMixMixer::ActionTick()
{
    if (!mRamps.Due())
    {
        return;
    }
    bool moved = false;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (!IsLinkedRight(m) && StepRamps(m))
        {
            moved = true;
        }
    }
    mRamps.Advanced(moved);
    Commit();
}

bool cMixMixer::StepRamps(UBYTE mixChannel)
{
    const UBYTE m = mixChannel;
    const bool linked = IsLinkedLeft(m);
    sMixChannelAttributes& record = Edit(m);
    sMixChannelAttributes* right = linked ? &Edit(static_cast<UBYTE>(m + 1)) : nullptr;
    bool moved = AdvanceRamp(record.mFader, right ? &right->mFader : nullptr, StepGainRamp);
    if (AdvanceRamp(record.mMainPan, right ? &right->mMainPan : nullptr, StepUnsignedRamp))
    {
        SetImageControlGains(m, linked);
        InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + m), PanGains::Position(record.mMainPan.mCurrent));
        moved = true;
    }
    if (IsGroup(m))
    {
        for (UBYTE d = mFirstAuxRecord; d < kMixChannels; ++d)
        {
            moved = AdvanceRamp(record.mAuxSendLevel[d], right ? &right->mAuxSendLevel[d] : nullptr, StepGainRamp) ||
                    moved;
            sGainRamp& pan = record.mAuxSendPan[d];
            if (TypeOf(d) == MIX_STEREO_AUX_LEFT &&
                AdvanceRamp(pan, right ? &right->mAuxSendPan[d] : nullptr, StepUnsignedRamp))
            {
                UpdateAuxSendPanGains(m, d, linked);
                InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_PAN + kPerSource * m + d),
                                    PanGains::Position(pan.mCurrent));
                moved = true;
            }
        }
    }
    for (UBYTE d = 0; d < kMixChannels; ++d)
    {
        moved = AdvanceRamp(record.mMatrixSendLevel[d], right ? &right->mMatrixSendLevel[d] : nullptr, StepGainRamp) ||
                moved;
        sGainRamp& pan = record.mMatrixSendPan[d];
        if (TypeOf(d) == MIX_STEREO_MATRIX_LEFT &&
            AdvanceRamp(pan, right ? &right->mMatrixSendPan[d] : nullptr, StepUnsignedRamp))
        {
            UpdateMatrixSendPanGains(m, d);
            InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_PAN + kPerSource * m + d),
                                PanGains::Position(pan.mCurrent));
            moved = true;
        }
    }
    if (moved)
    {
        UpdateOutputGain(m);
        if (linked)
        {
            UpdateOutputGain(static_cast<UBYTE>(m + 1));
        }
        RecalculateMixChannel(m);
    }
    return moved;
}
