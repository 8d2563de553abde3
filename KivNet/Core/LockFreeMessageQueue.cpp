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
    // A line of places more than can be queued at once: the consumer clears a line of places once it has taken them
    // all, and a place is handed out again only once its line of the lap before is cleared.
    ULONG size = 2;
    while (size < count + extraSlots + kPlacesPerLine && size < 65536)
    {
        size *= 2;
    }
    if (count + extraSlots + kPlacesPerLine > size || count >= kNone)
    {
        LOG_ERROR("Message queue of %lu messages is too large", static_cast<unsigned long>(count + extraSlots));
    }
    mMask = size - 1;
    mSlots.reset(new sSlot[size]);
    mLinks.reset(new std::atomic<UWORD>[count == 0 ? 1 : count]);
    for (ULONG i = 0; i < count; ++i)
    {
        LinkAt(static_cast<UWORD>(i)).store(static_cast<UWORD>(i + 1 < count ? i + 1 : kNone),
                                                       std::memory_order_relaxed);
    }
    mWord.store(Next(0, 0, count == 0 ? kNone : 0), std::memory_order_release);
}

inline bool cLockFreeMessageQueue::Publish(UWORD tail, cKivNetMessage* message)
{
    sSlot& slot = mSlots[tail & mMask];
    // The message that had this place a lap ago has been taken and its line cleared whenever the queue keeps to its
    // bounds (it never holds more than the pool's messages and the extra slots, a line of places fewer than the
    // ring has); the wait only orders this behind the clearing.
    cKivNetMessage* seen = slot.mMessage.load(std::memory_order_acquire);
    while (HoldsMessage(seen))
    {
        std::this_thread::yield();
        seen = slot.mMessage.load(std::memory_order_acquire);
    }
    // A store, not a swap: the swap of the word is the post's one locked instruction, and a second one would wait
    // again for the lines just written. The acquiring look above read the clearing, so this store follows it in
    // the place's order; its release hands the filled message to the consumer's acquiring look. A mark the consumer
    // sets between that look and this store is overwritten unseen: its wait on a mark is bounded (AwaitFront).
    slot.mMessage.store(message, std::memory_order_release);
    return seen == AwaitedMark();
}

bool cLockFreeMessageQueue::PushCopy(const cKivNetMessage& message, bool* awaited)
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
                                             LinkAt(top).load(std::memory_order_relaxed)),
                                        std::memory_order_seq_cst, std::memory_order_acquire))
        {
            break;
        }
    }
    // The next messages to be taken are usually this producer's next ones. The consumer read their lines last: while
    // this one is filled, the line of the one kPrefetchDistance places down the free list is asked for writing, and
    // the link that finds the one after it. The last post left the top it expected the next one to take and the entry
    // that far below it (mAhead): a post that finds that top takes one step from there, where a walk of the whole
    // distance would be a chain of loads each waiting for the one before. A post that finds another top (messages
    // given back or taken by a stream meanwhile) walks it. The links on the way are in this core's cache (Recycle
    // leaves alone the links that keep their value); a link changed meanwhile, or a hint another producer stored in
    // the same moment, only asks for the wrong line. Relaxed: the hint orders nothing.
    const UWORD next = LinkAt(top).load(std::memory_order_relaxed);
    const uint32_t hint = mAhead.load(std::memory_order_relaxed);
    UWORD ahead = static_cast<UWORD>(hint >> 16);
    if (static_cast<UWORD>(hint) == top && ahead < mPool.GetNumberOfMessages())
    {
        ahead = LinkAt(ahead).load(std::memory_order_relaxed);
    }
    else
    {
        // A chain the consumer has just given back (Recycle marks it) is taken by the next posts at once, and none
        // of its lines has been asked for yet: the first post to find it asks for each one on its walk. Other walks
        // (producers racing for the top) ask for the last only, as the ones above it are other producers' next.
        const bool given = static_cast<UWORD>(hint) == top && ahead == kGivenBack;
        ahead = next;
        for (ULONG step = 1; step < kPrefetchDistance && ahead != kNone; ++step)
        {
            if (given)
            {
                PrefetchForWrite(mPool.MessageAt(ahead));
            }
            ahead = LinkAt(ahead).load(std::memory_order_relaxed);
        }
    }
    mAhead.store(static_cast<uint32_t>(ahead) << 16 | next, std::memory_order_relaxed);
    if (ahead != kNone)
    {
        PrefetchForWrite(mPool.MessageAt(ahead));
        __builtin_prefetch(&LinkAt(ahead));
    }
    cKivNetMessage* pooled = mPool.MessageAt(top);
    pooled->CopyFrom(message);
    const bool wasAwaited = Publish(TailOf(word), pooled);
    if (awaited)
    {
        *awaited = wasAwaited;
    }
    return true;
}

