// The router's message queues: one per source, served in turn, a connection's stream held back at its share,
// refusals counted and reported; and the dispatch of what they hold.

#include "KivNet/Core/RegistryRouter.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/PrefetchForWrite.h"
#include "KivNet/Core/SyscallThread.h"

#include <algorithm>
#include <chrono>

namespace
{
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

ULONG cRegistryRouter::TakeRefusalReport(sSourceQueue& queue, long long nowMs, bool drained)
{
    if (queue.mRefused == 0 || (!drained && nowMs - queue.mLastReportMs < kRefusalReportMs))
    {
        return 0;
    }
    const ULONG refused = queue.mRefused;
    queue.mRefused = 0;
    queue.mLastReportMs = nowMs;
    return refused;
}

void cRegistryRouter::LogRefusals(UWORD source, ULONG refused)
{
    if (refused == 0)
    {
        return;
    }
    if (source == 0)
    {
        LOG_ERROR("Message Pools Full: %lu messages of this unit refused", static_cast<unsigned long>(refused));
    }
    else
    {
        LOG_ERROR("Connection %d sends more than this unit can take: %lu messages refused", source,
                  static_cast<unsigned long>(refused));
    }
}

bool cRegistryRouter::AddMessageToMessageBuffer(const cKivNetMessage* message)
{
    bool awaited = false;
    const bool added = AddMessage(message, false, awaited) == ADDED;
    // Queued without a wake-up: a dispatch thread that waits for this very place is still told.
    if (awaited)
    {
        WakeFor(true);
    }
    return added;
}

void cRegistryRouter::WakeFor(bool awaited)
{
    if (awaited)
    {
        WakeAwaitingDispatchThread();
    }
    else
    {
        WakeDispatchThread();
    }
}

void cRegistryRouter::CountRefusal(sSourceQueue& queue, bool poolsEmpty, bool& firstPoolsFull)
{
    if (poolsEmpty && !mPoolsFullReported)
    {
        // The first time the pools run dry in a run is told with the length that did not fit.
        firstPoolsFull = true;
        mPoolsFullReported = true;
    }
    else if (queue.mRefused++ == 0)
    {
        // A burst of refusals begins: its count is told a second from now, or once the queue drained.
        queue.mLastReportMs = NowMs();
    }
}

cRegistryRouter::eAdded cRegistryRouter::AddMessage(const cKivNetMessage* message, bool stream, bool& awaited)
{
    awaited = false;
    // This unit's own small messages, nearly all of them, take the queue's free list without a lock; the rest is
    // kept out of their way.
    if (message->GetLength() <= cKivNetMessagePool::kSmallCapacity && SourceOf(message) == 0 &&
        mLocal.PushCopy(*message, &awaited))
    {
        return ADDED;
    }
    return AddUnderMutex(message, stream, awaited);
}

cRegistryRouter::eAdded cRegistryRouter::AddUnderMutex(const cKivNetMessage* message, bool stream, bool& awaited)
{
    if (message->GetLength() > cKivNetMessagePool::kLargeCapacity)
    {
        mPool.GetKivNetMessage(message->GetLength()); // logs the refusal
        return POOLS_EMPTY;
    }
    const UWORD source = SourceOf(message);
    const bool large = message->GetLength() > cKivNetMessagePool::kSmallCapacity;
    const bool canWait = stream && source != 0;
    bool firstPoolsFull = false;
    ULONG report = 0;
    eAdded added = POOLS_EMPTY;
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        sSourceQueue& queue = mQueues[source];
        if (source == 0)
        {
            added = AddLocalLocked(*message, large, firstPoolsFull, awaited);
        }
        else
        {
            ULONG spareUsed = 0;
            added = QueueFromConnection(source, *message, canWait, nullptr, 0, spareUsed, firstPoolsFull);
            if (added == ADDED || added == ADDED_AND_FULL)
            {
                mRemoteQueued.fetch_add(1, std::memory_order_seq_cst);
            }
        }
        if (queue.mRefused != 0)
        {
            report = TakeRefusalReport(queue, NowMs(), false);
        }
    }
    if (firstPoolsFull)
    {
        LOG_ERROR("Message Pools Full, Message->GetLength() = %X", message->GetLength());
    }
    LogRefusals(source, report);
    return added;
}

