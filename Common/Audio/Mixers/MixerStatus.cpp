// The status message of the channel mixers (version 2): the whole state of every channel, stored in scenes
// under the mixer's name, written and read by its layout (sStatusRecord). A message made under another mixer
// configuration is applied type by type as far as both configurations have buses of that type.
//
// Header: version, MG, SG, MFx, SFx, MA, SA. Then one block per channel: a bus assign per group (mono groups
// first); on, pre and level per mono send (mono FX sends, then mono auxes); on, pre, level and pan position
// per stereo send (stereo FX sends, then stereo auxes); main assign, mono assign, mute, fader, main pan
// position, wedge flag, IEM flag and the 16 DCA memberships. Gains are signed, big-endian.

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Mixers/ChannelStatus.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr int kMixChannels = 20;
constexpr int kFXSends = 8;

// The counts of the header, in header order.
enum eStatusCount : UBYTE
{
    MONO_GROUPS,
    STEREO_GROUPS,
    MONO_FX_SENDS,
    STEREO_FX_SENDS,
    MONO_AUXES,
    STEREO_AUXES,
    STATUS_COUNTS,
};

constexpr sStatusField kAssignFields[] = {{eParameterForm::NONZERO}};
} // namespace

// The flags that guard the sends of every channel: the mix channels' routing and pan flags, one per FX send
// and one per DCA; and whether the record is set (each channel's scene safes) or recalled (its recall safes).
struct cMixer::sStatusSafes
{
    bool mMixRouting[kMixChannels] = {};
    bool mMixPan[kMixChannels] = {};
    bool mFXSend[kFXSends] = {};
    bool mDCA[kDCAs] = {};
    bool mSetStatus = false;
};

// The record as its layout describes it: one entry per channel (the right channel of a pair is read past and
// follows the left), each the bus assigns of the groups, the sends of every type and the channel's own part.
// The hooks give the values of an item and apply the values read of one.
struct cMixer::sStatusRecord
{
    using tLayout = cStatusLayout<cMixer, sStatusSafes>;
    static const tLayout::tItems kChannel[];
    static const tLayout::tEntries kChannels[];
    static const tLayout kLayout;

    static void CountsOf(const cMixer& mixer, UBYTE* counts)
    {
        const sMixerConfigurationSettings& c = mixer.mConfiguration;
        const UBYTE inOrder[STATUS_COUNTS] = {c.mMonoGroups,    c.mStereoGroups, c.mMonoFXSends,
                                              c.mStereoFXSends, c.mMonoAuxes,    c.mStereoAuxes};
        for (int i = 0; i < STATUS_COUNTS; ++i)
        {
            counts[i] = inOrder[i];
        }
    }
    static UWORD Channels(const cMixer& mixer, const UBYTE*) { return mixer.mNumberOfChannels; }
    static int Channel(const cMixer&, UWORD channel) { return channel; }
    static int LeftOrAlone(const cMixer& mixer, UWORD channel)
    {
        return mixer.IsLinkedRight(static_cast<UBYTE>(channel)) ? -1 : channel;
    }

    // The bus of item i of a type in the current configuration (the left bus of a stereo one).
    static int Bus(const cMixer& mixer, eStatusCount type, int i)
    {
        const sMixerConfigurationSettings& c = mixer.mConfiguration;
        const int firstMonoSend = c.mMonoGroups + 2 * c.mStereoGroups;
        const int firstStereoSend = firstMonoSend + c.mMonoFXSends + c.mMonoAuxes;
        switch (type)
        {
        case MONO_GROUPS:
            return i;
        case STEREO_GROUPS:
            return c.mMonoGroups + 2 * i;
        case MONO_FX_SENDS:
            return firstMonoSend + i;
        case MONO_AUXES:
            return firstMonoSend + c.mMonoFXSends + i;
        case STEREO_FX_SENDS:
            return firstStereoSend + 2 * i;
        default:
            return firstStereoSend + 2 * c.mStereoFXSends + 2 * i;
        }
    }
    static sChannelSafes Own(const cMixer& mixer, const sStatusSafes& safes, int channel)
    {
        const UBYTE c = static_cast<UBYTE>(channel);
        return safes.mSetStatus ? mixer.GetChannelSafes(c) : mixer.GetChannelRecallSafes(c);
    }

