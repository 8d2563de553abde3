#pragma once

#include "Common/MIDI/MIDIMatch/MIDIMatchTypes.h"

#include <memory>
#include <vector>

// One node of the match tree. A node at depth k matches the k-th nibble of the patterns that pass through
// it. Wildcard children stand before all exact children, so a scan visits every wildcard and at most one
// exact child. Every trigger is listed in the triggers below of each proper ancestor of its end node.
class cMIDIMatchBranchNode
{
public:
    cMIDIMatchBranchNode(UBYTE value, UBYTE wildcard, unsigned depth, cMIDIMatchBranchNode* parent);
    virtual ~cMIDIMatchBranchNode();

    cMIDIMatchBranchNode(const cMIDIMatchBranchNode&) = delete;
    cMIDIMatchBranchNode& operator=(const cMIDIMatchBranchNode&) = delete;

    // Whether this node stands for the element: both wildcards, or both exact with the same value.
    bool Fits(const sMIDIMatchNibble& element) const;
    // Whether a received nibble passes this node.
    bool Matches(UBYTE nibble) const { return mWildcard != 0 || mValue == nibble; }

    // Creates a child for the element: a wildcard at the front, an exact one at the back.
    cMIDIMatchBranchNode* AddChild(const sMIDIMatchNibble& element);
    // Deletes the given child (and everything below it).
    void DeleteChild(cMIDIMatchBranchNode* child);
    bool HasTriggerBelow(const sMIDIMatchTrigger* trigger) const;
    void RemoveTriggerBelow(const sMIDIMatchTrigger* trigger);
    // Takes the trigger out of those ending here and deletes it.
    void DeleteTriggerEndingHere(const sMIDIMatchTrigger* trigger);

    UBYTE mValue;
    UBYTE mWildcard;
    unsigned mDepth;
    cMIDIMatchBranchNode* mParent;
    std::vector<std::unique_ptr<cMIDIMatchBranchNode>> mChildren;
    std::vector<std::unique_ptr<sMIDIMatchTrigger>> mTriggersEndingHere;
    std::vector<sMIDIMatchTrigger*> mTriggersBelow;
};
