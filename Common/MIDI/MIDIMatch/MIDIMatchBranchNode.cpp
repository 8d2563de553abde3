/*
 * Grows and trims a tree of nibble patterns one node at a time. Each node owns its children and
 * the triggers that end at it, while the parent link and the list of triggers below are plain
 * pointers. A trigger therefore has to leave the lists of its ancestors before its end node
 * deletes it.
 */
#include "Common/MIDI/MIDIMatch/MIDIMatchBranchNode.h"

#include <algorithm>

cMIDIMatchBranchNode::cMIDIMatchBranchNode(UBYTE value, UBYTE wildcard, unsigned depth,
                                           cMIDIMatchBranchNode* parent)
    : mValue(wildcard ? 0 : value), mWildcard(wildcard ? 1 : 0), mDepth(depth), mParent(parent)
{
}

cMIDIMatchBranchNode::~cMIDIMatchBranchNode() = default;

bool cMIDIMatchBranchNode::Fits(const sMIDIMatchNibble& element) const
{
    // An exact 0 and a wildcard both store the value 0, so the flags are compared first; by value
    // alone the two would share a node.
    if (mWildcard != 0 || element.mWildcard != 0)
    {
        return mWildcard != 0 && element.mWildcard != 0;
    }
    return mValue == element.mValue;
}

cMIDIMatchBranchNode* cMIDIMatchBranchNode::AddChild(const sMIDIMatchNibble& element)
{
    auto child = std::make_unique<cMIDIMatchBranchNode>(element.mValue, element.mWildcard, mDepth + 1, this);
    cMIDIMatchBranchNode* added = child.get();
    if (element.mWildcard != 0)
    {
        // The insert shifts only the owning pointers. The nodes keep their addresses, so raw
        // pointers to siblings stay valid.
        mChildren.insert(mChildren.begin(), std::move(child));
    }
    else
    {
        mChildren.push_back(std::move(child));
    }
    return added;
}

void cMIDIMatchBranchNode::DeleteChild(cMIDIMatchBranchNode* child)
{
    mChildren.erase(std::remove_if(mChildren.begin(), mChildren.end(),
                                   [child](const std::unique_ptr<cMIDIMatchBranchNode>& c) { return c.get() == child; }),
                    mChildren.end());
}

bool cMIDIMatchBranchNode::HasTriggerBelow(const sMIDIMatchTrigger* trigger) const
{
    return std::find(mTriggersBelow.begin(), mTriggersBelow.end(), trigger) != mTriggersBelow.end();
}

void cMIDIMatchBranchNode::RemoveTriggerBelow(const sMIDIMatchTrigger* trigger)
{
    mTriggersBelow.erase(std::remove(mTriggersBelow.begin(), mTriggersBelow.end(), trigger), mTriggersBelow.end());
}

void cMIDIMatchBranchNode::DeleteTriggerEndingHere(const sMIDIMatchTrigger* trigger)
{
    mTriggersEndingHere.erase(
        std::remove_if(mTriggersEndingHere.begin(), mTriggersEndingHere.end(),
                       [trigger](const std::unique_ptr<sMIDIMatchTrigger>& t) { return t.get() == trigger; }),
        mTriggersEndingHere.end());
}
