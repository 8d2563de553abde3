// The gain arithmetic of the channel mixers: how a channel's settings, the DCA state and the PAFL state
// become the 32 send gains of the channel, image control by main mix mode, PAFL switching and the ramps.

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/GainSums.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/MixerDriver.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "Common/Audio/Mixers/StereoPairGains.h"
#include "KivNet/Core/LogRoutines.h"

// Adds the record's level offset to the fader and DCA levels through the core. A channel past the
// end reads as off, so no record outside the range is touched.
GAIN cMixer::GetEffectiveLevel(UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        return GAIN_OFF;
    }
    return mCore.EffectiveLevel(channel, mCore[channel].mLevelOffset);
}

// Works out one entry of the send matrix without changing anything. The caller passes the level
// in, so RecalculateChannel can give both sides of a pair the level of the left channel. The kind
// of the bus decides which settings count: groups and mains test the record's own mute, while
// sends ask IsChannelMuted.
GAIN cMixer::CalculateSendGain(UBYTE channel, UBYTE bus, GAIN level) const
{
    const sInputAttributes& record = mCore[channel];
    const bool linked = record.mLinked != 0;
    const bool rightSide = linked && record.mLeft == 0;
    const bool leftSide = linked && record.mLeft != 0;
    const bool ownMute = record.mMute != 0;
    // Both sides of a linked pair feed the same mono bus, so each goes in 6 dB lower; two equal
    // signals at half amplitude then sum to the level of one.
    auto linkedMono = [linked](GAIN gain) { return linked ? GainSums::Minus6dB(gain) : gain; };
    // A bus number past the attribute table counts as unused and ends in the default case as
    // GAIN_OFF, without reading beyond the array.
    const ULONG code = bus < kBuses ? mBusAttributes[bus] : BUS_UNUSED;

    switch (code)
    {
    case BUS_MONO_GROUP:
        return record.mBussAssign[bus] != 0 && !ownMute ? linkedMono(level) : GAIN_OFF;
    case BUS_STEREO_GROUP_LEFT:
        // An unlinked channel is neither left nor right side, so it feeds both buses of a stereo
        // group. In a pair, the left channel feeds only the left bus and the right channel only
        // the right bus.
        return !rightSide && record.mBussAssign[bus] != 0 && !ownMute
                   ? GainSums::Add(level, record.mStereoGroupGainLeft)
                   : GAIN_OFF;
    case BUS_STEREO_GROUP_RIGHT:
        return !leftSide && record.mBussAssign[bus] != 0 && !ownMute
                   ? GainSums::Add(level, record.mStereoGroupGainRight)
                   : GAIN_OFF;
    case BUS_MONO_SEND:
        if (record.mSendOn[bus] == 0 || IsChannelMuted(channel))
        {
            return GAIN_OFF;
        }
        // A pre-fader send leaves out the level argument, so the fader, DCA levels and offset do
        // not move it; a post-fader send adds them to the send level.
        return linkedMono(record.mSendPre[bus] != 0 ? record.mSendLevel[bus].mCurrent
                                                    : GainSums::Add(level, record.mSendLevel[bus].mCurrent));
    case BUS_STEREO_SEND_LEFT:
    case BUS_STEREO_SEND_RIGHT:
    {
        const bool left = code == BUS_STEREO_SEND_LEFT;
        if ((left ? rightSide : leftSide) || record.mSendOn[bus] == 0 || IsChannelMuted(channel))
        {
            return GAIN_OFF;
        }
        const GAIN pan = left ? record.mSendPanGainLeft[bus] : record.mSendPanGainRight[bus];
        const GAIN send = GainSums::Add(record.mSendLevel[bus].mCurrent, pan);
        return record.mSendPre[bus] != 0 ? send : GainSums::Add(level, send);
    }
    case BUS_MAIN_LEFT:
        return !rightSide && !ownMute && record.mMainAssign != 0 ? GainSums::Add(level, record.mMainGainLeft)
                                                                  : GAIN_OFF;
    case BUS_MAIN_RIGHT:
        return !leftSide && !ownMute && record.mMainAssign != 0 ? GainSums::Add(level, record.mMainGainRight)
                                                                 : GAIN_OFF;
    case BUS_MAIN_CENTRE:
        // Both sides of a pair feed the centre. Unlike the mono mains below, no 6 dB cut is
        // applied here, because the centre gain itself accounts for the link.
        return !ownMute && record.mMainAssign != 0 ? GainSums::Add(level, record.mMainGainCentre) : GAIN_OFF;
    case BUS_MONO_MAIN:
        return !ownMute && record.mMonoAssign != 0 ? linkedMono(level) : GAIN_OFF;
    case BUS_MONO_SUM_MAIN:
        return !ownMute && record.mMainAssign != 0 ? linkedMono(level) : GAIN_OFF;
    case BUS_PAFL_LEFT:
    case BUS_PAFL_RIGHT:
    {
        const bool left = code == BUS_PAFL_LEFT;
        if (mCore.IsPAFLDisabled() || (left ? rightSide : leftSide) || !IsChannelPAFLed(channel))
        {
            return GAIN_OFF;
        }
        if (!mInputAFL)
        {
            // Gain 0 is 0 dB: without AFL the channel is heard at unity, whatever its fader and
            // own mute. With AFL, both of these and the PAFL pan gains count.
            return 0;
        }
        return ownMute ? GAIN_OFF : GainSums::Add(level, left ? record.mPAFLGainLeft : record.mPAFLGainRight);
    }
    default:
        return GAIN_OFF;
    }
}

