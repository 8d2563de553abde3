/*
 * Runs a surface strip whose fader, rotaries and switches send MIDI messages instead of
 * controlling a mixer channel. Each control has a record in the surface memory with its message
 * bytes and the value last sent. A movement enters through a Moved or Changed method and goes
 * through FaderAction, RotaryAction or SwitchAction to SendControlValue, which fills a changed
 * value into the message and publishes it; indications at the strip's positions follow. The
 * constructor must map the memory and check its validity words before control values are read, and
 * it links the strip's parameters to the name, scene-safe, matcher and MIDI manager objects.
 */
#include "Common/Surface/StripMIDIController.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripValueTexts.h"
#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UWORD kNameColourName = sNameColourParameters::kName;
constexpr UWORD kNameColourColour = sNameColourParameters::Colours(32);
constexpr UWORD kSceneSafeMIDIStrip = sSceneSafeParameters::kMIDIStripAll;
constexpr UWORD kMIDIManagerOut = sMIDIManagerParameters::kRawMIDIFromStrips;
constexpr UWORD kMatcherPattern = sMIDIStripMatcherParameters::kPattern;
constexpr UWORD kMatcherValue = sMIDIStripMatcherParameters::kValue;
// The press parameters of the three switches lie two apart: mute at this one, PAFL at +2 and mix
// at +4.
constexpr UWORD kSwitchPress = sMIDIStripParameters::kMutePress;
} // namespace

cStripMIDIController::cStripMIDIController(UBYTE number, cStripHost* manager, const std::string& unitPrefix,
                                           cBatteryBackedSRAMManager* sram)
    : cChannelStripControl(ObjectName(OBJECT_SURFACE_MIDI_STRIP, number).c_str(), STRIP_MIDI_STRIP, number, manager,
                           kMIDIParameters, true)
    , mPrefix(unitPrefix)
{
    mUnitPrefix = unitPrefix;
    // The sizes fix the layout: a validity word, the records, three one-byte latches and a second
    // validity word. Memory kept from an earlier run is read by the same layout, so a change of
    // order or size would misplace the data.
    const sSurfaceMemoryRegions regions(sram, "cStripMIDIController", &mUnkeptMemory,
                                        {2, kControls * kRecordSize, 1, 1, 1, 2});
    mFirstValidity = regions.Region(0);
    mMessages = regions.Region(1);
    for (int s = 0; s < 3; ++s)
    {
        mLatch[s] = regions.Region(static_cast<size_t>(2 + s));
    }
    mSecondValidity = regions.Region(5);
    // Failing validity words mean the contents can't be used, so the defaults are written before
    // GetValue reads the fader below.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        ResetMemory();
    }
    std::snprintf(mLevelText, sizeof mLevelText, "%5d", GetValue(CONTROL_FADER));
    const char* strip = GetName();
    const char* names = ObjectName(OBJECT_MIDI_STRIP_NAME_COLOURS);
    AddParameterLink(names, static_cast<UWORD>(kNameColourName + number), strip, kName, false, false, true);
    AddParameterLink(names, static_cast<UWORD>(kNameColourColour + number), strip, kColour, false, false, true);
    const std::string safes = mPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER);
    AddParameterLink(safes.c_str(), static_cast<UWORD>(kSceneSafeMIDIStrip + number), strip, kChannelSafe, true, false,
                     true);
    const std::string midi = mPrefix + ObjectName(OBJECT_MIDI_MANAGER);
    AddParameterLink(strip, kMIDIOut, midi.c_str(), kMIDIManagerOut, false, false, false);
    for (UBYTE k = 0; k < kControls; ++k)
    {
        // Each control has a run of 32 ids, one per strip: control 2 of strip 5 gives 69. A strip
        // number of 32 or more would run into the next control's ids.
        const UWORD id = static_cast<UWORD>(32 * k + number);
        AddParameterLink(strip, static_cast<UWORD>(kMessage + k), ObjectName(OBJECT_MIDI_STRIP_MATCHER),
                         static_cast<UWORD>(kMatcherPattern + id), false, false, true);
        AddParameterLink(ObjectName(OBJECT_MIDI_STRIP_MATCHER), static_cast<UWORD>(kMatcherValue + id), strip,
                         static_cast<UWORD>(kMatched + k), false, false, false);
    }
}

cStripMIDIController::~cStripMIDIController() = default;

