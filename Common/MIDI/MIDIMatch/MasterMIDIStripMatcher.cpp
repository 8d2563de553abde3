#include "Common/MIDI/MIDIMatch/MasterMIDIStripMatcher.h"

#include <cstring>

cMasterMIDIStripMatcher::cMasterMIDIStripMatcher(const char* name)
    : cMIDIStripMatcher(name)
{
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

void cMasterMIDIStripMatcher::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter < P_PATTERN || parameter >= P_PATTERN + kIdentifiers)
    {
        cMIDIStripMatcher::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    // The count byte holds the length, so a remembered message is at most 255 bytes.
    const std::vector<UBYTE> bytes = GetConfiguredMessage(parameter - P_PATTERN);
    const UWORD count = static_cast<UWORD>(bytes.size() > 255 ? 255 : bytes.size());
    mControlMessage.SetLength(static_cast<UWORD>(count + 1));
    mControlMessage.SetUBYTE(static_cast<UBYTE>(count), 0);
    if (count > 0)
    {
        std::memcpy(mControlMessage.GetDataPointer(1), bytes.data(), count);
    }
    SendControlMessage(connectionId, handle, method, static_cast<UWORD>(count + 1));
}
