/*
 * Specialises the shared cMixer for the input channels and writes the resulting gains to the DSPs
 * that carry them, eight channels to a DSP. A parameter that has been applied passes through
 * ParameterApplied, which first repeats it on the other members of the channel's gang and then
 * reports it to the MIDI manager. The copy methods serve a gang being formed, and ApplyStereoLinks
 * brings the channel records into line with the input configuration. The driver creates the mixer
 * and deletes it, while the mixer holds the driver it is given for output. Edited records are
 * followed by CommitChannels.
 */
#include "Common/Audio/Mixers/InputMixer.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"

namespace
{
constexpr UWORD kSendGainEquate = SYMBOL_INPUT_SEND_GAINS;
constexpr UWORD kMonitorTapLeftEquate = SYMBOL_INPUT_MONITOR_TAP_LEFT;
constexpr UWORD kMonitorTapRightEquate = SYMBOL_INPUT_MONITOR_TAP_RIGHT;
// Splits a channel number into a DSP and a place on it: channel 19 is place 3 on DSP 2.
constexpr UBYTE kChannelsPerDSP = 8;
// Handed to cMixer, so that the shared code works with this mixer's own parameter numbers. The
// order must follow the fields of sParameterBases, because the initialiser is positional.
constexpr cMixer::sParameterBases kBases = {
    cInputMixer::FADER_BASE,      cInputMixer::MAIN_ASSIGN_BASE, cInputMixer::MONO_ASSIGN_BASE,
    cInputMixer::MUTE_BASE,       cInputMixer::MAIN_PAN_BASE,    cInputMixer::PAFL_BASE,
    cInputMixer::BUSS_ASSIGN_BASE, cInputMixer::SEND_ON_BASE,    cInputMixer::SEND_PRE_BASE,
    cInputMixer::SEND_LEVEL_BASE, cInputMixer::SEND_PAN_BASE,    cInputMixer::DCA_ASSIGN_BASE,
    cInputMixer::DCA_MUTED_BASE,  cInputMixer::WEDGE_FLAG_BASE,  cInputMixer::IEM_FLAG_BASE,
    cInputMixer::ALL_BUSS_ASSIGN_BASE, cInputMixer::ALL_SEND_ON_BASE, cInputMixer::ALL_SEND_PRE_BASE,
    cInputMixer::LEVEL_OFFSET_BASE,
};
} // namespace

// One row a run, in method order. The muted-by-DCA flags are only told; the all-channel commands and the level
// offsets have no value to tell a new listener.
const cInputMixer::tRow cInputMixer::kParameterRows[] = {
    Row<cInputMixer, PARAM_SEND_GAIN, kMatrixBuses>(kSendGain),
    Row<cInputMixer, PARAM_FADER, 1>(kFader),
    Row<cInputMixer, PARAM_MAIN_ASSIGN, 1>(kMainAssign),
    Row<cInputMixer, PARAM_MONO_ASSIGN, 1>(kMonoAssign),
    Row<cInputMixer, PARAM_MUTE, 1>(kMute),
    Row<cInputMixer, PARAM_MAIN_PAN, 1>(kMainPan),
    Row<cInputMixer, PARAM_PAFL, 1>(kPAFL),
    Row<cInputMixer, PARAM_BUSS_ASSIGN, kRoutedBuses>(kBussAssign),
    Row<cInputMixer, PARAM_SEND_ON, kRoutedBuses>(kSendOn),
    Row<cInputMixer, PARAM_SEND_PRE, kRoutedBuses>(kSendPre),
    Row<cInputMixer, PARAM_SEND_LEVEL, kRoutedBuses>(kSendLevel),
    Row<cInputMixer, PARAM_SEND_PAN, kRoutedBuses>(kSendPan),
    Row<cInputMixer, PARAM_DCA_ASSIGN, kMixerDCAs>(kDCAAssign),
    ToldRow<cInputMixer, PARAM_DCA_MUTED, 1>(kDCAMuted),
    Row<cInputMixer, PARAM_WEDGE_FLAG, 1>(kWedgeFlag),
    Row<cInputMixer, PARAM_IEM_FLAG, 1>(kIEMFlag),
    CommandRow<cInputMixer, PARAM_ALL_BUSS_ASSIGN>(kAllBussAssign),
    CommandRow<cInputMixer, PARAM_ALL_SEND_ON>(kAllSendOn),
    CommandRow<cInputMixer, PARAM_ALL_SEND_PRE>(kAllSendPre),
    TakenRow<cInputMixer, PARAM_LEVEL_OFFSET>(kLevelOffset),
};

