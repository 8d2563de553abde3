#pragma once

#include "KivNet/Core/KivNetMessagePool.h"

#include <atomic>
#include <cstdint>
#include <memory>

// A bounded queue of messages for any number of producer threads and one consumer at a time, together with the
// free list of a pool of small messages: queueing a copy takes a free message and a place in the queue with one
// compare-and-swap of one word, and needs no lock.
//
// The word holds the queue's write position, the head of the free list (a stack of entry indexes, so the most
// recently recycled message, still warm in the caches, is the next one taken) and a tag that changes with every
// change of the word, so that a producer that read an old head can never take an entry twice. Places are handed
// out in the order of the successful swaps, so each producer's messages, and any two messages of which one was
// queued before the other was begun, are delivered in that order. A producer fills its place after the swap and
// marks it full; the consumer takes places in order, each only once it is marked full.
//
// A consumer that finds the first place handed out but not filled yet need not look again and again: it marks the
// place awaited (AwaitFront), and the producer that fills it is told so (PushCopy's and PushTaken's awaited) and
// wakes it. The producer fills its place with a plain store after one look, so a mark set in the moment between the
// two goes unseen: a consumer that sleeps on a mark sleeps a short while at most, and then looks again.
//
// Every queued message holds a message of the pool or one taken elsewhere (PushTaken), so the queue is never
// fuller than the pool's messages and those others together: the ring is sized for that and a place is always
// free when it is handed out. The consumer's side (Front, PopFront, PeekAt, Recycle, MarkDone) must be
// serialized by the caller.
class cLockFreeMessageQueue
{
public:
    // The pool's messages become this queue's free list (the pool's own free list is not used); extraSlots is how
    // many messages of other pools may be queued at once besides them. Pool messages and extra slots together must
    // stay below 65536.
    cLockFreeMessageQueue(cKivNetMessPool& smallPool, ULONG extraSlots);

    cLockFreeMessageQueue(const cLockFreeMessageQueue&) = delete;
    cLockFreeMessageQueue& operator=(const cLockFreeMessageQueue&) = delete;

    // Producers, any thread. Queues a copy in a free pool message; false (nothing queued) when none is free. The
    // message's length must fit the pool's capacity. awaited (when given) tells whether the consumer had marked the
    // place awaited: the caller must then wake it.
    bool PushCopy(const cKivNetMessage& message, bool* awaited = nullptr);
    // Queues a message of another pool, already filled; the caller keeps to the extra slots it gave. Returns
    // whether the consumer had marked the place awaited.
    bool PushTaken(cKivNetMessage* message);
    // A free pool message for use elsewhere, or null; it comes back through Recycle.
    cKivNetMessage* TakeFree();
    // Up to count free pool messages at once (one swap for all of them) into out; how many it gave. They come
    // back through Recycle.
    ULONG TakeFree(cKivNetMessage** out, ULONG count);

    // Whether the first queued message is filled (any thread; a hint outside the consumer, which may take it
    // meanwhile). It does not touch the word producers swap, so a consumer may ask as often as it likes.
    bool HasFilled() const;

    // The consumer. The first queued message once it is filled, or null.
    cKivNetMessage* Front() const;
    // Marks the first place awaited unless it is filled already: true when marked (its producer, or the next one to
    // be handed it, will be told to wake the consumer, unless it fills the place in the very moment of the marking),
    // false when a message is there to take.
    bool AwaitFront();
    // Takes the first queued message out (null when Front would give none); it stays counted until MarkDone.
    cKivNetMessage* PopFront();
    // The queued message offset places behind the first, or null from the first place not filled yet.
    cKivNetMessage* PeekAt(ULONG offset) const;
    // Gives pool messages back to the free list (each one taken by PushCopy and popped, or by TakeFree).
    void Recycle(cKivNetMessage* const* messages, ULONG count);
    // Messages popped and done with: they no longer count as queued.
    void MarkDone(ULONG count);

    // Messages queued and not yet done with, places handed out but not filled yet included (any thread).
    ULONG Queued() const;
    bool OwnsMessage(const cKivNetMessage* message) const { return mPool.Owns(message); }
    ULONG RingSize() const { return mMask + 1; }

private:
    static constexpr UWORD kNone = 0xFFFF;
    // How far down the free list a post asks for the line of a message that it is to fill later.
    static constexpr ULONG kPrefetchDistance = 8;
    // In the hint's high half (mAhead): the top is a chain just given back. No entry has this index (a pool has
    // fewer than kNone messages).
    static constexpr UWORD kGivenBack = kNone - 1;

    // A place: null while empty, the message once filled (and until its line is cleared after it has been taken),
    // or the awaited mark. A cache line holds kPlacesPerLine of them.
    struct sSlot
    {
        std::atomic<cKivNetMessage*> mMessage{nullptr};
    };
    static constexpr ULONG kPlacesPerLine = 64 / sizeof(sSlot);
    // The awaited mark: an address no message has.
    static inline unsigned char sAwaitedMark = 0;
    static cKivNetMessage* AwaitedMark() { return reinterpret_cast<cKivNetMessage*>(&sAwaitedMark); }
    static bool HoldsMessage(const cKivNetMessage* value) { return value != nullptr && value != AwaitedMark(); }

    static UWORD TailOf(uint64_t word) { return static_cast<UWORD>(word & 0xFFFF); }
    static UWORD TopOf(uint64_t word) { return static_cast<UWORD>((word >> 16) & 0xFFFF); }
    static uint64_t Next(uint64_t word, UWORD tail, UWORD top)
    {
        return ((word >> 32) + 1) << 32 | static_cast<uint64_t>(top) << 16 | tail;
    }
    // Fills the place handed out at tail; whether it was marked awaited. Inline, as the mark is: a post makes no
    // call on its way but the copy's.
    inline bool Publish(UWORD tail, cKivNetMessage* message);

    // The link of a free pool message: the entry index of the next one (kNone ends the list).
    std::atomic<UWORD>& LinkAt(UWORD index) { return mLinks[index]; }

    cKivNetMessPool& mPool;
    ULONG mMask = 0;
    std::unique_ptr<sSlot[]> mSlots;
    // The free list's links, apart from the messages: taking a free message reads its link here, not in the line
    // of the message, which the consumer last used; and giving messages back writes here, not in their lines.
    std::unique_ptr<std::atomic<UWORD>[]> mLinks;
    // Each on a cache line of its own: the producers swap the word, the consumer writes the other two, and the
    // fields above are read by both on every message.
    alignas(64) std::atomic<uint64_t> mWord{0};
    // The free list's top that the last post left (low half) and the entry kPrefetchDistance places below it (high
    // half), or the top of a chain just given back and kGivenBack: a hint for the next post's prefetch, on the line
    // of the word, which a post holds once it has swapped.
    std::atomic<uint32_t> mAhead{0xFFFFFFFFu};
    // The next place to take (changed by the consumer only).
    alignas(64) std::atomic<UWORD> mHead{0};
    // Places done with (the write position's count, modulo 65536; changed by the consumer only).
    alignas(64) std::atomic<UWORD> mDone{0};
};
