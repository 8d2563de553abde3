// Fuzz target: MIDI bytes from outside (the USB MIDI port, a TCP MIDI client, raw MIDI from another unit's
// objects) into the MIDI manager's parser, the running-status expansion and the match tree.
//
// Input: byte 0 chooses the manager's MIDI channel (low nibble) and the size of the chunks the stream arrives
// in (high nibble, plus one); the rest is the stream. The stream goes to:
// - a MIDI manager's port parser, in those chunks through its transport and tick;
// - the same manager as raw MIDI from another object, whole;
// - the running-status expansion in those chunks and whole: both must give the same bytes, and expanding the
//   result again must change nothing;
// - a match tree with a few patterns (free bytes, a shared prefix, a status-only pattern): every message it
//   reports must match its pattern.

#include "FuzzGround.h"
#include "FuzzMIDIPort.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"
#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"
#include "KivNet/Core/RegistryRouter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;
constexpr int kFree = 0xFF;

class cFuzzMIDIManager : public cMIDIManager
{
public:
    explicit cFuzzMIDIManager(cAbstractMIDISendReceiver* transport) : cMIDIManager("MIDI Fuzz Manager", transport, 0) {}
    void SetChannel(UBYTE channel) { SetMIDIChannel(channel); }
    bool HandleSysEx(const UBYTE* bytes, UWORD length) override
    {
        if (length < 2 || length > kMessageSize || bytes[0] != 0xF0 || bytes[length - 1] != 0xF7)
        {
            FuzzSupport::Fail("a SysEx offered out of its frame");
        }
        return false;
    }
};

struct sPattern
{
    int mIdentifier;
    std::vector<int> mBytes;
};
const sPattern kPatterns[] = {{1, {0xB0, 0x07, kFree}}, {2, {0xB0, 0x07, 0x00}}, {3, {kFree, 0x40}},
                              {4, {0x90, kFree, kFree}}, {5, {0xF0, 0x7F, kFree, 0x06, kFree, 0xF7}}};

class cCheckingListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(int identifier, const tBytes& message) override
    {
        for (const auto& pattern : kPatterns)
        {
            if (pattern.mIdentifier != identifier)
            {
                continue;
            }
            if (message.size() != pattern.mBytes.size())
            {
                FuzzSupport::Fail("a match of the wrong length");
            }
            for (size_t i = 0; i < message.size(); ++i)
            {
                if (pattern.mBytes[i] != kFree && pattern.mBytes[i] != message[i])
                {
                    FuzzSupport::Fail("a match that differs from its pattern");
                }
            }
            return;
        }
        FuzzSupport::Fail("a match of an unknown identifier");
    }
};

sMIDIMatchByteListIdentifier Pattern(const sPattern& pattern)
{
    return MIDIMatchPatternOf(pattern.mIdentifier, tBytes(pattern.mBytes.begin(), pattern.mBytes.end()));
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE control = input.Byte();
    tBytes stream;
    while (!input.AtEnd() && stream.size() < 0xFFFF)
    {
        stream.push_back(input.Byte());
    }
    const size_t chunk = static_cast<size_t>(control >> 4) + 1;

    cFuzzMIDIPort transport;
    transport.mIncoming = stream;
    transport.mChunk = chunk;
    cRegistryLocker lock;
    {
        cFuzzMIDIManager manager(&transport);
        manager.SetChannel(control & 0x0F);
        while (!transport.AtEnd())
        {
            manager.ActionTick();
        }
        cKivNetMessage raw;
        raw.SetLength(static_cast<UWORD>(stream.size()));
        std::copy(stream.begin(), stream.end(), raw.GetDataPointer());
        raw.mMethod = cMIDIManager::P_RAW_MIDI;
        manager.OffNodeMessage(&raw);
    }

    cMIDIRunningStatusFixer whole;
    tBytes expanded;
    whole.ExpandRunningStatus(stream, expanded);
    cMIDIRunningStatusFixer chunked;
    tBytes joined;
    tBytes part;
    for (size_t i = 0; i < stream.size(); i += chunk)
    {
        const tBytes piece(stream.begin() + static_cast<long>(i),
                           stream.begin() + static_cast<long>(std::min(stream.size(), i + chunk)));
        chunked.ExpandRunningStatus(piece, part);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    if (joined != expanded)
    {
        FuzzSupport::Fail("the expansion depends on how the stream is cut");
    }
    cMIDIRunningStatusFixer again;
    tBytes twice;
    again.ExpandRunningStatus(expanded, twice);
    if (twice != expanded)
    {
        FuzzSupport::Fail("expanding an expanded stream changed it");
    }

    cCheckingListener listener;
    cMIDIMatchManager tree(&listener);
    for (const auto& pattern : kPatterns)
    {
        tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(pattern));
    }
    for (size_t i = 0; i < stream.size(); ++i)
    {
        tree.MatchMIDIByte(stream[i]);
        if (i == stream.size() / 2)
        {
            tree.RemoveMIDIMatchIdentifierFromTree(2);
        }
    }
}
