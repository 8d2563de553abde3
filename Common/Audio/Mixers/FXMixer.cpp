#include "Common/Audio/Mixers/FXMixer.h"

#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UWORD kSendGainEquate = SYMBOL_FX_RETURN_SEND_GAINS;
constexpr UBYTE kReturnChannelsPerMixer = 4;
constexpr cMixer::sParameterBases kBases = {
    cFXMixer::FADER_BASE,      cFXMixer::MAIN_ASSIGN_BASE, cFXMixer::MONO_ASSIGN_BASE, cFXMixer::MUTE_BASE,
    cFXMixer::MAIN_PAN_BASE,   cFXMixer::PAFL_BASE,        cFXMixer::BUSS_ASSIGN_BASE, cFXMixer::SEND_ON_BASE,
    cFXMixer::SEND_PRE_BASE,   cFXMixer::SEND_LEVEL_BASE,  cFXMixer::SEND_PAN_BASE,    cFXMixer::DCA_ASSIGN_BASE,
    cFXMixer::DCA_MUTED_BASE,  cFXMixer::WEDGE_FLAG_BASE,  cFXMixer::IEM_FLAG_BASE,
    cFXMixer::ALL_BUSS_ASSIGN_BASE, cFXMixer::ALL_SEND_ON_BASE, cFXMixer::ALL_SEND_PRE_BASE,
    0, // no level offsets
};
} // namespace

cFXMixer::cFXMixer(const char* name, cFXMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                   const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
                   UBYTE mixerIndex)
    : cMixer(name, kNumberOfParameters, kBases, sram, kChannels, driver, configuration, dcaLevelsAndMutes)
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

bool cFXMixer::HandleOwnParameter(const sParameterAddress& address, cKivNetMessage* message)
{
    if (address.mKind != PARAM_MUTE)
    {
        return false;
    }
    const UBYTE channel = address.mChannel;
    const bool before = GetMute(channel);
    SetMute(channel, message->GetUBYTE(0) != 0);
    if (GetMute(channel) != before)
    {
        Inform(PARAM_MUTE, channel);
    }
    NotifyMIDI(address, message->GetUBYTE(0));
    return true;
}

void cFXMixer::ParameterApplied(const sParameterAddress& address, UWORD value)
{
    NotifyMIDI(address, value);
}

void cFXMixer::NotifyMIDI(const sParameterAddress& address, UWORD value)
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
        mMIDIManager->SendFXReturnFader(ReturnIndex(c), value);
        break;
    case PARAM_MAIN_ASSIGN:
        mMIDIManager->SendFXReturnMainAssign(ReturnIndex(c), GetChannel(c).mMainAssign != 0);
        break;
    case PARAM_SEND_LEVEL:
        mMIDIManager->SendFXReturnSendLevel(ReturnIndex(c), address.mIndex, value);
        break;
    case PARAM_DCA_ASSIGN:
        mMIDIManager->SendFXReturnDCAAssign(ReturnIndex(c), address.mIndex,
                                            GetChannel(c).mDCAMember[address.mIndex] != 0);
        break;
    default:
        break;
    }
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