cRegistryRouter::eAdded cRegistryRouter::AddLocalLocked(const cKivNetMessage& message, bool large,
                                                        bool& firstPoolsFull, bool& awaited)
{
    cKivNetMessage* pooled = large ? mPool.GetKivNetMessage(message.GetLength()) : nullptr;
    // A small message comes here only when the free list was empty; it may have had room again since, and the
    // connections' spare messages are free too.
    if (!large && !pooled)
    {
        ReleaseSpares();
    }
    if (!large && mLocal.PushCopy(message, &awaited))
    {
        return ADDED;
    }
    if (!pooled)
    {
        CountRefusal(mQueues[0], true, firstPoolsFull);
        return POOLS_EMPTY;
    }
    pooled->CopyFrom(message);
    ++mLocalLarge;
    awaited = mLocal.PushTaken(pooled);
    return ADDED;
}

cRegistryRouter::eAdded cRegistryRouter::QueueFromConnection(UWORD source, const cKivNetMessage& message, bool canWait,
                                                             cKivNetMessage** spare, ULONG spareCount, ULONG& spareUsed,
                                                             bool& firstPoolsFull)
{
    sSourceQueue& queue = mQueues[source];
    const bool large = message.GetLength() > cKivNetMessagePool::kSmallCapacity;
    const bool overShare = queue.mCount >= queue.mCapacity ||
                           (large && (queue.mLarge >= kConnectionLargeShare || mRemoteLarge >= kRemoteLargeLimit));
    cKivNetMessage* pooled = nullptr;
    // The spares of a stream's batch hold their copies already (FillStreamSpares).
    bool filled = false;
    if (!overShare)
    {
        if (large)
        {
            pooled = mPool.GetKivNetMessage(message.GetLength());
        }
        else if (spareUsed < spareCount)
        {
            pooled = spare[spareUsed++];
            filled = true;
        }
        else if (queue.mSpareCount != 0)
        {
            pooled = queue.mSpare[--queue.mSpareCount];
        }
        else
        {
            pooled = mLocal.TakeFree();
        }
    }
    eAdded added = POOLS_EMPTY;
    if (pooled)
    {
        if (!filled)
        {
            pooled->CopyFrom(message);
        }
        queue.mSlots[queue.mWrite] = pooled;
        queue.mWrite = queue.mWrite + 1 == queue.mCapacity ? 0 : queue.mWrite + 1;
        ++queue.mCount;
        if (large)
        {
            ++queue.mLarge;
            ++mRemoteLarge;
        }
        else
        {
            ++mRemoteSmall;
        }
        added = canWait && StreamMustWait(queue) ? ADDED_AND_FULL : ADDED;
    }
    else if (overShare && canWait)
    {
        // The stream waits with this message instead of losing it.
        added = OVER_SHARE;
    }
    else
    {
        CountRefusal(queue, !overShare, firstPoolsFull);
    }
    if ((added == ADDED_AND_FULL || added == OVER_SHARE) && !queue.mWaiting)
    {
        queue.mWaiting = true;
        ++mWaitingStreams;
    }
    return added;
}

