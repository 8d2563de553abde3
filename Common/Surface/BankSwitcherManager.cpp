/*
 * Holds together the fader banks of the surface and the settings they share: the selected strip,
 * the mix selection, the alternative view, the custom rotaries, the encoder function and the layer
 * link. Messages come in through EntrypointMessage, which handles status and simple preferences
 * itself and leaves the other parameters to ControlParameterReceived; accepted values are stored,
 * handed to the strips or banks and passed on to the listeners. The strips belong to the factory
 * and the banks refer to them, so each rebuild makes the banks forget their strips first and
 * resolve them afterwards. Start must run after construction, since it creates the strips and
 * initialises the banks. The lasting settings live in surface memory framed by two validity words.
 */
#include "Common/Surface/BankSwitcherManager.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfaceLinks.h"
#include "Common/Surface/SurfaceMemory.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

namespace
{
// The methods below the parameters go to the network object.
constexpr UWORD kFirstParameter = PARAMETER_BASE;
constexpr UWORD kSetStatus = 10;
constexpr UWORD kGetStatus = 11;
constexpr UWORD kStatusReply = 2;
// Encoder functions 0 to 3 are accepted, by message and by status alike.
constexpr UBYTE kEncoderFunctions = 4;
// Upper limit for the bus index of a received mix selection: 29 is accepted, 30 is refused.
constexpr UBYTE kMixBuses = 30;
// The least length of a status of each version (1 to 3).
constexpr UWORD kStatusLength[4] = {0, 13, 14, 17};

// Writes the low byte first, so a value below 256 can be read back from the first byte alone, as
// the getters and the status do.
void PutLong(UBYTE* bytes, ULONG value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<UBYTE>(value >> (8 * i));
    }
}
} // namespace

// The factory comes first because the send-on-rotaries callback and the banks use it. No strip is
// created here; that waits for Start.
cBankSwitcherManager::cBankSwitcherManager(const cOruSurfaceHardwareDiscoveryBase* discovery,
                                           cSwitchLEDUSBDriver* leds, const std::vector<cOruDisplayADriver*>& displays,
                                           cBatteryBackedSRAMManager* sram, const std::string& unitPrefix,
                                           const sMixerConfigurationSettings& mixer,
                                           const sInputConfigurationSettings& inputs)
    : cNetObject(sConsoleObjectNames::kBankSwitcherManager, kNumberOfParameters)
    , mFactory(std::make_unique<cSurfaceChannels>(this, unitPrefix, sram))
    , mMixer(mixer)
    , mInputs(inputs)
{
    UseParameterTable(Parameters());
    // A changed send-on-rotaries flag goes to the strips through the factory.
    mSendOnRotaries = std::make_unique<cSendOnRotariesManager>(
        [this](eChannelStripType type, UBYTE number) { mFactory->SendOnRotariesChanged(type, number); }, sram);
    // The sizes are paired by index with the places below, so both lists must change together.
    // Entry 5, for instance, gives four bytes to mAlternativeViewMode and entry 8 gives sixteen to
    // mCustomRotaryTargets.
    const sSurfaceMemoryRegions regions(sram, "cBankSwitcherManager", &mUnkeptMemory,
                                        {2, 1, 1, 1, 1, 4, 1, 8, 16, 1, 4, 3, 2});
    UBYTE** places[] = {&mFirstValidity,      &mPAFLSelectsChannel, &mPAFLSelectsSource, &mPAFLSelectsMix,
                        &mRelay,              &mAlternativeViewMode, &mAnalyserPeak,     &mCustomRotaryModes,
                        &mCustomRotaryTargets, &mDisplayValues,      &mEncoderFunction,  &mLayerLink,
                        &mSecondValidity};
    for (size_t i = 0; i < sizeof places / sizeof places[0]; ++i)
    {
        *places[i] = regions.Region(i);
    }
    // If the validity words do not hold, the contents are not used and the defaults are written in
    // their place.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        ResetMemory();
    }
    // Stored before the banks are built, because a bank asks its host for the console ID to choose
    // its fader flip pages.
    mConsoleId = discovery->GetConsoleID();
    // The order fixes the bank index used throughout: 0 left, 1 middle, 2 right. The layer link
    // bytes, the recall flags and GetBankSwitcher all count on it.
    for (const eBank bank : {BANK_LEFT, BANK_MIDDLE, BANK_RIGHT})
    {
        mBanks.push_back(std::make_unique<cBankSwitcher>(
            discovery->GetBankSwitcherName(bank), this, leds, bank, displays, sram,
            discovery->GetNumberOfStripsForBank(bank), discovery->GetStripOffsetForBank(bank), mFactory.get()));
    }
    AddParameterLink(sConsoleObjectNames::kGEQFaderFlipSwitch, M_SWITCH_STATE, GetName(), kFaderFlipSwitch, false,
                     false, false);
    AddParameterLink("Control Surface Alt View Switch", M_SWITCH_STATE, GetName(), kAlternativeViewSwitch, false, false,
                     true);
    AddParameterLink(GetName(), kEncoderFunction, "Control Surface Encoder Function Switch Manager",
                     sRadioSwitchManagerParameters::kIndex, true, false, true);
    // The mix selection is shared with the unit's MIDI manager, which also selects by MIDI.
    const std::string midiManager = unitPrefix + ObjectName(OBJECT_MIDI_MANAGER);
    // The link is made only where the unit has such a manager.
    if (SurfaceLinks::EndExists(midiManager))
    {
        AddParameterLink(GetName(), kMixSelection, midiManager.c_str(), sStageBoxMIDIManagerParameters::kSelectedStrip,
                         true, false, true);
    }
}

