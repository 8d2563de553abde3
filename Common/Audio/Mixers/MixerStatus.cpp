// The status message of the channel mixers (version 2): the whole state of every channel, stored in scenes
// under the mixer's name. A message made under another mixer configuration is applied type by type as far
// as both configurations have buses of that type.
//
// Header: version, MG, SG, MFx, SFx, MA, SA. Then one block per channel: a bus assign per group (mono groups
// first); on, pre and level per mono send (mono FX sends, then mono auxes); on, pre, level and pan position
// per stereo send (stereo FX sends, then stereo auxes); main assign, mono assign, mute, fader, main pan
// position, wedge flag, IEM flag and the 16 DCA memberships. Gains are signed, big-endian.

#include "Common/Audio/Mixers/ChannelStatus.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UWORD kHeaderSize = 7;
constexpr UWORD kChannelTailSize = sChannelStatusTail::Size(true, false);
constexpr int kMixChannels = 20;
constexpr int kFXSends = 8;
} // namespace

// The six counts of a status message, in message order.
struct cMixer::sStatusCounts
{
    UBYTE mMonoGroups;
    UBYTE mStereoGroups;
    UBYTE mMonoFXSends;
    UBYTE mStereoFXSends;
    UBYTE mMonoAuxes;
    UBYTE mStereoAuxes;

    static sStatusCounts From(const sMixerConfigurationSettings& configuration)
    {
        return {configuration.mMonoGroups,  configuration.mStereoGroups, configuration.mMonoFXSends,
                configuration.mStereoFXSends, configuration.mMonoAuxes, configuration.mStereoAuxes};
    }
    static sStatusCounts Read(cStatusReader& reader)
    {
        sStatusCounts counts;
        for (UBYTE* count : {&counts.mMonoGroups, &counts.mStereoGroups, &counts.mMonoFXSends, &counts.mStereoFXSends,
                             &counts.mMonoAuxes, &counts.mStereoAuxes})
        {
            *count = reader.Byte();
        }
        return counts;
    }
    void Write(cStatusWriter& writer) const
    {
        for (UBYTE count : {mMonoGroups, mStereoGroups, mMonoFXSends, mStereoFXSends, mMonoAuxes, mStereoAuxes})
        {
            writer.Byte(count);
        }
    }

    UWORD BlockSize() const
    {
        return static_cast<UWORD>(mMonoGroups + mStereoGroups + 4 * (mMonoFXSends + mMonoAuxes) +
                                  5 * (mStereoFXSends + mStereoAuxes) + kChannelTailSize);
    }
};

// The flags that guard the sends of every channel: the mix channels' routing and pan flags, one per FX send
// and one per DCA.
struct cMixer::sStatusSafes
{
    bool mMixRouting[kMixChannels] = {};
    bool mMixPan[kMixChannels] = {};
    bool mFXSend[kFXSends] = {};
    bool mDCA[kDCAs] = {};
};

void cMixer::GetStatus(const cKivNetMessage* request)
{
    const sStatusCounts counts = sStatusCounts::From(mConfiguration);
    const UWORD length = static_cast<UWORD>(kHeaderSize + mNumberOfChannels * counts.BlockSize());
    cStatusWriter writer(mParameters.Message(), length);
    writer.Byte(kStatusVersion);
    counts.Write(writer);
    const int firstMonoSend = counts.mMonoGroups + 2 * counts.mStereoGroups;
    const int firstStereoSend = firstMonoSend + counts.mMonoFXSends + counts.mMonoAuxes;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mCore[c];
        for (int j = 0; j < counts.mMonoGroups; ++j)
        {
            writer.Byte(record.mBussAssign[j]);
        }
        for (int j = 0; j < counts.mStereoGroups; ++j)
        {
            writer.Byte(record.mBussAssign[counts.mMonoGroups + 2 * j]);
        }
        for (int bus = firstMonoSend; bus < firstStereoSend; ++bus)
        {
            sSendStatus::Write(writer, record.mSendOn[bus], record.mSendPre[bus], record.mSendLevel[bus], nullptr);
        }
        for (int i = 0; i < counts.mStereoFXSends + counts.mStereoAuxes; ++i)
        {
            const int bus = firstStereoSend + 2 * i;
            sSendStatus::Write(writer, record.mSendOn[bus], record.mSendPre[bus], record.mSendLevel[bus],
                               &record.mSendPan[bus]);
        }
        sChannelStatusTail::Of(record).Write(writer, false);
    }
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

