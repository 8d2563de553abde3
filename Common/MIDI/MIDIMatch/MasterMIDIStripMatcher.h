#pragma once

#include "Common/MIDI/MIDIMatch/MIDIStripMatcher.h"

#include <map>
#include <vector>

// The unit's one MIDI strip matcher, made and fed by the unit's MIDI manager. Beside matching, it remembers
// the configured message of every identifier and hands it to each new listener of that identifier's
// parameter in the form it arrived in (a count byte, then the bytes; a count of 0 for an identifier never
// configured), so that a strip connecting later learns what is configured.
class cMasterMIDIStripMatcher : public cMIDIStripMatcher
{
public:
    explicit cMasterMIDIStripMatcher(const char* name);
    ~cMasterMIDIStripMatcher() override;

    // The remembered configured message of an identifier (empty when there is none).
    std::vector<UBYTE> GetConfiguredMessage(int identifier) const;

protected:
    void SetPattern(int identifier, const cKivNetMessage* message) override;

private:
    // The matcher's rows, the pattern's answering a new listener with the remembered message.
    using tRow = sParameterRow<cMasterMIDIStripMatcher>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMasterMIDIStripMatcher> kParameters;

    static void WriteConfiguredMessage(const cMasterMIDIStripMatcher& matcher, UWORD identifier,
                                       cKivNetMessage& message);

    std::map<int, std::vector<UBYTE>> mConfiguredMessages;
};
