/*
 * Keeps a pattern per identifier and reports a value when received bytes complete it. Configured
 * and received bytes both go through running-status expansion, so they are compared in the same
 * form. A completed pattern comes back through MIDIMatchTriggered while ProcessMIDIByte is still
 * running, and the value is picked out of the matched bytes there.
 */
#include "Common/MIDI/MIDIMatch/MIDIStripMatcher.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>

const cMIDIStripMatcher::tRow cMIDIStripMatcher::kParameterRows[] = {
    tRow::Bytes(kPattern, PARAMETER_PASSED_ON, &cMIDIStripMatcher::TakePattern),
    tRow::Bytes(kValue, PARAMETER_PASSED_ON, &cMIDIStripMatcher::TakeValue),
};
const cParameterTable<cMIDIStripMatcher> cMIDIStripMatcher::kParameters(cMIDIStripMatcher::kParameterRows);

cMIDIStripMatcher::cMIDIStripMatcher(const char* name)
    : cNetObject(name, kParameters.NumberOfParameters())
    , mTree(std::make_unique<cMIDIMatchManager>(this))
{
    UseParameterTable(kParameters);
    mReceived.Reset();
    // ProcessMIDIByte writes element 0 directly, so the buffer needs its one byte from the start.
    mOneByte.resize(1);
}

cMIDIStripMatcher::~cMIDIStripMatcher()
{
    mTree.reset();
    mValuePositions.clear();
    Unregister();
}

bool cMIDIStripMatcher::TakePattern(cMIDIStripMatcher& matcher, UWORD identifier, const cKivNetMessage& message)
{
    // A pattern whose count byte promises more bytes than the message holds is refused whole: it neither
    // replaces the configured one nor goes on.
    if (!IsWholePattern(&message))
    {
        LOG_ERROR("MIDI strip pattern %d cut short (%d bytes)", identifier, message.GetLength());
        return false;
    }
    matcher.SetPattern(identifier, &message);
    return true;
}

bool cMIDIStripMatcher::IsWholePattern(const cKivNetMessage* message)
{
    const UWORD length = message->GetLength();
    // Byte 0 counts the pattern bytes after it, so a length of 4 allows a count of up to 3. An
    // empty message passes as whole and clears the pattern.
    return length == 0 || message->GetUBYTE(0) <= length - 1;
}

std::vector<UBYTE> cMIDIStripMatcher::PatternBytes(const cKivNetMessage* message)
{
    const UWORD length = message->GetLength();
    if (length == 0)
    {
        return {};
    }
    const UBYTE* data = message->GetDataPointer();
    // Bytes beyond the count are ignored: 2, 0x90, 0x3C, 0x40 gives 0x90, 0x3C.
    const UWORD count = std::min<UWORD>(data[0], static_cast<UWORD>(length - 1));
    return std::vector<UBYTE>(data + 1, data + 1 + count);
}

void cMIDIStripMatcher::SetPattern(int identifier, const cKivNetMessage* message)
{
    // The old pattern goes first, since adding under an identifier in use would leave both in the
    // tree.
    mTree->RemoveMIDIMatchIdentifierFromTree(identifier);
    cVariableMIDIRunningStatusFixer fixer;
    fixer.Reset();
    std::vector<UBYTE> expanded;
    fixer.ExpandRunningStatus(PatternBytes(message), expanded);
    const auto free = std::find_if(expanded.begin(), expanded.end(),
                                   [&fixer](UBYTE byte) { return fixer.IsVariableByte(byte); });
    // The position is taken after expansion because matched messages are expanded too: hex 90 3C
    // 00 40 FF becomes 90 3C 00 90 40 FF, so the first free byte is at 5, not 4.
    mValuePositions[identifier] = free == expanded.end() ? -1 : static_cast<int>(free - expanded.begin());
    // An empty message is remembered without a pattern: nothing can complete it.
    if (!expanded.empty())
    {
        mTree->AddMIDIMatchNibbleListIdentifierToTree(MIDIMatchPatternOf(identifier, expanded));
    }
}

void cMIDIStripMatcher::ProcessMIDIByte(UBYTE byte)
{
    mOneByte[0] = byte;
    mReceived.ExpandRunningStatus(mOneByte, mExpanded);
    // One received byte may expand to two, a repeated status and the data byte.
    for (const UBYTE expanded : mExpanded)
    {
        mTree->MatchMIDIByte(expanded);
    }
}

void cMIDIStripMatcher::MIDIMatchTriggered(int identifier, const std::vector<UBYTE>& message)
{
    const auto entry = mValuePositions.find(identifier);
    if (entry == mValuePositions.end() || identifier < 0 || identifier >= kIdentifiers)
    {
        LOG_ERROR("Unknown Identifier %d", identifier);
        return;
    }
    const int position = entry->second;
    // For hex 90 3C FF the position is 2, so receiving 90 3C 64 reports 0x64. A pattern without a
    // free byte has position -1 and reports 0.
    const UBYTE value =
        position >= 0 && static_cast<size_t>(position) < message.size() ? message[static_cast<size_t>(position)] : 0;
    InformOwnUBYTE(static_cast<UWORD>(P_VALUE + identifier), value);
}