// Statics of one source file are initialised in the order of their definitions, so the rows must
// stay above the table built from them.
const cParameterTable<cInputMixer> cInputMixer::kParameters(cInputMixer::kParameterRows, kChannels);

cInputMixer::cInputMixer(cInputMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                         const sMixerConfigurationSettings& configuration,
                         const sInputConfigurationSettings& inputConfiguration,
                         cDCALevelsAndMutes* dcaLevelsAndMutes, cMixerGangs* gangs)
    : cMixer(ObjectName(OBJECT_INPUT_MIXER), kParameters.NumberOfParameters(), kBases, sram, kChannels, driver,
             configuration, dcaLevelsAndMutes)
    , mInputConfiguration(inputConfiguration)
    , mGangs(gangs)
{
    // The table comes first, before the mixer makes itself known to the gangs and the DCA object.
    // Both of these are optional and may be null.
    UseParameterTable(kParameters);
    if (mGangs)
    {
        mGangs->SetInputMixer(this);
    }
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterInputMixer(this);
    }
    // Linking can reset a channel's record, so the links are settled before the send gains are
    // worked out from the records.
    ApplyStereoLinks();
    RecalculateAllSendGains();
    CommitChannels();
}

cInputMixer::~cInputMixer()
{
    // The mixer withdraws everywhere it registered, so that neither the DCA object nor the ganging
    // is left holding a pointer to a destroyed mixer.
    Unregister();
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->UnregisterMixer(this);
    }
    if (mGangs)
    {
        mGangs->SetInputMixer(nullptr);
    }
}

void cInputMixer::ParameterApplied(const sParameterAddress& address, UWORD value)
{
    // Gang members are brought up to date before MIDI hears of the change. The MIDI call here
    // covers the addressed channel only.
    PropagateToGang(address, value);
    NotifyMIDI(address, value);
}

// Sorts the parameter into one of the gang's shareable attributes, then applies the same value to
// every other member if the gang shares that attribute. Kinds without an attribute, such as PAFL
// and the wedge and IEM flags, stay with their own channel.
void cInputMixer::PropagateToGang(const sParameterAddress& address, UWORD value)
{
    UBYTE attribute = 0;
    switch (address.mKind)
    {
    case PARAM_FADER:
        attribute = sMixerGangView::FADER;
        break;
    case PARAM_MUTE:
        attribute = sMixerGangView::MUTE;
        break;
    case PARAM_MAIN_PAN:
    case PARAM_SEND_PAN:
        attribute = sMixerGangView::PAN;
        break;
    case PARAM_MAIN_ASSIGN:
    case PARAM_MONO_ASSIGN:
    case PARAM_BUSS_ASSIGN:
    case PARAM_SEND_ON:
    case PARAM_SEND_PRE:
    // Send levels count as routing, not as faders, so a gang that shares only faders leaves them
    // alone.
    case PARAM_SEND_LEVEL:
    case PARAM_DCA_ASSIGN:
        attribute = sMixerGangView::ROUTING;
        break;
    default:
        return;
    }
    const UBYTE channel = address.mChannel;
    sMixerGangView gang;
    // The order of the tests matters: GetGangView fills the view, and mShared is read only after
    // it has succeeded.
    if (!mGangs || !mGangs->IsInInputGang(channel) ||
        !mGangs->GetGangView(mGangs->GetInputGangNumber(channel), gang) || !gang.mShared[attribute])
    {
        return;
    }
    for (UBYTE slot : gang.mMembers)
    {
        // The empty marker has to be caught before the modulo below, which would turn it into a
        // real channel number.
        if (slot == sMixerGangView::kEmptyMember)
        {
            continue;
        }
        // Slots are folded into the channel range, so a slot equal to kChannels means channel 0.
        const UBYTE member = static_cast<UBYTE>(slot % kChannels);
        if (member == channel)
        {
            continue;
        }
        // Only the channel changes; kind and index are kept, so a change to send 5 reaches send 5
        // of each member.
        sParameterAddress memberAddress = address;
        memberAddress.mChannel = member;
        ApplyParameterValue(memberAddress, value);
        const UWORD method = EncodeParameter(memberAddress);
        if (address.mKind == PARAM_MUTE)
        {
            // Listeners are told the member's mute as GetMute reports it after the change, not the
            // raw value received.
            mParameters.InformBool(method, GetMute(member));
        }
        else if (ValueSize(address.mKind) == 2)
        {
            // The message width follows the parameter's value size: two bytes go out as a UWORD,
            // anything else as a UBYTE.
            mParameters.InformUWORD(method, value);
        }
        else
        {
            mParameters.InformUBYTE(method, static_cast<UBYTE>(value));
        }
    }
}