    // Groups: a bus assign each, guarded by the group's routing flag.
    template <eStatusCount tType>
    static void GetAssign(const cMixer& mixer, int channel, UWORD i, SLONG* values)
    {
        values[0] = mixer.mCore[channel].mBussAssign[Bus(mixer, tType, i)];
    }
    template <eStatusCount tType>
    static void ApplyAssign(cMixer& mixer, const sStatusSafes& safes, int channel, UWORD i, const SLONG* values)
    {
        const sMixerConfigurationSettings& c = mixer.mConfiguration;
        const bool stereo = tType == STEREO_GROUPS;
        const int bus = Bus(mixer, tType, i);
        const bool exists = stereo ? i < c.mStereoGroups && bus + 1 < kMixChannels
                                   : i < c.mMonoGroups && bus < kMixChannels;
        if (!Own(mixer, safes, channel).mRouting && exists && !safes.mMixRouting[bus])
        {
            mixer.ApplyBussAssignStatus(static_cast<UBYTE>(channel), bus, stereo, values[0] != 0);
        }
    }

    // Sends: an FX send guarded by its own flag, an aux by its routing flag (the auxes follow the groups among
    // the mix channels); a stereo send's pan by the FX send's flag or the aux's pan flag.
    template <eStatusCount tType>
    static void GetSend(const cMixer& mixer, int channel, UWORD i, SLONG* values)
    {
        const sInputAttributes& record = mixer.mCore[channel];
        const int bus = Bus(mixer, tType, i);
        const bool stereo = tType == STEREO_FX_SENDS || tType == STEREO_AUXES;
        sSendStatus::Values(values, record.mSendOn[bus], record.mSendPre[bus], record.mSendLevel[bus],
                            stereo ? &record.mSendPan[bus] : nullptr);
    }
    template <eStatusCount tType>
    static void ApplySend(cMixer& mixer, const sStatusSafes& safes, int channel, UWORD i, const SLONG* values)
    {
        const sMixerConfigurationSettings& c = mixer.mConfiguration;
        const int firstMonoSend = c.mMonoGroups + 2 * c.mStereoGroups;
        const bool stereo = tType == STEREO_FX_SENDS || tType == STEREO_AUXES;
        bool applies = false;
        bool panAllowed = stereo;
        if constexpr (tType == MONO_FX_SENDS)
        {
            applies = i < c.mMonoFXSends && !safes.mFXSend[i];
        }
        else if constexpr (tType == MONO_AUXES)
        {
            const int mix = firstMonoSend + i;
            applies = i < c.mMonoAuxes && mix < kMixChannels && !safes.mMixRouting[mix];
        }
        else if constexpr (tType == STEREO_FX_SENDS)
        {
            const int fxSend = c.mMonoFXSends + i;
            applies = i < c.mStereoFXSends && fxSend < kFXSends && !safes.mFXSend[fxSend];
        }
        else
        {
            const int mix = firstMonoSend + c.mMonoAuxes + 2 * i;
            applies = i < c.mStereoAuxes && mix < kMixChannels && !safes.mMixRouting[mix];
            panAllowed = applies && !safes.mMixPan[mix];
        }
        if (!Own(mixer, safes, channel).mRouting && applies)
        {
            mixer.ApplySendStatus(static_cast<UBYTE>(channel), Bus(mixer, tType, i), stereo, panAllowed,
                                  sSendStatus::From(values, stereo));
        }
    }

