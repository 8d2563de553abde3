#pragma once

#include "KivNet/Core/KivNetMessagePool.h"
#include "KivNet/Core/LockFreeMessageQueue.h"
#include "KivNet/Core/NetObjectHashMap.h"
#include "KivNet/Core/SpinMutex.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class cNetObject;
class cSystemBuilder;

// Wakes a connection that stopped reading from its stream because its queue reached its share; called
// on the dispatch thread, outside the router's locks, once the queue has drained to half of it.
class cStreamWaker
{
public:
    virtual ~cStreamWaker() = default;
    virtual void Wake() = 0;
};

// The one registry of network objects: handles 1 to 7500 from a ring, a name map, the tick and tock
// lists, and the queued messages delivered one at a time on the dispatch thread. Handle 0 addresses
// the router itself.
//
// Queued messages wait in one queue per source: this unit's own (connection id 0) and one for each
// connection to another unit (ids 1 to 20, messages by TCP and UDP alike). This unit's own queue takes a
// small message from any thread without a lock (cLockFreeMessageQueue, which also keeps the small pool's
// free list); large messages and the connections' queues go under the buffer mutex. Each queue keeps its order;
// the dispatch thread serves the queues in turn, a few messages from each, so a connection that sends
// faster than this unit can handle delays the others by one turn at most, and a connection's large message
// waits while this unit's own large messages are queued. A connection may hold only its share of the message
// pools. A connection's stream (TCP) is held back instead: at its share it is
// told to stop reading, so its peer waits, and its waker is called once the queue has drained to half of
// it; nothing is lost. What cannot wait (datagrams) and comes beyond the share is refused, counted and
// logged once a second (and once more when its queue has drained), never silently; so is a stream's
// message when the pools themselves are empty.
class cRegistryRouter
{
public:
    static constexpr UWORD kNumberOfHandles = 7500;
    static constexpr ULONG kBufferSize = 50050;
    static constexpr ULONG kBatchSize = 64;
    // Connections to other units (ids 1 to 20) each have a queue of their own.
    static constexpr UWORD kConnectionQueues = 20;
    // Messages one connection may have queued at once, and how many of them may be large (above the
    // small pool's capacity); all connections together hold at most kRemoteLargeLimit large messages, so
    // this unit keeps room in both pools whatever its peers send: more than half of the large pool, for what
    // its objects tell their listeners of a connection's large message (a copy each), which goes before the
    // connections' next large message.
    static constexpr ULONG kConnectionShare = 2000;
    static constexpr ULONG kConnectionLargeShare = 8;
    static constexpr ULONG kRemoteLargeLimit = 24;
    // Messages one connection's queue delivers in its turn (this unit's own queue: kBatchSize).
    static constexpr ULONG kConnectionTurn = 16;
    // Refused messages are reported at most this often per source (and when its queue has drained).
    static constexpr int kRefusalReportMs = 1000;
    // The message-buffer printout file stops growing at this size: a printout that would pass it is cut
    // short (or left out), so repeated requests cannot fill the disk.
    static constexpr long kMesspoolsFileLimit = 1024 * 1024;

    cRegistryRouter();
    virtual ~cRegistryRouter();

    cRegistryRouter(const cRegistryRouter&) = delete;
    cRegistryRouter& operator=(const cRegistryRouter&) = delete;

    void RegisterNetworkObject(cNetObject* object);
    void UnregisterNetworkObject(cNetObject* object);
    void AddToTickList(cNetObject* object);
    void AddToTockList(cNetObject* object);

    UWORD TakeHandle();
    void ReleaseHandle(UWORD handle);

    // Queues a copy of the message; false when it was refused (no pooled message free, or the
    // connection it came on has its share queued already).
    bool AddMessageToMessageBuffer(const cKivNetMessage* message);
    // Queues a copy and wakes the dispatch thread.
    void PostAndWake(const cKivNetMessage* message);

