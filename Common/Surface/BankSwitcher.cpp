/*
 * Shows channel strips on one fader bank: kept memory holds a type and number for each layer and
 * position, Resolve turns these into strip pointers, and Relink connects each position's listener
 * to the strip of the layer it displays. Control messages enter at EntrypointMessage and are
 * sorted by method number, then passed through the listener's current strip or to a bank-wide
 * handler. Initialise must run before the bank shows anything, because the constructor leaves the
 * resolved pointers null. During the fader flip, layer changes and new resolutions are only
 * stored, and connections wait until a later Relink.
 */
#include "Common/Surface/BankSwitcher.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/BankHost.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfaceMemory.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/MeterNet.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>
#include <cstring>

namespace
{
// Bytes 0 to 3 hold the strip type with the lowest byte first, byte 4 the strip number, and bytes
// 5 to 7 are written as zero. Kept memory uses this layout, so changing it would misread records
// already stored.
constexpr int kRecordSize = 8;
// Marks a position whose fader has not reported yet. It lies above 255, the limit of a normal
// fader position, so it cannot be mistaken for one.
constexpr UWORD kNoPosition = 0xFFFF;
constexpr UWORD kSetStatus = 10;
constexpr UWORD kGetStatus = 11;
constexpr UWORD kRecallStatus = 14;
// The methods below the parameters go to the network object.
constexpr UWORD kFirstParameter = PARAMETER_BASE;

// The first assignments of the middle and right banks, by record index.
struct sDefault
{
    eChannelStripType mType;
    UBYTE mNumber;
};
// Entries follow layer times positions plus position, so with eight positions entry 8 lands on the
// second layer's first strip. Any bank other than the left one takes this same table, and places
// past its end become STRIP_NONE.
const sDefault kOtherBankDefaults[] = {
    {STRIP_DCA, 0},          {STRIP_DCA, 1},          {STRIP_DCA, 2},         {STRIP_DCA, 3},
    {STRIP_DCA, 4},          {STRIP_DCA, 5},          {STRIP_STEREO_MAIN, 0}, {STRIP_MONO_MAIN, 2},
    {STRIP_MONO_AUX, 0},     {STRIP_MONO_AUX, 1},     {STRIP_MONO_AUX, 2},    {STRIP_MONO_AUX, 3},
    {STRIP_STEREO_AUX, 0},   {STRIP_STEREO_AUX, 1},   {STRIP_STEREO_AUX, 2},  {STRIP_STEREO_GROUP, 0},
    {STRIP_MONO_FX_SEND, 0}, {STRIP_MONO_FX_SEND, 1}, {STRIP_MONO_FX_SEND, 2}, {STRIP_MONO_FX_SEND, 3},
    {STRIP_FX_RETURN, 0},    {STRIP_FX_RETURN, 1},    {STRIP_FX_RETURN, 2},   {STRIP_FX_RETURN, 3},
    {STRIP_INPUT, 46},       {STRIP_NONE, 0},         {STRIP_NONE, 0},        {STRIP_NONE, 0},
    {STRIP_STEREO_MATRIX, 0}, {STRIP_NONE, 0},        {STRIP_MONO_WEDGE, 0},  {STRIP_STEREO_IEM, 0},
};

void Link(const char* source, UWORD sourceMethod, const char* destination, UWORD destinationMethod, bool bothWays,
          bool informNow)
{
    AddParameterLink(source, sourceMethod, destination, destinationMethod, bothWays, false, informNow);
}
} // namespace

