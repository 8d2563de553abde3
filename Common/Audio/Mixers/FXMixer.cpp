#include "Common/Audio/Mixers/FXMixer.h"

#include "Common/Audio/DSPM5637x.h"
#include "Common/Audio/MardoDSPs.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kSendGainEquate = 154;
constexpr UBYTE kReturnChannelsPerMixer = 4;
} // namespace

cFXMixer::cFXMixer(const char* name, cFXMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                   const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
                   UBYTE mixerIndex)
    : cMixer(name, kNumberOfParameters, sram, kChannels, driver, configuration, dcaLevelsAndMutes)
    , mMixerIndex(mixerIndex)
{
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterFXReturnMixer(mMixerIndex, this);
    }
    ApplyStereoLinks();
    RecalculateAllSendGains();
    CommitChannels();
}

cFXMixer::~cFXMixer()
{
    Unregister();
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->UnregisterMixer(this);
    }
}

void cFXMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMessage(message))
    {
        return;
    }
    sParameterAddress address;
    if (!DecodeParameter(message->mMethod, address) || address.mKind == PARAM_DCA_MUTED)
    {
        cMixer::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, ValueSize(address.mKind)))
    {
        return;
    }
    switch (address.mKind)
    {
    case PARAM_MUTE:
    {
        // Any non-zero byte mutes; the change is told to every listener, the sender included, instead of
        // passing the message on.
        const UBYTE channel = address.mChannel;
        const bool before = GetMute(channel);
        SetMute(channel, message->GetUBYTE(0) != 0);
        if (GetMute(channel) != before)
        {
            SendMute(channel);
        }
        NotifyMIDI(address, message);
        return;
    }
    case PARAM_ALL_BUSS_ASSIGN:
    case PARAM_ALL_SEND_ON:
    case PARAM_ALL_SEND_PRE:
        ApplyAllChannelCommand(address, message);
        break;
    default:
        ApplyParameterValue(address, message);
        NotifyMIDI(address, message);
        break;
    }
    InformListeners(message);
    CommitChannels();
}

void cFXMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (!AnswerNewListener(connectionId, handle, method, parameter))
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
    }
}

void cFXMixer::NotifyMIDI(const sParameterAddress& address, const cKivNetMessage* message)
{
    if (!mMIDIManager)
    {
        return;
    }
    const UBYTE c = address.mChannel;
    switch (address.mKind)
    {
    case PARAM_MUTE:
        mMIDIManager->SendFXReturnMute(ReturnIndex(c), GetMute(c));
        break;
    case PARAM_FADER:
        mMIDIManager->SendFXReturnFader(ReturnIndex(c), message->GetUWORD(0));
        break;
    case PARAM_MAIN_ASSIGN:
        mMIDIManager->SendFXReturnMainAssign(ReturnIndex(c), GetChannel(c).mMainAssign != 0);
        break;
    case PARAM_SEND_LEVEL:
        mMIDIManager->SendFXReturnSendLevel(ReturnIndex(c), address.mIndex, message->GetUWORD(0));
        break;
    case PARAM_DCA_ASSIGN:
        mMIDIManager->SendFXReturnDCAAssign(ReturnIndex(c), address.mIndex,
                                            GetChannel(c).mDCAMember[address.mIndex] != 0);
        break;
    default:
        break;
    }
}

void cFXMixer::SetFaderLevelAndInform(UBYTE channel, UWORD wireGain)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = static_cast<UBYTE>(channel & ~1u);
    SetFaderLevel(channel, UWORDToSWORD(wireGain));
    mParameters.InformUWORD(static_cast<UWORD>(FADER_BASE + channel), wireGain);
}

void cFXMixer::SetMuteAndInform(UBYTE channel, bool mute)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = static_cast<UBYTE>(channel & ~1u);
    SetMute(channel, mute);
    mParameters.InformBool(static_cast<UWORD>(MUTE_BASE + channel), mute);
}

void cFXMixer::SetMainAssignAndInform(UBYTE channel, bool assigned)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = static_cast<UBYTE>(channel & ~1u);
    SetMainAssign(channel, assigned);
    mParameters.InformBool(static_cast<UWORD>(MAIN_ASSIGN_BASE + channel), assigned);
}

void cFXMixer::SetSendLevelAndInform(UBYTE channel, UBYTE bus, UWORD wireGain)
{
    if (!IsChannel(channel) || bus >= kSendBuses)
    {
        LOG_ERROR("%s - Send out of range: channel %d, bus %d", GetName(), channel, bus);
        return;
    }
    channel = static_cast<UBYTE>(channel & ~1u);
    SetSendLevel(channel, bus, UWORDToSWORD(wireGain));
    mParameters.InformUWORD(static_cast<UWORD>(SEND_LEVEL_BASE + kSendBuses * channel + bus), wireGain);
}