    // What became of a message offered from a connection's stream.
    enum eStreamOffer
    {
        // Queued; reading goes on.
        STREAM_QUEUED = 0,
        // Queued, and the connection's queue is at its share: stop reading until woken.
        STREAM_QUEUED_AND_FULL = 1,
        // Not taken, the queue being at its share: keep the message, stop reading, offer it again when woken.
        STREAM_HELD = 2,
        // Refused with a count (the pools themselves are empty, or the message is too long for them).
        STREAM_REFUSED = 3,
    };
    // Queues a copy of a message that came on a connection's stream and wakes the dispatch thread; see
    // eStreamOffer. Messages of this unit itself (id 0) are queued as by PostAndWake.
    eStreamOffer OfferStreamMessage(const cKivNetMessage* message);
    // Most messages one call of OfferStreamMessages takes.
    static constexpr ULONG kStreamBatch = 256;
    // Queues copies of messages that came one after another on one connection's stream (all with the same
    // connection id), taking the buffer mutex and the free messages once for them all, and wakes the dispatch
    // thread once: one hand-over per read instead of one per message. Returns how many were dealt with from the
    // first on, in order (queued, or refused with a count as OfferStreamMessage refuses); those after them were
    // not taken because the queue is at its share, and the stream keeps them to offer again when woken.
    // mustWait tells the stream to stop reading until then (also when all were taken and the queue is now at
    // its share). At most kStreamBatch messages are looked at.
    ULONG OfferStreamMessages(const cKivNetMessage* const* messages, ULONG count, bool& mustWait);
    // The waker of the connection whose stream feeds queue connectionId (1 to 20): it replaces any
    // earlier one, and the queue counts as not waiting until it reaches its share again. Clearing takes
    // away only that waker (a later connection of the same id may have put its own).
    void SetStreamWaker(UWORD connectionId, const std::shared_ptr<cStreamWaker>& waker);
    void ClearStreamWaker(UWORD connectionId, const cStreamWaker* waker);
    // Whether the connection's stream was told to stop reading and has not been woken yet (diagnostics).
    bool IsStreamWaiting(UWORD connectionId);
    // Delivers everything queued, in order, taking the messages in small batches (the dispatch thread;
    // tests may call it directly); how many. giveWay: before each batch, threads waiting for the registry mutex
    // (LockRegistry) take it first (the dispatch thread, which holds nothing between its batches).
    ULONG DispatchMessages(bool giveWay = false);
    // Delivers at most one queued message; false when none was queued.
    bool DispatchOneMessage();
    // Delivers at most limit (up to kBatchSize) queued messages of one source, the next in turn;
    // returns how many. giveWay as for DispatchMessages.
    ULONG DispatchBatch(ULONG limit, bool giveWay = false);

    void EntrypointMessage(cKivNetMessage* message);
    void ConnectionClosed(UWORD connectionId);
    void SetDispatchEnabled(bool enabled);
    bool IsDispatchEnabled() const { return mDispatchEnabled.load(std::memory_order_acquire); }
    // Appends the printout of the queued messages to the printout file (method 17 from this unit asks
    // for it; the same request over a connection is refused).
    void PrintMesspools();
    // The printout file. Until one is set it is DefaultMesspoolsFile(), taken afresh at every printout;
    // the program sets it from its file locations (GetMesspoolsFile).
    void SetMesspoolsFile(const QString& path);
    QString MesspoolsFile();
    // "Messpools.txt" in the event-log folder under the system root.
    static QString DefaultMesspoolsFile();

