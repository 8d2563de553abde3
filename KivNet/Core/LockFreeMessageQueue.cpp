#include "KivNet/Core/LockFreeMessageQueue.h"

#include "KivNet/Core/CpuPause.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/PrefetchForWrite.h"

#include <thread>

namespace
{
// After a lost swap: a moment's pause lets the winner's cache line settle before the next try, so racing
// producers do not keep taking it from each other.
inline void PauseAfterLostSwap(unsigned& lost)
{
    const unsigned pauses = 1u << (lost < 6 ? lost : 6);
    ++lost;
    for (unsigned i = 0; i < pauses; ++i)
    {
        CpuPause();
    }
}
} // namespace

cLockFreeMessageQueue::cLockFreeMessageQueue(cKivNetMessPool& smallPool, ULONG extraSlots)
    : mPool(smallPool)
{
    const ULONG count = smallPool.GetNumberOfMessages();
    ULONG size = 2;
    while (size < count + extraSlots && size < 65536)
    {
        size *= 2;
    }
    if (count + extraSlots > size || count >= kNone)
    {
        LOG_ERROR("Message queue of %lu messages is too large", static_cast<unsigned long>(count + extraSlots));
    }
    mMask = size - 1;
    mSlots.reset(new sSlot[size]);
    for (ULONG i = 0; i < count; ++i)
    {
        mPool.FreeLinkAt(static_cast<UWORD>(i)).store(static_cast<UWORD>(i + 1 < count ? i + 1 : kNone),
                                                       std::memory_order_relaxed);
    }
    mWord.store(Next(0, 0, count == 0 ? kNone : 0), std::memory_order_release);
}

void cLockFreeMessageQueue::Publish(UWORD tail, cKivNetMessage* message)
{
    sSlot& slot = mSlots[tail & mMask];
    // The message that had this place a lap ago is out already whenever the queue keeps to its bounds; the wait
    // only orders that behind its taking.
    while (slot.mFull.load(std::memory_order_acquire))
    {
        std::this_thread::yield();
    }
    slot.mMessage = message;
    slot.mFull.store(true, std::memory_order_release);
}

bool cLockFreeMessageQueue::PushCopy(const cKivNetMessage& message)
{
    // Sequentially consistent: the dispatch thread sleeps only after it has seen no place handed out, and a
    // producer looks whether it sleeps only after its swap, so one of the two always sees the other.
    uint64_t word = mWord.load(std::memory_order_acquire);
    UWORD top;
    for (unsigned lost = 0;; PauseAfterLostSwap(lost))
    {
        top = TopOf(word);
        if (top == kNone)
        {
            return false;
        }
        if (mWord.compare_exchange_weak(word,
                                        Next(word, static_cast<UWORD>(TailOf(word) + 1),
                                             mPool.FreeLinkAt(top).load(std::memory_order_relaxed)),
                                        std::memory_order_seq_cst, std::memory_order_acquire))
        {
            break;
        }
    }
    // The next message to be taken is usually this producer's next one: ask for its cache line now, while this
    // one is filled.
    const UWORD next = mPool.FreeLinkAt(top).load(std::memory_order_relaxed);
    if (next != kNone)
    {
        __builtin_prefetch(mPool.MessageAt(next), 1);
    }
    cKivNetMessage* pooled = mPool.MessageAt(top);
    pooled->CopyFrom(message);
    Publish(TailOf(word), pooled);
    return true;
}

void cLockFreeMessageQueue::PushTaken(cKivNetMessage* message)
{
    uint64_t word = mWord.load(std::memory_order_relaxed);
    while (!mWord.compare_exchange_weak(word, Next(word, static_cast<UWORD>(TailOf(word) + 1), TopOf(word)),
                                        std::memory_order_seq_cst, std::memory_order_relaxed))
    {
    }
    Publish(TailOf(word), message);
}

cKivNetMessage* cLockFreeMessageQueue::TakeFree()
{
    uint64_t word = mWord.load(std::memory_order_acquire);
    UWORD top;
    do
    {
        top = TopOf(word);
        if (top == kNone)
        {
            return nullptr;
        }
    } while (!mWord.compare_exchange_weak(word,
                                          Next(word, TailOf(word), mPool.FreeLinkAt(top).load(std::memory_order_relaxed)),
                                          std::memory_order_acq_rel, std::memory_order_acquire));
    return mPool.MessageAt(top);
}