// Lays out the kept memory and builds one listener per position, but connects no strip and writes
// no validity word. Both are left to Initialise, which needs the input configuration.
cBankSwitcher::cBankSwitcher(const char* name, cBankHost* manager, cSwitchLEDUSBDriver* leds, eBank bank,
                             const std::vector<cOruDisplayADriver*>& displays, cBatteryBackedSRAMManager* sram,
                             UBYTE positions, UBYTE firstIndex, cSurfaceChannels* factory)
    : cNetObject(name, kNumberOfParameters, true, false)
    , mManager(manager)
    , mBank(bank)
    , mPositions(positions)
    , mFirstIndex(firstIndex)
    , mFactory(factory)
{
    UseParameterTable(Parameters(), positions);
    // One record for each layer and position. The validity words sit before the records and after
    // the freeze bytes, framing both, so the order and sizes of the regions are part of the stored
    // format.
    const size_t records = static_cast<size_t>(kLayers) * positions * kRecordSize;
    const sSurfaceMemoryRegions regions(sram, "cBankSwitcher", &mUnkeptMemory, {2, records, positions, 2});
    mFirstValidity = regions.Region(0);
    mRecords = regions.Region(1);
    mFreeze = regions.Region(2);
    mSecondValidity = regions.Region(3);
    // Without valid words the content is arbitrary, so it is cleared here to keep records and
    // freeze bytes readable until Initialise writes the real defaults.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        std::memset(mFreeze, kNotFrozen, positions);
        std::memset(mRecords, 0, records);
    }
    for (UBYTE p = 0; p < positions; ++p)
    {
        const UBYTE index = static_cast<UBYTE>(firstIndex + p);
        // Four neighbouring strips share one display: index 5 uses display 1, section 1. A bank
        // with fewer displays than strips gives the remaining listeners a null display.
        const size_t display = index / 4u;
        mListeners.push_back(std::make_unique<cChannelListener>(
            this, p, index, display < displays.size() ? displays[display] : nullptr, index % 4, leds));
    }
    // These tables are indexed by position without a further check, so they must have their full
    // size before any message or Relink arrives.
    mFaderPositions.assign(positions, kNoPosition);
    mSelectStates.assign(positions, 0);
    mResolved.assign(static_cast<size_t>(kLayers) * positions, nullptr);
    SetPageRanges();
}

cBankSwitcher::~cBankSwitcher()
{
    // The object leaves the network before its listeners are destroyed, because the message
    // handlers use mListeners[position] without checking it.
    Unregister();
    mListeners.clear();
}

// Records run layer by layer: with eight positions, layer 1 position 2 starts at byte (1 * 8 + 2)
// * 8 = 80. Neither argument is checked, so callers must keep both in range.
UBYTE* cBankSwitcher::Record(UBYTE layer, UBYTE position) const
{
    return mRecords + (static_cast<size_t>(layer) * mPositions + position) * kRecordSize;
}

eChannelStripType cBankSwitcher::GetRecordType(UBYTE layer, UBYTE position) const
{
    const UBYTE* record = Record(layer, position);
    // Built byte by byte, so the result does not depend on the processor's byte order or on the
    // record's alignment.
    const ULONG type = record[0] | (record[1] << 8) | (record[2] << 16) | (static_cast<ULONG>(record[3]) << 24);
    // A stored value beyond the last known type reads as STRIP_NONE, so damaged memory cannot
    // produce a type outside the enumeration.
    return type <= STRIP_MIDI_STRIP ? static_cast<eChannelStripType>(type) : STRIP_NONE;
}

UBYTE cBankSwitcher::GetRecordNumber(UBYTE layer, UBYTE position) const
{
    return Record(layer, position)[4];
}

// Clears the whole record first, so the upper type bytes and the spare bytes are zero. Only the
// lowest type byte is written, which requires every strip type to stay below 256.
void cBankSwitcher::SetRecord(UBYTE layer, UBYTE position, eChannelStripType type, UBYTE number)
{
    UBYTE* record = Record(layer, position);
    std::memset(record, 0, kRecordSize);
    record[0] = type;
    record[4] = number;
}

// The checked way to a listener: a position past the bank gives null. The listener still belongs
// to the bank.
cChannelListener* cBankSwitcher::GetListener(UBYTE position) const
{
    return position < mListeners.size() ? mListeners[position].get() : nullptr;
}