    // Messages queued and not yet delivered (this unit's own counted from the moment their place is taken).
    UWORD GetMessageBufferCount() const { return static_cast<UWORD>(GetQueuedCount()); }
    ULONG GetQueuedCount() const { return mLocal.Queued() + mRemoteQueued.load(std::memory_order_seq_cst); }
    // Whether a message is ready to be delivered (a hint for the dispatch thread's polling: it leaves alone the
    // word this unit's posters swap; a message whose place is taken but not yet filled is not ready).
    bool HasDeliverable() const
    {
        return mRemoteQueued.load(std::memory_order_relaxed) != 0 || mLocal.HasFilled();
    }
    // The dispatch thread, once it has said that it sleeps: true when nothing is ready to deliver and whatever is on
    // its way will wake it (a place of this unit's queue handed out but not filled yet is marked awaited, so that its
    // producer wakes the thread), false when there is something to deliver. marked: the wait is for such a place,
    // whose producer may fill it unaware of the mark; the thread then sleeps a short while at most.
    bool AwaitDeliverable(bool& marked);
    // Messages queued by this unit itself (connection id 0).
    ULONG GetLocalQueuedCount();
    // Messages queued from one connection (0: this unit's own).
    ULONG GetQueuedCountOf(UWORD connectionId);
    // Messages refused since the last report, of this unit (0) or of a connection (diagnostics).
    ULONG GetRefusedCountOf(UWORD connectionId);

    // Under the registry mutex.
    cNetObject* GetObject(UWORD handle) const;
    cNetObject* FindObject(const char* name) const;
    const cNetObjectHashMap& NameMap() const { return mNameMap; }
    size_t TickListSize() const { return mTickList.size(); }

    // Free messages of each pool (diagnostics).
    UWORD SmallPoolFree();
    UWORD LargePoolFree();

    std::recursive_mutex& RegistryMutex() { return mRegistryMutex; }
    // Takes the registry mutex for a thread that is not delivering (LockRegistry). A thread that must wait for it
    // says so, and the dispatch thread lets it in before its next batch: the mutex does not hand itself over by
    // turns, and the dispatch thread, which lets it go between its batches and takes it again at once, would
    // otherwise keep such a thread out until the whole queue is delivered (a recall's thousands of messages).
    void LockRegistryInTurn();

private:
    static constexpr ULONG kSpareMessages = kConnectionShare;
    // This unit's own delivered small messages kept before they go back to the free list together.
    static constexpr ULONG kLocalSpareMessages = 256;
    // One connection's messages in order: a ring of slots in mSlotStore, under the buffer mutex. This unit's own
    // messages are in mLocal; its sSourceQueue keeps only the refusals and its delivered messages' stash.
    struct sSourceQueue
    {
        cKivNetMessage** mSlots = nullptr;
        ULONG mCapacity = 0;
        ULONG mRead = 0;
        ULONG mWrite = 0;
        ULONG mCount = 0;
        ULONG mLarge = 0;
        ULONG mRefused = 0;
        long long mLastReportMs = 0;
        // The connection's stream stopped reading; mWaker wakes it once the queue has drained.
        bool mWaiting = false;
        std::shared_ptr<cStreamWaker> mWaker;
        // Small messages this connection's queue delivered, kept for its next ones (a stack: the last one given
        // back, still in the caches, is the next one taken) instead of going back to the shared free list one
        // chain link at a time. They count as free; this unit's own posts take them back when the list is empty.
        // This unit's own queue keeps at most kLocalSpareMessages, given back whole when the stash is full.
        cKivNetMessage* mSpare[kSpareMessages] = {};
        ULONG mSpareCount = 0;
    };
    // What AddMessage made of a message.
    enum eAdded
    {
        ADDED = 0,
        ADDED_AND_FULL = 1,
        OVER_SHARE = 2,
        POOLS_EMPTY = 3,
    };
    static constexpr UWORD kSources = kConnectionQueues + 1;

