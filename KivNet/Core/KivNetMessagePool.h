#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <atomic>
#include <memory>

class cKivNetMessPool;

// One preallocated message of a pool, with its owner and its link in the pool's own free list. The message's data
// buffer follows the entry in the pool's storage, so that the first bytes of a message lie in the same cache line as
// its header; each entry starts a line of its own, so a message never shares a line with its neighbour, which
// another thread may be filling or reading meanwhile.
struct sKivNetMessPoolEntry
{
    cKivNetMessage mMessage;
    cKivNetMessPool* mOwner = nullptr;
    sKivNetMessPoolEntry* mNextFree = nullptr;
};

// A fixed set of messages of one capacity; taking pops the head of the free list, returning pushes
// onto it, so the most recently returned message is the next one taken.
class cKivNetMessPool
{
public:
    cKivNetMessPool(UWORD capacity, UWORD count);
    virtual ~cKivNetMessPool();

    UWORD GetMessageCapacity() const { return mMessageCapacity; }
    UWORD GetNumberOfMessages() const { return mNumberOfMessages; }
    UWORD GetNumberFree() const { return mNumberFree; }

    cKivNetMessage* Take();
    bool Owns(const cKivNetMessage* message) const;
    void Return(cKivNetMessage* message);
    // The message of an entry (0 to the number of messages - 1), and the entry of a message the pool owns: for
    // a free list kept outside the pool.
    cKivNetMessage* MessageAt(UWORD index) { return &Entry(index).mMessage; }
    UWORD IndexOf(const cKivNetMessage* message) const;

    cKivNetMessPool(const cKivNetMessPool&) = delete;
    cKivNetMessPool& operator=(const cKivNetMessPool&) = delete;

private:
    static constexpr size_t kLine = 64;
    sKivNetMessPoolEntry& Entry(UWORD index)
    {
        return *reinterpret_cast<sKivNetMessPoolEntry*>(mStorage + static_cast<size_t>(index) * mStride);
    }

    UWORD mMessageCapacity;
    UWORD mNumberOfMessages;
    // Bytes from one entry to the next: the entry and its data buffer, rounded up to whole cache lines.
    size_t mStride;
    unsigned char* mStorage;
    sKivNetMessPoolEntry* mFreeHead = nullptr;
    UWORD mNumberFree = 0;
};

// The two pools of the router: 50000 messages of 256 bytes and 50 of 15000 bytes. A request takes the
// smallest pool that fits; an empty small pool fails rather than falling back to the large one.
// Not locked: the router keeps the small pool's free list in its lock-free queue and uses the large pool under
// its buffer mutex.
class cKivNetMessagePool
{
public:
    static constexpr UWORD kSmallCapacity = 256;
    static constexpr UWORD kSmallCount = 50000;
    static constexpr UWORD kLargeCapacity = 15000;
    static constexpr UWORD kLargeCount = 50;

    cKivNetMessagePool();
    virtual ~cKivNetMessagePool();

    // A free message for that length, or null (a length above 15000 is logged).
    cKivNetMessage* GetKivNetMessage(UWORD length);
    void ReturnKivNetMessage(cKivNetMessage* message);

    const cKivNetMessPool& SmallPool() const { return mSmall; }
    const cKivNetMessPool& LargePool() const { return mLarge; }
    cKivNetMessPool& SmallPool() { return mSmall; }

private:
    cKivNetMessPool mSmall;
    cKivNetMessPool mLarge;
};
