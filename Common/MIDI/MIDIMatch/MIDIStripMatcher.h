#pragma once

#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"
#include "Common/MIDI/MIDIMatch/MIDIMatchTypes.h"
#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"
#include "KivNet/Core/NetObject.h"

#include <map>
#include <memory>
#include <vector>

// Recognises received MIDI messages that match the configured messages of the MIDI strips and reports the
// value byte of each match. Identifier n (0 to 255) names one configured message: parameter n takes it (a
// count byte, then that many MIDI bytes, 0xFF standing for the free byte whose value is reported) and
// parameter 256 + n carries the value that identifier n received (one byte). Received bytes arrive through
// ProcessMIDIByte, expanded so that every channel message carries its own status byte, and go into the match
// tree. Runs on the message-dispatch thread only.
class cMIDIStripMatcher : public cNetObject, public cMIDIMatchTriggerListener
{
public:
    static constexpr UWORD kIdentifiers = 256;
    static constexpr UWORD kNumberOfParameters = 2 * kIdentifiers;
    static constexpr UWORD P_PATTERN = PARAMETER_BASE;
    static constexpr UWORD P_VALUE = PARAMETER_BASE + kIdentifiers;

    explicit cMIDIStripMatcher(const char* name);
    ~cMIDIStripMatcher() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void MIDIMatchTriggered(int identifier, const std::vector<UBYTE>& message) override;

    // One received byte, from the MIDI inputs or from MIDI in messages of other objects.
    void ProcessMIDIByte(UBYTE byte);

    // The configured message of an identifier as it stands in a pattern message: the bytes behind the count
    // byte, at most as many as the message holds.
    static std::vector<UBYTE> PatternBytes(const cKivNetMessage* message);
    // Whether the message holds every byte its count byte promises (an empty message is an empty pattern).
    static bool IsWholePattern(const cKivNetMessage* message);

protected:
    // A new configured message for the identifier: it replaces the earlier one in the tree.
    virtual void SetPattern(int identifier, const cKivNetMessage* message);

private:
    std::map<int, int> mValuePositions;
    cMIDIRunningStatusFixer mReceived;
    std::unique_ptr<cMIDIMatchManager> mTree;
    std::vector<UBYTE> mOneByte;
    std::vector<UBYTE> mExpanded;
};