// Does nothing until a MIDI manager is set. On/off settings are read back from the mixer as
// booleans, while fader and send level pass on the value received. Kinds not listed are not sent.
void cInputMixer::NotifyMIDI(const sParameterAddress& address, UWORD value)
{
    if (!mMIDIManager)
    {
        return;
    }
    const UBYTE c = address.mChannel;
    switch (address.mKind)
    {
    case PARAM_MUTE:
        mMIDIManager->SendInputMute(c, GetMute(c));
        break;
    case PARAM_FADER:
        mMIDIManager->SendInputFader(c, value);
        break;
    case PARAM_MAIN_ASSIGN:
        mMIDIManager->SendInputMainAssign(c, GetChannel(c).mMainAssign != 0);
        break;
    case PARAM_SEND_LEVEL:
        mMIDIManager->SendInputSendLevel(c, address.mIndex, value);
        break;
    case PARAM_DCA_ASSIGN:
        mMIDIManager->SendInputDCAAssign(c, address.mIndex, GetChannel(c).mDCAMember[address.mIndex] != 0);
        break;
    default:
        break;
    }
}

void cInputMixer::ApplyInputConfiguration()
{
    // Links come first because they can reset records; the gains are then recalculated, listeners
    // told and the PAFL state evaluated from the new settings, with the commit last.
    ApplyStereoLinks();
    RecalculateEveryChannel();
    InformAll();
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->EvaluatePAFLState();
    }
    CommitChannels();
}

void cInputMixer::CopyFaderLevel(UBYTE from, UBYTE to)
{
    if (IsChannel(from) && IsChannel(to))
    {
        SetFaderLevel(to, GetChannel(from).mFader.mCurrent);
        InformFaderLevel(to);
    }
}

void cInputMixer::CopyMute(UBYTE from, UBYTE to)
{
    if (IsChannel(from) && IsChannel(to))
    {
        SetMute(to, GetChannel(from).mMute != 0);
        Inform(PARAM_MUTE, to);
    }
}

void cInputMixer::CopyMainPan(UBYTE from, UBYTE to)
{
    if (IsChannel(from) && IsChannel(to))
    {
        SetMainPan(to, static_cast<UWORD>(GetChannel(from).mMainPan.mCurrent), true);
        // The pan feeds the channel's gains, so they are recalculated here before listeners are
        // told and the records committed.
        RecalculateChannel(to);
        Inform(PARAM_MAIN_PAN, to);
        CommitChannels();
    }
}

void cInputMixer::CopySendPans(UBYTE from, UBYTE to)
{
    if (!IsChannel(from) || !IsChannel(to))
    {
        return;
    }
    // Buses are taken in pairs and only the even one is copied and told: 0, 2, 4 and so on.
    for (UBYTE bus = 0; bus < kSendBuses; bus = static_cast<UBYTE>(bus + 2))
    {
        SetSendPan(to, bus, static_cast<UWORD>(GetChannel(from).mSendPan[bus].mCurrent), true);
        Inform(PARAM_SEND_PAN, to, bus);
    }
}

void cInputMixer::CopyRouting(UBYTE from, UBYTE to)
{
    if (!IsChannel(from) || !IsChannel(to))
    {
        return;
    }
    // A copy by value, so the setters and notifications below work from one fixed picture of the
    // source channel. Pans are not included; they have their own copy methods.
    const sInputAttributes source = GetChannel(from);
    SetMainAssign(to, source.mMainAssign != 0);
    Inform(PARAM_MAIN_ASSIGN, to);
    SetMonoAssign(to, source.mMonoAssign != 0);
    Inform(PARAM_MONO_ASSIGN, to);
    for (UBYTE bus = 0; bus < kSendBuses; ++bus)
    {
        SetBussAssign(to, bus, source.mBussAssign[bus] != 0);
        Inform(PARAM_BUSS_ASSIGN, to, bus);
    }
    for (UBYTE bus = 0; bus < kSendBuses; ++bus)
    {
        SetSendOn(to, bus, source.mSendOn[bus] != 0);
        Inform(PARAM_SEND_ON, to, bus);
    }
    for (UBYTE bus = 0; bus < kSendBuses; ++bus)
    {
        SetSendPreFader(to, bus, source.mSendPre[bus] != 0);
        Inform(PARAM_SEND_PRE, to, bus);
    }
    for (UBYTE bus = 0; bus < kSendBuses; ++bus)
    {
        SetSendLevel(to, bus, source.mSendLevel[bus].mCurrent);
        InformSendLevel(to, bus);
    }
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        SetDCAAssign(d, to, source.mDCAMember[d] != 0);
        Inform(PARAM_DCA_ASSIGN, to, d);
    }
}