// Fills every layer and clears every freeze. The left bank counts through the 48 inputs, while the
// other banks read the table at the running index, which does not restart with each layer.
void cBankSwitcher::WriteDefaultAssignments(const sInputConfigurationSettings& inputs)
{
    int input = 0;
    int index = 0;
    for (UBYTE layer = 0; layer < kLayers; ++layer)
    {
        for (UBYTE p = 0; p < mPositions; ++p, ++index)
        {
            if (mBank == BANK_LEFT)
            {
                if (input <= 47)
                {
                    SetRecord(layer, p, STRIP_INPUT, static_cast<UBYTE>(input));
                    // A linked pair takes a single place, because its left strip shows both
                    // inputs. With inputs 0 and 1 linked and 2 and 3 not, the places receive 0, 2,
                    // 3, 4.
                    input += inputs.mStereoLinked[input / 2] && input % 2 == 0 ? 2 : 1;
                }
                else
                {
                    SetRecord(layer, p, STRIP_NONE, 0);
                }
            }
            else if (index < static_cast<int>(sizeof kOtherBankDefaults / sizeof kOtherBankDefaults[0]))
            {
                SetRecord(layer, p, kOtherBankDefaults[index].mType, kOtherBankDefaults[index].mNumber);
            }
            else
            {
                SetRecord(layer, p, STRIP_NONE, 0);
            }
        }
    }
    std::memset(mFreeze, kNotFrozen, mPositions);
}

// Brings the bank into use: valid records are kept as stored and defaults replace them only when
// the words fail. The links are queued before the strips are resolved and the assignments sent.
void cBankSwitcher::Initialise(const sInputConfigurationSettings& inputs)
{
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        WriteDefaultAssignments(inputs);
        // The words are written after the data they vouch for. If the power fails during the
        // defaults, the check fails again at the next start and the defaults are written anew.
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        PutValidityWord(mSecondValidity, kSecondValidityWord);
    }
    mRecordsValid = true;
    QueueLinks();
    QueueFaderFlipLinks();
    Resolve(inputs);
    SendAllAssignments(0, 0, 0, true);
}

