// The unit's MIDI control: system-exclusive requests and settings of names, colours, pad and phantom power.
//
// A message is for this manager when it begins F0, the three manufacturer bytes, 0x50, 0x10, a two-byte
// version (sent as 01 00, ignored on receipt) and the manager's MIDI channel; byte 9 is the type and byte 10
// the strip or pre-amp number. Every message handed here is complete, F7 included.

#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/MIDI/ChannelNameColourStore.h"
#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstring>

using namespace MIDIStrips;

namespace
{
// The types come in threes: a request, the reply to it and a setting. Replies are only sent;
// HandleSysEx turns them down when they arrive.
enum eSysExType : UBYTE
{
    SYSEX_NAME_REQUEST = 1,
    SYSEX_NAME = 2,
    SYSEX_SET_NAME = 3,
    SYSEX_COLOUR_REQUEST = 4,
    SYSEX_COLOUR = 5,
    SYSEX_SET_COLOUR = 6,
    SYSEX_PAD_REQUEST = 7,
    SYSEX_PAD = 8,
    SYSEX_SET_PAD = 9,
    SYSEX_PHANTOM_REQUEST = 10,
    SYSEX_PHANTOM = 11,
    SYSEX_SET_PHANTOM = 12,
};
constexpr UWORD kTypeByte = 9;
constexpr UWORD kNumberByte = 10;
// Also where a name's first character stands. In a message without a value this byte is the F7.
constexpr UWORD kValueByte = 11;
// F0 ... type number F7, and with a value byte before the F7.
constexpr UWORD kRequestLength = 12;
constexpr UWORD kSettingLength = 13;
constexpr UWORD kNameLength = 8;
constexpr UBYTE kEndOfSysEx = 0xF7;
// The non-commercial identifier, until the system is given its own.
UBYTE gManufacturer[3] = {0x7D, 0x00, 0x00};
// Searched with strchr, which also finds the terminating zero; IsValidString therefore rules out
// '\0' before it searches.
const char kNameSigns[] = "!\"`%^&*()_-+={}[]:;@'~#\\/|?<>,.";
} // namespace

// The identifier is shared by the whole program, not kept per manager. It changes both which
// messages are accepted and what replies carry.
void cStageBoxMIDIManager::SetSysExManufacturer(UBYTE first, UBYTE second, UBYTE third)
{
    gManufacturer[0] = first;
    gManufacturer[1] = second;
    gManufacturer[2] = third;
}

const UBYTE* cStageBoxMIDIManager::GetSysExManufacturer()
{
    return gManufacturer;
}

bool cStageBoxMIDIManager::IsValidString(const char* text, UWORD length)
{
    for (UWORD i = 0; i < length; ++i)
    {
        const char c = text[i];
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != ' ' && (c == '\0' || std::strchr(kNameSigns, c) == nullptr))
        {
            LOG_ERROR("Error in MIDI string: String contains invalid character '%c'", c);
            return false;
        }
    }
    return true;
}

bool cStageBoxMIDIManager::IsSysExForThisManager(const UBYTE* bytes, UWORD length) const
{
    // The length is tested first, so the fixed positions read here and by the handlers, up to the
    // number byte, lie within the message.
    return length >= kRequestLength && bytes[0] == 0xF0 && std::memcmp(bytes + 1, gManufacturer, 3) == 0 &&
           bytes[4] == kSysExModel && bytes[5] == kSysExFamily && bytes[8] == GetMIDIChannel();
}

// True means the message has been used up, false that it is left to the caller. False covers a
// foreign header, a reply or unknown type, and requests or settings the handlers cannot serve.
bool cStageBoxMIDIManager::HandleSysEx(const UBYTE* bytes, UWORD length)
{
    if (!IsSysExForThisManager(bytes, length))
    {
        return false;
    }
    const UBYTE type = bytes[kTypeByte];
    switch (type)
    {
    case SYSEX_NAME_REQUEST:
    case SYSEX_SET_NAME:
    case SYSEX_COLOUR_REQUEST:
    case SYSEX_SET_COLOUR:
        return HandleNameSysEx(type, bytes, length);
    case SYSEX_PAD_REQUEST:
    case SYSEX_SET_PAD:
    case SYSEX_PHANTOM_REQUEST:
    case SYSEX_SET_PHANTOM:
        return HandlePreampSysEx(type, bytes, length);
    default:
        return false;
    }
}

sChannelStripKey cStageBoxMIDIManager::NameKeyOf(UBYTE number) const
{
    // The name store numbers the FX sends over the mono sends, then the stereo ones, as the strip numbers do.
    if (StripOfNumber(number).mKind == KIND_FX_SEND)
    {
        // FX sends start at number 0, so the number is already the index. ChannelStripKeyOfNumber
        // would turn number 5 into stereo send 1 when there are 4 mono sends, which is not how the
        // store counts.
        return {STRIP_MONO_FX_SEND, number};
    }
    return ChannelStripKeyOfNumber(number, Configuration());
}

