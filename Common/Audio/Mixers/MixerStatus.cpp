// The status message of the channel mixers (version 2): the whole state of every channel, stored in scenes
// under the mixer's name. A message made under another mixer configuration is applied type by type as far
// as both configurations have buses of that type.
//
// Header: version, MG, SG, MFx, SFx, MA, SA. Then one block per channel: a bus assign per group (mono groups
// first); on, pre and level per mono send (mono FX sends, then mono auxes); on, pre, level and pan position
// per stereo send (stereo FX sends, then stereo auxes); main assign, mono assign, mute, fader, main pan
// position, wedge flag, IEM flag and the 16 DCA memberships. Gains are signed, big-endian.

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UWORD kHeaderSize = 7;
constexpr UWORD kChannelTailSize = 24;
constexpr int kMixChannels = 20;
constexpr int kFXSends = 8;

// The six counts of a status message, in message order.
struct sStatusCounts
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

    UWORD BlockSize() const
    {
        return static_cast<UWORD>(mMonoGroups + mStereoGroups + 4 * (mMonoFXSends + mMonoAuxes) +
                                  5 * (mStereoFXSends + mStereoAuxes) + kChannelTailSize);
    }
};

} // namespace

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
    const sMixerConfigurationSettings& configuration = mConfiguration;
    const sStatusCounts counts = sStatusCounts::From(configuration);
    const UWORD length = static_cast<UWORD>(kHeaderSize + mNumberOfChannels * counts.BlockSize());
    cKivNetMessage& message = mParameters.Message();
    message.SetLength(length);
    message.SetUBYTE(kStatusVersion, 0);
    message.SetUBYTE(counts.mMonoGroups, 1);
    message.SetUBYTE(counts.mStereoGroups, 2);
    message.SetUBYTE(counts.mMonoFXSends, 3);
    message.SetUBYTE(counts.mStereoFXSends, 4);
    message.SetUBYTE(counts.mMonoAuxes, 5);
    message.SetUBYTE(counts.mStereoAuxes, 6);

    const int firstMonoSend = counts.mMonoGroups + 2 * counts.mStereoGroups;
    const int firstStereoSend = firstMonoSend + counts.mMonoFXSends + counts.mMonoAuxes;
    SLONG offset = kHeaderSize;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mChannels[c];
        for (int j = 0; j < counts.mMonoGroups; ++j)
        {
            message.SetUBYTE(record.mBussAssign[j], offset++);
        }
        for (int j = 0; j < counts.mStereoGroups; ++j)
        {
            message.SetUBYTE(record.mBussAssign[counts.mMonoGroups + 2 * j], offset++);
        }
        for (int i = 0; i < counts.mMonoFXSends + counts.mMonoAuxes; ++i)
        {
            const int bus = firstMonoSend + i;
            message.SetUBYTE(record.mSendOn[bus], offset);
            message.SetUBYTE(record.mSendPre[bus], offset + 1);
            message.SetSWORD(record.mSendLevel[bus].mCurrent, offset + 2);
            offset += 4;
        }
        for (int i = 0; i < counts.mStereoFXSends + counts.mStereoAuxes; ++i)
        {
            const int bus = firstStereoSend + 2 * i;
            message.SetUBYTE(record.mSendOn[bus], offset);
            message.SetUBYTE(record.mSendPre[bus], offset + 1);
            message.SetSWORD(record.mSendLevel[bus].mCurrent, offset + 2);
            message.SetUBYTE(PanGains::Position(record.mSendPan[bus].mCurrent), offset + 4);
            offset += 5;
        }
        message.SetUBYTE(record.mMainAssign, offset);
        message.SetUBYTE(record.mMonoAssign, offset + 1);
        message.SetUBYTE(record.mMute, offset + 2);
        message.SetSWORD(record.mFader.mCurrent, offset + 3);
        message.SetUBYTE(PanGains::Position(record.mMainPan.mCurrent), offset + 5);
        message.SetUBYTE(record.mWedgeFlag, offset + 6);
        message.SetUBYTE(record.mIEMFlag, offset + 7);
        for (int d = 0; d < kDCAs; ++d)
        {
            message.SetUBYTE(record.mDCAMember[d], offset + 8 + d);
        }
        offset += kChannelTailSize;
    }
    mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
}

UWORD cMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    if (!RequireLength(message, kHeaderSize))
    {
        return 0;
    }
    const UBYTE version = message->GetUBYTE(0);
    if (version != kStatusVersion)
    {
        LOG_ERROR("Version number mismatch");
        return 0;
    }
    const sStatusCounts stored = {message->GetUBYTE(1), message->GetUBYTE(2), message->GetUBYTE(3),
                                  message->GetUBYTE(4), message->GetUBYTE(5), message->GetUBYTE(6)};
    const ULONG needed = kHeaderSize + static_cast<ULONG>(mNumberOfChannels) * stored.BlockSize();
    if (message->GetLength() < needed)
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
        for (UBYTE d = 0; d < kDCAs; ++d)
        {
            safes.mDCA[d] = mDCALevelsAndMutes->GetDCASafes(d, recall).IsSet(sDCASafeRecord::ASSIGNS);
        }
    }

    UWORD offset = kHeaderSize;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (!IsLinkedRight(c))
        {
            ApplyChannelBlock(message, offset, c, setStatus, safes);
        }
        offset = static_cast<UWORD>(offset + stored.BlockSize());
    }
    CommitChannels();
    return offset;
}