// The order matters: the object is unregistered before the parts its message handlers use are
// destroyed. The banks hold pointers to the factory and its strips, and the send-on-rotaries
// callback calls the factory, so the factory goes last.
cBankSwitcherManager::~cBankSwitcherManager()
{
    Unregister();
    mBanks.clear();
    mSendOnRotaries.reset();
    mFactory.reset();
}

// The defaults are zero, except that the analyser peak and the display of parameter values start
// switched on.
void cBankSwitcherManager::ResetMemory()
{
    *mPAFLSelectsChannel = 0;
    *mPAFLSelectsSource = 0;
    *mPAFLSelectsMix = 0;
    *mRelay = 0;
    std::memset(mAlternativeViewMode, 0, 4);
    *mAnalyserPeak = 1;
    std::memset(mCustomRotaryModes, 0, 8);
    std::memset(mCustomRotaryTargets, 0, 16);
    *mDisplayValues = 1;
    std::memset(mEncoderFunction, 0, 4);
    std::memset(mLayerLink, 0, 3);
    // The validity words follow the defaults, so the memory is not marked as valid before its
    // contents have been written.
    PutValidityWord(mFirstValidity, kFirstValidityWord);
    PutValidityWord(mSecondValidity, kSecondValidityWord);
}

// An index outside the banks gives null, which the caller must expect.
cBankSwitcher* cBankSwitcherManager::GetBankSwitcher(int bank) const
{
    return bank >= 0 && bank < static_cast<int>(mBanks.size()) ? mBanks[static_cast<size_t>(bank)].get() : nullptr;
}

// Each mode takes four bytes with the low byte first, so the mode of rotary 1 is at byte 4. An
// unknown rotary reads as mode 0.
UBYTE cBankSwitcherManager::GetCustomRotaryMode(UBYTE id) const
{
    return id < 2 ? mCustomRotaryModes[4 * id] : 0;
}

// A target takes eight bytes: the type in the first four, the number in the fifth. For rotary 1
// the type is therefore at byte 8 and the number at byte 12.
eChannelStripType cBankSwitcherManager::GetCustomRotaryTargetType(UBYTE id) const
{
    return id < 2 ? static_cast<eChannelStripType>(mCustomRotaryTargets[8 * id]) : STRIP_NONE;
}

UBYTE cBankSwitcherManager::GetCustomRotaryTargetNumber(UBYTE id) const
{
    return id < 2 ? mCustomRotaryTargets[8 * id + 4] : 0;
}

// The unused strip is selected before anything is built, so that mSelected is already set while
// the banks initialise. SelectChannel at the end then announces the selection and refreshes the
// select LEDs, once the positions have their strips.
void cBankSwitcherManager::Start()
{
    mSelected = mFactory->GetUnusedChannel();
    mFactory->CreateChannels(mMixer, mInputs);
    for (auto& bank : mBanks)
    {
        bank->Initialise(mInputs);
    }
    SelectChannel(mFactory->GetUnusedChannel());
}

