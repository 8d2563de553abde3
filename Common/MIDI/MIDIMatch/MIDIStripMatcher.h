#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"
#include "Common/MIDI/MIDIMatch/MIDIMatchTypes.h"
#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <map>
#include <memory>
#include <vector>

// Recognises received MIDI messages that match the configured messages of the MIDI strips and reports the
// value byte of each match. Identifier n (0 to 255) names one configured message: kPattern + n takes it (a
// count byte, then that many MIDI bytes, 0xFF standing for the free byte whose value is reported) and
// kValue + n carries the value that identifier n received (one byte); both are taken through the matcher's
// parameter table (sMIDIStripMatcherParameters). Received bytes arrive through ProcessMIDIByte, expanded so that
// every channel message carries its own status byte, and go into the match tree. Runs on the message-dispatch
// thread only.
class cMIDIStripMatcher : public cNetObject, public cMIDIMatchTriggerListener, public sMIDIStripMatcherParameters
{
public:
    // The table's, as the wire has always had it.
    static constexpr UWORD kNumberOfParameters = 2 * kIdentifiers;

    explicit cMIDIStripMatcher(const char* name);
    ~cMIDIStripMatcher() override;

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
    // A pattern message to an identifier: one cut short is logged and refused (false, so it goes no further),
    // a whole one set.
    static bool TakePattern(cMIDIStripMatcher& matcher, UWORD identifier, const cKivNetMessage& message);
    // A value message, taken as it came to be passed on.
    static bool TakeValue(cMIDIStripMatcher&, UWORD, const cKivNetMessage&) { return true; }

private:
    // A pattern is set and a value taken, each passed on as it came; no row answers a new listener.
    using tRow = sParameterRow<cMIDIStripMatcher>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMIDIStripMatcher> kParameters;

    std::map<int, int> mValuePositions;
    cMIDIRunningStatusFixer mReceived;
    std::unique_ptr<cMIDIMatchManager> mTree;
    std::vector<UBYTE> mOneByte;
    std::vector<UBYTE> mExpanded;
};
