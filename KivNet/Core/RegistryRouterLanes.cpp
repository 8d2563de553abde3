// This unit's own messages in the posting threads' lanes: claiming a lane, queueing into it, and the dispatch
// thread's turn among the lanes with the wait of a tick for the others.

#include "KivNet/Core/RegistryRouter.h"

#include "KivNet/Core/LogRoutines.h"

#include <chrono>

namespace
{
// The lane a thread posts into, for the router it was claimed from; the owner mark goes false when the thread ends,
// so that its lane can be handed to another thread.
struct sThreadLane
{
    unsigned long long mSerial = 0;
    cMessageLane* mLane = nullptr;
    std::shared_ptr<std::atomic<bool>> mAlive;
    ~sThreadLane()
    {
        if (mAlive)
        {
            mAlive->store(false, std::memory_order_release);
        }
    }
};
thread_local sThreadLane tThreadLane;

bool IsRegistryTick(const cKivNetMessage* message)
{
    return message->mDestination == 0 && message->mMethod == M_REG_TICK;
}

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

cMessageLane* cRegistryRouter::OwnLane()
{
    const sThreadLane& own = tThreadLane;
    return own.mSerial == mSerial ? own.mLane : ClaimLane();
}

cMessageLane* cRegistryRouter::ClaimLane()
{
    sThreadLane& own = tThreadLane;
    if (!own.mAlive)
    {
        own.mAlive = std::make_shared<std::atomic<bool>>(true);
    }
    std::lock_guard<std::mutex> lock(mLaneMutex);
    const ULONG count = mLaneCount.load(std::memory_order_relaxed);
    ULONG lane = count;
    // A lane whose thread has ended goes on with this one: what it still holds comes first, as it was posted.
    for (ULONG i = 0; i < count && lane == count; ++i)
    {
        if (!mLaneOwners[i]->load(std::memory_order_acquire))
        {
            lane = i;
        }
    }
    if (lane == count && count < kLanes)
    {
        mLanes[count] = std::make_unique<cMessageLane>();
        mLaneCount.store(count + 1, std::memory_order_release);
    }
    own.mSerial = mSerial;
    own.mLane = lane < kLanes ? mLanes[lane].get() : nullptr;
    if (own.mLane)
    {
        mLaneOwners[lane] = own.mAlive;
    }
    return own.mLane;
}

cKivNetMessage* cRegistryRouter::LaneMessage(UWORD entry)
{
    return entry < cKivNetMessagePool::kSmallCount
               ? mPool.SmallPool().MessageAt(entry)
               : mPool.LargePool().MessageAt(static_cast<UWORD>(entry - cKivNetMessagePool::kSmallCount));
}

UWORD cRegistryRouter::LaneEntry(const cKivNetMessage* message)
{
    return mLocal.OwnsMessage(message)
               ? mPool.SmallPool().IndexOf(message)
               : static_cast<UWORD>(cKivNetMessagePool::kSmallCount + mPool.LargePool().IndexOf(message));
}

void cRegistryRouter::RefuseLocal(UWORD length)
{
    bool firstPoolsFull = false;
    ULONG report = 0;
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        CountRefusal(mQueues[0], true, firstPoolsFull);
        report = TakeRefusalReport(mQueues[0], NowMs(), false);
    }
    if (firstPoolsFull)
    {
        LOG_ERROR("Message Pools Full, Message->GetLength() = %X", length);
    }
    LogRefusals(0, report);
}

cRegistryRouter::eAdded cRegistryRouter::AddToLane(cMessageLane& lane, const cKivNetMessage& message)
{
    const UWORD length = message.GetLength();
    cKivNetMessage* pooled = nullptr;
    UWORD entry = 0;
    if (length <= cKivNetMessagePool::kSmallCapacity)
    {
        // What the dispatch thread gave back to this lane first; the shared free list only when that is used up.
        if (lane.TakeReturned(entry))
        {
            pooled = mPool.SmallPool().MessageAt(entry);
            // One of the next ones, last touched by the dispatch thread, is asked for while this one is filled.
            UWORD next;
            if (lane.PeekReturned(kPrefetchAhead, next))
            {
                __builtin_prefetch(mPool.SmallPool().MessageAt(next), 1);
            }
        }
        else
        {
            pooled = mLocal.TakeFree();
            if (!pooled)
            {
                std::lock_guard<cSpinMutex> lock(mBufferMutex);
                ReleaseSpares();
                pooled = mLocal.TakeFree();
            }
            if (pooled)
            {
                entry = mPool.SmallPool().IndexOf(pooled);
            }
        }
    }
    else
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        pooled = mPool.GetKivNetMessage(length);
        if (pooled)
        {
            ++mLocalLarge;
            entry = LaneEntry(pooled);
        }
    }
    if (!pooled)
    {
        RefuseLocal(length);
        return POOLS_EMPTY;
    }
    pooled->CopyFrom(message);
    if (!lane.Push(entry))
    {
        // Cannot happen while the lane holds more entries than the pools have messages; refused all the same.
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        if (mLocal.OwnsMessage(pooled))
        {
            mLocal.Recycle(&pooled, 1);
        }
        else
        {
            --mLocalLarge;
            mPool.ReturnKivNetMessage(pooled);
        }
        LOG_ERROR("Message lane full");
        return POOLS_EMPTY;
    }
    return ADDED;
}

