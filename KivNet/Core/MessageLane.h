#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <atomic>
#include <memory>

// One producing thread's queue of messages to the one consumer (the dispatch thread), as entry numbers of the
// router's pools: a ring written by its producer only and read by its consumer only, so that queueing takes no
// lock and no read-modify-write of a shared word; a release store of the write position publishes each entry.
// Beside it runs a small ring the other way, in which the consumer hands the producer back the entries it has
// delivered, so that the producer's next messages are taken without touching the shared free list. It is kept
// small (kReturnSize): what waits in it is free but only to its own producer, so all lanes together never keep
// more than a few thousand of the pool's messages from the others.
//
// The entries of a lane are delivered in the order they were pushed. The ring holds kSize entries, more than
// the pools hold messages, so a push never finds it full while the pools keep their bounds; Push still refuses
// then. Each side's functions must be called by one thread at a time (the producer's by the lane's owner, the
// consumer's by whoever dispatches); the counts may be read anywhere.
class cMessageLane
{
public:
    static constexpr ULONG kSize = 65536;
    static constexpr ULONG kReturnSize = 256;

    cMessageLane();
    cMessageLane(const cMessageLane&) = delete;
    cMessageLane& operator=(const cMessageLane&) = delete;

    // The producer. Publishes an entry; false when the ring is full.
    bool Push(UWORD entry);
    // An entry the consumer handed back, or false when none waits; and the one that would come next (a hint).
    bool TakeReturned(UWORD& entry);
    bool PeekReturned(ULONG offset, UWORD& entry);

    // The consumer. The entry offset places behind the first unread one, or false from the first one not published.
    bool Peek(ULONG offset, UWORD& entry);
    // Whether an entry is published and not taken yet (any thread, a hint).
    bool HasPublished() const
    {
        return mWrite.load(std::memory_order_relaxed) != mPopped.load(std::memory_order_relaxed);
    }
    // Positions counted from the lane's start: the next entry to pop, and the one after the last published.
    ULONG PoppedPosition() const { return mPopped.load(std::memory_order_relaxed); }
    ULONG PublishedPosition();
    // Takes the first published entry out; it stays counted as queued until Done.
    bool Pop(UWORD& entry);
    // Entries popped and done with: they no longer count as queued, and their places are free again.
    void Done(ULONG count);
    // Hands a delivered entry back to the producer; false when its ring is full (the caller frees it elsewhere).
    bool Return(UWORD entry);

    // Entries pushed and not done with (any thread).
    ULONG Queued() const
    {
        const ULONG read = mRead.load(std::memory_order_seq_cst);
        return mWrite.load(std::memory_order_seq_cst) - read;
    }

private:
    static constexpr ULONG kMask = kSize - 1;
    static constexpr ULONG kReturnMask = kReturnSize - 1;

    std::unique_ptr<UWORD[]> mRing;
    std::unique_ptr<UWORD[]> mReturned;
    // The producer's: what it last saw of the consumer's positions.
    alignas(64) ULONG mReadSeen = 0;
    ULONG mReturnWriteSeen = 0;
    // The producer's positions.
    alignas(64) std::atomic<ULONG> mWrite{0};
    std::atomic<ULONG> mReturnRead{0};
    // The consumer's: what it last saw of the producer's positions, and its own: the next entry to pop, the
    // first one not done with, and the return ring's write position.
    alignas(64) ULONG mWriteSeen = 0;
    ULONG mReturnReadSeen = 0;
    std::atomic<ULONG> mPopped{0};
    std::atomic<ULONG> mRead{0};
    std::atomic<ULONG> mReturnWrite{0};
};