// Stores, writes to the DSP and informs only when the gain differs, so recalculating all buses of
// a channel produces traffic just for those that changed. The store comes before the inform, which
// reads the value back from mSendGains.
void cMixer::SetSendGain(UBYTE channel, UBYTE bus, GAIN gain)
{
    if (mSendGains[bus][channel] == gain)
    {
        return;
    }
    mSendGains[bus][channel] = gain;
    mDriver->WriteSendGain(channel, bus, gain, false);
    InformSendGain(channel, bus);
}

// Same as SetSendGain but without the inform; it serves a gain that arrived as a message itself.
// The value stays until a recalculation of that bus yields a different one.
void cMixer::WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain)
{
    if (mSendGains[bus][channel] == gain)
    {
        return;
    }
    mSendGains[bus][channel] = gain;
    mDriver->WriteSendGain(channel, bus, gain, false);
}

void cMixer::RecalculateChannelAlone(UBYTE channel, GAIN level)
{
    for (UBYTE bus = 0; bus < kBuses; ++bus)
    {
        SetSendGain(channel, bus, CalculateSendGain(channel, bus, level));
    }
}

// Both sides of a pair are calculated from the level of the left channel. Called with a right
// channel, it recalculates that channel alone, from its own level.
void cMixer::RecalculateChannel(UBYTE channel)
{
    const GAIN level = GetEffectiveLevel(channel);
    RecalculateChannelAlone(channel, level);
    if (IsLinkedLeft(channel))
    {
        RecalculateChannelAlone(static_cast<UBYTE>(channel + 1), level);
    }
}

void cMixer::RecalculateEveryChannel()
{
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        // The loop visits right channels too, so using RecalculateChannel here would calculate
        // them twice.
        RecalculateChannelAlone(c, GetEffectiveLevel(c));
    }
}

// Covers the given channel only; the core's SwitchPAFL calls it again for the partner of a linked
// left channel.
void cMixer::RecalculatePAFLBuses(UBYTE channel)
{
    const GAIN level = GetEffectiveLevel(channel);
    SetSendGain(channel, kPAFLLeftBus, CalculateSendGain(channel, kPAFLLeftBus, level));
    SetSendGain(channel, kPAFLRightBus, CalculateSendGain(channel, kPAFLRightBus, level));
}

void cMixer::RecalculateSendGainPair(UBYTE channel, UBYTE bus, bool linked, bool stereoBus)
{
    const GAIN level = GetEffectiveLevel(channel);
    SetStereoPairGains(linked, stereoBus, [this, channel, bus, level](int channelSide, int busSide, bool live) {
        const UBYTE from = static_cast<UBYTE>(channel + channelSide);
        const UBYTE to = static_cast<UBYTE>(bus + busSide);
        // The two sides are offsets, 0 or 1, added to the channel and the bus. A combination that
        // is not live is written as off, so no earlier gain remains on it.
        SetSendGain(from, to, live ? CalculateSendGain(from, to, level) : GAIN_OFF);
    });
}

void cMixer::ComputeSendPanGains(UBYTE channel, UBYTE bus, bool linked)
{
    PanGains::SendPanGains(mCore.PanLookup(), EditChannel(channel),
                           linked ? &EditChannel(static_cast<UBYTE>(channel + 1)) : nullptr, bus, linked,
                           &sInputAttributes::mSendPan, &sInputAttributes::mSendPanGainLeft,
                           &sInputAttributes::mSendPanGainRight);
}