bool cStageBoxMIDIManager::HandleNameSysEx(UBYTE type, const UBYTE* bytes, UWORD length)
{
    const UBYTE number = bytes[kNumberByte];
    const sChannelStripKey strip = NameKeyOf(number);
    cChannelNameColourStore* names = mDevices.mNames;
    // Without a name store every strip counts as unknown, so the cases below need no null test of
    // their own.
    const bool known = strip.mType != STRIP_NONE && names;
    switch (type)
    {
    case SYSEX_NAME_REQUEST:
    {
        const char* name = known ? names->GetChannelName(strip.mType, strip.mNumber) : nullptr;
        if (!name)
        {
            return false;
        }
        UBYTE padded[kNameLength];
        // A longer name is cut to eight characters and a shorter one filled up with spaces. The
        // array has no terminating zero because it is sent by count.
        const size_t nameLength = strnlen(name, kNameLength);
        std::memset(padded, ' ', kNameLength);
        std::memcpy(padded, name, nameLength);
        SendSysExReply(SYSEX_NAME, number, padded, kNameLength);
        return true;
    }
    case SYSEX_SET_NAME:
    {
        if (!known)
        {
            return false;
        }
        char name[kNameLength + 1];
        std::memset(name, ' ', kNameLength);
        name[kNameLength] = '\0';
        // Stops at the F7, so a three-character name keeps five trailing spaces from the memset
        // and an empty one becomes all spaces. Characters after the eighth are ignored.
        for (UWORD i = 0; i < kNameLength && kValueByte + i < length && bytes[kValueByte + i] != kEndOfSysEx; ++i)
        {
            name[i] = static_cast<char>(bytes[kValueByte + i]);
        }
        // A name with a character that is not allowed is logged and the old name stays, but the
        // message still counts as used up.
        if (IsValidString(name, kNameLength))
        {
            names->SetChannelName(strip.mType, strip.mNumber, name);
        }
        return true;
    }
    case SYSEX_COLOUR_REQUEST:
    {
        // A number that names no strip is answered with colour 0 and passed on as well.
        const UBYTE colour = known ? names->GetChannelColour(strip.mType, strip.mNumber) : 0;
        SendSysExReply(SYSEX_COLOUR, number, &colour, 1);
        return known;
    }
    // HandleSysEx passes only four types to this method, so the default can stand for the last of
    // them. A further type routed here needs a case of its own.
    default: // SYSEX_SET_COLOUR
        if (!known || length < kSettingLength)
        {
            return false;
        }
        names->SetChannelColour(strip.mType, strip.mNumber, bytes[kValueByte]);
        return true;
    }
}

// Serves both sets of pre-amps by picking the driver from the number and then counting from 0
// within it: 47 is stage-box input 47, and 50 is local input 2.
bool cStageBoxMIDIManager::HandlePreampSysEx(UBYTE type, const UBYTE* bytes, UWORD length)
{
    const UBYTE preamp = bytes[kNumberByte];
    if (preamp >= kPreamps)
    {
        return false;
    }
    const sStageBoxMIDIMixers& mixers = mDevices.mMixers;
    cAnalogueInputDriverBase* driver = preamp < kStageBoxPreamps ? mixers.mStageBoxPreamps : mixers.mLocalPreamps;
    const UBYTE input = static_cast<UBYTE>(preamp < kStageBoxPreamps ? preamp : preamp - kStageBoxPreamps);
    if (!driver)
    {
        return false;
    }
    switch (type)
    {
    case SYSEX_PAD_REQUEST:
    {
        const UBYTE on = SwitchValue(driver->GetInputPad(input));
        SendSysExReply(SYSEX_PAD, preamp, &on, 1);
        return true;
    }
    case SYSEX_PHANTOM_REQUEST:
    {
        const UBYTE on = SwitchValue(driver->GetInputPhantomPower(input));
        SendSysExReply(SYSEX_PHANTOM, preamp, &on, 1);
        return true;
    }
    case SYSEX_SET_PAD:
        // Without this test, a message of 12 bytes would have its F7 read as the value, and
        // SwitchOf would take that as on. Requests carry no value and skip the test.
        if (length < kSettingLength)
        {
            return false;
        }
        driver->SetInputPad(input, SwitchOf(bytes[kValueByte]));
        return true;
    default: // SYSEX_SET_PHANTOM
        if (length < kSettingLength)
        {
            return false;
        }
        driver->SetInputPhantomPower(input, SwitchOf(bytes[kValueByte]));
        return true;
    }
}

// Builds the header in the same order that IsSysExForThisManager checks it. A one-byte payload
// makes a message of 13 bytes and a name one of 20.
void cStageBoxMIDIManager::SendSysExReply(UBYTE type, UBYTE number, const UBYTE* payload, UWORD count)
{
    UBYTE reply[kSysExHeaderLength + 2 + kNameLength + 1];
    UWORD length = 0;
    reply[length++] = 0xF0;
    for (const UBYTE byte : gManufacturer)
    {
        reply[length++] = byte;
    }
    reply[length++] = kSysExModel;
    reply[length++] = kSysExFamily;
    reply[length++] = 0x01;
    reply[length++] = 0x00;
    reply[length++] = GetMIDIChannel();
    reply[length++] = type;
    reply[length++] = number;
    // The buffer has room for a name at most, so a longer payload is cut there.
    for (UWORD i = 0; i < count && i < kNameLength; ++i)
    {
        // Data bytes inside a system-exclusive message must have the top bit clear, otherwise a
        // receiver would take them for status bytes. A stored 0xE9 goes out as 0x69.
        reply[length++] = payload[i] & 0x7F;
    }
    reply[length++] = kEndOfSysEx;
    SendOwnMIDI(reply, length);
}
