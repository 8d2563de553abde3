/*
 * Lays each pool out as one aligned block of equally spaced entries and keeps the unused ones on a
 * linked free list. The length asked for picks the pool on the way out; on the way back the
 * message's address tells both the pool and the entry. A message taken again still has its last
 * header, length and bytes, so the taker must set them.
 */
#include "KivNet/Core/KivNetMessagePool.h"

#include "KivNet/Core/LogRoutines.h"

#include <new>

// An entry of 40 bytes with 256 of data makes 296, rounded up to a stride of 320. mStride must
// stay declared before mStorage, whose size uses it.
cKivNetMessPool::cKivNetMessPool(UWORD capacity, UWORD count)
    : mMessageCapacity(capacity)
    , mNumberOfMessages(count)
    , mStride((sizeof(sKivNetMessPoolEntry) + capacity + kLine - 1) / kLine * kLine)
    , mStorage(static_cast<unsigned char*>(::operator new[](mStride * (count == 0 ? 1 : count), std::align_val_t(kLine))))
{
    for (UWORD i = 0; i < count; ++i)
    {
        sKivNetMessPoolEntry& entry = *new (&Entry(i)) sKivNetMessPoolEntry;
        entry.mMessage.UseBuffer(reinterpret_cast<UBYTE*>(&entry) + sizeof(sKivNetMessPoolEntry), capacity);
        // Equal to the capacity, so the borrowed buffer stays in place.
        entry.mMessage.SetLength(capacity);
        entry.mOwner = this;
        // Each entry is pushed in front: with three, the list runs 2, 1, 0.
        entry.mNextFree = mFreeHead;
        mFreeHead = &entry;
    }
    mNumberFree = count;
}

cKivNetMessPool::~cKivNetMessPool()
{
    for (UWORD i = 0; i < mNumberOfMessages; ++i)
    {
        // Entries were built by placement new, so releasing the block would not run their
        // destructors.
        Entry(i).~sKivNetMessPoolEntry();
    }
    ::operator delete[](mStorage, std::align_val_t(kLine));
}

cKivNetMessage* cKivNetMessPool::Take()
{
    sKivNetMessPoolEntry* entry = mFreeHead;
    if (!entry)
    {
        return nullptr;
    }
    mFreeHead = entry->mNextFree;
    entry->mNextFree = nullptr;
    --mNumberFree;
    return &entry->mMessage;
}

bool cKivNetMessPool::Owns(const cKivNetMessage* message) const
{
    const auto* address = reinterpret_cast<const unsigned char*>(message);
    return address >= mStorage && address < mStorage + mStride * mNumberOfMessages;
}

UWORD cKivNetMessPool::IndexOf(const cKivNetMessage* message) const
{
    // The message is the first member of its entry.
    return static_cast<UWORD>(static_cast<size_t>(reinterpret_cast<const unsigned char*>(message) - mStorage) / mStride);
}

void cKivNetMessPool::Return(cKivNetMessage* message)
{
    // The message must belong to this pool, or the index means nothing; ReturnKivNetMessage asks
    // Owns first.
    sKivNetMessPoolEntry& entry = Entry(IndexOf(message));
    entry.mNextFree = mFreeHead;
    mFreeHead = &entry;
    ++mNumberFree;
}

cKivNetMessagePool::cKivNetMessagePool()
    : mSmall(kSmallCapacity, kSmallCount)
    , mLarge(kLargeCapacity, kLargeCount)
{
}

cKivNetMessagePool::~cKivNetMessagePool() = default;

cKivNetMessage* cKivNetMessagePool::GetKivNetMessage(UWORD length)
{
    if (length <= kSmallCapacity)
    {
        return mSmall.Take();
    }
    if (length <= kLargeCapacity)
    {
        return mLarge.Take();
    }
    LOG_ERROR("Message too big for pools %d\r\n", length);
    return nullptr;
}

void cKivNetMessagePool::ReturnKivNetMessage(cKivNetMessage* message)
{
    if (mSmall.Owns(message))
    {
        mSmall.Return(message);
    }
    else if (mLarge.Owns(message))
    {
        mLarge.Return(message);
    }
    else
    {
        LOG_ERROR("Message returned to a pool that does not own it");
    }
}