// Ties the bank's parameters to the named surface objects. The text in each name is the key that
// finds its object, so the spelling and the two-digit numbering must match exactly.
void cBankSwitcher::QueueLinks()
{
    char name[64];
    char other[64];
    const int bank = static_cast<int>(mBank) + 1;
    if (mPositions > 0)
    {
        std::snprintf(name, sizeof name, "Control Surface Fader Bank %02d Radio Switch Manager", bank);
        Link(name, sRadioSwitchManagerParameters::kIndex, GetName(), kLayer, true, true);
        Link(name, sRadioSwitchManagerParameters::kDisabled, GetName(), kFaderFlip, true, true);
        // Layers count from 1 in the object names but from 0 in the parameters, hence the minus 1.
        for (int layer = 1; layer <= kLayers; ++layer)
        {
            std::snprintf(other, sizeof other, "Control Surface Fader Bank %02d Layer %02d Peak LED", bank, layer);
            Link(GetName(), static_cast<UWORD>(kLayerPeakLED + layer - 1), other, M_LED_STATE, false, false);
        }
    }
    Link("Control Surface Left Assign Switch", M_SWITCH_STATE, GetName(), kLeftAssignSwitch, false, true);
    Link("Control Surface Left Pre Post Switch", M_SWITCH_STATE, GetName(), kLeftPrePostSwitch, false, true);
    // The middle switches are linked only on a wide console. Without a manager the bank is treated
    // as a narrow one.
    if (mManager && mManager->IsWideConsole())
    {
        Link("Control Surface Middle Assign Switch", M_SWITCH_STATE, GetName(), kMiddleAssignSwitch, false, true);
        Link("Control Surface Middle Pre Post Switch", M_SWITCH_STATE, GetName(), kMiddlePrePostSwitch, false, true);
    }
    Link("Control Surface Copy Switch", M_SWITCH_STATE, GetName(), kCopySwitch, false, true);
    Link("Control Surface Paste Switch", M_SWITCH_STATE, GetName(), kPasteSwitch, false, true);
    Link("Control Surface Reset Switch", M_SWITCH_STATE, GetName(), kResetSwitch, false, true);
    Link("Control Surface Freeze In Layers Switch", M_SWITCH_STATE, GetName(), kFreezeSwitch, false, true);
    Link("Control Surface Safes Switch", M_SWITCH_STATE, GetName(), kSafesSwitch, false, true);
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        // Strip names count from 1 across the whole surface, not within the bank: a bank whose
        // first index is 8 names its first strip 09.
        const int strip = mFirstIndex + p + 1;
        std::snprintf(other, sizeof other, "Control Surface Motor Fader %02d", strip);
        Link(GetName(), static_cast<UWORD>(kMotorFader + p), other, M_CONTINUOUS_CONTROLLER_VALUE, true, true);
        std::snprintf(other, sizeof other, "Control Surface Channel %02d Mute Switch", strip);
        Link(GetName(), static_cast<UWORD>(kMuteSwitch + p), other, M_SWITCH_STATE, true, true);
        std::snprintf(other, sizeof other, "Control Surface Channel %02d DCA Mute LED", strip);
        Link(GetName(), static_cast<UWORD>(kDCAMuteLED + p), other, M_LED_STATE, false, true);
        // The rotary's children: 1 gain, 2 pan (ranges one way, values both ways), 3 and 4 the custom rotaries.
        char rotary[64];
        std::snprintf(rotary, sizeof rotary, "Control Surface Channel Rotary %02d", strip);
        char childName[96];
        // Every call returns the same buffer, so a name lasts only until the next call. Never use
        // child twice within one Link call.
        const auto child = [&](int c) {
            std::snprintf(childName, sizeof childName, "%s - Child %02d", rotary, c);
            return childName;
        };
        Link(GetName(), static_cast<UWORD>(kGainRotaryRange + p), child(1), M_CONTINUOUS_CONTROLLER_RANGE, false, true);
        Link(GetName(), static_cast<UWORD>(kGainRotaryValue + p), child(1), M_CONTINUOUS_CONTROLLER_VALUE, true, true);
        Link(GetName(), static_cast<UWORD>(kPanRotaryRange + p), child(2), M_CONTINUOUS_CONTROLLER_RANGE, false, true);
        Link(GetName(), static_cast<UWORD>(kPanRotaryValue + p), child(2), M_CONTINUOUS_CONTROLLER_VALUE, true, true);
        Link(GetName(), static_cast<UWORD>(kCustomRotaryRange[0] + p), child(3),
             M_CONTINUOUS_CONTROLLER_RANGE, true, true);
        Link(GetName(), static_cast<UWORD>(kCustomRotaryRange[1] + p), child(4),
             M_CONTINUOUS_CONTROLLER_RANGE, true, true);
        Link(GetName(), static_cast<UWORD>(kCustomRotaryValue[0] + p), child(3),
             M_CONTINUOUS_CONTROLLER_VALUE, true, true);
        Link(GetName(), static_cast<UWORD>(kCustomRotaryValue[1] + p), child(4),
             M_CONTINUOUS_CONTROLLER_VALUE, true, true);
        std::snprintf(other, sizeof other, "Control Surface Channel Meter %02d", strip);
        Link(GetName(), static_cast<UWORD>(kMeter + p), other, M_METER_READING, false, false);
        std::snprintf(other, sizeof other, "Control Surface Channel %02d PAFL Switch", strip);
        Link(GetName(), static_cast<UWORD>(kPAFLSwitch + p), other, M_SWITCH_STATE, true, true);
        std::snprintf(other, sizeof other, "Control Surface Channel %02d Select Switch", strip);
        Link(GetName(), static_cast<UWORD>(kSelectSwitch + p), other, M_SWITCH_STATE, true, true);
        std::snprintf(other, sizeof other, "Control Surface Channel %02d Mix Switch", strip);
        Link(GetName(), static_cast<UWORD>(kMixSwitch + p), other, M_SWITCH_STATE, true, true);
    }
    // The unit prefix comes from the factory. Without one it is empty, and the scene safe and FX
    // type objects are looked up by their bare names.
    const std::string unit = mFactory ? mFactory->GetUnitPrefix() : std::string();
    Link(GetName(), kClearSceneSafes, (unit + ObjectName(OBJECT_SCENE_SAFE_MANAGER)).c_str(),
         sSceneSafeParameters::kClearAll, false, false);
    const std::string fxTypes = unit + ObjectName(OBJECT_FX_CHANNELS_TYPES);
    for (UWORD n = 0; n < kFXUnits; ++n)
    {
        Link(fxTypes.c_str(), sFXChannelsTypesParameters::kReturnInUse.Method(n), GetName(),
             static_cast<UWORD>(kFXReturnInUse + n), false, true);
        Link(fxTypes.c_str(), sFXChannelsTypesParameters::kSendInUse.Method(n), GetName(),
             static_cast<UWORD>(kFXSendInUse + n), false, true);
    }
}