ULONG cRegistryRouter::OfferStreamMessages(const cKivNetMessage* const* messages, ULONG count, bool& mustWait)
{
    mustWait = false;
    count = std::min(count, kStreamBatch);
    if (count == 0)
    {
        return 0;
    }
    const UWORD source = SourceOf(messages[0]);
    if (source == 0)
    {
        // This unit's own messages are never held back.
        for (ULONG i = 0; i < count; ++i)
        {
            OfferStreamMessage(messages[i]);
        }
        return count;
    }
    ULONG smalls = 0;
    for (ULONG i = 0; i < count; ++i)
    {
        smalls += messages[i]->GetLength() <= cKivNetMessagePool::kSmallCapacity ? 1 : 0;
    }
    sStreamBatch batch;
    cKivNetMessage* spare[kStreamBatch];
    ULONG spareCount;
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        spareCount = TakeStreamSpares(mQueues[source], smalls, spare);
    }
    // The copies are made without the lock: their lines come from the dispatch thread's core, which meanwhile
    // takes what is queued. Nothing else queues for this connection meanwhile, so the queue's room only grows.
    FillStreamSpares(messages, count, spare, spareCount);
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        sSourceQueue& queue = mQueues[source];
        ULONG spareUsed = 0;
        QueueStreamBatch(source, messages, count, spare, spareCount, spareUsed, batch);
        if (batch.mQueued != 0)
        {
            mRemoteQueued.fetch_add(batch.mQueued, std::memory_order_seq_cst);
        }
        GiveBackStreamSpares(queue, spare, spareCount, spareUsed);
        batch.mGathered = queue.mCount >= kStreamBatch;
        if (queue.mRefused != 0)
        {
            batch.mReport = TakeRefusalReport(queue, NowMs(), false);
        }
    }
    ReportStreamBatch(source, batch);
    mustWait = batch.mMustWait;
    return batch.mDealt;
}

ULONG cRegistryRouter::TakeStreamSpares(sSourceQueue& queue, ULONG smalls, cKivNetMessage** spare)
{
    // The free small messages for the whole batch in one take, no more than the queue has room for (so that
    // others never find the pool empty for what this batch cannot use); what is left goes back at the end.
    const ULONG wanted = std::min(smalls, queue.mCapacity - std::min(queue.mCount, queue.mCapacity));
    ULONG spareCount = 0;
    // The queue's own spares first, then the shared free list.
    while (spareCount < wanted && queue.mSpareCount != 0)
    {
        spare[spareCount++] = queue.mSpare[--queue.mSpareCount];
    }
    return spareCount + mLocal.TakeFree(spare + spareCount, wanted - spareCount);
}

void cRegistryRouter::FillStreamSpares(const cKivNetMessage* const* messages, ULONG count, cKivNetMessage** spare,
                                       ULONG spareCount)
{
    // Lines a few messages ahead are asked for writing while these are copied.
    constexpr ULONG kAhead = 4;
    for (ULONG i = 0; i < kAhead && i < spareCount; ++i)
    {
        PrefetchForWrite(spare[i]);
    }
    ULONG filled = 0;
    for (ULONG i = 0; i < count && filled < spareCount; ++i)
    {
        if (messages[i]->GetLength() <= cKivNetMessagePool::kSmallCapacity)
        {
            if (filled + kAhead < spareCount)
            {
                PrefetchForWrite(spare[filled + kAhead]);
            }
            spare[filled++]->CopyFrom(*messages[i]);
        }
    }
}

void cRegistryRouter::QueueStreamBatch(UWORD source, const cKivNetMessage* const* messages, ULONG count,
                                       cKivNetMessage** spare, ULONG spareCount, ULONG& spareUsed,
                                       sStreamBatch& batch)
{
    for (; batch.mDealt < count; ++batch.mDealt)
    {
        const cKivNetMessage& message = *messages[batch.mDealt];
        if (message.GetLength() > cKivNetMessagePool::kLargeCapacity)
        {
            ++batch.mTooLong;
            batch.mTooLongLength = message.GetLength();
            continue;
        }
        const bool wasReported = batch.mFirstPoolsFull;
        const eAdded added =
            QueueFromConnection(source, message, true, spare, spareCount, spareUsed, batch.mFirstPoolsFull);
        if (batch.mFirstPoolsFull && !wasReported)
        {
            batch.mFirstPoolsFullLength = message.GetLength();
        }
        batch.mQueued += added == ADDED || added == ADDED_AND_FULL ? 1 : 0;
        if (added == ADDED_AND_FULL || added == OVER_SHARE)
        {
            // The stream stops here: a message queued to the full share counts as dealt with, one over it not.
            batch.mDealt += added == ADDED_AND_FULL ? 1 : 0;
            batch.mMustWait = true;
            return;
        }
    }
}