UWORD cMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    if (!RequireLength(message, kHeaderSize))
    {
        return 0;
    }
    cStatusReader reader(*message);
    if (reader.Byte() != kStatusVersion)
    {
        LOG_ERROR("Version number mismatch");
        return 0;
    }
    const sStatusCounts stored = sStatusCounts::Read(reader);
    const ULONG needed = kHeaderSize + static_cast<ULONG>(mNumberOfChannels) * stored.BlockSize();
    if (!reader.Has(needed - kHeaderSize))
    {
        LOG_ERROR("%s - Status message too short: %d bytes, its header announces %u", GetName(),
                  message->GetLength(), static_cast<unsigned>(needed));
        return 0;
    }

    sStatusSafes safes;
    const bool recall = !setStatus;
    if (mDCALevelsAndMutes)
    {
        for (UBYTE m = 0; m < kMixChannels; ++m)
        {
            const sMixSafeRecord mix = mDCALevelsAndMutes->GetMixSafes(m, recall);
            safes.mMixRouting[m] = mix.IsSet(sMixSafeRecord::ROUTING);
            safes.mMixPan[m] = mix.IsSet(sMixSafeRecord::PAN);
        }
        for (UBYTE s = 0; s < kFXSends; ++s)
        {
            safes.mFXSend[s] = mDCALevelsAndMutes->GetFXSendSafes(s, recall).IsSet(sFXSendSafeRecord::ROUTING);
        }
        mDCALevelsAndMutes->GetDCAAssignSafes(recall, safes.mDCA);
    }

    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        cStatusReader block = reader.Take(stored.BlockSize());
        if (!IsLinkedRight(c))
        {
            ApplyChannelBlock(block, stored, c, setStatus, safes);
        }
    }
    CommitChannels();
    return static_cast<UWORD>(reader.Position());
}

void cMixer::ApplyChannelBlock(cStatusReader& block, const sStatusCounts& stored, UBYTE channel, bool setStatus,
                               const sStatusSafes& safes)
{
    const sStatusCounts current = sStatusCounts::From(mConfiguration);
    const sChannelSafes own = setStatus ? GetChannelSafes(channel) : GetChannelRecallSafes(channel);
    const bool routing = !own.mRouting;

    // Groups: a bus assign each, guarded by the group's routing flag.
    for (int j = 0; j < stored.mMonoGroups; ++j)
    {
        const bool assigned = block.Flag();
        if (routing && j < current.mMonoGroups && j < kMixChannels && !safes.mMixRouting[j])
        {
            ApplyBussAssignStatus(channel, j, false, assigned);
        }
    }
    for (int j = 0; j < stored.mStereoGroups; ++j)
    {
        const bool assigned = block.Flag();
        const int bus = current.mMonoGroups + 2 * j;
        if (routing && j < current.mStereoGroups && bus + 1 < kMixChannels && !safes.mMixRouting[bus])
        {
            ApplyBussAssignStatus(channel, bus, true, assigned);
        }
    }

    // Mono sends: FX sends guarded by their own flag, auxes by the aux's routing flag.
    const int firstMonoSend = current.mMonoGroups + 2 * current.mStereoGroups;
    for (int i = 0; i < stored.mMonoFXSends; ++i)
    {
        const sSendStatus send = sSendStatus::Read(block, false);
        if (routing && i < current.mMonoFXSends && !safes.mFXSend[i])
        {
            ApplySendStatus(channel, firstMonoSend + i, false, false, send);
        }
    }
    for (int i = 0; i < stored.mMonoAuxes; ++i)
    {
        const sSendStatus send = sSendStatus::Read(block, false);
        // The mono auxes follow the groups among the mix channels.
        const int mix = firstMonoSend + i;
        if (routing && i < current.mMonoAuxes && mix < kMixChannels && !safes.mMixRouting[mix])
        {
            ApplySendStatus(channel, firstMonoSend + current.mMonoFXSends + i, false, false, send);
        }
    }

    // Stereo sends: the pan has its own guard (the FX send's flag, the aux's pan flag).
    const int firstStereoSend = firstMonoSend + current.mMonoFXSends + current.mMonoAuxes;
    const int firstStereoAuxMix = firstMonoSend + current.mMonoAuxes;
    for (int i = 0; i < stored.mStereoFXSends; ++i)
    {
        const sSendStatus send = sSendStatus::Read(block, true);
        const int fxSend = current.mMonoFXSends + i;
        if (routing && i < current.mStereoFXSends && fxSend < kFXSends && !safes.mFXSend[fxSend])
        {
            ApplySendStatus(channel, firstStereoSend + 2 * i, true, true, send);
        }
    }
    for (int i = 0; i < stored.mStereoAuxes; ++i)
    {
        const sSendStatus send = sSendStatus::Read(block, true);
        const int mix = firstStereoAuxMix + 2 * i;
        if (routing && i < current.mStereoAuxes && mix < kMixChannels && !safes.mMixRouting[mix])
        {
            ApplySendStatus(channel, firstStereoSend + 2 * current.mStereoFXSends + 2 * i, true, !safes.mMixPan[mix],
                            send);
        }
    }

    const sChannelStatusTail tail = sChannelStatusTail::Read(block, true, false, 0);
    ApplyChannelStatusTail(channel, tail, own, safes);

    // The right channel of a pair follows the left's send pans.
    if (IsLinkedLeft(channel))
    {
        sInputAttributes& right = EditChannel(static_cast<UBYTE>(channel + 1));
        const sInputAttributes& left = mCore[channel];
        for (int b = 0; b < kSendBuses; ++b)
        {
            right.mSendPanGainLeft[b] = left.mSendPanGainLeft[b];
            right.mSendPanGainRight[b] = left.mSendPanGainRight[b];
        }
    }
    RecalculateChannel(channel);
}

