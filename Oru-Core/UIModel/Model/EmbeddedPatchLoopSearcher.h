#pragma once

#include "Common/Audio/Scenes/Patch.h"
#include "KivNet/Core/SeekObject.h"
#include "KivNet/QT/UnitFinder.h"

#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

// The kind of unit an embedded recall points at.
enum eEmbeddedRecallBoxType : ULONG
{
    EMBEDDED_BOX_THIS_CONSOLE = 0,
    EMBEDDED_BOX_MIXRACK_EDITOR = 1,   // a PC editor of the earlier mix-rack line ("Lomax Find")
    EMBEDDED_BOX_MIXRACK_STAGEBOX = 2, // a stage box of the earlier mix-rack line ("Mardo Stagebox Find")
    EMBEDDED_BOX_CONSOLE = 3,          // another console of this product ("Tarvo Find")
    EMBEDDED_BOX_NOT_FOUND = 4,
};

// The outcome of a loop search, shared by the root searcher and every nested one.
enum eEmbeddedLoopResult : int
{
    EMBEDDED_LOOP_NONE = 0,
    EMBEDDED_LOOP_UNIT_NOT_REACHED = 1,
    EMBEDDED_LOOP_DETECTED = 2,
    EMBEDDED_LOOP_UNKNOWN_TYPE_OR_VERSION = 3,
};

// What one search shares between its searchers: the result, and the unit and scene pairs already fetched, so
// that a chain that loops without passing the origin ends (it is a loop too), and the depth of the chain.
struct sEmbeddedLoopSearch
{
    static constexpr int kDeepestChain = 32;

    // Written by replies on the message-dispatch thread, read by the searching thread.
    std::atomic<int> mResult{EMBEDDED_LOOP_NONE};
    std::set<std::pair<std::string, UWORD>> mVisited;
    int mDepth = 0;
};

// Follows the chain of embedded recalls from one scene of one unit: connects to the unit's scene manager,
// fetches the scene, finds its embedded recalls and follows each with a nested searcher, depth first, until
// the chain ends, returns to the origin (the scene being edited), or reaches a unit that cannot be talked to.
//
// Built, waited for and scanned on the caller's thread (the form's), which blocks in WaitForPatch for at most
// 5000 ms per unit; seek results and scene replies arrive on the message-dispatch thread, which stores them
// and wakes the waiter under the searcher's mutex.
//
// Every length and offset in a fetched scene comes from another unit and is checked against the scene's
// data before it is used; the chain is bounded by the visited pairs and a depth limit.
class cEmbeddedPatchLoopSearcher : public cSeekObject
{
public:
    static constexpr const char* kRootName = "Embedded Patch Loop Searcher Root";
    static constexpr int kWaitMs = 5000;

    cEmbeddedPatchLoopSearcher(const char* name, const QString& originUnit, UWORD originScene,
                               const QString& targetUnit, ULONG targetType, UWORD targetScene,
                               sEmbeddedLoopSearch& search);
    ~cEmbeddedPatchLoopSearcher() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // Waits at most kWaitMs for the scene (or the failure), then returns.
    void WaitForPatch();
    // Scans the fetched scene by the target's box type; follows its recalls.
    void ProcessPatch();
    bool IsComplete() const;

    // The box type of a unit name: this console by "Local Unit", "My Tarvo" or its own name; the others by the
    // search that found them on the network.
    static ULONG GetUnitTypeFromName(const QString& name);
    // The box type of a unit found by a search text ("Tarvo Find", "Lomax Find", "Mardo Stagebox Find"; any other
    // gives none), and of a name among found units (the first unit of that name found by a known search).
    static ULONG GetUnitTypeOfSearch(const QString& searchText);
    static ULONG GetUnitTypeAmong(const QList<sUnit>& units, const QString& name);

    // Where the searchers find this console's name and the units on the network (set by the application).
    using tOwnUnitName = std::function<QString()>;
    using tFoundUnitType = std::function<ULONG(const QString&)>;
    static void SetUnitDirectory(tOwnUnitName ownName, tFoundUnitType foundUnitType);
    // The live searchers; the next nested one is numbered from it.
    static int LiveSearchers();
    // The longest wait for one unit's scene (kWaitMs unless a test or a fuzz target shortens it).
    static void SetWaitMs(int milliseconds);

private:
    void ConnectToUnit();
    void RequestPatch();
    void Complete(bool received);
    void ExtractPatchTarvo();
    void ExtractPatchMardo();
    void CheckUnitScene(QString unit, UWORD scene);

    QString mOriginUnit;
    UWORD mOriginScene;
    QString mTargetUnit;
    ULONG mTargetType;
    UWORD mTargetScene;
    sEmbeddedLoopSearch& mSearch;
    UWORD mHandle = 0xFFFF;
    UWORD mConnectionId = 0xFFFF;
    bool mAwaiting = false;
    std::unique_ptr<cPatch> mPatch;
    UBYTE mReplyCount = 0;
    ULONG mReceived = 0;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mComplete = false;
    bool mFinished = false; // complete, or failed: the waiter need not wait on
};