// Rebuilds the strip pointers of every layer from the records, not just those displayed, because
// ActionTick also watches hidden layers. It must run again whenever records or stereo links
// change.
void cBankSwitcher::Resolve(const sInputConfigurationSettings& inputs)
{
    // Kept so that UnfreezeAll can resolve again without being handed the configuration.
    mInputs = inputs;
    for (UBYTE layer = 0; layer < kLayers; ++layer)
    {
        for (UBYTE p = 0; p < mPositions; ++p)
        {
            const eChannelStripType type = GetRecordType(layer, p);
            UBYTE number = GetRecordNumber(layer, p);
            // The right input of a linked pair is shown by its left strip.
            if (type == STRIP_INPUT && number % 2 == 1 && inputs.mStereoLinked[(number % 48) / 2])
            {
                // With pair 2 linked, input 5 gives (5 % 48) / 2 = 2 and is shown as input 4. Only
                // the local copy changes, so the record still says 5 and returns to it once the
                // pair is unlinked.
                number = static_cast<UBYTE>(number - 1);
            }
            cChannelStripControl* strip = mFactory ? mFactory->GetChannel(type, number) : nullptr;
            if (!strip && mFactory)
            {
                // An assignment the factory cannot supply gets the unused strip instead. The
                // pointer is null only when there is no factory or it has no unused strip either,
                // and ConnectPosition handles that.
                strip = mFactory->GetUnusedChannel();
            }
            mResolved[static_cast<size_t>(layer) * mPositions + p] = strip;
        }
    }
    // The flip has its own use for the faders, so the new pointers wait in mResolved and the
    // connections stay as they are.
    if (!IsInFaderFlip())
    {
        Relink();
    }
}

// Drops every strip pointer the bank holds, both the listeners' connections and the resolved
// table. Until Resolve runs again, a Relink finds only nulls and leaves the positions empty.
void cBankSwitcher::ForgetStrips()
{
    for (auto& listener : mListeners)
    {
        if (cChannelStripControl* strip = listener->GetStrip())
        {
            strip->Disconnect(listener.get());
        }
    }
    std::fill(mResolved.begin(), mResolved.end(), nullptr);
}

// A freeze byte below kLayers pins the position to that layer. Any other value follows the bank's
// layer, so even a damaged byte cannot index outside the table.
UBYTE cBankSwitcher::DisplayedLayer(UBYTE position) const
{
    return mFreeze[position] < kLayers ? mFreeze[position] : mLayer;
}

void cBankSwitcher::Reconnect()
{
    if (!IsInFaderFlip())
    {
        Relink();
    }
}

void cBankSwitcher::Relink()
{
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        ConnectPosition(p);
    }
}

// Connects one position to the strip of its displayed layer and brings its LEDs in line. A null
// strip ends early, after the old strip is released, so the listener does not keep pointing at it.
void cBankSwitcher::ConnectPosition(UBYTE position)
{
    cChannelStripControl* strip = mResolved[static_cast<size_t>(DisplayedLayer(position)) * mPositions + position];
    cChannelListener* listener = mListeners[position].get();
    if (!strip)
    {
        if (cChannelStripControl* old = listener->GetStrip())
        {
            old->Disconnect(listener);
        }
        return;
    }
    if (IsHidden(strip))
    {
        // A hidden strip must not stay selected while no fader shows it, so the selection moves to
        // the unused strip before that strip takes the position.
        if (mManager && mManager->GetSelectedStrip() == strip)
        {
            mManager->SelectChannel(mFactory->GetUnusedChannel());
        }
        strip = mFactory->GetUnusedChannel();
    }
    strip->Connect(listener);
    // In pre/post mode the select switches serve another purpose, so their LEDs are left alone.
    // Otherwise a strip of type STRIP_NONE stays dark even when it is the selected one.
    if (!IsPrePostMode())
    {
        const cChannelStripControl* selected = mManager ? mManager->GetSelectedStrip() : nullptr;
        SetSelectLED(position, BoolToUBYTE(strip == selected && strip->GetStripType() != STRIP_NONE));
    }
    // In freeze mode the mix LED shows whether the position is frozen, so each new connection must
    // set it again.
    if (mFreezeMode)
    {
        InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + position), BoolToUBYTE(mFreeze[position] != kNotFrozen));
    }
}