void cRegistryRouter::GiveBackStreamSpares(sSourceQueue& queue, cKivNetMessage** spare, ULONG spareCount,
                                           ULONG spareUsed)
{
    // What the batch did not use goes back where it came from: the queue's spares, the rest to the free list.
    while (spareUsed < spareCount && queue.mSpareCount < kSpareMessages)
    {
        queue.mSpare[queue.mSpareCount++] = spare[--spareCount];
    }
    mLocal.Recycle(spare + spareUsed, spareCount - spareUsed);
}

void cRegistryRouter::ReportStreamBatch(UWORD source, const sStreamBatch& batch)
{
    for (ULONG i = 0; i < batch.mTooLong; ++i)
    {
        mPool.GetKivNetMessage(batch.mTooLongLength); // logs the refusal
    }
    if (batch.mFirstPoolsFull)
    {
        LOG_ERROR("Message Pools Full, Message->GetLength() = %X", batch.mFirstPoolsFullLength);
    }
    LogRefusals(source, batch.mReport);
    if (batch.mMustWait || batch.mGathered)
    {
        // The stream stops until the queue drains, or a whole batch waits: the dispatch thread takes the queue now
        // rather than at the end of a nap, so that it delivers while the stream reads on instead of only after the
        // stream has filled its share and stopped.
        CutDispatchThreadNap();
    }
    else if (batch.mQueued != 0)
    {
        WakeDispatchThread();
    }
}

void cRegistryRouter::PostAndWake(const cKivNetMessage* message)
{
    bool awaited = false;
    if (AddMessage(message, false, awaited) == ADDED)
    {
        WakeFor(awaited);
    }
}

cRegistryRouter::eStreamOffer cRegistryRouter::OfferStreamMessage(const cKivNetMessage* message)
{
    bool awaited = false;
    const eAdded added = AddMessage(message, true, awaited);
    if (added == ADDED || added == ADDED_AND_FULL)
    {
        WakeFor(awaited);
    }
    if (added == ADDED_AND_FULL || added == OVER_SHARE)
    {
        CutDispatchThreadNap();
    }
    switch (added)
    {
    case ADDED:
        return STREAM_QUEUED;
    case ADDED_AND_FULL:
        return STREAM_QUEUED_AND_FULL;
    case OVER_SHARE:
        return STREAM_HELD;
    default:
        return STREAM_REFUSED;
    }
}

bool cRegistryRouter::StreamMustWait(const sSourceQueue& queue) const
{
    return queue.mCount >= queue.mCapacity || queue.mLarge >= kConnectionLargeShare;
}

bool cRegistryRouter::StreamMayResume(const sSourceQueue& queue) const
{
    return queue.mCount <= queue.mCapacity / 2 && queue.mLarge <= kConnectionLargeShare / 2 &&
           mRemoteLarge < kRemoteLargeLimit;
}

size_t cRegistryRouter::TakeWakers(std::shared_ptr<cStreamWaker>* wakers)
{
    size_t count = 0;
    for (UWORD source = 1; source < kSources && mWaitingStreams != 0; ++source)
    {
        sSourceQueue& queue = mQueues[source];
        if (queue.mWaiting && StreamMayResume(queue))
        {
            queue.mWaiting = false;
            --mWaitingStreams;
            if (queue.mWaker)
            {
                wakers[count++] = queue.mWaker;
            }
        }
    }
    return count;
}

