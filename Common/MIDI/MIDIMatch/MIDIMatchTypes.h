#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <vector>

// One element of a pattern: a nibble value (0 to 15) or a wildcard that matches any nibble (its value is 0).
struct sMIDIMatchNibble
{
    UBYTE mValue = 0;
    UBYTE mWildcard = 0;
};

// A configured message as a pattern: each byte becomes two elements, high nibble first; a free byte is two
// wildcards. A pattern holds at least one byte.
struct sMIDIMatchByteListIdentifier
{
    SLONG mIdentifier = 0;
    std::vector<sMIDIMatchNibble> mNibbles;
};

// Told when received bytes complete a pattern: its identifier and the complete matching bytes.
class cMIDIMatchTriggerListener
{
public:
    virtual ~cMIDIMatchTriggerListener() = default;
    virtual void MIDIMatchTriggered(int identifier, const std::vector<UBYTE>& message) = 0;
};

// What the tree keeps for one added pattern; owned by the node at which the pattern ends.
struct sMIDIMatchTrigger
{
    cMIDIMatchTriggerListener* mListener = nullptr;
    SLONG mIdentifier = 0;
    std::vector<sMIDIMatchNibble> mNibbles;
};

// The pattern of a configured message, 0xFF standing for a free byte (as in a strip's configured message).
sMIDIMatchByteListIdentifier MIDIMatchPatternOf(SLONG identifier, const std::vector<UBYTE>& message);