void cFXMixer::SetDCAAssignAndInform(UBYTE dca, UBYTE channel, bool member)
{
    if (dca >= kDCAs || !IsChannel(channel))
    {
        LOG_ERROR("%s - DCA assignment out of range: DCA %d, channel %d", GetName(), dca, channel);
        return;
    }
    SetDCAAssign(dca, channel, member);
    mParameters.InformBool(static_cast<UWORD>(DCA_ASSIGN_BASE + kDCAs * channel + dca), member);
}

void cFXMixer::ApplyStereoLinks()
{
    for (UBYTE c = 0; c < kChannels; ++c)
    {
        if (GetChannel(c).mLinked != 0)
        {
            continue;
        }
        sInputAttributes& record = EditChannel(c);
        record.ResetForMainMixMode(mConfiguration.mMainMixMode);
        record.SetLinkedGains();
        record.mLinked = 1;
        record.mLeft = c % 2 == 0 ? 1 : 0;
    }
    CommitChannels();
}

void cFXMixer::SendMute(UBYTE channel)
{
    InformMute(channel);
}

void cFXMixer::InformDCAMuted(UBYTE channel, bool muted)
{
    mParameters.InformBool(static_cast<UWORD>(DCA_MUTED_BASE + channel), muted);
}

void cFXMixer::InformAll()
{
    InformChannelParameters(true);
}

sChannelSafes cFXMixer::GetChannelSafes(UBYTE channel) const
{
    const UBYTE returnChannel = static_cast<UBYTE>(kReturnChannelsPerMixer * mMixerIndex + channel);
    return mDCALevelsAndMutes ? sChannelSafes::From(mDCALevelsAndMutes->GetFXReturnSafes(returnChannel, false))
                              : sChannelSafes();
}

sChannelSafes cFXMixer::GetChannelRecallSafes(UBYTE channel) const
{
    const UBYTE returnChannel = static_cast<UBYTE>(kReturnChannelsPerMixer * mMixerIndex + channel);
    return mDCALevelsAndMutes ? sChannelSafes::From(mDCALevelsAndMutes->GetFXReturnSafes(returnChannel, true))
                              : sChannelSafes();
}

// Driver ----------------------------------------------------------------------------------------------------

cFXMixerDriver::cFXMixerDriver(const char* name, cBatteryBackedSRAMManager* sram,
                               cDCALevelsAndMutes* dcaLevelsAndMutes, cDSPM5637x* dsp, UBYTE mixerIndex,
                               const sMixerConfigurationSettings& configuration)
    : cMixerDriver(configuration)
    , mDSP(dsp)
    , mSendGainAddress(cMardoDSPs::GetEquateValue(kSendGainEquate))
{
    mNetObject = new cFXMixer(name, this, sram, configuration, dcaLevelsAndMutes, mixerIndex);
}

cFXMixerDriver::~cFXMixerDriver()
{
    DeleteNetObject();
}

cFXMixer* cFXMixerDriver::GetFXMixer() const
{
    return static_cast<cFXMixer*>(mNetObject);
}

void cFXMixerDriver::WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain, bool polarity)
{
    if (!mDSP || channel >= cFXMixer::kChannels)
    {
        return;
    }
    const ULONG word = mEnabled[channel / 2] ? MixerDSPWords::HeadroomGainWord(gain, polarity) : 0;
    mDSP->WriteULONGYMem(mSendGainAddress + kReturnChannelsPerMixer * bus + channel, word);
}

void cFXMixerDriver::WriteMonitorTapGains(UBYTE channel, GAIN left, GAIN right)
{
    (void)channel;
    (void)left;
    (void)right;
}

void cFXMixerDriver::SetReturnEnabled(UBYTE pair, bool enabled)
{
    if (pair > 1)
    {
        LOG_ERROR("FX return pair out of range = %d", pair);
        return;
    }
    if (mEnabled[pair] == enabled)
    {
        return;
    }
    mEnabled[pair] = enabled;
    if (enabled)
    {
        if (cFXMixer* mixer = GetFXMixer())
        {
            mixer->RecalculateAllSendGains();
        }
        return;
    }
    if (!mDSP)
    {
        return;
    }
    for (UBYTE channel = static_cast<UBYTE>(2 * pair); channel < 2 * pair + 2; ++channel)
    {
        for (UBYTE bus = 0; bus < cMixer::kBuses; ++bus)
        {
            mDSP->WriteULONGYMem(mSendGainAddress + kReturnChannelsPerMixer * bus + channel, 0);
        }
    }
}