void cRegistryRouter::SetStreamWaker(UWORD connectionId, const std::shared_ptr<cStreamWaker>& waker)
{
    if (connectionId == 0 || connectionId >= kSources)
    {
        return;
    }
    std::shared_ptr<cStreamWaker> previous;
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    sSourceQueue& queue = mQueues[connectionId];
    previous.swap(queue.mWaker);
    queue.mWaker = waker;
    if (queue.mWaiting)
    {
        queue.mWaiting = false;
        --mWaitingStreams;
    }
}

void cRegistryRouter::ClearStreamWaker(UWORD connectionId, const cStreamWaker* waker)
{
    if (connectionId == 0 || connectionId >= kSources)
    {
        return;
    }
    std::shared_ptr<cStreamWaker> previous;
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    sSourceQueue& queue = mQueues[connectionId];
    if (queue.mWaker.get() != waker)
    {
        return;
    }
    previous.swap(queue.mWaker);
    if (queue.mWaiting)
    {
        queue.mWaiting = false;
        --mWaitingStreams;
    }
}

bool cRegistryRouter::IsStreamWaiting(UWORD connectionId)
{
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    return connectionId < kSources && mQueues[connectionId].mWaiting;
}

bool cRegistryRouter::AwaitDeliverable(bool& marked)
{
    marked = false;
    if (!mDispatchEnabled.load(std::memory_order_acquire))
    {
        // Nothing is delivered until dispatch is enabled again, which wakes the thread.
        return true;
    }
    // The connections' counts rise once their messages are filled, before their posters look whether the thread
    // sleeps.
    if (mRemoteQueued.load(std::memory_order_seq_cst) != 0)
    {
        return false;
    }
    if (mLocal.Queued() == 0)
    {
        // A place handed out from now on is handed out after the thread said that it sleeps: its poster sees that.
        return true;
    }
    // A place handed out already: its message is there, or its producer is filling it and will be told (unless it
    // stores the message in the very moment of the marking: marked bounds the sleep).
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    marked = mLocal.AwaitFront();
    return marked;
}

bool cRegistryRouter::FrontIsLarge(UWORD source) const
{
    const sSourceQueue& queue = mQueues[source];
    return queue.mCount != 0 && !mLocal.OwnsMessage(queue.mSlots[queue.mRead]);
}

bool cRegistryRouter::HasQueued(UWORD source) const
{
    return source == 0 ? mLocal.Front() != nullptr : mQueues[source].mCount != 0;
}

UWORD cRegistryRouter::NextSourceInTurn()
{
    if (mTurnLeft != 0 && HasQueued(mTurnSource))
    {
        return mTurnSource;
    }
    for (UWORD step = 1; step <= kSources; ++step)
    {
        const UWORD source = static_cast<UWORD>((mTurnSource + step) % kSources);
        if (HasQueued(source))
        {
            mTurnSource = source;
            mTurnLeft = source == 0 ? kBatchSize : kConnectionTurn;
            return source;
        }
    }
    return kSources;
}

const cKivNetMessage* cRegistryRouter::QueuedMessage(UWORD source, ULONG n) const
{
    if (source == 0)
    {
        return mLocal.PeekAt(n);
    }
    const sSourceQueue& queue = mQueues[source];
    return n < queue.mCount ? queue.mSlots[(queue.mRead + n) % queue.mCapacity] : nullptr;
}

void cRegistryRouter::ReleaseSpares()
{
    for (UWORD source = 0; source < kSources; ++source)
    {
        sSourceQueue& queue = mQueues[source];
        mLocal.Recycle(queue.mSpare, queue.mSpareCount);
        queue.mSpareCount = 0;
    }
}