void cMixer::UpdateSendPanGains(UBYTE channel, UBYTE bus, bool linked)
{
    // The pan gains must be stored first, because CalculateSendGain reads them from the record for
    // stereo sends.
    ComputeSendPanGains(channel, bus, linked);
    RecalculateSendGainPair(channel, bus, linked, mBusAttributes[bus] == BUS_STEREO_SEND_LEFT);
}

void cMixer::SetImageControlGains(UBYTE channel, bool linked)
{
    // A linked pair (addressed through its left channel, or its right channel alone) follows the balance law; a
    // pair's centre gain was cut when it was linked. The stereo groups take the PAFL gains.
    mCore.ImageControl(channel, linked, mConfiguration.mMainMixMode, [](sInputAttributes& record, bool) {
        // Runs for each record the core has just processed. With no main mix the core returns
        // before this step, and the stereo group gains keep their previous values.
        record.mStereoGroupGainLeft = record.mPAFLGainLeft;
        record.mStereoGroupGainRight = record.mPAFLGainRight;
    });
}

void cMixer::SetPAFL(UBYTE channel, bool on)
{
    if (!IsChannel(channel))
    {
        return;
    }
    const sInputAttributes& record = mCore[channel];
    // The core runs this only when PAFL is being switched on, before the record's own flag is set,
    // so a selection that clears the other PAFLs cannot clear the new one.
    auto select = [&record](cDCALevelsAndMutes& dcaObject) {
        dcaObject.PAFLSelected(true);
        dcaObject.SetMonitorFlags(record.mWedgeFlag != 0, record.mIEMFlag != 0);
    };
    if (mCore.SwitchPAFL(channel, on, mDCALevelsAndMutes, select, [this](UBYTE c) { RecalculatePAFLBuses(c); }))
    {
        CommitChannels();
    }
}

void cMixer::ActionTick()
{
    mCore.TickRamps([this](UBYTE channel) { return StepChannelRamps(channel); });
}

bool cMixer::StepChannelRamps(UBYTE channel)
{
    const bool linked = IsLinkedLeft(channel);
    // Runs only if the pan moved. The main gains must be renewed here, before the recalculation at
    // the end turns them into send gains.
    bool moved = mCore.StepFaderAndMainPan(channel, [this, channel, linked] {
        SetImageControlGains(channel, linked);
        Inform(PARAM_MAIN_PAN, channel);
    });
    sInputAttributes& record = EditChannel(channel);
    sInputAttributes* right = linked ? &EditChannel(static_cast<UBYTE>(channel + 1)) : nullptr;
    const int firstMono = FirstMonoSendBus();
    const int monoSends = mConfiguration.mMonoFXSends + mConfiguration.mMonoAuxes;
    for (int bus = firstMono; bus < firstMono + monoSends && bus < kSendBuses; ++bus)
    {
        // AdvanceRamp stands to the left of the || on purpose: the other way round, once one ramp
        // had moved, the remaining ones would be skipped.
        moved = AdvanceRamp(record.mSendLevel[bus], right ? &right->mSendLevel[bus] : nullptr, StepGainRamp) || moved;
    }
    const int firstStereo = FirstStereoSendBus();
    const int stereoSends = mConfiguration.mStereoFXSends + mConfiguration.mStereoAuxes;
    // A stereo send takes two buses: with two sends starting at bus 8 the loop visits 8 and 10.
    // The test on bus + 1 keeps the right bus inside the send arrays too.
    for (int bus = firstStereo; bus < firstStereo + 2 * stereoSends && bus + 1 < kSendBuses; bus += 2)
    {
        // The right bus of a stereo send follows its left bus.
        const sGainRamp& level = record.mSendLevel[bus];
        if (AdvanceRamp(record.mSendLevel[bus], right ? &right->mSendLevel[bus] : nullptr, StepGainRamp))
        {
            // The gain of the right bus is calculated from that bus's own current level, so
            // without this copy the right side would stay at the old level during the ramp.
            record.mSendLevel[bus + 1].mCurrent = level.mCurrent;
            if (right)
            {
                right->mSendLevel[bus + 1].mCurrent = level.mCurrent;
            }
            moved = true;
        }
        if (AdvanceRamp(record.mSendPan[bus], right ? &right->mSendPan[bus] : nullptr, StepUnsignedRamp))
        {
            UpdateSendPanGains(channel, static_cast<UBYTE>(bus), linked);
            Inform(PARAM_SEND_PAN, channel, static_cast<UBYTE>(bus));
            moved = true;
        }
    }
    if (moved)
    {
        // One recalculation serves every ramp that moved and includes the linked partner. The
        // returned flag tells the core whether to keep the ramps running.
        RecalculateChannel(channel);
    }
    return moved;
}