bool cLockFreeMessageQueue::PushTaken(cKivNetMessage* message)
{
    uint64_t word = mWord.load(std::memory_order_relaxed);
    while (!mWord.compare_exchange_weak(word, Next(word, static_cast<UWORD>(TailOf(word) + 1), TopOf(word)),
                                        std::memory_order_seq_cst, std::memory_order_relaxed))
    {
    }
    return Publish(TailOf(word), message);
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
                                          Next(word, TailOf(word), LinkAt(top).load(std::memory_order_relaxed)),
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
            next = LinkAt(next).load(std::memory_order_relaxed);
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
    return HoldsMessage(mSlots[mHead.load(std::memory_order_relaxed) & mMask].mMessage.load(std::memory_order_relaxed));
}

cKivNetMessage* cLockFreeMessageQueue::Front() const
{
    cKivNetMessage* const message =
        mSlots[mHead.load(std::memory_order_relaxed) & mMask].mMessage.load(std::memory_order_acquire);
    return HoldsMessage(message) ? message : nullptr;
}

bool cLockFreeMessageQueue::AwaitFront()
{
    sSlot& slot = mSlots[mHead.load(std::memory_order_relaxed) & mMask];
    cKivNetMessage* expected = nullptr;
    // Marked already (an earlier wait that ended for another reason) counts as marked.
    return slot.mMessage.compare_exchange_strong(expected, AwaitedMark(), std::memory_order_acq_rel,
                                                 std::memory_order_acquire) ||
           expected == AwaitedMark();
}

cKivNetMessage* cLockFreeMessageQueue::PopFront()
{
    const UWORD head = mHead.load(std::memory_order_relaxed);
    sSlot& slot = mSlots[head & mMask];
    cKivNetMessage* const message = slot.mMessage.load(std::memory_order_acquire);
    if (!HoldsMessage(message))
    {
        return nullptr;
    }
    // Places are cleared a line at a time, once every place of the line is taken: the consumer writes a line the
    // producers fill once, not once for each of its places.
    if ((head & (kPlacesPerLine - 1)) == kPlacesPerLine - 1)
    {
        sSlot* const line = &mSlots[(head & mMask) - (kPlacesPerLine - 1)];
        for (ULONG i = 0; i < kPlacesPerLine; ++i)
        {
            line[i].mMessage.store(nullptr, std::memory_order_release);
        }
    }
    mHead.store(static_cast<UWORD>(head + 1), std::memory_order_relaxed);
    return message;
}

cKivNetMessage* cLockFreeMessageQueue::PeekAt(ULONG offset) const
{
    if (offset > mMask)
    {
        return nullptr;
    }
    cKivNetMessage* const message =
        mSlots[(mHead.load(std::memory_order_relaxed) + offset) & mMask].mMessage.load(std::memory_order_acquire);
    return HoldsMessage(message) ? message : nullptr;
}

void cLockFreeMessageQueue::Recycle(cKivNetMessage* const* messages, ULONG count)
{
    if (count == 0)
    {
        return;
    }
    // Link the messages into a chain first; one swap then puts the whole chain on top of the free list. Messages
    // come back mostly in the order in which they were taken, so most links hold their value already: those are
    // left alone, and the producers, who walk them next, keep their copies of the lines.
    const UWORD first = mPool.IndexOf(messages[0]);
    UWORD last = first;
    for (ULONG i = 1; i < count; ++i)
    {
        const UWORD index = mPool.IndexOf(messages[i]);
        if (LinkAt(last).load(std::memory_order_relaxed) != index)
        {
            LinkAt(last).store(index, std::memory_order_relaxed);
        }
        last = index;
    }
    uint64_t word = mWord.load(std::memory_order_relaxed);
    do
    {
        LinkAt(last).store(TopOf(word), std::memory_order_relaxed);
    } while (!mWord.compare_exchange_weak(word, Next(word, TailOf(word), first), std::memory_order_release,
                                          std::memory_order_relaxed));
    // The hint of the next post (PushCopy): the chain's lines are to be asked for. On the word's line, which the swap
    // has just brought here.
    mAhead.store(static_cast<uint32_t>(kGivenBack) << 16 | first, std::memory_order_relaxed);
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
