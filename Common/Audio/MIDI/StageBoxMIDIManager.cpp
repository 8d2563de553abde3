/*
 * Turns received MIDI into waiting mixer changes and a strip selection, and sends a selection made
 * on the console out as MIDI. Bytes pass through ParseMIDIByte or OffNodeMessage, which feed the
 * strip matcher before the base class; the Handle overrides take whole messages and leave mixer
 * values in mPending. ActionTock then moves those values to the mixers and reports a selection
 * made by MIDI. The constructor makes this object the mixers' listener and the destructor
 * withdraws it, so the mixers must outlive the manager.
 */
#include "Common/Audio/MIDI/StageBoxMIDIManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/MIDI/MIDIMatch/MasterMIDIStripMatcher.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"

#include <chrono>

using namespace MIDIStrips;

namespace
{
enum eController : UBYTE
{
    CC_DATA_ENTRY = 6,
    CC_DATA_ENTRY_FINE = 38,
    CC_NRPN_PARAMETER = 98,
    CC_NRPN_STRIP = 99,
};
constexpr UBYTE kMuteVelocity = 64;
constexpr UBYTE kClock = 0xF8;

// Raw MIDI from other objects takes the bytes after a status byte as its data whatever they are; a message
// whose "data" holds a status byte is not this manager's to act on (it would scale out of every range).
bool AreDataBytes(UBYTE first, UBYTE second)
{
    return first < 0x80 && second < 0x80;
}

ULONG SteadyMilliseconds()
{
    return static_cast<ULONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
}
} // namespace

// The kRawMIDI row names the base class's OffNodeMessage, but a pointer to a virtual member calls
// the override, so the strip matcher is fed too. The tempo row has no setter.
const cStageBoxMIDIManager::tRow cStageBoxMIDIManager::kParameterRows[] = {
    SceneRow<cStageBoxMIDIManager>(),
    tRow::Calls<&cStageBoxMIDIManager::SetChannel, &cStageBoxMIDIManager::GetMIDIChannel>(kStoredChannel,
                                                                                         PARAMETER_PASSED_ON),
    RawMIDIRow<cStageBoxMIDIManager, &cMIDIManager::OffNodeMessage>(kRawMIDI),
    RawMIDIRow<cStageBoxMIDIManager, &cStageBoxMIDIManager::ParseRawMIDI>(kRawMIDIFromStrips),
    tRow::Bytes(kSelectedStrip, 0, &cStageBoxMIDIManager::TakeSelection, &cStageBoxMIDIManager::WriteSelection),
    tRow::Calls<nullptr, &cStageBoxMIDIManager::GetTempo>(kTempo),
};
const cParameterTable<cStageBoxMIDIManager> cStageBoxMIDIManager::kParameters(cStageBoxMIDIManager::kParameterRows);

cStageBoxMIDIManager::cStageBoxMIDIManager(cAbstractMIDISendReceiver* transport, cBatteryBackedSRAMManager* sram,
                                           const sDevices& devices)
    : cMIDIManager(ObjectName(OBJECT_MIDI_MANAGER), transport, kParameters, kParameters.NumberOfParameters(), true)
    , mDevices(devices)
    , mRegions(sram, ObjectName(OBJECT_MIDI_MANAGER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mStripMatcher(std::make_unique<cMasterMIDIStripMatcher>(ObjectName(OBJECT_MIDI_STRIP_MATCHER)))
    , mNowMs(SteadyMilliseconds)
{
    AttachToMixers(this);
    // The stored channel is taken between the two validity words, and the reset sets it to 0. Keep
    // this order, since each step draws on mRegions in turn.
    mValidity.TakeFirst(mRegions);
    mStoredChannel.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] { mStoredChannel = 0; });
    // A byte above 15 would spill into the status bits of outgoing messages, so a stored 20 gives
    // channel 0.
    SetMIDIChannel(mStoredChannel < kChannels ? mStoredChannel.Get() : 0);
}

// Detaches first, so that no mixer calls a listener being destroyed. The body stands here because
// unique_ptr needs the matcher's whole type to delete it.
cStageBoxMIDIManager::~cStageBoxMIDIManager()
{
    AttachToMixers(nullptr);
    mStripMatcher.reset();
}

void cStageBoxMIDIManager::AttachToMixers(cMixerMIDIListener* listener)
{
    const sStageBoxMIDIMixers& mixers = mDevices.mMixers;
    if (mixers.mInputMixer)
    {
        mixers.mInputMixer->SetMIDIManager(listener);
    }
    if (mixers.mMixMixer)
    {
        mixers.mMixMixer->SetMIDIManager(listener);
    }
    if (mixers.mDCALevelsAndMutes)
    {
        mixers.mDCALevelsAndMutes->SetMIDIManager(listener);
    }
    for (UBYTE i = 0; i < sStageBoxMIDIMixers::kFXMixers; ++i)
    {
        if (mixers.mFXReturnMixers[i])
        {
            mixers.mFXReturnMixers[i]->SetMIDIManager(listener);
        }
        if (mixers.mFXSendMixers[i])
        {
            mixers.mFXSendMixers[i]->SetMIDIManager(listener);
        }
    }
}