// Deletes and creates all strips. The banks must drop their pointers before DeleteChannels, or
// they would keep pointers to deleted strips, and can look them up again only after
// CreateChannels. A running fader flip is ended, as the strips it was showing are gone. The
// selection ends on the unused strip.
void cBankSwitcherManager::NewMixerConfiguration(const sMixerConfigurationSettings& mixer)
{
    mMixer = mixer;
    for (auto& bank : mBanks)
    {
        bank->ForgetStrips();
    }
    mFactory->DeleteChannels();
    mFactory->CreateChannels(mMixer, mInputs);
    for (auto& bank : mBanks)
    {
        bank->Resolve(mInputs);
        if (bank->IsInFaderFlip())
        {
            bank->LeaveFaderFlip();
        }
    }
    SelectChannel(mFactory->GetUnusedChannel());
}

// Follows the same order of forgetting, changing and resolving, but the factory gets both the old
// and the new settings instead of being told to delete every strip. The mixer configuration stays
// as it was.
void cBankSwitcherManager::NewInputConfiguration(const sInputConfigurationSettings& previous,
                                                 const sInputConfigurationSettings& now)
{
    mInputs = now;
    for (auto& bank : mBanks)
    {
        bank->ForgetStrips();
    }
    mFactory->NewInputConfiguration(previous, now);
    for (auto& bank : mBanks)
    {
        bank->Resolve(mInputs);
    }
    SelectChannel(mFactory->GetUnusedChannel());
}

// A null strip is logged and refused, and the previous selection stays.
void cBankSwitcherManager::SelectChannel(cChannelStripControl* strip)
{
    if (!strip)
    {
        LOG_ERROR("Attempt to select non-existant channel");
        return;
    }
    // Set before the banks are told, because a bank in the fader flip fetches the selected strip
    // from here to connect its exempt position.
    mSelected = strip;
    for (auto& bank : mBanks)
    {
        // In the fader flip the select LEDs show flat bands, so such a bank returns to page 1 or
        // leaves the flip instead of marking the selected strip.
        if (bank->IsInFaderFlip())
        {
            bank->FaderFlipSelectionChanged(strip);
        }
        else
        {
            bank->RefreshSelectLEDs();
        }
    }
    cKivNetMessage& message = StartOwnChange(kSelectedStrip, 3);
    message.SetUBYTE(strip->GetStripType(), 0);
    message.SetUBYTE(strip->GetNumber(), 1);
    // The channel selector takes the third byte as the mix channel of a selected mix.
    message.SetUBYTE(strip->GetStripMixNumber(), 2);
    InformListeners(&message);
}

// For selections made by the surface itself: it builds its own message for the listeners. The
// values are not checked here, so the caller must keep the bus index below kMixBuses.
void cBankSwitcherManager::SetMixSelection(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    ApplyMixSelection(type, number, busIndex);
    cKivNetMessage& message = StartOwnChange(kMixSelection, 3);
    for (int i = 0; i < 3; ++i)
    {
        message.SetUBYTE(mMixSelection[i], i);
    }
    InformListeners(&message);
}

// Stores the selection and gives it to every strip but tells no listener, so that SetMixSelection
// and MixSelectionReceived can each send their message once.
void cBankSwitcherManager::ApplyMixSelection(eChannelStripType type, UBYTE number, UBYTE busIndex)
{
    mMixSelection[0] = type;
    mMixSelection[1] = number;
    mMixSelection[2] = busIndex;
    for (cChannelStripControl* strip : mFactory->GetAllStrips())
    {
        strip->SelectMixChannel(type, number, busIndex);
    }
}

void cBankSwitcherManager::ReconnectAllBanks()
{
    for (auto& bank : mBanks)
    {
        bank->Reconnect();
    }
}

void cBankSwitcherManager::SetSafesMode(bool on)
{
    mSafesMode = on;
    RefreshStripMixLEDs();
}

// The flags of the strip assignments are at bytes 4 to 6, one for each bank from left to right, so
// the array must hold at least seven bytes. The second argument chooses between the recall filter
// and the scene safe.
void cBankSwitcherManager::SetStripAssignsFlags(const UBYTE* flags, bool recallFilter)
{
    for (size_t bank = 0; bank < mBanks.size(); ++bank)
    {
        mBanks[bank]->SetRecallFlag(recallFilter, flags[4 + bank] != 0);
    }
}

void cBankSwitcherManager::RefreshStripMixLEDs()
{
    for (cChannelStripControl* strip : mFactory->GetAllStrips())
    {
        strip->RefreshSafeIndicator();
    }
}