    // Ids that no connection can have are this unit's own business.
    static UWORD SourceOf(const cKivNetMessage* message)
    {
        return message->mConnectionId <= kConnectionQueues ? message->mConnectionId : 0;
    }
    // Under the buffer mutex: the refusals of a source to report now (0: none, or not yet time).
    static ULONG TakeRefusalReport(sSourceQueue& queue, long long nowMs, bool drained);
    static void LogRefusals(UWORD source, ULONG refused);
    // Under the buffer mutex: the source whose turn it is, or kSources when nothing is queued.
    UWORD NextSourceInTurn();
    bool HasQueued(UWORD source) const;
    // Under the buffer mutex: whether a connection's next message is a large one.
    bool FrontIsLarge(UWORD source) const;
    // Under the buffer mutex: the queued message of a source n places behind its first, or null past its last.
    const cKivNetMessage* QueuedMessage(UWORD source, ULONG n) const;
    // Under the buffer mutex: a refused message is counted for its report (the first one for want of pooled
    // messages is told at once, through firstPoolsFull).
    void CountRefusal(sSourceQueue& queue, bool poolsEmpty, bool& firstPoolsFull);
    // Under the buffer mutex: puts the connections' spare small messages back on the shared free list.
    void ReleaseSpares();
    // Under the buffer mutex: gives a delivered batch of one source back to the pools.
    void ReturnBatch(UWORD source, cKivNetMessage* const* batch, ULONG count);
    // Queues a copy; a stream's message over the share is not refused but left to wait (OVER_SHARE),
    // and a stream is told when its queue is full (ADDED_AND_FULL).
    // awaited: the dispatch thread had marked the message's place awaited and must be woken whether or not it
    // says that it sleeps.
    eAdded AddMessage(const cKivNetMessage* message, bool stream, bool& awaited);
    // AddMessage's way under the buffer mutex: a large message, a connection's, or this unit's own small one when
    // its free list was empty on the first try.
    eAdded AddUnderMutex(const cKivNetMessage* message, bool stream, bool& awaited);
    // Under the buffer mutex: queues a copy of this unit's own message when its free list was empty on the first
    // try (a large one in the large pool), or counts the refusal.
    eAdded AddLocalLocked(const cKivNetMessage& message, bool large, bool& firstPoolsFull, bool& awaited);
    // Wakes the dispatch thread for a message queued (see AddMessage).
    static void WakeFor(bool awaited);
    // What queueing a batch of one connection's stream came to, reported once the buffer mutex is let go.
    struct sStreamBatch
    {
        ULONG mDealt = 0;
        ULONG mQueued = 0;
        ULONG mTooLong = 0;
        UWORD mTooLongLength = 0;
        bool mFirstPoolsFull = false;
        UWORD mFirstPoolsFullLength = 0;
        ULONG mReport = 0;
        bool mMustWait = false;
        // The queue holds a whole stream batch or more after this one.
        bool mGathered = false;
    };
    // Under the buffer mutex: free small messages for a batch with smalls small messages into spare (the
    // queue's own spares first), no more than the queue has room for; how many.
    ULONG TakeStreamSpares(sSourceQueue& queue, ULONG smalls, cKivNetMessage** spare);
    // Without the buffer mutex: copies the batch's small messages, in order, into the spares taken for them (as many
    // as there are).
    static void FillStreamSpares(const cKivNetMessage* const* messages, ULONG count, cKivNetMessage** spare,
                                 ULONG spareCount);
    // Under the buffer mutex: queues the batch's messages in order until the stream must wait; the spares hold
    // the small ones' copies.
    void QueueStreamBatch(UWORD source, const cKivNetMessage* const* messages, ULONG count, cKivNetMessage** spare,
                          ULONG spareCount, ULONG& spareUsed, sStreamBatch& batch);
    // Under the buffer mutex: the spares the batch did not use go back to the queue's stash, the rest to the
    // free list.
    void GiveBackStreamSpares(sSourceQueue& queue, cKivNetMessage** spare, ULONG spareCount, ULONG spareUsed);
    // After the buffer mutex: logs what the batch refused and wakes the dispatch thread for what it queued.
    void ReportStreamBatch(UWORD source, const sStreamBatch& batch);
    // Under the buffer mutex: queues a copy of a connection's message in its queue, in the next small message of
    // spare while there is one (a copy of this message already, made by the caller); counts a refusal, and marks the
    // stream waiting. The queued count of the connections is the caller's to raise.
    eAdded QueueFromConnection(UWORD source, const cKivNetMessage& message, bool canWait, cKivNetMessage** spare,
                               ULONG spareCount, ULONG& spareUsed, bool& firstPoolsFull);
    // Under the buffer mutex: whether a queue is at its share (or the connections' large messages at
    // their limit) so that its stream must wait, and whether it has drained enough to be woken.
    bool StreamMustWait(const sSourceQueue& queue) const;
    bool StreamMayResume(const sSourceQueue& queue) const;
    // Under the buffer mutex: takes the wakers of the waiting streams that may resume now.
    size_t TakeWakers(std::shared_ptr<cStreamWaker>* wakers);

