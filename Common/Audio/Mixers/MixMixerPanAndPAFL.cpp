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
    if (IsMixChannel(mixChannel))
    {
        // The callback renews only the main gains stored in the record. The matrix follows with
        // RecalculateMixChannel, which ApplyParameter calls next and StepRamps calls once a ramp
        // has moved.
        mCore.SetMainPan(mixChannel, pan, immediate,
                         [this, mixChannel] { SetImageControlGains(mixChannel, IsLinkedLeft(mixChannel)); });
        Commit();
    }
}

void cMixMixer::SetImageControlGains(UBYTE mixChannel, bool linked)
{
    // A linked pair (addressed through its left record, or its right record alone) follows the balance law and
    // in L C R leaves the centre.
    const UBYTE mode = mConfiguration.mMainMixMode;
    mCore.ImageControl(mixChannel, linked, mode, [mode](sMixChannelAttributes& record, bool balance) {
        if (balance && mode == MAIN_MIX_LCR)
        {
            record.mMainGainCentre = GAIN_OFF;
        }
    });
}

void cMixMixer::SetMixBalance(UBYTE mixChannel, UBYTE position)
{
    // A balance spans two records, so the last mix channel, which has none after it, is refused.
    if (!IsMixChannel(mixChannel) || mixChannel + 1 >= kMixChannels)
    {
        return;
    }
    const UBYTE right = static_cast<UBYTE>(mixChannel + 1);
    sMixChannelAttributes& record = Edit(mixChannel);
    record.mBalance = position;
    // The left gain goes into the left record and the right gain into the right one, where
    // UpdateOutputGain looks for them. The position itself is kept in the left record alone.
    mCore.PanLookup().GetBalanceGains(record.mBalanceGainLeft, Edit(right).mBalanceGainRight, position);
    UpdateOutputGain(mixChannel);
    RecalculateMixChannel(mixChannel);
    UpdateOutputGain(right);
    RecalculateMixChannel(right);
    Commit();
}

// PAFL ------------------------------------------------------------------------------------------------------

GAIN cMixMixer::CalculatePAFLGain(UBYTE mixChannel, eSide side) const
{
    // The cases are ordered by priority: a disabled PAFL silences everything, then the
    // mains-to-PAFL mode replaces the selection, and only then does the mix channel's own PAFL
    // count.
    const sMixChannelAttributes& record = mCore[mixChannel];
    const GAIN balance = side == SIDE_LEFT ? record.mBalanceGainLeft : record.mBalanceGainRight;
    if (mCore.IsPAFLDisabled())
    {
        return GAIN_OFF;
    }
    if (mMainsToPAFL)
    {
        if (!IsMainRecord(mixChannel) || record.mMute != 0)
        {
            return GAIN_OFF;
        }
        // Position among the mains: with the first main record at 20, mix channel 21 uses row 1 of
        // mMainsToPAFLGains.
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
    // Each half of a linked pair is heard on its own side only; an unlinked mix channel is heard
    // on both.
    if ((side == SIDE_LEFT && linked && record.mLeft == 0) || (side == SIDE_RIGHT && linked && record.mLeft != 0))
    {
        return GAIN_OFF;
    }
    const bool afl = IsGroup(mixChannel) ? mInputAFL : mMixAFL;
    if (!afl)
    {
        // Gains add up, so 0 passes the signal unchanged: fader, pan and balance have no influence
        // here.
        return 0;
    }
    return GainSums::Add(side == SIDE_LEFT ? record.mPAFLGainLeft : record.mPAFLGainRight,
                         GetEffectiveLevel(mixChannel), balance);
}

// Writes only a changed gain. The cache is updated even without a driver, and listeners aren't
// told.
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
    if (!IsMixChannel(mixChannel))
    {
        return;
    }
    const sMixChannelAttributes& record = mCore[mixChannel];
    const bool group = IsGroup(mixChannel);
    // The monitor flags are handed over before the selection is reported. Groups count as inputs
    // for the PAFL, as the use of mInputAFL shows, so only another mix channel ends the input
    // hold.
    auto select = [&record, group](cDCALevelsAndMutes& dcaObject) {
        dcaObject.SetMonitorFlags(record.mWedgeFlag != 0, record.mIEMFlag != 0);
        if (!group)
        {
            dcaObject.EndInputPAFLHold();
        }
        dcaObject.PAFLSelected(group);
    };
    if (mCore.SwitchPAFL(mixChannel, on, mDCALevelsAndMutes, select, [this](UBYTE m) { RecalculatePAFLGains(m); }))
    {
        Commit();
    }
}

// Ramps -----------------------------------------------------------------------------------------------------

void cMixMixer::ActionTick()
{
    mCore.TickRamps([this](UBYTE m) { return StepRamps(m); });
}

// Advances the ramps of one mix channel and, through its left record, those of its linked partner,
// and returns whether anything moved. Pan gains are renewed ramp by ramp, while the
// level-dependent gains wait for a single pass at the end, however many ramps moved.
bool cMixMixer::StepRamps(UBYTE mixChannel)
{
    const UBYTE m = mixChannel;
    const bool linked = IsLinkedLeft(m);
    bool moved = mCore.StepFaderAndMainPan(m, [this, m, linked] {
        SetImageControlGains(m, linked);
        InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + m), PanGains::Position(mCore[m].mMainPan.mCurrent));
    });
    sMixChannelAttributes& record = Edit(m);
    sMixChannelAttributes* right = linked ? &Edit(static_cast<UBYTE>(m + 1)) : nullptr;
    if (IsGroup(m))
    {
        for (UBYTE d = mFirstAuxRecord; d < kMixChannels; ++d)
        {
            // AdvanceRamp stands before the || on purpose: with moved first, short-circuit
            // evaluation would stop this ramp as soon as another one had moved.
            moved = AdvanceRamp(record.mAuxSendLevel[d], right ? &right->mAuxSendLevel[d] : nullptr, StepGainRamp) ||
                    moved;
            sGainRamp& pan = record.mAuxSendPan[d];
            // The type test comes first, so the pan ramp advances only for the left record of a
            // stereo aux, which stands for the pair.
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
    // Output gains and matrix entries are derived values; without this pass the stepped faders,
    // send levels and main pan would remain in the records only.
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