void cMixer::ApplyChannelBlock(const cKivNetMessage* message, UWORD offset, UBYTE channel, bool setStatus,
                               const sStatusSafes& safes)
{
    const sStatusCounts stored = {message->GetUBYTE(1), message->GetUBYTE(2), message->GetUBYTE(3),
                                  message->GetUBYTE(4), message->GetUBYTE(5), message->GetUBYTE(6)};
    const sStatusCounts current = sStatusCounts::From(mConfiguration);
    const sChannelSafes own = setStatus ? GetChannelSafes(channel) : GetChannelRecallSafes(channel);
    const bool linked = IsLinkedLeft(channel);
    const bool ramp = RampLengthTicks() != 0;
    SLONG o = offset;

    // A mono send or a stereo send (both buses) from four or five bytes at o.
    auto applySend = [&](int bus, bool stereo, bool panAllowed) {
        const bool on = message->GetUBYTE(o) != 0;
        const bool pre = message->GetUBYTE(o + 1) != 0;
        const GAIN level = message->GetSWORD(o + 2);
        const int last = stereo ? bus + 1 : bus;
        const sInputAttributes& record = mChannels[channel];
        if ((record.mSendOn[bus] != 0) != on)
        {
            ForPair(channel, [bus, last, on](sInputAttributes& r) {
                for (int b = bus; b <= last; ++b)
                {
                    r.mSendOn[b] = on ? 1 : 0;
                }
            });
            InformSendOn(channel, static_cast<UBYTE>(bus));
        }
        if ((record.mSendPre[bus] != 0) != pre)
        {
            ForPair(channel, [bus, last, pre](sInputAttributes& r) {
                for (int b = bus; b <= last; ++b)
                {
                    r.mSendPre[b] = pre ? 1 : 0;
                }
            });
            InformSendPreFader(channel, static_cast<UBYTE>(bus));
        }
        if (record.mSendLevel[bus].mTarget != level)
        {
            ForPair(channel, [bus, last, level, ramp](sInputAttributes& r) {
                for (int b = bus; b <= last; ++b)
                {
                    SetGainTarget(r.mSendLevel[b], level, ramp);
                }
            });
            mRamps.Started(ramp);
            InformSendLevel(channel, static_cast<UBYTE>(bus));
        }
        if (stereo && panAllowed)
        {
            const UWORD pan = static_cast<UWORD>(message->GetUBYTE(o + 4) << 8);
            if (static_cast<UWORD>(mChannels[channel].mSendPan[bus].mTarget) != pan)
            {
                ForPair(channel, [bus, pan, ramp](sInputAttributes& r) {
                    SetPanTarget(r.mSendPan[bus], static_cast<SWORD>(pan), !ramp);
                });
                if (ramp)
                {
                    StartRamp(EditChannel(channel).mSendPan[bus]);
                    mRamps.Started();
                }
                else
                {
                    ComputeSendPanGains(channel, static_cast<UBYTE>(bus), linked);
                    InformSendPan(channel, static_cast<UBYTE>(bus));
                }
            }
        }
    };
    auto applyFlag = [&](UBYTE sInputAttributes::*field, UBYTE value, void (cMixer::*inform)(UBYTE)) {
        const UBYTE flag = value != 0 ? 1 : 0;
        if (mChannels[channel].*field != flag)
        {
            ForPair(channel, [field, flag](sInputAttributes& r) { r.*field = flag; });
            (this->*inform)(channel);
        }
    };

    // Groups: a bus assign each, guarded by the group's routing flag.
    for (int j = 0; j < stored.mMonoGroups; ++j, ++o)
    {
        const int mix = j;
        if (!own.mRouting && j < current.mMonoGroups && mix < kMixChannels && !safes.mMixRouting[mix])
        {
            const bool assigned = message->GetUBYTE(o) != 0;
            if ((mChannels[channel].mBussAssign[j] != 0) != assigned)
            {
                ForPair(channel, [j, assigned](sInputAttributes& r) { r.mBussAssign[j] = assigned ? 1 : 0; });
                InformBussAssign(channel, static_cast<UBYTE>(j));
            }
        }
    }
    for (int j = 0; j < stored.mStereoGroups; ++j, ++o)
    {
        const int bus = current.mMonoGroups + 2 * j;
        if (!own.mRouting && j < current.mStereoGroups && bus + 1 < kMixChannels && !safes.mMixRouting[bus])
        {
            const bool assigned = message->GetUBYTE(o) != 0;
            if ((mChannels[channel].mBussAssign[bus] != 0) != assigned)
            {
                ForPair(channel, [bus, assigned](sInputAttributes& r) {
                    r.mBussAssign[bus] = assigned ? 1 : 0;
                    r.mBussAssign[bus + 1] = assigned ? 1 : 0;
                });
                InformBussAssign(channel, static_cast<UBYTE>(bus));
            }
        }
    }

    // Mono sends: FX sends guarded by their own flag, auxes by the aux's routing flag.
    const int firstMonoSend = current.mMonoGroups + 2 * current.mStereoGroups;
    const int firstMonoAuxMix = current.mMonoGroups + 2 * current.mStereoGroups;
    for (int i = 0; i < stored.mMonoFXSends; ++i, o += 4)
    {
        if (!own.mRouting && i < current.mMonoFXSends && !safes.mFXSend[i])
        {
            applySend(firstMonoSend + i, false, false);
        }
    }
    for (int i = 0; i < stored.mMonoAuxes; ++i, o += 4)
    {
        const int mix = firstMonoAuxMix + i;
        if (!own.mRouting && i < current.mMonoAuxes && mix < kMixChannels && !safes.mMixRouting[mix])
        {
            applySend(firstMonoSend + current.mMonoFXSends + i, false, false);
        }
    }

    // Stereo sends: the pan has its own guard (the FX send's flag, the aux's pan flag).
    const int firstStereoSend = firstMonoSend + current.mMonoFXSends + current.mMonoAuxes;
    const int firstStereoAuxMix = firstMonoAuxMix + current.mMonoAuxes;
    for (int i = 0; i < stored.mStereoFXSends; ++i, o += 5)
    {
        const int fxSend = current.mMonoFXSends + i;
        if (!own.mRouting && i < current.mStereoFXSends && fxSend < kFXSends && !safes.mFXSend[fxSend])
        {
            applySend(firstStereoSend + 2 * i, true, true);
        }
    }
    for (int i = 0; i < stored.mStereoAuxes; ++i, o += 5)
    {
        const int mix = firstStereoAuxMix + 2 * i;
        if (!own.mRouting && i < current.mStereoAuxes && mix < kMixChannels && !safes.mMixRouting[mix])
        {
            applySend(firstStereoSend + 2 * current.mStereoFXSends + 2 * i, true, !safes.mMixPan[mix]);
        }
    }

    // The channel's own values.
    if (!own.mRouting)
    {
        applyFlag(&sInputAttributes::mMainAssign, message->GetUBYTE(o), &cMixer::InformMainAssign);
        applyFlag(&sInputAttributes::mMonoAssign, message->GetUBYTE(o + 1), &cMixer::InformMonoAssign);
    }
    if (!own.mMute)
    {
        applyFlag(&sInputAttributes::mMute, message->GetUBYTE(o + 2), &cMixer::InformMute);
    }
    const GAIN fader = message->GetSWORD(o + 3);
    if (!own.mFader && mChannels[channel].mFader.mTarget != fader)
    {
        ForPair(channel, [fader, ramp](sInputAttributes& r) { SetGainTarget(r.mFader, fader, ramp); });
        mRamps.Started(ramp);
        InformFaderLevel(channel);
    }
    if (!own.mRouting)
    {
        applyFlag(&sInputAttributes::mWedgeFlag, message->GetUBYTE(o + 6), &cMixer::InformWedgeFlag);
        applyFlag(&sInputAttributes::mIEMFlag, message->GetUBYTE(o + 7), &cMixer::InformIEMFlag);
    }
    const UWORD mainPan = static_cast<UWORD>(message->GetUBYTE(o + 5) << 8);
    if (!own.mPan && static_cast<UWORD>(mChannels[channel].mMainPan.mTarget) != mainPan)
    {
        if (ramp)
        {
            SetMainPan(channel, mainPan, false);
            mRamps.Started();
        }
        else
        {
            SetMainPan(channel, mainPan, true);
            InformMainPan(channel);
        }
    }
    bool membershipChanged = false;
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        if (own.mDCA || safes.mDCA[d])
        {
            continue;
        }
        const UBYTE member = message->GetUBYTE(o + 8 + d) != 0 ? 1 : 0;
        if (mChannels[channel].mDCAMember[d] != member)
        {
            ForPair(channel, [d, member](sInputAttributes& r) { r.mDCAMember[d] = member; });
            InformDCAAssign(channel, d);
            membershipChanged = true;
        }
    }
    if (membershipChanged)
    {
        InformDCAMuted(channel, IsChannelDCAMuted(channel));
        if (linked)
        {
            const UBYTE right = static_cast<UBYTE>(channel + 1);
            InformDCAMuted(right, IsChannelDCAMuted(right));
        }
    }

    // The right channel of a pair follows the left's send pans.
    if (linked)
    {
        sInputAttributes& right = EditChannel(static_cast<UBYTE>(channel + 1));
        const sInputAttributes& left = mChannels[channel];
        for (int b = 0; b < kSendBuses; ++b)
        {
            right.mSendPanGainLeft[b] = left.mSendPanGainLeft[b];
            right.mSendPanGainRight[b] = left.mSendPanGainRight[b];
        }
    }
    RecalculateChannel(channel);
}