void cRegistryRouter::ReturnBatch(UWORD source, cKivNetMessage* const* batch, ULONG count)
{
    cKivNetMessage* small[kBatchSize] = {};
    ULONG smallCount = 0;
    ULONG spared = 0;
    sSourceQueue& queue = mQueues[source];
    if (source == 0 && queue.mSpareCount + count > kLocalSpareMessages)
    {
        // This unit's own delivered messages go back to the free list a stash at a time: one swap of the word
        // the posters swap for many messages, where a dispatch thread that keeps up would swap it for each.
        mLocal.Recycle(queue.mSpare, queue.mSpareCount);
        queue.mSpareCount = 0;
    }
    const ULONG spareLimit = source == 0 ? kLocalSpareMessages : kSpareMessages;
    for (ULONG i = 0; i < count; ++i)
    {
        if (mLocal.OwnsMessage(batch[i]))
        {
            if (queue.mSpareCount < spareLimit)
            {
                queue.mSpare[queue.mSpareCount++] = batch[i];
                ++spared;
            }
            else
            {
                small[smallCount++] = batch[i];
            }
            continue;
        }
        if (source == 0)
        {
            --mLocalLarge;
        }
        else
        {
            --queue.mLarge;
            --mRemoteLarge;
        }
        mPool.ReturnKivNetMessage(batch[i]);
    }
    mLocal.Recycle(small, smallCount);
    if (source == 0)
    {
        // Counted as queued until here, so the queued count falls once the messages are delivered.
        mLocal.MarkDone(count);
    }
    else
    {
        mRemoteSmall -= smallCount + spared;
        queue.mCount -= count;
        mRemoteQueued.fetch_sub(count, std::memory_order_seq_cst);
    }
}

void cRegistryRouter::LockRegistryInTurn()
{
    if (mRegistryMutex.try_lock())
    {
        return;
    }
    mRegistryWaitArrivals.fetch_add(1, std::memory_order_relaxed);
    mRegistryWaiters.fetch_add(1, std::memory_order_seq_cst);
    mRegistryMutex.lock();
    if (mRegistryWaiters.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        std::lock_guard<std::mutex> lock(mGiveWayMutex);
        mGiveWayCondition.notify_all();
    }
}

void cRegistryRouter::GiveWayToRegistryWaiters()
{
    if (mRegistryWaiters.load(std::memory_order_seq_cst) == 0)
    {
        return;
    }
    // The waiters find the mutex free and take it as soon as they run. A waiter that is slow to run (a busy machine)
    // is given way once, briefly: the deliveries do not wait for it batch after batch.
    const unsigned arrivals = mRegistryWaitArrivals.load(std::memory_order_relaxed);
    if (arrivals == mGivenWayTo)
    {
        return;
    }
    mGivenWayTo = arrivals;
    constexpr auto kMostGivenWay = std::chrono::milliseconds(5);
    std::unique_lock<std::mutex> lock(mGiveWayMutex);
    mGiveWayCondition.wait_for(lock, kMostGivenWay,
                               [this] { return mRegistryWaiters.load(std::memory_order_seq_cst) == 0; });
}