    // The channel's own part; then the right channel of a pair follows the left's send pans.
    static void GetTail(const cMixer& mixer, int channel, UWORD, SLONG* values)
    {
        sChannelStatusTail::Of(mixer.mCore[channel]).Values(values, false);
    }
    static void ApplyTail(cMixer& mixer, const sStatusSafes& safes, int channel, UWORD, const SLONG* values)
    {
        const UBYTE c = static_cast<UBYTE>(channel);
        mixer.ApplyChannelStatusTail(c, sChannelStatusTail::From(values, false), Own(mixer, safes, channel), safes);
        if (mixer.IsLinkedLeft(c))
        {
            sInputAttributes& right = mixer.EditChannel(static_cast<UBYTE>(c + 1));
            const sInputAttributes& left = mixer.mCore[c];
            for (int b = 0; b < kSendBuses; ++b)
            {
                right.mSendPanGainLeft[b] = left.mSendPanGainLeft[b];
                right.mSendPanGainRight[b] = left.mSendPanGainRight[b];
            }
        }
        mixer.RecalculateChannel(c);
    }
};

const cMixer::sStatusRecord::tLayout::tItems cMixer::sStatusRecord::kChannel[] = {
    tLayout::tItems::Of(kAssignFields, &tLayout::Count<MONO_GROUPS>, &GetAssign<MONO_GROUPS>,
                        &ApplyAssign<MONO_GROUPS>),
    tLayout::tItems::Of(kAssignFields, &tLayout::Count<STEREO_GROUPS>, &GetAssign<STEREO_GROUPS>,
                        &ApplyAssign<STEREO_GROUPS>),
    tLayout::tItems::Of(sSendStatus::kMonoFields, &tLayout::Count<MONO_FX_SENDS>, &GetSend<MONO_FX_SENDS>,
                        &ApplySend<MONO_FX_SENDS>),
    tLayout::tItems::Of(sSendStatus::kMonoFields, &tLayout::Count<MONO_AUXES>, &GetSend<MONO_AUXES>,
                        &ApplySend<MONO_AUXES>),
    tLayout::tItems::Of(sSendStatus::kFields, &tLayout::Count<STEREO_FX_SENDS>, &GetSend<STEREO_FX_SENDS>,
                        &ApplySend<STEREO_FX_SENDS>),
    tLayout::tItems::Of(sSendStatus::kFields, &tLayout::Count<STEREO_AUXES>, &GetSend<STEREO_AUXES>,
                        &ApplySend<STEREO_AUXES>),
    tLayout::tItems::Of(sChannelStatusTail::kFields, &tLayout::Once, &GetTail, &ApplyTail),
};
const cMixer::sStatusRecord::tLayout::tEntries cMixer::sStatusRecord::kChannels[] = {
    tLayout::tEntries::Of(&Channels, &Channel, kChannel, &LeftOrAlone),
};
const cMixer::sStatusRecord::tLayout cMixer::sStatusRecord::kLayout(kStatusVersion, kStatusVersion, STATUS_COUNTS,
                                                                    &CountsOf, kChannels);

void cMixer::GetStatus(const cKivNetMessage* request)
{
    const sStatusRecord::tLayout& layout = sStatusRecord::kLayout;
    cStatusWriter writer(mParameters.Message(), static_cast<UWORD>(layout.Length(*this)));
    layout.Write(*this, writer);
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

UWORD cMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    const sStatusRecord::tLayout& layout = sStatusRecord::kLayout;
    if (!RequireLength(message, layout.HeaderSize()))
    {
        return 0;
    }
    cStatusReader reader(*message);
    const UBYTE version = reader.Byte();
    if (!layout.Reads(version))
    {
        LOG_ERROR("Version number mismatch");
        return 0;
    }
    UBYTE stored[sStatusRecord::tLayout::kMaximumCounts] = {};
    layout.ReadCounts(reader, stored);
    const ULONG needed = layout.Length(*this, stored, version);
    if (!reader.Has(needed - layout.HeaderSize()))
    {
        LOG_ERROR("%s - Status message too short: %d bytes, its header announces %u", GetName(),
                  message->GetLength(), static_cast<unsigned>(needed));
        return 0;
    }

    sStatusSafes safes;
    safes.mSetStatus = setStatus;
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

    layout.Read(*this, safes, reader, stored, version);
    CommitChannels();
    return static_cast<UWORD>(reader.Position());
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