void cMixer::ApplyBussAssignStatus(UBYTE channel, int bus, bool stereo, bool assigned)
{
    if ((mCore[channel].mBussAssign[bus] != 0) == assigned)
    {
        return;
    }
    const UBYTE value = assigned ? 1 : 0;
    auto assign = [value](sInputAttributes& record, int b) { record.mBussAssign[b] = value; };
    ForPair(channel, AtIndexAndPair(bus, stereo, assign));
    Inform(PARAM_BUSS_ASSIGN, channel, static_cast<UBYTE>(bus));
}

void cMixer::ApplySendStatus(UBYTE channel, int bus, bool stereo, bool panAllowed, const sSendStatus& send)
{
    const bool ramp = RampLengthTicks() != 0;
    const int last = stereo ? bus + 1 : bus;
    // Both buses of a stereo send, on both channels of a pair.
    auto store = [this, channel, bus, last](auto change) {
        ForPair(channel, [bus, last, &change](sInputAttributes& record) {
            for (int b = bus; b <= last; ++b)
            {
                change(record, b);
            }
        });
    };
    const sInputAttributes& record = mCore[channel];
    if ((record.mSendOn[bus] != 0) != send.mOn)
    {
        const UBYTE on = send.mOn ? 1 : 0;
        store([on](sInputAttributes& target, int b) { target.mSendOn[b] = on; });
        Inform(PARAM_SEND_ON, channel, static_cast<UBYTE>(bus));
    }
    if ((record.mSendPre[bus] != 0) != send.mPre)
    {
        const UBYTE pre = send.mPre ? 1 : 0;
        store([pre](sInputAttributes& target, int b) { target.mSendPre[b] = pre; });
        Inform(PARAM_SEND_PRE, channel, static_cast<UBYTE>(bus));
    }
    if (record.mSendLevel[bus].mTarget != send.mLevel)
    {
        const GAIN level = send.mLevel;
        store([level, ramp](sInputAttributes& target, int b) { SetGainTarget(target.mSendLevel[b], level, ramp); });
        mCore.RampsStarted(ramp);
        InformSendLevel(channel, static_cast<UBYTE>(bus));
    }
    if (!stereo || !panAllowed || static_cast<UWORD>(record.mSendPan[bus].mTarget) == send.mPan)
    {
        return;
    }
    const SWORD pan = static_cast<SWORD>(send.mPan);
    ForPair(channel, [bus, pan, ramp](sInputAttributes& target) { SetPanTarget(target.mSendPan[bus], pan, !ramp); });
    if (ramp)
    {
        StartRamp(EditChannel(channel).mSendPan[bus]);
        mCore.RampsStarted();
    }
    else
    {
        ComputeSendPanGains(channel, static_cast<UBYTE>(bus), IsLinkedLeft(channel));
        Inform(PARAM_SEND_PAN, channel, static_cast<UBYTE>(bus));
    }
}

void cMixer::ApplyChannelStatusTail(UBYTE channel, const sChannelStatusTail& tail, const sChannelSafes& own,
                                    const sStatusSafes& safes)
{
    const bool ramp = RampLengthTicks() != 0;
    auto flag = [this, channel](UBYTE sInputAttributes::*field, UBYTE value, eParameterKind kind) {
        if (mCore.TakeFlag(channel, field, value != 0))
        {
            Inform(kind, channel);
        }
    };
    if (!own.mRouting)
    {
        flag(&sInputAttributes::mMainAssign, tail.mMainAssign, PARAM_MAIN_ASSIGN);
        flag(&sInputAttributes::mMonoAssign, tail.mMonoAssign, PARAM_MONO_ASSIGN);
    }
    if (!own.mMute)
    {
        flag(&sInputAttributes::mMute, tail.mMute, PARAM_MUTE);
    }
    if (!own.mFader && mCore.TakeFader(channel, tail.mFader, ramp))
    {
        InformFaderLevel(channel);
    }
    if (!own.mRouting)
    {
        flag(&sInputAttributes::mWedgeFlag, tail.mWedgeFlag, PARAM_WEDGE_FLAG);
        flag(&sInputAttributes::mIEMFlag, tail.mIEMFlag, PARAM_IEM_FLAG);
    }
    if (!own.mPan && mCore.MainPanDiffers(channel, tail.MainPan()))
    {
        SetMainPan(channel, tail.MainPan(), !ramp);
        if (ramp)
        {
            mCore.RampsStarted();
        }
        else
        {
            Inform(PARAM_MAIN_PAN, channel);
        }
    }
    if (mCore.TakeDCAMembers(channel, tail.mDCAMember, own.mDCA, safes.mDCA,
                             [this, channel](UBYTE dca) { Inform(PARAM_DCA_ASSIGN, channel, dca); }))
    {
        InformDCAMuted(channel, IsChannelDCAMuted(channel));
        if (IsLinkedLeft(channel))
        {
            const UBYTE right = static_cast<UBYTE>(channel + 1);
            InformDCAMuted(right, IsChannelDCAMuted(right));
        }
    }
}