ULONG cLockFreeMessageQueue::TakeFree(cKivNetMessage** out, ULONG count)
{
    if (count == 0)
    {
        return 0;
    }
    const ULONG messages = mPool.GetNumberOfMessages();
    uint64_t word = mWord.load(std::memory_order_acquire);
    for (;;)
    {
        // Walk the chain from the head (kNone ends it, and lies above every index); the links of entries on the
        // free list do not change while they are on it, and the tag makes the swap fail if any of them was taken or
        // the list changed meanwhile.
        ULONG taken = 0;
        UWORD next = TopOf(word);
        while (taken < count && next < messages)
        {
            // The taker fills these messages next: their lines come for writing as the chain is walked.
            PrefetchForWrite(mPool.MessageAt(next));
            out[taken++] = mPool.MessageAt(next);
            next = mPool.FreeLinkAt(next).load(std::memory_order_relaxed);
        }
        if (taken == 0)
        {
            return 0;
        }
        if (mWord.compare_exchange_weak(word, Next(word, TailOf(word), next), std::memory_order_acq_rel,
                                        std::memory_order_acquire))
        {
            return taken;
        }
    }
}

bool cLockFreeMessageQueue::HasFilled() const
{
    return mSlots[mHead.load(std::memory_order_relaxed) & mMask].mFull.load(std::memory_order_relaxed);
}

cKivNetMessage* cLockFreeMessageQueue::Front() const
{
    const sSlot& slot = mSlots[mHead.load(std::memory_order_relaxed) & mMask];
    return slot.mFull.load(std::memory_order_acquire) ? slot.mMessage : nullptr;
}

cKivNetMessage* cLockFreeMessageQueue::PopFront()
{
    const UWORD head = mHead.load(std::memory_order_relaxed);
    sSlot& slot = mSlots[head & mMask];
    if (!slot.mFull.load(std::memory_order_acquire))
    {
        return nullptr;
    }
    cKivNetMessage* message = slot.mMessage;
    slot.mFull.store(false, std::memory_order_release);
    mHead.store(static_cast<UWORD>(head + 1), std::memory_order_relaxed);
    return message;
}

cKivNetMessage* cLockFreeMessageQueue::PeekAt(ULONG offset) const
{
    if (offset > mMask)
    {
        return nullptr;
    }
    const sSlot& slot = mSlots[(mHead.load(std::memory_order_relaxed) + offset) & mMask];
    return slot.mFull.load(std::memory_order_acquire) ? slot.mMessage : nullptr;
}

void cLockFreeMessageQueue::Recycle(cKivNetMessage* const* messages, ULONG count)
{
    if (count == 0)
    {
        return;
    }
    // Link the messages into a chain first; one swap then puts the whole chain on top of the free list.
    const UWORD first = mPool.IndexOf(messages[0]);
    UWORD last = first;
    for (ULONG i = 1; i < count; ++i)
    {
        const UWORD index = mPool.IndexOf(messages[i]);
        mPool.FreeLinkAt(last).store(index, std::memory_order_relaxed);
        last = index;
    }
    uint64_t word = mWord.load(std::memory_order_relaxed);
    do
    {
        mPool.FreeLinkAt(last).store(TopOf(word), std::memory_order_relaxed);
    } while (!mWord.compare_exchange_weak(word, Next(word, TailOf(word), first), std::memory_order_release,
                                          std::memory_order_relaxed));
}

void cLockFreeMessageQueue::MarkDone(ULONG count)
{
    mDone.store(static_cast<UWORD>(mDone.load(std::memory_order_relaxed) + count), std::memory_order_seq_cst);
}

ULONG cLockFreeMessageQueue::Queued() const
{
    // The done count first: it never passes the write position, so a later look at the position can only count
    // more, never wrap below zero.
    const UWORD done = mDone.load(std::memory_order_seq_cst);
    return static_cast<UWORD>(TailOf(mWord.load(std::memory_order_seq_cst)) - done);
}
