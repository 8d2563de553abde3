#include "Common/MIDI/MIDIMatch/MasterMIDIStripMatcher.h"

#include <cstring>

using tMaster = cMasterMIDIStripMatcher;
const tMaster::tRow tMaster::kParameterRows[] = {
    tRow::Bytes(
        kPattern, PARAMETER_PASSED_ON,
        [](tMaster& matcher, UWORD identifier, const cKivNetMessage& message) {
            return TakePattern(matcher, identifier, message);
        },
        &tMaster::WriteConfiguredMessage),
    tRow::Bytes(kValue, PARAMETER_PASSED_ON,
                [](tMaster& matcher, UWORD identifier, const cKivNetMessage& message) {
                    return TakeValue(matcher, identifier, message);
                }),
};
const cParameterTable<tMaster> tMaster::kParameters(tMaster::kParameterRows);

cMasterMIDIStripMatcher::cMasterMIDIStripMatcher(const char* name)
    : cMIDIStripMatcher(name)
{
    UseParameterTable(kParameters);
}

cMasterMIDIStripMatcher::~cMasterMIDIStripMatcher() = default;

void cMasterMIDIStripMatcher::SetPattern(int identifier, const cKivNetMessage* message)
{
    mConfiguredMessages[identifier] = PatternBytes(message);
    cMIDIStripMatcher::SetPattern(identifier, message);
}

std::vector<UBYTE> cMasterMIDIStripMatcher::GetConfiguredMessage(int identifier) const
{
    const auto entry = mConfiguredMessages.find(identifier);
    return entry == mConfiguredMessages.end() ? std::vector<UBYTE>() : entry->second;
}

void cMasterMIDIStripMatcher::WriteConfiguredMessage(const cMasterMIDIStripMatcher& matcher, UWORD identifier,
                                                     cKivNetMessage& message)
{
    // The count byte holds the length, so a remembered message is at most 255 bytes.
    const std::vector<UBYTE> bytes = matcher.GetConfiguredMessage(identifier);
    const UWORD count = static_cast<UWORD>(bytes.size() > 255 ? 255 : bytes.size());
    message.SetLength(static_cast<UWORD>(count + 1));
    message.SetUBYTE(static_cast<UBYTE>(count), 0);
    if (count > 0)
    {
        std::memcpy(message.GetDataPointer(1), bytes.data(), count);
    }
}