void cStripMIDIController::ResetMemory()
{
    const UBYTE n = mNumber;
    // Fader: control change on channel 2; rotaries: control changes on channel 3; switches: notes on channel 2.
    const UBYTE defaults[kControls][2] = {
        {0xB1, n}, {0xB2, n}, {0xB2, static_cast<UBYTE>(n + 32)}, {0xB2, static_cast<UBYTE>(n + 64)},
        {0xB2, static_cast<UBYTE>(n + 96)}, {0x91, n}, {0x91, static_cast<UBYTE>(n + 64)},
        {0x91, static_cast<UBYTE>(n + 32)},
    };
    std::memset(mMessages, 0, kControls * kRecordSize);
    for (UBYTE k = 0; k < kControls; ++k)
    {
        UBYTE* record = Record(k);
        // A record holds the message length, then the bytes, with the last value sent at index 16.
        // 0xFF marks the place of the value, which SendControlValue fills in: the fader of strip 5
        // starts as B1 05 FF.
        record[0] = 3;
        record[1] = defaults[k][0];
        record[2] = defaults[k][1];
        record[3] = 0xFF;
    }
    for (UBYTE* latch : mLatch)
    {
        *latch = 0;
    }
    // Written last, so the words vouch for contents that are already complete.
    PutValidityWord(mFirstValidity, kFirstValidityWord);
    PutValidityWord(mSecondValidity, kSecondValidityWord);
}

std::vector<UBYTE> cStripMIDIController::GetMessageBytes(UBYTE k) const
{
    if (k >= kControls)
    {
        return {};
    }
    const UBYTE* record = Record(k);
    // A stored length above kMaximumLength is cut to it, so that the copy stays within the message
    // part of the record.
    const UBYTE length = record[0] > kMaximumLength ? kMaximumLength : record[0];
    return std::vector<UBYTE>(record + 1, record + 1 + length);
}

bool cStripMIDIController::GetSwitchState(UBYTE s) const
{
    switch (s)
    {
    case 0:
        return mMute != 0;
    case 1:
        return mPAFL != 0;
    case 2:
        return mIsSelectedMix != 0;
    default:
        return false;
    }
}

void cStripMIDIController::SendControlValue(UBYTE k, UBYTE value)
{
    UBYTE* record = Record(k);
    // Values equal to the last one sent go no further, so a fader moving from position 200 to 201
    // sends nothing, as both give 100.
    if (record[16] == value)
    {
        return;
    }
    record[16] = value;
    const std::vector<UBYTE> bytes = GetMessageBytes(k);
    if (bytes.empty())
    {
        return;
    }
    cKivNetMessage& out = StartOwnChange(kMIDIOut, static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // Every 0xFF byte becomes the value: B1 05 FF with value 100 goes out as B1 05 64.
        out.SetUBYTE(bytes[i] == 0xFF ? value : bytes[i], static_cast<SLONG>(i));
    }
    InformListeners(&out);
}

void cStripMIDIController::SendMessageParameter(UBYTE k)
{
    const std::vector<UBYTE> bytes = GetMessageBytes(k);
    // The length goes first and the 0xFF places stay as they are, unlike in SendControlValue: B1
    // 05 FF is sent as 03 B1 05 FF, and an empty message as a single 0.
    cKivNetMessage& out = StartOwnChange(static_cast<UWORD>(kMessage + k), static_cast<UWORD>(bytes.size() + 1));
    out.SetUBYTE(static_cast<UBYTE>(bytes.size()), 0);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        out.SetUBYTE(bytes[i], static_cast<SLONG>(i + 1));
    }
    InformListeners(&out);
}

void cStripMIDIController::InformSwitchLED(UBYTE s, cChannelListener* except, bool on)
{
    const UBYTE value = BoolToUBYTE(on);
    switch (s)
    {
    case 0:
        InformMute(except, value);
        return;
    case 1:
        InformPAFL(except, value);
        return;
    default:
        InformMixSwitchLED(except, value);
        return;
    }
}

void cStripMIDIController::SetSwitchState(UBYTE s, bool on)
{
    (s == 0 ? mMute : s == 1 ? mPAFL : mIsSelectedMix) = BoolToUBYTE(on);
}