// Tells whether a method lies in a group of one method per position, and writes the position only
// when it does. With eight positions, base + 3 gives position 3 and base + 8 is refused.
bool cBankSwitcher::InGroup(UWORD method, UWORD base, UBYTE* position) const
{
    if (method >= base && method < base + mPositions)
    {
        *position = static_cast<UBYTE>(method - base);
        return true;
    }
    return false;
}

// Sorts a message in fixed order: status methods, network object methods, bank-wide methods,
// switches and FX use, then the position groups. Each stage passes on only what it did not take.
void cBankSwitcher::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method == kSetStatus || method == kRecallStatus)
    {
        // A direct set is always applied, but a recall is ignored while the bank is scene safe or
        // filtered from recalls.
        if (method == kSetStatus || (!mSceneSafe && !mRecallFilter))
        {
            ApplyStatus(message);
        }
        return;
    }
    if (method == kGetStatus)
    {
        SendStatus(message);
        return;
    }
    if (method < kFirstParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Bank-wide methods come first because they check their own lengths. The check for one byte
    // then covers every later handler, which is why the switch handlers read byte 0 without
    // checking.
    if (BankMessage(method, message) || !RequireLength(message, 1))
    {
        return;
    }
    if (!BankSwitchReceived(method, message->GetUBYTE(0)) && !FXUseReceived(method, message->GetUBYTE(0)))
    {
        PositionMessage(method, message);
    }
}

// Returns true when the method belongs to the bank as a whole, even if its content was refused, so
// a bad message is not offered to the later stages.
bool cBankSwitcher::BankMessage(UWORD method, cKivNetMessage* message)
{
    if (method == kLayer)
    {
        LayerReceived(message);
    }
    else if (method == kVisibleSettings)
    {
        LOG_ERROR("Channel Strip Settings with Freeze is read only");
    }
    else if (method == kAllAssignments)
    {
        AssignmentsReceived(message);
    }
    else if (method == kAnalyser)
    {
        AnalyserReceived(message);
    }
    else if (method >= kGEQBandGain && method < kGEQBandGain + kBands)
    {
        if (RequireLength(message, 2))
        {
            BandGainReceived(static_cast<UBYTE>(method - kGEQBandGain), message->GetUWORD(0));
        }
    }
    else
    {
        return false;
    }
    return true;
}

void cBankSwitcher::PositionMessage(UWORD method, cKivNetMessage* message)
{
    using tHandler = void (cBankSwitcher::*)(UBYTE position, UBYTE which, cKivNetMessage* message);
    struct sGroup
    {
        UWORD mBase;
        UBYTE mWhich;
        tHandler mHandler;
    };
    // Each group holds one method per position; "which" tells the twin groups of one handler apart.
    static const sGroup kGroups[] = {
        {kMotorFader, 0, &cBankSwitcher::FaderMessage},
        {kMuteSwitch, 0, &cBankSwitcher::StripSwitchMessage},
        {kPAFLSwitch, 0, &cBankSwitcher::PositionSwitchMessage},
        {kPreToggle, 0, &cBankSwitcher::ToggleMessage},
        {kAssignToggle, 1, &cBankSwitcher::ToggleMessage},
        {kSelectSwitch, 1, &cBankSwitcher::PositionSwitchMessage},
        {kMixSwitch, 2, &cBankSwitcher::PositionSwitchMessage},
        {kGainRotaryValue, 0, &cBankSwitcher::RotaryMessage},
        {kPanRotaryValue, 1, &cBankSwitcher::RotaryMessage},
        {kCustomRotaryValue[0], 0, &cBankSwitcher::CustomRotaryMessage},
        {kCustomRotaryValue[1], 1, &cBankSwitcher::CustomRotaryMessage},
        {kCustomRotaryRange[0], 0, &cBankSwitcher::CustomRangeMessage},
        {kCustomRotaryRange[1], 1, &cBankSwitcher::CustomRangeMessage},
        {kSafeIndicator, 1, &cBankSwitcher::StripSwitchMessage},
        {kFrozen, 3, &cBankSwitcher::PositionSwitchMessage},
    };
    UBYTE position = 0;
    // The first matching group takes the message, and a method in no group is dropped silently.
    // The groups' method ranges must therefore not overlap.
    for (const sGroup& group : kGroups)
    {
        if (InGroup(method, group.mBase, &position))
        {
            (this->*group.mHandler)(position, group.mWhich, message);
            return;
        }
    }
}

