/*
 * Carries entry numbers through two rings, messages to the consumer and delivered entries back to
 * the producer. Positions count upward without being reset and are masked to find a slot, so
 * unsigned subtraction gives the fill level. Each side caches the other's position, which spares
 * most calls a load of the shared one.
 */
#include "KivNet/Core/MessageLane.h"

cMessageLane::cMessageLane()
    : mRing(new UWORD[kSize])
    , mReturned(new UWORD[kReturnSize])
{
}

bool cMessageLane::Push(UWORD entry)
{
    const ULONG write = mWrite.load(std::memory_order_relaxed);
    // A cached read position can only lag, so it makes the ring look fuller than it is, never
    // emptier.
    if (write - mReadSeen >= kSize)
    {
        mReadSeen = mRead.load(std::memory_order_acquire);
        if (write - mReadSeen >= kSize)
        {
            return false;
        }
    }
    // The slot is written before the release store, or the consumer could read an old entry.
    // Position 65537 lands in slot 1.
    mRing[write & kMask] = entry;
    mWrite.store(write + 1, std::memory_order_release);
    return true;
}

bool cMessageLane::TakeReturned(UWORD& entry)
{
    const ULONG read = mReturnRead.load(std::memory_order_relaxed);
    if (read == mReturnWriteSeen)
    {
        mReturnWriteSeen = mReturnWrite.load(std::memory_order_acquire);
        if (read == mReturnWriteSeen)
        {
            return false;
        }
    }
    entry = mReturned[read & kReturnMask];
    mReturnRead.store(read + 1, std::memory_order_release);
    return true;
}

bool cMessageLane::PeekReturned(ULONG offset, UWORD& entry)
{
    const ULONG read = mReturnRead.load(std::memory_order_relaxed);
    // Compares with the cached position alone, so false may just mean that TakeReturned has not
    // reloaded it yet.
    if (offset >= mReturnWriteSeen - read)
    {
        return false;
    }
    entry = mReturned[(read + offset) & kReturnMask];
    return true;
}

bool cMessageLane::Peek(ULONG offset, UWORD& entry)
{
    const ULONG popped = mPopped.load(std::memory_order_relaxed);
    if (offset >= mWriteSeen - popped)
    {
        // The acquire load makes the message behind each entry published up to there visible here.
        mWriteSeen = mWrite.load(std::memory_order_acquire);
        if (offset >= mWriteSeen - popped)
        {
            return false;
        }
    }
    entry = mRing[(popped + offset) & kMask];
    return true;
}

ULONG cMessageLane::PublishedPosition()
{
    mWriteSeen = mWrite.load(std::memory_order_acquire);
    return mWriteSeen;
}

bool cMessageLane::Pop(UWORD& entry)
{
    if (!Peek(0, entry))
    {
        return false;
    }
    // The slot stays occupied for Push, which compares against mRead; Done moves that on later.
    mPopped.store(mPopped.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return true;
}

void cMessageLane::Done(ULONG count)
{
    mRead.store(mRead.load(std::memory_order_relaxed) + count, std::memory_order_seq_cst);
}

bool cMessageLane::Return(UWORD entry)
{
    const ULONG write = mReturnWrite.load(std::memory_order_relaxed);
    if (write - mReturnReadSeen >= kReturnSize)
    {
        mReturnReadSeen = mReturnRead.load(std::memory_order_acquire);
        if (write - mReturnReadSeen >= kReturnSize)
        {
            return false;
        }
    }
    mReturned[write & kReturnMask] = entry;
    mReturnWrite.store(write + 1, std::memory_order_release);
    return true;
}