// A latching switch keeps the state it is given, sends the on or off value and publishes the
// state. A momentary one stores no state, and only the position that passed it in gets its LED
// set.
void cStripMIDIController::SwitchAction(UBYTE s, bool on, cChannelListener* listener)
{
    const UBYTE k = static_cast<UBYTE>(CONTROL_MUTE + s);
    if (*mLatch[s] != 0)
    {
        SetSwitchState(s, on);
        SendControlValue(k, on ? kOnValue : kOffValue);
        InformSwitchLED(s, listener, on);
        InformOwnUBYTE(static_cast<UWORD>(kMuteState + 2 * s), BoolToUBYTE(on));
        return;
    }
    // Momentary: every press sends the on value; the pressing position's LED shows the opposite of the switch.
    Record(k)[16] = 0;
    // Clearing the last value just above lets the same on value through SendControlValue's check
    // for repeats; without it a second press would send nothing.
    SendControlValue(k, kOnValue);
    if (listener)
    {
        const UBYTE shown = BoolToUBYTE(!on);
        switch (s)
        {
        case 0:
            listener->SetMuteLED(shown);
            break;
        case 1:
            listener->SetPAFLLED(shown);
            break;
        default:
            listener->SetMixLED(shown);
            break;
        }
    }
}

void cStripMIDIController::MuteSwitchChanged(UBYTE value, cChannelListener* listener)
{
    const bool on = UBYTEToBool(value);
    // The press is published whatever the latch setting, and ahead of SwitchAction, so it goes out
    // before a latched state does.
    InformOwnUBYTE(kSwitchPress, BoolToUBYTE(on));
    SwitchAction(0, on, listener);
}

void cStripMIDIController::PAFLSwitchChanged(UBYTE value, cChannelListener* listener)
{
    const bool on = UBYTEToBool(value);
    InformOwnUBYTE(static_cast<UWORD>(kSwitchPress + 2), BoolToUBYTE(on));
    SwitchAction(1, on, listener);
}

void cStripMIDIController::MixSwitchChanged(UBYTE value, cChannelListener* listener)
{
    const bool on = UBYTEToBool(value);
    InformOwnUBYTE(static_cast<UWORD>(kSwitchPress + 4), BoolToUBYTE(on));
    SwitchAction(2, on, listener);
}

void cStripMIDIController::ShowValueText(cChannelListener* listener, UBYTE value)
{
    if (!listener || !mManager || !mManager->DisplaysParameterValues())
    {
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%5d", value);
    listener->ShowTemporaryText(text, nullptr);
}

void cStripMIDIController::FaderAction(UWORD position, cChannelListener* listener, bool publish)
{
    // Positions run from 0 to 255 and MIDI values from 0 to 127, so two neighbouring positions
    // share a value: 200 and 201 both give 100. Only the low byte of the position is used.
    const UBYTE value = static_cast<UBYTE>((position & 0xFF) / 2);
    mHoldCounter = kFaderHoldTicks;
    SendControlValue(CONTROL_FADER, value);
    InformFaderPosition(listener, static_cast<UWORD>(position & 0xFF));
    // Kept up to date here because GetDisplayName hands out this buffer as the name in alternative
    // view mode 1.
    std::snprintf(mLevelText, sizeof mLevelText, "%5d", value);
    ShowValueText(listener, value);
    if (publish)
    {
        InformOwnUWORD(kFaderPosition, static_cast<UWORD>(position & 0xFF));
    }
}

void cStripMIDIController::FaderPositionMoved(UWORD position, cChannelListener* listener)
{
    FaderAction(position, listener, true);
}

void cStripMIDIController::InformRotary(UBYTE k, cChannelListener* except, UBYTE value)
{
    if (k == CONTROL_GAIN)
    {
        InformGainRotaryValue(except, value);
    }
    else if (k == CONTROL_PAN)
    {
        InformPanRotaryValue(except, value);
    }
    // The custom rotaries have no control of their own at a position yet; their value is kept and published.
}

void cStripMIDIController::InformFaderPosition(cChannelListener* except, UWORD position)
{
    ForEachPosition(except, [position](cChannelListener* listener) { listener->SetFaderPosition(position); });
}

void cStripMIDIController::ShowControlLowerDisplay(UBYTE k)
{
    ShowLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE, StripValueTexts::BarValue(GetValue(k), 0, 127, false));
}

