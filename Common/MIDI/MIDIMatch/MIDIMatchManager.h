#pragma once

#include "Common/MIDI/MIDIMatch/MIDIMatchBranchNode.h"

#include <map>
#include <memory>
#include <vector>

// One partial match in progress: the node it stands on (null once it died), the nibbles it consumed since
// the byte that started it, and the triggers it has fired or must not fire.
struct sMIDIMatchCandidate
{
    cMIDIMatchBranchNode* mNode = nullptr;
    std::vector<UBYTE> mConsumed;
    std::vector<sMIDIMatchTrigger*> mFired;
};

// The match tree of configured MIDI messages. Bytes are fed one at a time; the listener given at
// construction is told, from inside MatchMIDIByte, every pattern the byte completes. Matching is
// incremental: the work per byte grows with the partial matches in progress, not with the number of
// patterns. Used on the message-dispatch thread only.
class cMIDIMatchManager
{
public:
    explicit cMIDIMatchManager(cMIDIMatchTriggerListener* listener);
    ~cMIDIMatchManager();

    cMIDIMatchManager(const cMIDIMatchManager&) = delete;
    cMIDIMatchManager& operator=(const cMIDIMatchManager&) = delete;

    // Adds a pattern; an identifier already in the tree is logged ("Identifier %d is alread in use") and the
    // new pattern still added, the identifier then naming it. An empty pattern is refused.
    void AddMIDIMatchNibbleListIdentifierToTree(const sMIDIMatchByteListIdentifier& pattern);
    // Removes the pattern of the identifier with the branch only it used; unknown identifiers are ignored.
    void RemoveMIDIMatchIdentifierFromTree(int identifier);
    bool IsMIDIMatchIdentifierInTree(int identifier) const;
    // Feeds one received byte: high nibble (matches may start there), then low nibble.
    void MatchMIDIByte(UBYTE byte);

    size_t GetNumberOfCandidates() const { return mCandidates.size(); }

private:
    struct sScan
    {
        std::vector<sMIDIMatchTrigger*> mReached;
        std::vector<cMIDIMatchBranchNode*> mNext;
    };
    struct sFiring
    {
        cMIDIMatchTriggerListener* mListener;
        int mIdentifier;
        std::vector<UBYTE> mBytes;
    };
    struct sEntry
    {
        cMIDIMatchBranchNode* mNode;
        sMIDIMatchTrigger* mTrigger;
    };

    static sScan ScanChildren(const cMIDIMatchBranchNode& node, UBYTE nibble);
    void MatchNibble(UBYTE nibble, bool mayStart);
    void AdvanceCandidate(sMIDIMatchCandidate& candidate, UBYTE nibble, std::vector<sMIDIMatchCandidate>& forks,
                          std::vector<sMIDIMatchTrigger*>& firedNow, std::vector<sFiring>& firings);
    static void DropStaleFired(sMIDIMatchCandidate& candidate);

    cMIDIMatchTriggerListener* mListener;
    std::unique_ptr<cMIDIMatchBranchNode> mRoot;
    std::vector<sMIDIMatchCandidate> mCandidates;
    std::map<int, sEntry> mIdentifiers;
};