// The flag is set first because the banks read it while they redraw. Banks in the fader flip need
// the extra step: their displays show band labels or gains, which refreshing the strip names does
// not cover.
void cBankSwitcherManager::SetAlternativeView(bool on)
{
    mAlternativeView = on;
    for (cChannelStripControl* strip : mFactory->GetAllStrips())
    {
        strip->RefreshDisplayName();
    }
    for (auto& bank : mBanks)
    {
        if (bank->IsInFaderFlip())
        {
            bank->ShowFaderFlipPage();
        }
    }
}

// Selects the stereo main mix, or no strip at all if the mixer is configured without a main mix.
void cBankSwitcherManager::RestoreDefaultMixSelection()
{
    SetMixSelection(mMixer.mMainMixMode != MAIN_MIX_NONE ? STRIP_STEREO_MAIN : STRIP_NONE, 0, 0);
}

// Takes the new layer of a linked bank over to the other linked banks. With the link bytes 1, 0, 1
// a change on the left bank also sets the right one and leaves the middle alone; a change on the
// unlinked middle bank goes nowhere.
void cBankSwitcherManager::BankLayerChanged(int bank, UBYTE layer)
{
    if (mFollowingLink || !IsLayerLinked(bank))
    {
        return;
    }
    // SetLayer acts like a press of the layer key and can lead back here. The flag makes that
    // nested call return at once, so linked banks do not keep setting each other.
    mFollowingLink = true;
    for (int other = 0; other < static_cast<int>(mBanks.size()); ++other)
    {
        if (other != bank && IsLayerLinked(other))
        {
            mBanks[static_cast<size_t>(other)]->SetLayer(layer);
        }
    }
    mFollowingLink = false;
}

// The first linked bank from the left leads. With the link bytes 0, 1, 1 the right bank takes the
// layer of the middle one. With one linked bank or none, no layer changes.
void cBankSwitcherManager::ApplyLayerLink()
{
    for (int bank = 0; bank < static_cast<int>(mBanks.size()); ++bank)
    {
        if (IsLayerLinked(bank))
        {
            BankLayerChanged(bank, mBanks[static_cast<size_t>(bank)]->GetLayer());
            return;
        }
    }
}

void cBankSwitcherManager::SendByte(UWORD method, UBYTE value)
{
    InformOwnUBYTE(method, value);
}

// Shared by the mode message and the status, so both refuse the same values. Everything is checked
// before the first write: on false the stored mode and target are unchanged. The mode alone needs
// one byte, a send to a mix needs three.
bool cBankSwitcherManager::ApplyCustomRotaryMode(UBYTE id, const UBYTE* bytes, int length)
{
    if (id > 1)
    {
        LOG_ERROR("Unknown Custom Rotary ID %d", id);
        return false;
    }
    if (length < 1)
    {
        return false;
    }
    const UBYTE mode = bytes[0];
    if (mode >= kCustomRotaryModes)
    {
        LOG_ERROR("Unknown custom rotary mode %d", mode);
        return false;
    }
    // These stay in place for a mode without a target, so the target of an earlier mode does not
    // linger in memory.
    UBYTE type = STRIP_NONE;
    UBYTE number = 0;
    if (mode == kModeSendToMix)
    {
        if (length < 3)
        {
            LOG_ERROR("Custom rotary mode message too short: %d bytes", length);
            return false;
        }
        type = bytes[1];
        number = bytes[2];
        // The check accepts a continuous run of the enumeration, so it depends on the order of the
        // strip types between these two.
        if (type < STRIP_MONO_AUX || type > STRIP_STEREO_FX_SEND)
        {
            LOG_ERROR("Custom rotaries cannot send to channel type %d", type);
            return false;
        }
    }
    PutLong(mCustomRotaryModes + 4 * id, mode);
    // Clears the whole eight-byte record first, since the writes below cover only its first five
    // bytes.
    std::memset(mCustomRotaryTargets + 8 * id, 0, 8);
    PutLong(mCustomRotaryTargets + 8 * id, type);
    mCustomRotaryTargets[8 * id + 4] = number;
    return true;
}