const sMixerConfigurationSettings& cStageBoxMIDIManager::Configuration() const
{
    static const sMixerConfigurationSettings kNoMixes;
    return mDevices.mConfiguration ? *mDevices.mConfiguration : kNoMixes;
}

void cStageBoxMIDIManager::SetChannel(SLONG channel)
{
    if (channel >= kChannels)
    {
        LOG_ERROR("MIDI Channel Out of range");
        channel = 0;
    }
    mStoredChannel = static_cast<UBYTE>(channel);
    SetMIDIChannel(static_cast<UBYTE>(channel));
}

void cStageBoxMIDIManager::WriteSelection(const cStageBoxMIDIManager& manager, UWORD, cKivNetMessage& message)
{
    const sChannelStripKey& strip = manager.mSelectedStrip;
    message.SetLength(3);
    message.SetUBYTE(strip.mType, 0);
    message.SetUBYTE(strip.mNumber, 1);
    message.SetUBYTE(SelectionIndexOf(strip, manager.Configuration()), 2);
}

void cStageBoxMIDIManager::ActionTock()
{
    mPending.Apply(mDevices.mMixers);
    if (mSelectionChanged)
    {
        // Cleared before the report, so a selection made while informing waits for the next tock.
        // Several selections in one tick give one report, of the last.
        mSelectionChanged = false;
        kParameters.Inform(*this, P_SELECTED_STRIP);
    }
}

void cStageBoxMIDIManager::ParseMIDIByte(UBYTE byte)
{
    mStripMatcher->ProcessMIDIByte(byte);
    cMIDIManager::ParseMIDIByte(byte);
}

void cStageBoxMIDIManager::OffNodeMessage(const cKivNetMessage* message)
{
    const UBYTE* bytes = message->GetDataPointer();
    for (UWORD i = 0; i < message->GetLength(); ++i)
    {
        mStripMatcher->ProcessMIDIByte(bytes[i]);
    }
    cMIDIManager::OffNodeMessage(message);
}

bool cStageBoxMIDIManager::HandleNoteOn(UBYTE note, UBYTE value)
{
    if (!AreDataBytes(note, value))
    {
        return false;
    }
    const sStrip strip = StripOfNumber(note);
    sPendingStrip* pending = mPending.Strip(strip.mKind, strip.mIndex);
    if (!pending)
    {
        return false;
    }
    // Velocity 0 is the release that SendMute, too, puts after its note. Taken as a value below
    // 64, it would unmute a strip that had just been muted.
    if (value != 0)
    {
        pending->mMute.Set(value >= kMuteVelocity);
    }
    return true;
}

bool cStageBoxMIDIManager::HandlePitchBend(UBYTE first, UBYTE second)
{
    if (!AreDataBytes(first, second))
    {
        return false;
    }
    // The two bytes are not joined into one 14-bit bend: the first picks the pre-amp and the
    // second is its gain.
    tPendingValue<GAIN>* gain = mPending.PreampGain(first);
    if (!gain)
    {
        return false;
    }
    gain->Set(PreampGainOf(second));
    return true;
}

bool cStageBoxMIDIManager::HandleControlChange(UBYTE controller, UBYTE value, bool fromOtherObject)
{
    if (!AreDataBytes(controller, value))
    {
        return false;
    }
    // Strip and parameter stay in the context after a data entry, so a run of CC 6 messages can
    // move one fader without repeating CC 99 and CC 98.
    sNRPNContext& context = mNRPN[fromOtherObject ? 1 : 0];
    switch (controller)
    {
    case CC_NRPN_STRIP:
        context.mStrip = value;
        return true;
    case CC_NRPN_PARAMETER:
        context.mParameter = value;
        return true;
    case CC_DATA_ENTRY:
        return DataEntry(context, value);
    case CC_DATA_ENTRY_FINE:
        return IsDataEntryFine(context);
    default:
        return cMIDIManager::HandleControlChange(controller, value, fromOtherObject);
    }
}

// CC 38 sets nothing; this tells whether the context names a strip and a parameter in 0x17-0x19 or
// 0x20-0x40. Parameter 0x1C gives false.
bool cStageBoxMIDIManager::IsDataEntryFine(const sNRPNContext& context) const
{
    const bool knownParameter = (context.mParameter >= kNRPNFader && context.mParameter <= kNRPNEcho) ||
                                (context.mParameter >= kNRPNFirstSendLevel && context.mParameter <= kNRPNDCAAssign);
    return knownParameter && StripOfNumber(context.mStrip).mKind != KIND_NONE;
}

