/*
 * Runs four FX return channels as two stereo pairs and writes their bus gains to DSP Y memory. The
 * net object leaves most channel work to its cMixer base and a table of parameter rows, adding its
 * own mute handler, the MIDI notices and the scene-safe lookup. The driver creates the net object,
 * takes its gains in WriteSendGain and deletes it at the end. While a pair is disabled the driver
 * writes 0 in place of its gains, so enabling the pair has to make the mixer work them out again.
 */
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
// Serves twice: as the step from one bus to the next in the DSP's gain words, and as the step from
// one mixer to the next in the scene-safe tables.
constexpr UBYTE kReturnChannelsPerMixer = 4;
// Filled by position, so the order must match the fields of sParameterBases; two bases swapped
// here would still compile and address the wrong parameters.
constexpr cMixer::sParameterBases kBases = {
    cFXMixer::FADER_BASE,      cFXMixer::MAIN_ASSIGN_BASE, cFXMixer::MONO_ASSIGN_BASE, cFXMixer::MUTE_BASE,
    cFXMixer::MAIN_PAN_BASE,   cFXMixer::PAFL_BASE,        cFXMixer::BUSS_ASSIGN_BASE, cFXMixer::SEND_ON_BASE,
    cFXMixer::SEND_PRE_BASE,   cFXMixer::SEND_LEVEL_BASE,  cFXMixer::SEND_PAN_BASE,    cFXMixer::DCA_ASSIGN_BASE,
    cFXMixer::DCA_MUTED_BASE,  cFXMixer::WEDGE_FLAG_BASE,  cFXMixer::IEM_FLAG_BASE,
    cFXMixer::ALL_BUSS_ASSIGN_BASE, cFXMixer::ALL_SEND_ON_BASE, cFXMixer::ALL_SEND_PRE_BASE,
    0, // no level offsets
};
} // namespace

// One row a run, in method order, as the input mixer's.
const cFXMixer::tRow cFXMixer::kParameterRows[] = {
    Row<cFXMixer, PARAM_SEND_GAIN, kMatrixBuses>(kSendGain),
    Row<cFXMixer, PARAM_FADER, 1>(kFader),
    Row<cFXMixer, PARAM_MAIN_ASSIGN, 1>(kMainAssign),
    Row<cFXMixer, PARAM_MONO_ASSIGN, 1>(kMonoAssign),
    ToldRow<cFXMixer, PARAM_MUTE, 1>(kMute).Taking(&cFXMixer::TakeMute),
    Row<cFXMixer, PARAM_MAIN_PAN, 1>(kMainPan),
    Row<cFXMixer, PARAM_PAFL, 1>(kPAFL),
    Row<cFXMixer, PARAM_BUSS_ASSIGN, kRoutedBuses>(kBussAssign),
    Row<cFXMixer, PARAM_SEND_ON, kRoutedBuses>(kSendOn),
    Row<cFXMixer, PARAM_SEND_PRE, kRoutedBuses>(kSendPre),
    Row<cFXMixer, PARAM_SEND_LEVEL, kRoutedBuses>(kSendLevel),
    Row<cFXMixer, PARAM_SEND_PAN, kRoutedBuses>(kSendPan),
    Row<cFXMixer, PARAM_DCA_ASSIGN, kMixerDCAs>(kDCAAssign),
    ToldRow<cFXMixer, PARAM_DCA_MUTED, 1>(kDCAMuted),
    Row<cFXMixer, PARAM_WEDGE_FLAG, 1>(kWedgeFlag),
    Row<cFXMixer, PARAM_IEM_FLAG, 1>(kIEMFlag),
    CommandRow<cFXMixer, PARAM_ALL_BUSS_ASSIGN>(kAllBussAssign),
    CommandRow<cFXMixer, PARAM_ALL_SEND_ON>(kAllSendOn),
    CommandRow<cFXMixer, PARAM_ALL_SEND_PRE>(kAllSendPre),
};

const cParameterTable<cFXMixer> cFXMixer::kParameters(cFXMixer::kParameterRows, kChannels);

cFXMixer::cFXMixer(const char* name, cFXMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                   const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
                   UBYTE mixerIndex)
    : cMixer(name, kParameters.NumberOfParameters(), kBases, sram, kChannels, driver, configuration,
             dcaLevelsAndMutes)
    , mMixerIndex(mixerIndex)
{
    UseParameterTable(kParameters);
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterFXReturnMixer(mMixerIndex, this);
    }
    // The links are put in place before the first gains are worked out, so the DSP starts from
    // linked channels.
    ApplyStereoLinks();
    RecalculateAllSendGains();
    CommitChannels();
}

cFXMixer::~cFXMixer()
{
    Unregister();
    if (mDCALevelsAndMutes)
    {
        // Takes the mixer off the DCA object's list, which would otherwise keep a pointer to a
        // destroyed mixer.
        mDCALevelsAndMutes->UnregisterMixer(this);
    }
}

bool cFXMixer::TakeMute(cFXMixer& mixer, UWORD channel, const cKivNetMessage& message)
{
    const UBYTE c = static_cast<UBYTE>(channel);
    const bool before = mixer.GetMute(c);
    mixer.SetMute(c, message.GetUBYTE(0) != 0);
    // Listeners hear a real change of the stored mute, while the MIDI manager is notified each
    // time, also when a mute is repeated.
    if (mixer.GetMute(c) != before)
    {
        mixer.Inform(PARAM_MUTE, c);
    }
    mixer.NotifyMIDI(sParameterAddress{PARAM_MUTE, c, 0}, message.GetUBYTE(0));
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
    // Both channels of a pair give the same return number: in mixer 2, channels 2 and 3 become 2 *
    // 2 + 1 = 5.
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
        // A channel that is already linked keeps its settings. One that is not is reset first and
        // marked as linked afterwards, so the link fields stand whatever the reset writes; even
        // channels become the left side, odd ones the right.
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
    // The safes count channels, not pairs: channel 1 of mixer 3 is 4 * 3 + 1 = 13, where
    // ReturnIndex gives 6.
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
    // Created last, since the mixer's constructor already sends gains back through this driver and
    // needs the DSP pointer, the address and the enable flags in place.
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
    // The words are grouped by bus: channel 2 on bus 5 lies 4 * 5 + 2 = 22 words after the start.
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
    // Set before the recalculation, because WriteSendGain reads this flag to choose between the
    // gain and 0.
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
    // Pair 1 covers channels 2 and 3. Their words are cleared directly, and later gain changes
    // stay at 0 through WriteSendGain.
    for (UBYTE channel = static_cast<UBYTE>(2 * pair); channel < 2 * pair + 2; ++channel)
    {
        for (UBYTE bus = 0; bus < cMixer::kBuses; ++bus)
        {
            mDSP->WriteULONGYMem(mSendGainAddress + kReturnChannelsPerMixer * bus + channel, 0);
        }
    }
}