ULONG cRegistryRouter::LocalQueued() const
{
    ULONG queued = mLocal.Queued();
    const ULONG lanes = mLaneCount.load(std::memory_order_acquire);
    for (ULONG i = 0; i < lanes; ++i)
    {
        queued += mLanes[i]->Queued();
    }
    return queued;
}

bool cRegistryRouter::LanesHavePublished() const
{
    const ULONG lanes = mLaneCount.load(std::memory_order_acquire);
    for (ULONG i = 0; i < lanes; ++i)
    {
        if (mLanes[i]->HasPublished())
        {
            return true;
        }
    }
    return false;
}

ULONG cRegistryRouter::NextLocalInTurn()
{
    const ULONG lanes = mLaneCount.load(std::memory_order_acquire);
    // Positions 0 to lanes - 1 are the lanes, position lanes the shared queue.
    const ULONG start = mLaneTurn >= lanes ? lanes : mLaneTurn;
    for (ULONG step = 1; step <= lanes + 1; ++step)
    {
        const ULONG position = (start + step) % (lanes + 1);
        UWORD entry;
        if (position == lanes ? mLocal.Front() != nullptr : mLanes[position]->Peek(0, entry))
        {
            return position == lanes ? kLanes : position;
        }
    }
    return kLanes + 1;
}

ULONG cRegistryRouter::PopLocal(cKivNetMessage** batch, ULONG most)
{
    const ULONG lanes = mLaneCount.load(std::memory_order_acquire);
    ULONG count = 0;
    UWORD entry;
    if (mTickWaits)
    {
        // The other lanes up to where they stood when the tick came up, each in turn.
        for (ULONG step = 1; step <= lanes; ++step)
        {
            const ULONG i = (mLaneTurn + step) % lanes;
            cMessageLane& lane = *mLanes[i];
            const ULONG left = i == mTickLane ? 0 : mTickBarrier[i] - lane.PoppedPosition();
            if (left == 0 || left > cMessageLane::kSize)
            {
                continue;
            }
            mLaneTurn = i;
            mBatchLane = i;
            for (most = std::min(most, left); count < most && lane.Pop(entry); ++count)
            {
                batch[count] = LaneMessage(entry);
            }
            return count;
        }
        // Then the tick, and its lane goes on from there.
        mTickWaits = false;
        mLaneTurn = mTickLane;
        mBatchLane = mTickLane;
        cMessageLane& lane = *mLanes[mTickLane];
        for (; count < most && lane.Peek(0, entry); ++count)
        {
            batch[count] = LaneMessage(entry);
            if (count != 0 && IsRegistryTick(batch[count]))
            {
                break;
            }
            lane.Pop(entry);
        }
        return count;
    }
    const ULONG turn = NextLocalInTurn();
    if (turn > kLanes)
    {
        return 0;
    }
    mLaneTurn = turn;
    mBatchLane = turn;
    if (turn == kLanes)
    {
        for (; count < most; ++count)
        {
            batch[count] = mLocal.PopFront();
            if (!batch[count])
            {
                break;
            }
        }
        return count;
    }
    cMessageLane& lane = *mLanes[turn];
    for (; count < most && lane.Peek(0, entry); ++count)
    {
        batch[count] = LaneMessage(entry);
        if (IsRegistryTick(batch[count]))
        {
            if (count == 0)
            {
                // A tick waits for what the other lanes hold now.
                mTickWaits = true;
                mTickLane = turn;
                for (ULONG i = 0; i < kLanes; ++i)
                {
                    mTickBarrier[i] = i < lanes ? mLanes[i]->PublishedPosition() : 0;
                }
                return PopLocal(batch, most);
            }
            break;
        }
        lane.Pop(entry);
    }
    return count;
}