// Compares each channel's stored link flag with the configuration and resets the record only when
// the flag changes, so a channel that stays linked or unlinked keeps its settings.
void cInputMixer::ApplyStereoLinks()
{
    for (UBYTE c = 0; c < kChannels; ++c)
    {
        // One entry serves two neighbours: channels 6 and 7 both read entry 3.
        const bool linked = mInputConfiguration.mStereoLinked[c / 2];
        // Taken before the record is edited, since mLinked is overwritten below.
        const bool wasLinked = GetChannel(c).mLinked != 0;
        sInputAttributes& record = EditChannel(c);
        if (!linked)
        {
            if (wasLinked)
            {
                record.ResetForMainMixMode(mConfiguration.mMainMixMode);
            }
            record.mLinked = 0;
            continue;
        }
        if (!wasLinked)
        {
            record.ResetForMainMixMode(mConfiguration.mMainMixMode);
            // Needed only on becoming linked, and after the reset, which would otherwise act on
            // the linked gains.
            record.SetLinkedGains();
        }
        // The even channel of a pair is the left side, the odd one the right.
        record.mLeft = c % 2 == 0 ? 1 : 0;
        record.mLinked = 1;
    }
    CommitChannels();
}

void cInputMixer::InformAll()
{
    InformChannelParameters(false);
}

// Without a DCA object there is no source for the safes, so a default sChannelSafes is returned.
// The recall variant below differs only in the flag it passes.
sChannelSafes cInputMixer::GetChannelSafes(UBYTE channel) const
{
    return mDCALevelsAndMutes ? sChannelSafes::From(mDCALevelsAndMutes->GetInputSafes(channel, false))
                              : sChannelSafes();
}

sChannelSafes cInputMixer::GetChannelRecallSafes(UBYTE channel) const
{
    return mDCALevelsAndMutes ? sChannelSafes::From(mDCALevelsAndMutes->GetInputSafes(channel, true))
                              : sChannelSafes();
}

// Driver ----------------------------------------------------------------------------------------------------

cInputMixerDriver::cInputMixerDriver(cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dcaLevelsAndMutes,
                                     cMixerGangs* gangs, const sMixerConfigurationSettings& configuration,
                                     const sInputConfigurationSettings& inputConfiguration)
    : cMixerDriver(configuration)
    , mSendGainAddress(cMardoDSPs::GetEquateValue(kSendGainEquate))
    , mMonitorTapLeftAddress(cMardoDSPs::GetEquateValue(kMonitorTapLeftEquate))
    , mMonitorTapRightAddress(cMardoDSPs::GetEquateValue(kMonitorTapRightEquate))
{
    // Created in the body, after the addresses are set, because the mixer receives this driver and
    // works out send gains in its own constructor. mNetObject is assigned only once that
    // constructor has returned.
    mNetObject = new cInputMixer(this, sram, configuration, inputConfiguration, dcaLevelsAndMutes, gangs);
}

cInputMixerDriver::~cInputMixerDriver()
{
    DeleteNetObject();
}

cInputMixer* cInputMixerDriver::GetInputMixer() const
{
    return static_cast<cInputMixer*>(mNetObject);
}

// Picks the DSP from the channel and writes one word; if GetDSP returns null the write is dropped.
void cInputMixerDriver::WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain, bool polarity)
{
    if (cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(channel / kChannelsPerDSP)))
    {
        // The block is laid out by bus, eight channel words to each: channel 19 on bus 3 goes to
        // DSP 2 at offset 8 * 3 + 3 = 27.
        dsp->WriteULONGYMem(mSendGainAddress + kChannelsPerDSP * bus + channel % kChannelsPerDSP,
                            MixerDSPWords::HeadroomGainWord(gain, polarity));
    }
}

void cInputMixerDriver::WriteMonitorTapGains(UBYTE channel, GAIN left, GAIN right)
{
    if (cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(channel / kChannelsPerDSP)))
    {
        // These gains are converted as plain words, unlike the sends, which use the headroom
        // conversion and carry a polarity.
        dsp->WriteULONGYMem(mMonitorTapLeftAddress, MixerDSPWords::PlainGainWord(left));
        dsp->WriteULONGYMem(mMonitorTapRightAddress, MixerDSPWords::PlainGainWord(right));
    }
}

void cInputMixerDriver::ApplyInputConfiguration()
{
    if (cInputMixer* mixer = GetInputMixer())
    {
        mixer->ApplyInputConfiguration();
    }
}
