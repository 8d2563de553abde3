/*
 * Matches a byte stream against many patterns at once by walking partial matches through one
 * shared tree, nibble by nibble. Each nibble first advances the candidates in progress, then lets
 * new ones join, then marks the triggers that just fired on candidates that could still reach
 * them, and last calls the listeners. Candidates, the identifier map and the ancestor lists hold
 * raw pointers into the tree, so removing a pattern also clears them.
 */
#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>

namespace
{
bool Contains(const std::vector<sMIDIMatchTrigger*>& list, const sMIDIMatchTrigger* trigger)
{
    return std::find(list.begin(), list.end(), trigger) != list.end();
}

std::vector<UBYTE> PackNibbles(const std::vector<UBYTE>& nibbles)
{
    std::vector<UBYTE> bytes;
    bytes.reserve(nibbles.size() / 2);
    // Candidates start on a high nibble, so the pairs line up with bytes: 9, 0, 3, C gives 0x90,
    // 0x3C. An unpaired last nibble is left out.
    for (size_t i = 0; i + 1 < nibbles.size(); i += 2)
    {
        bytes.push_back(static_cast<UBYTE>((nibbles[i] << 4) | nibbles[i + 1]));
    }
    return bytes;
}
} // namespace

cMIDIMatchManager::cMIDIMatchManager(cMIDIMatchTriggerListener* listener)
    : mListener(listener), mRoot(std::make_unique<cMIDIMatchBranchNode>(0, 0, 0, nullptr))
{
}

cMIDIMatchManager::~cMIDIMatchManager() = default;

void cMIDIMatchManager::AddMIDIMatchNibbleListIdentifierToTree(const sMIDIMatchByteListIdentifier& pattern)
{
    if (pattern.mNibbles.empty())
    {
        LOG_ERROR("Empty MIDI match pattern for identifier %d", static_cast<int>(pattern.mIdentifier));
        return;
    }
    if (mIdentifiers.count(pattern.mIdentifier) != 0)
    {
        LOG_ERROR("Identifier %d is alread in use", static_cast<int>(pattern.mIdentifier));
    }
    cMIDIMatchBranchNode* node = mRoot.get();
    size_t depth = 0;
    // Follows the part of the pattern that the tree already has. With hex 90 3C present, adding 90
    // 40 reuses the nodes for 9 and 0 and branches at 4, as the sibling 3 does not fit.
    while (depth < pattern.mNibbles.size() && !node->mChildren.empty())
    {
        cMIDIMatchBranchNode* fitting = nullptr;
        for (const auto& child : node->mChildren)
        {
            // At most one child can fit, because a child is added only where none did, so the
            // first hit is final.
            if (child->Fits(pattern.mNibbles[depth]))
            {
                fitting = child.get();
                break;
            }
        }
        if (!fitting)
        {
            break;
        }
        node = fitting;
        ++depth;
    }
    for (; depth < pattern.mNibbles.size(); ++depth)
    {
        node = node->AddChild(pattern.mNibbles[depth]);
    }
    auto trigger = std::make_unique<sMIDIMatchTrigger>();
    trigger->mListener = mListener;
    trigger->mIdentifier = pattern.mIdentifier;
    trigger->mNibbles = pattern.mNibbles;
    sMIDIMatchTrigger* added = trigger.get();
    node->mTriggersEndingHere.push_back(std::move(trigger));
    // The end node itself is left out: a candidate standing there has passed the trigger and
    // cannot reach it again.
    for (cMIDIMatchBranchNode* ancestor = node->mParent; ancestor; ancestor = ancestor->mParent)
    {
        ancestor->mTriggersBelow.push_back(added);
    }
    mIdentifiers[pattern.mIdentifier] = sEntry{node, added};
}

void cMIDIMatchManager::RemoveMIDIMatchIdentifierFromTree(int identifier)
{
    const auto found = mIdentifiers.find(identifier);
    if (found == mIdentifiers.end())
    {
        return;
    }
    // Both pointers are copied out first, since erasing the entry invalidates the iterator.
    cMIDIMatchBranchNode* node = found->second.mNode;
    sMIDIMatchTrigger* trigger = found->second.mTrigger;
    mIdentifiers.erase(found);
    for (cMIDIMatchBranchNode* ancestor = node->mParent; ancestor; ancestor = ancestor->mParent)
    {
        ancestor->RemoveTriggerBelow(trigger);
    }
    // The fired lists are cleared before the trigger is deleted. A leftover pointer could equal
    // the address of a trigger added later and keep that one from firing.
    for (auto& candidate : mCandidates)
    {
        candidate.mFired.erase(std::remove(candidate.mFired.begin(), candidate.mFired.end(), trigger),
                               candidate.mFired.end());
    }
    node->DeleteTriggerEndingHere(trigger);

    // Prune the branch that only this pattern used; candidates standing on it go with it. Deleting a node
    // deletes the nodes below it, but a pruned node has no children, so each deleted node is remembered.
    std::vector<const cMIDIMatchBranchNode*> deleted;
    // Climbs until a node still ends another pattern or has other children. With hex 90 3C and 90
    // 40 in the tree, removing 90 40 deletes its last 0 and the 4, then stops at the shared 0,
    // which still leads to 3.
    while (node != mRoot.get() && node->mTriggersEndingHere.empty() && node->mChildren.empty())
    {
        cMIDIMatchBranchNode* parent = node->mParent;
        deleted.push_back(node);
        parent->DeleteChild(node);
        node = parent;
    }
    mCandidates.erase(std::remove_if(mCandidates.begin(), mCandidates.end(),
                                     [&deleted](const sMIDIMatchCandidate& c) {
                                         return std::find(deleted.begin(), deleted.end(), c.mNode) != deleted.end();
                                     }),
                      mCandidates.end());
    for (auto& candidate : mCandidates)
    {
        DropStaleFired(candidate);
    }
}