ULONG cRegistryRouter::DispatchBatch(ULONG limit, bool giveWay)
{
    if (!mDispatchEnabled.load(std::memory_order_acquire) || !HasDeliverable())
    {
        return 0;
    }
    if (giveWay)
    {
        GiveWayToRegistryWaiters();
    }
    // Only this thread takes messages out; a queue's count falls once its messages are delivered.
    cKivNetMessage* batch[kBatchSize];
    ULONG count = 0;
    UWORD source;
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        source = NextSourceInTurn();
        // A connection's large message waits while this unit's own large messages are queued (what the last one
        // told its listeners, say): the echoes of one never pile up behind the next, so a peer's flood cannot
        // take the large pool from this unit.
        for (UWORD passed = 0; source != 0 && source != kSources && mLocalLarge != 0 && FrontIsLarge(source) &&
                               passed < kSources;
             ++passed)
        {
            mTurnLeft = 0;
            source = NextSourceInTurn();
        }
        if (source == kSources)
        {
            return 0;
        }
        ULONG most = std::min({limit, kBatchSize, mTurnLeft});
        if (source == 0)
        {
            for (; count < most; ++count)
            {
                batch[count] = mLocal.PopFront();
                if (!batch[count])
                {
                    break;
                }
            }
        }
        else
        {
            sSourceQueue& queue = mQueues[source];
            // A connection whose queue is the only one with messages takes a whole batch: nobody waits behind it.
            if (mRemoteQueued.load(std::memory_order_relaxed) == queue.mCount && !mLocal.HasFilled())
            {
                most = std::min(limit, kBatchSize);
            }
            count = std::min(queue.mCount, most);
            // At most one large message a batch, for the same reason.
            bool largeTaken = false;
            for (ULONG i = 0; i < count; ++i)
            {
                const bool large = !mLocal.OwnsMessage(queue.mSlots[queue.mRead]);
                if (large && largeTaken)
                {
                    count = i;
                    mTurnLeft = count;
                    break;
                }
                largeTaken = largeTaken || large;
                batch[i] = queue.mSlots[queue.mRead];
                queue.mSlots[queue.mRead] = nullptr;
                queue.mRead = (queue.mRead + 1) % queue.mCapacity;
            }
        }
        mTurnLeft -= std::min(mTurnLeft, count);
    }
    // The messages were filled on other cores: each one's line is asked for this many messages ahead (its first data
    // bytes share the line with its header, so the header's line is all a short message needs). A line from a core
    // on another part of the processor takes as long as several deliveries: two ahead left the thread waiting for
    // it, sixteen slowed four producers.
    constexpr ULONG kDeliveryPrefetch = 8;
    for (ULONG i = 0; i < count && i < kDeliveryPrefetch; ++i)
    {
        __builtin_prefetch(batch[i]);
    }
    {
        // One taking of the registry mutex for the batch (deliveries run under it either way).
        std::lock_guard<std::recursive_mutex> registry(mRegistryMutex);
        for (ULONG i = 0; i < count; ++i)
        {
            if (i + kDeliveryPrefetch < count)
            {
                __builtin_prefetch(batch[i + kDeliveryPrefetch]);
            }
            DeliverLocked(batch[i]);
        }
    }
    ULONG report = 0;
    // Streams that waited for room and may read again; woken once the lock is let go.
    std::shared_ptr<cStreamWaker> wakers[kConnectionQueues];
    size_t woken = 0;
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        ReturnBatch(source, batch, count);
        sSourceQueue& queue = mQueues[source];
        if (queue.mRefused != 0)
        {
            report = TakeRefusalReport(queue, NowMs(), !HasQueued(source) && (source != 0 || mLocal.Queued() == 0));
        }
        woken = mWaitingStreams != 0 ? TakeWakers(wakers) : 0;
    }
    LogRefusals(source, report);
    for (size_t i = 0; i < woken; ++i)
    {
        wakers[i]->Wake();
    }
    return count;
}

bool cRegistryRouter::DispatchOneMessage()
{
    return DispatchBatch(1) != 0;
}

ULONG cRegistryRouter::DispatchMessages(bool giveWay)
{
    ULONG delivered = 0;
    while (const ULONG count = DispatchBatch(kBatchSize, giveWay))
    {
        delivered += count;
    }
    return delivered;
}

void cRegistryRouter::DeliverLocked(cKivNetMessage* message)
{
    const UWORD destination = message->mDestination;
    if (destination == 0)
    {
        EntrypointMessage(message);
    }
    else if (destination <= kNumberOfHandles)
    {
        if (cNetObject* object = mObjectTable[destination])
        {
            object->EntrypointMessage(message);
        }
    }
}

ULONG cRegistryRouter::GetLocalQueuedCount()
{
    return GetQueuedCountOf(0);
}

ULONG cRegistryRouter::GetQueuedCountOf(UWORD connectionId)
{
    if (connectionId == 0)
    {
        return mLocal.Queued();
    }
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    return connectionId < kSources ? mQueues[connectionId].mCount : 0;
}

ULONG cRegistryRouter::GetRefusedCountOf(UWORD connectionId)
{
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    return connectionId < kSources ? mQueues[connectionId].mRefused : 0;
}