// Sends one byte, or three for the mode that has a target, which is the form ApplyCustomRotaryMode
// accepts. For the listeners as a whole the connection, handle and method are passed as 0.
void cBankSwitcherManager::SendCustomRotaryMode(UBYTE id, UWORD connectionId, UWORD handle, UWORD method,
                                                bool toListeners)
{
    const UBYTE mode = GetCustomRotaryMode(id);
    const UWORD length = mode == kModeSendToMix ? 3 : 1;
    cKivNetMessage& message = StartOwnValue(toListeners, static_cast<UWORD>(kCustomRotary1 + id), length);
    message.SetUBYTE(mode, 0);
    if (length == 3)
    {
        message.SetUBYTE(GetCustomRotaryTargetType(id), 1);
        message.SetUBYTE(GetCustomRotaryTargetNumber(id), 2);
    }
    SendOwnValue(toListeners, connectionId, handle, method);
}

// The first six rows fill status bytes 1 to 6 by position. Moving one changes the status format,
// and another row of that kind would also need the length of 6 changed in ApplyStatus and
// SendStatus.
const cParameterTable<cBankSwitcherManager>& cBankSwitcherManager::Parameters()
{
    using tRow = sParameterRow<cBankSwitcherManager>;
    using cSelf = cBankSwitcherManager;
    // The status bytes 1 to 6, in their order; the encoder function is told from here and taken by hand (it is
    // checked), its status byte among the custom rotaries'.
    static const tRow kRows[] = {
        tRow::Kept<&cSelf::mPAFLSelectsChannel>(kPAFLSelectsChannel, PARAMETER_PASSED_ON),
        tRow::Kept<&cSelf::mPAFLSelectsSource>(kPAFLSelectsSource, PARAMETER_PASSED_ON),
        tRow::Kept<&cSelf::mPAFLSelectsMix>(kPAFLSelectsMix, PARAMETER_PASSED_ON),
        tRow::Kept<&cSelf::mAlternativeViewMode>(kAlternativeViewMode, PARAMETER_PASSED_ON),
        tRow::Kept<&cSelf::mAnalyserPeak>(kAnalyserPeak, PARAMETER_PASSED_ON),
        tRow::Kept<&cSelf::mDisplayValues>(kDisplayValues, PARAMETER_PASSED_ON),
        tRow::Told<&cSelf::mEncoderFunction>(kEncoderFunction, PARAMETER_STATUS_OWN_PLACE),
    };
    static const cParameterTable<cBankSwitcherManager> kTable(kRows);
    return kTable;
}

// The order of the tests decides who handles a message: first the two status methods, then the
// network object for methods below the parameters, then the parameter table, and last the
// parameters that need their own checks.
void cBankSwitcherManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method == kSetStatus)
    {
        ApplyStatus(message);
        return;
    }
    if (method == kGetStatus)
    {
        SendStatus(message);
        return;
    }
    if (method < kFirstParameter || method == P_UNUSED)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Both methods end here and are not passed on; only the second has an effect, on every bank.
    if (method == kSelectionChanged || method == kUnfreezeAll)
    {
        if (method == kUnfreezeAll)
        {
            for (auto& bank : mBanks)
            {
                bank->UnfreezeAll();
            }
        }
        return;
    }
    // True means that the table has dealt with the message, so it must not go on to
    // ControlParameterReceived.
    if (ReceiveParameter(message))
    {
        // A new mode shows at once while the alternative view is on.
        if (method == kAlternativeViewMode && mAlternativeView)
        {
            SetAlternativeView(true);
        }
        return;
    }
    ControlParameterReceived(method, message);
}

// Every parameter here needs at least one byte, which is checked once for all; the cases that read
// more check for it themselves. An unknown method is ignored.
void cBankSwitcherManager::ControlParameterReceived(UWORD method, cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE byte = message->GetUBYTE(0);
    switch (method)
    {
    case kFaderFlipSwitch:
        FaderFlipSwitchReceived(byte, message);
        return;
    case kAlternativeViewSwitch:
        SetAlternativeView(UBYTEToBool(byte));
        return;
    case kRelay:
        InformListeners(message);
        return;
    case kSelectedStrip:
        if (RequireLength(message, 2))
        {
            // The received message is not forwarded, because SelectChannel sends the listeners its
            // own with the mix number as third byte.
            SelectChannel(mFactory->GetChannel(static_cast<eChannelStripType>(byte), message->GetUBYTE(1)));
        }
        return;
    case kMixSelection:
        if (RequireLength(message, 3))
        {
            MixSelectionReceived(message);
        }
        return;
    case kEncoderFunction:
        EncoderFunctionReceived(byte, message);
        return;
    case kCustomRotary1:
    case kCustomRotary2:
        // The subtraction gives 0 or 1, the rotary index used by the storage and the getters.
        CustomRotaryReceived(static_cast<UBYTE>(method - kCustomRotary1), message);
        return;
    case kLayerLink:
        if (RequireLength(message, 3))
        {
            LayerLinkReceived(message);
        }
        return;
    default:
        return;
    }
}