bool cStageBoxMIDIManager::DataEntry(const sNRPNContext& context, UBYTE value)
{
    // Answered before the strip is looked up, so the value goes back even for a number without a
    // strip.
    if (context.mParameter == kNRPNEcho)
    {
        SendNRPN(context.mStrip, kNRPNEcho, value);
        return false;
    }
    const sStrip strip = StripOfNumber(context.mStrip);
    sPendingStrip* pending = mPending.Strip(strip.mKind, strip.mIndex);
    if (!pending)
    {
        return false;
    }
    // Main-mix assignment and send levels belong to the strips that feed the buses.
    const bool feedsBuses = strip.mKind == KIND_INPUT || strip.mKind == KIND_MIX || strip.mKind == KIND_FX_RETURN;
    const UBYTE parameter = context.mParameter;
    if (parameter == kNRPNFader)
    {
        pending->mFader.Set(LevelToGain(value));
        return true;
    }
    if (parameter == kNRPNMainAssign && feedsBuses)
    {
        pending->mMain.Set(SwitchOf(value));
        return true;
    }
    if (parameter >= kNRPNFirstSendLevel && parameter < kNRPNFirstSendLevel + kSendLevels && feedsBuses)
    {
        pending->mSend[parameter - kNRPNFirstSendLevel].Set(LevelToGain(value));
        return true;
    }
    if (parameter == kNRPNDCAAssign && strip.mKind != KIND_DCA)
    {
        // The low six bits name the DCA and 0x40 says whether the strip joins it: 0x41 assigns DCA
        // 1, 0x01 takes it off. SendDCAAssign builds the same form.
        const UBYTE dca = value & 0x3F;
        if (dca >= kDCAs)
        {
            return false;
        }
        pending->mDCA[dca].Set((value & 0x40) != 0);
        return true;
    }
    return false;
}

bool cStageBoxMIDIManager::HandlePolyPressure(UBYTE note, UBYTE value)
{
    if (!AreDataBytes(note, value))
    {
        return false;
    }
    const sMixerConfigurationSettings& configuration = Configuration();
    sChannelStripKey strip = ChannelStripKeyOfNumber(note, configuration);
    if (strip.mType == STRIP_NONE)
    {
        return true;
    }
    // A release falls back to the main mix, or to no strip where there is none. The number was
    // checked above, so releasing an unknown one leaves the selection as it is.
    if (value == 0)
    {
        strip = configuration.GetNumberOfMainMixChannels() > 0 ? sChannelStripKey{STRIP_STEREO_MAIN, 0}
                                                                : sChannelStripKey{};
    }
    if (strip != mSelectedStrip)
    {
        mSelectedStrip = strip;
        mSelectionChanged = true;
    }
    return true;
}

bool cStageBoxMIDIManager::TakeSelection(cStageBoxMIDIManager& manager, UWORD, const cKivNetMessage& message)
{
    if (!manager.RequireLength(&message, 2))
    {
        return false;
    }
    // mSelectionChanged is left alone, so ActionTock does not report the console's own choice back
    // to it.
    manager.mSelectedStrip = {static_cast<eChannelStripType>(message.GetUBYTE(0)), message.GetUBYTE(1)};
    manager.SendSelection();
    return true;
}

// Value 1 selects a strip, and number 0 with value 0 means none; a strip without a number in the
// present configuration sends nothing. On channel 2 the status byte is 0xA2.
void cStageBoxMIDIManager::SendSelection()
{
    const UBYTE status = static_cast<UBYTE>(0xA0 | GetMIDIChannel());
    UBYTE number = 0;
    if (mSelectedStrip.mType == STRIP_NONE)
    {
        const UBYTE none[3] = {status, 0x00, 0x00};
        SendOwnMIDI(none, 3);
    }
    else if (ChannelStripKeyToUBYTE(mSelectedStrip, Configuration(), number))
    {
        const UBYTE selected[3] = {status, number, 0x01};
        SendOwnMIDI(selected, 3);
    }
}

bool cStageBoxMIDIManager::HandleRealTime(UBYTE byte)
{
    UWORD beatsPerMinute = 0;
    // beatsPerMinute is not used further, because the tempo row reads the value from mTempo
    // through GetTempo.
    if (byte == kClock && mTempo.Clock(mNowMs(), beatsPerMinute))
    {
        kParameters.Inform(*this, P_TEMPO);
    }
    return false;
}

void cStageBoxMIDIManager::SendOwnMIDI(const UBYTE* bytes, UWORD count)
{
    SendMIDIBytes(bytes, count);
    PostRawMIDI(bytes, count);
}

// The key leaves the level out: each fader value for strip 5 on channel 0 has key 0x20051700. The
// raw MIDI post takes no key, so there each value is posted.
void cStageBoxMIDIManager::SendOwnValue(ULONG key, const UBYTE* bytes, UWORD count)
{
    SendMIDIValue(key, bytes, count);
    PostRawMIDI(bytes, count);
}