void cBankSwitcher::FaderMessage(UBYTE position, UBYTE, cKivNetMessage* message)
{
    if (RequireLength(message, 2))
    {
        FaderMoved(position, message->GetUWORD(0));
    }
}

// The mute switch (0) and the safe indicator (1) go to the strip at the position.
void cBankSwitcher::StripSwitchMessage(UBYTE position, UBYTE which, cKivNetMessage* message)
{
    // An empty position has no strip, and its switch message is dropped.
    if (cChannelStripControl* strip = mListeners[position]->GetStrip())
    {
        if (which == 0)
        {
            strip->MuteSwitchChanged(message->GetUBYTE(0), mListeners[position].get());
        }
        else
        {
            strip->SafeSwitchChanged(message->GetUBYTE(0), mListeners[position].get());
        }
    }
}

// The PAFL (0), select (1) and mix (2) switches and the freeze (3) of a position.
void cBankSwitcher::PositionSwitchMessage(UBYTE position, UBYTE which, cKivNetMessage* message)
{
    const UBYTE value = message->GetUBYTE(0);
    if (which == 0)
    {
        PAFLSwitch(position, value);
    }
    else if (which == 1)
    {
        SelectSwitch(position, value);
    }
    else if (which == 2)
    {
        MixSwitch(position, value);
    }
    else
    {
        FreezePosition(position, value != 0);
    }
}

void cBankSwitcher::ToggleMessage(UBYTE position, UBYTE which, cKivNetMessage* message)
{
    PositionToggle(which == 0 ? kPreToggle : kAssignToggle, position, message->GetUBYTE(0));
}

// The gain (0) and pan (1) rotaries.
void cBankSwitcher::RotaryMessage(UBYTE position, UBYTE which, cKivNetMessage* message)
{
    // The two-byte value needs its own length check, since the caller guarantees only one byte.
    // The listener goes along so that the strip knows which position moved.
    cChannelStripControl* strip = mListeners[position]->GetStrip();
    if (strip && RequireLength(message, 2))
    {
        if (which == 0)
        {
            strip->GainRotaryMoved(message->GetUWORD(0), mListeners[position].get());
        }
        else
        {
            strip->PanRotaryMoved(message->GetUWORD(0), mListeners[position].get());
        }
    }
}

void cBankSwitcher::CustomRotaryMessage(UBYTE position, UBYTE which, cKivNetMessage* message)
{
    cChannelStripControl* strip = mListeners[position]->GetStrip();
    if (strip && RequireLength(message, 2))
    {
        strip->CustomRotaryMoved(which, message->GetUWORD(0), mListeners[position].get());
    }
}

void cBankSwitcher::CustomRangeMessage(UBYTE position, UBYTE which, cKivNetMessage* message)
{
    cChannelStripControl* strip = mListeners[position]->GetStrip();
    // Five bytes: two 16-bit values at offsets 0 and 2, then a flag at offset 4.
    if (strip && RequireLength(message, 5))
    {
        strip->CustomRotaryRangeReceived(which, message->GetUWORD(0), message->GetUWORD(2),
                                         UBYTEToBool(message->GetUBYTE(4)), mListeners[position].get());
    }
}

void cBankSwitcher::LayerReceived(cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE layer = message->GetUBYTE(0);
    // A layer past the table would index outside the records: refused whole.
    if (layer >= kLayers)
    {
        LOG_ERROR("Layer %d out of range", layer);
        return;
    }
    // Listeners are told of every valid request, even one that SetLayer then ignores because the
    // layer is unchanged or only stores because of the flip.
    InformListeners(message);
    SetLayer(layer);
}