// A press steps the graphic-EQ fader flip of every bank that can show it; a release does nothing.
void cBankSwitcherManager::FaderFlipSwitchReceived(UBYTE pressed, cKivNetMessage* message)
{
    if (pressed == 0)
    {
        return;
    }
    // Without the permission no bank steps its page, yet the listeners still get the message.
    if (SurfaceUserHasPermission(PERMISSION_GEQ_FADER_FLIP))
    {
        for (auto& bank : mBanks)
        {
            bank->FaderFlipPressed();
        }
        // After the banks have stepped, the linked ones are brought to the layer of the first
        // linked bank.
        ApplyLayerLink();
    }
    InformListeners(message);
}

void cBankSwitcherManager::MixSelectionReceived(cKivNetMessage* message)
{
    const UBYTE type = message->GetUBYTE(0);
    // The strips keep their per-mix state by the bus index.
    if (type > STRIP_MIDI_STRIP || message->GetUBYTE(2) >= kMixBuses)
    {
        LOG_ERROR("Mix selection out of range: type %d, bus %d", type, message->GetUBYTE(2));
        return;
    }
    ApplyMixSelection(static_cast<eChannelStripType>(type), message->GetUBYTE(1), message->GetUBYTE(2));
    InformListeners(message);
}

// A function outside 0 to 3 is logged and neither stored nor passed on. The new value is stored
// before the displays are refreshed.
void cBankSwitcherManager::EncoderFunctionReceived(UBYTE function, cKivNetMessage* message)
{
    if (function >= kEncoderFunctions)
    {
        LOG_ERROR("Unknown encoder function %d", function);
        return;
    }
    PutLong(mEncoderFunction, function);
    InformListeners(message);
    // The strips' rotaries and lower displays follow the function.
    mFactory->RefreshLowerDisplays();
}

// A refused mode is not passed on to the listeners. The factory is told in either case and then
// finds the settings that are in force, which after a refusal are the previous ones.
void cBankSwitcherManager::CustomRotaryReceived(UBYTE id, cKivNetMessage* message)
{
    const UBYTE* data = message->GetDataPointer(0);
    if (ApplyCustomRotaryMode(id, data, message->GetLength()))
    {
        InformListeners(message);
    }
    mFactory->NewCustomRotaryMode(id);
}

// The caller has checked for three bytes. Each is reduced to 0 or 1 before it is stored, and the
// linked banks are aligned before the listeners hear of it.
void cBankSwitcherManager::LayerLinkReceived(cKivNetMessage* message)
{
    for (int bank = 0; bank < 3; ++bank)
    {
        mLayerLink[bank] = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(bank)));
    }
    ApplyLayerLink();
    InformListeners(message);
}