void cStripMIDIController::RotaryAction(UBYTE k, UBYTE value, cChannelListener* listener, bool publish)
{
    // Comes first because it stores the value, while ShowControlLowerDisplay draws from GetValue
    // and not from the argument.
    SendControlValue(k, value);
    // Encoder function 0 shows the gain rotary, 1 the pan rotary, 2 and 3 the custom rotaries.
    if (mManager && mManager->GetEncoderFunction() == k - CONTROL_GAIN)
    {
        ShowControlLowerDisplay(k);
    }
    InformRotary(k, listener, value);
    ShowValueText(listener, value);
    if (publish)
    {
        InformOwnUWORD(static_cast<UWORD>(kRotaryValue + k - CONTROL_GAIN), value);
    }
}

void cStripMIDIController::GainRotaryMoved(UWORD value, cChannelListener* listener)
{
    // The incoming value is wider than a MIDI data byte, so it is capped before the cast: 300
    // becomes 127, where a plain cast would give 44.
    RotaryAction(CONTROL_GAIN, static_cast<UBYTE>(value > 127 ? 127 : value), listener, true);
}

void cStripMIDIController::PanRotaryMoved(UWORD value, cChannelListener* listener)
{
    RotaryAction(CONTROL_PAN, static_cast<UBYTE>(value > 127 ? 127 : value), listener, true);
}

void cStripMIDIController::CustomRotaryMoved(UBYTE rotary, UWORD value, cChannelListener* listener)
{
    if (rotary < 2)
    {
        RotaryAction(static_cast<UBYTE>(CONTROL_CUSTOM_1 + rotary), static_cast<UBYTE>(value > 127 ? 127 : value),
                     listener, true);
    }
}

void cStripMIDIController::RefreshLowerDisplay()
{
    const UBYTE function = mManager ? mManager->GetEncoderFunction() : 0;
    // Functions of 4 and above have no rotary here, so the line is left alone.
    if (function < 4)
    {
        ShowControlLowerDisplay(static_cast<UBYTE>(CONTROL_GAIN + function));
    }
}

const char* cStripMIDIController::GetDisplayName() const
{
    if (mManager && mManager->IsAlternativeViewOn() && mManager->GetAlternativeViewMode() == 1)
    {
        return mLevelText;
    }
    return cChannelStripControl::GetDisplayName();
}

void cStripMIDIController::Connect(cChannelListener* listener)
{
    // In place of the base's: the controls' ranges and values are the MIDI strip's own.
    Attach(listener);
    listener->SetColour(mColour);
    listener->SetMuteLED(mMute);
    listener->SetPAFLLED(mPAFL);
    listener->SetStereoIndicator(false);
    listener->SetStripType(STRIP_MIDI_STRIP);
    listener->SetAnyDCAIndicator(mAnyDCA != 0);
    listener->SetDCAMuteLED(mDCAMute != 0);
    listener->SetSafeIndicator(mChannelSafe != 0);
    // In safes mode the mix LED shows the safe state, so the selected-mix state, meter and peak
    // are not sent.
    if (SafesMode())
    {
        listener->SetMixLED(mChannelSafe);
    }
    else
    {
        listener->SetMixLED(mIsSelectedMix);
        listener->SetMeter(mMeter, true);
        listener->SetPeak(mPeakShown != 0);
    }
    listener->SetMixTypeText(STRIP_NONE);
    listener->SetAssignIndicator(false);
    // Twice the value undoes the halving in FaderAction, to within one step: position 201 was sent
    // as 100 and comes back as 200.
    listener->SetFaderPosition(static_cast<UWORD>(2 * GetValue(CONTROL_FADER)));
    listener->SetLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    listener->SetGainRotaryRange(0, 127);
    listener->SetPanRotaryRange(0, 127);
    const UBYTE function = mManager ? mManager->GetEncoderFunction() : 0;
    if (function < 4)
    {
        const UBYTE k = static_cast<UBYTE>(CONTROL_GAIN + function);
        listener->SetLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE,
                                  StripValueTexts::BarValue(GetValue(k), 0, 127, false));
    }
    listener->SetGainRotaryValue(GetValue(CONTROL_GAIN));
    listener->SetPanRotaryValue(GetValue(CONTROL_PAN));
    listener->SetPreIndicator(false);
    listener->SetName(GetDisplayName());
}

void cStripMIDIController::ActionTick()
{
    // Counts on to -1 and stops there: after a fader movement sets kFaderHoldTicks, it takes one
    // tick more than that number to get there.
    if (mHoldCounter >= 0)
    {
        --mHoldCounter;
    }
}