// Changes the layer, reconnects the positions and tells the network and the manager. An unchanged
// layer returns at once, which ends the round when a linked switch or bank sends the same layer
// back.
void cBankSwitcher::SetLayer(UBYTE layer)
{
    if (layer >= kLayers || layer == mLayer)
    {
        return;
    }
    mLayer = layer;
    // During the fader flip the layer is only stored; leaving the flip shows it.
    if (IsInFaderFlip())
    {
        return;
    }
    Relink();
    InformOwnUBYTE(kLayer, mLayer);
    if (mManager)
    {
        // Comes last, when mLayer and the connections already show the new layer, so whatever the
        // manager does in response sees the finished state.
        mManager->BankLayerChanged(mBank, mLayer);
    }
}

// Clears the stored freezes first, then reports each position as unfrozen. Resolve reconnects the
// strips from the cleared bytes, so the order matters.
void cBankSwitcher::UnfreezeAll()
{
    std::memset(mFreeze, kNotFrozen, mPositions);
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        InformOwnUBYTE(static_cast<UWORD>(kFrozen + p), 0);
    }
    Resolve(mInputs);
    SendVisibleSettings(0, 0, 0, true);
}

void cBankSwitcher::FaderMoved(UBYTE position, UWORD faderPosition)
{
    // In the flip a fader belongs to the flip function unless its position is exempt, so the strip
    // hears nothing and the position is stored uncut.
    if (IsInFaderFlip() && !IsExempt(position))
    {
        mFaderPositions[position] = faderPosition;
        FlipFaderMoved(position, faderPosition);
        return;
    }
    // Cut to 255 because the gain lookup takes one byte: 300 would otherwise wrap to 44 and give a
    // far lower gain.
    UWORD moved = faderPosition > 255 ? 255 : faderPosition;
    const UWORD before = mFaderPositions[position];
    mFaderPositions[position] = moved;
    if (mResetHeld)
    {
        // While reset is held the fader jumps instead of following: from 100, a move to 120 gives
        // zero decibels and a move to 90 gives 0. A first report with no earlier position also
        // gives 0.
        moved = before != kNoPosition && moved > before ? FaderLaw::kZeroDecibelPosition : 0;
        if (moved != faderPosition)
        {
            // Storing the forced position makes the next move compare with where the fader was
            // sent. The report drives the motor there and is left out when the fader already
            // stands at that place.
            mFaderPositions[position] = moved;
            InformOwnUWORD(static_cast<UWORD>(kMotorFader + position), moved);
        }
    }
    if (cChannelStripControl* strip = mListeners[position]->GetStrip())
    {
        strip->FaderMoved(FaderLaw::GainOfPosition(static_cast<UBYTE>(moved)), mListeners[position].get());
        strip->FaderPositionMoved(moved, mListeners[position].get());
    }
}

// Reports only a change, which avoids repeated messages when Relink or a selection refresh visits
// every position.
void cBankSwitcher::SetSelectLED(UBYTE position, UBYTE on)
{
    if (mSelectStates[position] != on)
    {
        mSelectStates[position] = on;
        InformOwnUBYTE(static_cast<UWORD>(kSelectSwitch + position), on);
    }
}

// Compares the strips now connected rather than the resolved table, so frozen positions and
// replaced hidden strips are judged by what they really show.
void cBankSwitcher::RefreshSelectLEDs()
{
    const cChannelStripControl* selected = mManager ? mManager->GetSelectedStrip() : nullptr;
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        const cChannelStripControl* strip = mListeners[p]->GetStrip();
        SetSelectLED(p, BoolToUBYTE(strip && strip == selected && strip->GetStripType() != STRIP_NONE));
    }
}

// Works out a peak LED for each layer, including those not on display, so an overload on another
// layer is still noticed. It then passes the tick to the listeners.
void cBankSwitcher::ActionTick()
{
    for (UBYTE layer = 0; layer < kLayers; ++layer)
    {
        bool peak = false;
        // The scan stops at the first peaking strip, since one is enough to light the LED. Hidden
        // strips are left out because selecting the layer would not show them.
        for (UBYTE p = 0; p < mPositions && !peak; ++p)
        {
            const cChannelStripControl* strip = mResolved[static_cast<size_t>(layer) * mPositions + p];
            peak = strip && !IsHidden(strip) && strip->GetPeak() != 0;
        }
        InformOwnUBYTE(static_cast<UWORD>(kLayerPeakLED + layer), BoolToUBYTE(peak));
    }
    for (auto& listener : mListeners)
    {
        listener->Tick();
    }
}