    static void RemoveFirst(std::vector<cNetObject*>& list, cNetObject* object, size_t& runningIndex, bool running);
    void Find(cKivNetMessage* message);
    void RunTick();
    void RunTock();
    // Under the registry mutex.
    void DeliverLocked(cKivNetMessage* message);
    const char* DescribeHandle(UWORD handle, char* buffer, size_t size) const;
    void ReportMesspoolsFileFull();

    // Lets threads waiting for the registry in before the dispatch thread's next batch (LockRegistryInTurn).
    void GiveWayToRegistryWaiters();

    std::recursive_mutex mRegistryMutex;
    std::atomic<int> mRegistryWaiters{0};
    // Threads that began to wait so far, and how many of them the dispatch thread has given way to (its own).
    std::atomic<unsigned> mRegistryWaitArrivals{0};
    unsigned mGivenWayTo = 0;
    std::mutex mGiveWayMutex;
    std::condition_variable mGiveWayCondition;
    // Guards the ring, its write index and the pools. Held only for a few hundred nanoseconds at a time
    // and never while anything else is locked or logged.
    cSpinMutex mBufferMutex;
    cNetObjectHashMap mNameMap;
    cNetObject* mObjectTable[kNumberOfHandles + 1] = {};
    UWORD mHandleRing[kNumberOfHandles];
    UWORD mTakePosition = 0;
    UWORD mReleasePosition = 0;
    std::vector<cNetObject*> mTickList;
    std::vector<cNetObject*> mTockList;
    size_t mTickIndex = 0;
    size_t mTockIndex = 0;
    bool mTicking = false;
    bool mTocking = false;
    cKivNetMessage mRouterMessage;
    std::unique_ptr<cKivNetMessage*[]> mSlotStore;
    sSourceQueue mQueues[kSources];
    ULONG mRemoteLarge = 0;
    // Queues whose stream waits (under the buffer mutex).
    ULONG mWaitingStreams = 0;
    // The source being served and what is left of its turn (under the buffer mutex).
    UWORD mTurnSource = 0;
    ULONG mTurnLeft = 0;
    // On lines of their own: the posters read the pools' layout with every message, and the dispatch thread writes
    // the turn above with every batch.
    alignas(64) cKivNetMessagePool mPool;
    // This unit's own queue with the small pool's free list.
    cLockFreeMessageQueue mLocal;
    // Messages queued from connections (changed under the buffer mutex, read anywhere).
    std::atomic<ULONG> mRemoteQueued{0};
    // Large messages queued by this unit, small ones queued from connections (under the buffer mutex).
    ULONG mLocalLarge = 0;
    ULONG mRemoteSmall = 0;
    std::atomic<bool> mDispatchEnabled{true};
    bool mPoolsFullReported = false;
    // Under the registry mutex.
    QString mMesspoolsFile;
    bool mMesspoolsFileFullReported = false;
};

// Program-wide entry points of the bus.
void CreateRegistry();
void DestroyRegistry();
cRegistryRouter* GetRegistryRouter();
cSystemBuilder* GetSystemBuilder();

// Connection id 0 queues a copy here and wakes the dispatch thread; any other id goes to that
// connection's TCP (or, ByUDP, its UDP socket). The caller keeps its record.
void PostNetMessage(const cKivNetMessage* message);
void PostNetMessageByUDP(const cKivNetMessage* message);

void LockRegistry();
void UnlockRegistry();
UWORD GetMessageBufferCount();

// Holds the registry mutex for a scope.
class cRegistryLocker
{
public:
    cRegistryLocker() { LockRegistry(); }
    ~cRegistryLocker() { UnlockRegistry(); }
    cRegistryLocker(const cRegistryLocker&) = delete;
    cRegistryLocker& operator=(const cRegistryLocker&) = delete;
};