bool cMIDIMatchManager::IsMIDIMatchIdentifierInTree(int identifier) const
{
    return mIdentifiers.count(identifier) != 0;
}

void cMIDIMatchManager::MatchMIDIByte(UBYTE byte)
{
    // Only the high nibble may start a match, which keeps candidates aligned to whole bytes.
    MatchNibble(static_cast<UBYTE>(byte >> 4), true);
    MatchNibble(static_cast<UBYTE>(byte & 0x0F), false);
}

cMIDIMatchManager::sScan cMIDIMatchManager::ScanChildren(const cMIDIMatchBranchNode& node, UBYTE nibble)
{
    sScan scan;
    for (const auto& child : node.mChildren)
    {
        if (!child->Matches(nibble))
        {
            continue;
        }
        for (const auto& trigger : child->mTriggersEndingHere)
        {
            scan.mReached.push_back(trigger.get());
        }
        if (!child->mChildren.empty())
        {
            scan.mNext.push_back(child.get());
        }
        // Exact siblings have distinct values and stand after the wildcards, so once one matches,
        // no later child can.
        if (child->mWildcard == 0)
        {
            break;
        }
    }
    return scan;
}

void cMIDIMatchManager::MatchNibble(UBYTE nibble, bool mayStart)
{
    std::vector<sMIDIMatchCandidate> starts;
    std::vector<sMIDIMatchCandidate> forks;
    std::vector<sMIDIMatchTrigger*> firedNow;
    std::vector<sFiring> firings;
    if (mayStart)
    {
        // New candidates are held back until the present ones have advanced; otherwise they would
        // consume this nibble twice.
        for (cMIDIMatchBranchNode* next : ScanChildren(*mRoot, nibble).mNext)
        {
            starts.push_back(sMIDIMatchCandidate{next, {nibble}, {}});
        }
    }
    for (auto& candidate : mCandidates)
    {
        AdvanceCandidate(candidate, nibble, forks, firedNow, firings);
    }
    // Dead candidates must go before the marking loop below, which dereferences mNode.
    mCandidates.erase(std::remove_if(mCandidates.begin(), mCandidates.end(),
                                     [](const sMIDIMatchCandidate& c) { return c.mNode == nullptr; }),
                      mCandidates.end());
    for (auto& held : starts)
    {
        mCandidates.push_back(std::move(held));
    }
    for (auto& held : forks)
    {
        mCandidates.push_back(std::move(held));
    }
    // Started and forked candidates have joined by now, so they are marked too. A trigger that
    // just fired is barred for each candidate that could still reach it, so reported matches of
    // one pattern do not overlap. With a pattern of two free bytes, bytes 1 and 2 fire it; the
    // candidate begun at byte 2 is marked and ends silently at byte 3; the one begun at byte 3
    // fires at byte 4.
    for (auto& candidate : mCandidates)
    {
        DropStaleFired(candidate);
        for (sMIDIMatchTrigger* trigger : firedNow)
        {
            if (candidate.mNode->HasTriggerBelow(trigger) && !Contains(candidate.mFired, trigger))
            {
                candidate.mFired.push_back(trigger);
            }
        }
    }
    // The listeners are told once the tree's own state is settled, so that a listener may change the
    // patterns without pulling nodes from under the candidates being advanced.
    for (const auto& firing : firings)
    {
        if (firing.mListener)
        {
            firing.mListener->MIDIMatchTriggered(firing.mIdentifier, firing.mBytes);
        }
    }
}

void cMIDIMatchManager::AdvanceCandidate(sMIDIMatchCandidate& candidate, UBYTE nibble,
                                         std::vector<sMIDIMatchCandidate>& forks,
                                         std::vector<sMIDIMatchTrigger*>& firedNow, std::vector<sFiring>& firings)
{
    // Recorded before the firings and forks are made, so that both carry the nibble just received.
    candidate.mConsumed.push_back(nibble);
    const sScan scan = ScanChildren(*candidate.mNode, nibble);
    for (sMIDIMatchTrigger* trigger : scan.mReached)
    {
        if (Contains(candidate.mFired, trigger))
        {
            continue;
        }
        // Copies the identifier and bytes instead of keeping the trigger's address, because a
        // listener may remove the pattern and so delete the trigger.
        firings.push_back(sFiring{trigger->mListener, trigger->mIdentifier, PackNibbles(candidate.mConsumed)});
        if (!Contains(firedNow, trigger))
        {
            firedNow.push_back(trigger);
        }
    }
    if (scan.mNext.empty())
    {
        candidate.mNode = nullptr;
        return;
    }
    // With hex 90 FF 01 and 90 3C 02 configured, a 3 after 90 fits both the wildcard and the exact
    // child: the candidate takes the wildcard and a fork takes the 3. Forks go to a separate list
    // because the caller is iterating over mCandidates.
    for (size_t i = 1; i < scan.mNext.size(); ++i)
    {
        forks.push_back(sMIDIMatchCandidate{scan.mNext[i], candidate.mConsumed, candidate.mFired});
    }
    candidate.mNode = scan.mNext[0];
}

void cMIDIMatchManager::DropStaleFired(sMIDIMatchCandidate& candidate)
{
    // A candidate only moves down, so triggers outside its node's subtree are out of its reach and
    // can be forgotten.
    const cMIDIMatchBranchNode* node = candidate.mNode;
    candidate.mFired.erase(std::remove_if(candidate.mFired.begin(), candidate.mFired.end(),
                                          [node](const sMIDIMatchTrigger* t) { return !node->HasTriggerBelow(t); }),
                           candidate.mFired.end());
}