// Byte 0 is the version, bytes 1 to 6 the preferences, 7 to 9 and 10 to 12 the mode, target type
// and target number of the two rotaries. Version 2 adds the encoder function at byte 13, version 3
// the layer link at bytes 14 to 16.
void cBankSwitcherManager::ApplyStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE version = message->GetUBYTE(0);
    // Must come before the length check, which uses the version as an index into a table of four
    // entries.
    if (version < 1 || version > 3)
    {
        LOG_ERROR("Bank Swithcer Manager - Mismatch version numbers");
        return;
    }
    // Every byte of the version's form must have come; a shorter status is refused whole.
    if (message->GetLength() < kStatusLength[version])
    {
        LOG_ERROR("Bank Switcher Manager status of version %d too short: %d bytes", version, message->GetLength());
        return;
    }
    cStatusReader preferences(message->GetDataPointer(1), 6);
    Parameters().ReadStatus(*this, preferences);
    for (UBYTE id = 0; id < 2; ++id)
    {
        const UBYTE* bytes = message->GetDataPointer(7 + 3 * id);
        // A mode without a target carries none, whatever the status holds there.
        const bool targeted = bytes[0] == kModeSendToMix;
        // An unchanged rotary is skipped, so it is neither written again nor announced to the
        // listeners.
        const bool differs = bytes[0] != GetCustomRotaryMode(id) ||
                             (targeted && (bytes[1] != GetCustomRotaryTargetType(id) ||
                                           bytes[2] != GetCustomRotaryTargetNumber(id)));
        // The same checks as a mode message: a mode or target the parameter refuses is refused here too.
        if (differs && ApplyCustomRotaryMode(id, bytes, 3))
        {
            mFactory->NewCustomRotaryMode(id);
            SendCustomRotaryMode(id, 0, 0, 0, true);
        }
    }
    // A function out of range is logged and skipped, while the rest of the status still takes
    // effect.
    if (version >= 2 && message->GetUBYTE(13) != mEncoderFunction[0])
    {
        if (message->GetUBYTE(13) >= kEncoderFunctions)
        {
            LOG_ERROR("Unknown encoder function %d", message->GetUBYTE(13));
        }
        else
        {
            PutLong(mEncoderFunction, message->GetUBYTE(13));
            SendByte(kEncoderFunction, mEncoderFunction[0]);
            mFactory->RefreshLowerDisplays();
        }
    }
    for (int bank = 0; bank < 3; ++bank)
    {
        // A status of version 1 or 2 carries no layer link, so it unlinks all the banks.
        mLayerLink[bank] = version == 3 ? BoolToUBYTE(UBYTEToBool(message->GetUBYTE(14 + bank))) : 0;
    }
    if (version == 3)
    {
        ApplyLayerLink();
    }
}

// Uses the same byte positions that ApplyStatus reads, with all 17 bytes present.
void cBankSwitcherManager::SendStatus(const cKivNetMessage* request)
{
    // Bytes 1 to 6 are the table's preferences.
    UBYTE status[17] = {kStatusVersion,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        GetCustomRotaryMode(0),
                        GetCustomRotaryTargetType(0),
                        GetCustomRotaryTargetNumber(0),
                        GetCustomRotaryMode(1),
                        GetCustomRotaryTargetType(1),
                        GetCustomRotaryTargetNumber(1),
                        mEncoderFunction[0],
                        mLayerLink[0],
                        mLayerLink[1],
                        mLayerLink[2]};
    // Starts behind the version byte, and the table fills the six zeros left for it above.
    cStatusWriter preferences(status + 1, 6);
    Parameters().WriteStatus(*this, preferences);
    mControlMessage.SetLength(sizeof status);
    for (size_t i = 0; i < sizeof status; ++i)
    {
        mControlMessage.SetUBYTE(status[i], static_cast<SLONG>(i));
    }
    // The reply goes only to the sender of the request.
    SendControlMessage(request->mConnectionId, request->mSource, kStatusReply, sizeof status);
}

// Gives a new listener the current value of one parameter. The table is asked first; the
// parameters of several bytes answer and return within the switch, and only the single-byte value
// is sent after it.
void cBankSwitcherManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (Parameters().Reply(*this, connectionId, handle, method, parameter))
    {
        return;
    }
    UBYTE value = 0;
    switch (parameter)
    {
    case kRelay:
        value = BoolToUBYTE(*mRelay != 0);
        break;
    case kCustomRotary1:
    case kCustomRotary2:
        SendCustomRotaryMode(static_cast<UBYTE>(parameter - kCustomRotary1), connectionId, handle, method, false);
        return;
    case kSelectedStrip:
    case kMixSelection:
    case kLayerLink:
    {
        // Starts as zeros, which is what goes out for the selected strip if none has been set yet.
        UBYTE bytes[3] = {};
        if (parameter == kSelectedStrip && mSelected)
        {
            bytes[0] = mSelected->GetStripType();
            bytes[1] = mSelected->GetNumber();
            bytes[2] = mSelected->GetStripMixNumber();
        }
        else if (parameter == kMixSelection)
        {
            std::memcpy(bytes, mMixSelection, 3);
        }
        else if (parameter == kLayerLink)
        {
            std::memcpy(bytes, mLayerLink, 3);
        }
        mControlMessage.SetLength(3);
        for (int i = 0; i < 3; ++i)
        {
            mControlMessage.SetUBYTE(bytes[i], i);
        }
        SendControlMessage(connectionId, handle, method, 3);
        return;
    }
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, value);
}
