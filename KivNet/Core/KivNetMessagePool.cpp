#include "KivNet/Core/KivNetMessagePool.h"

#include "KivNet/Core/LogRoutines.h"

cKivNetMessPool::cKivNetMessPool(UWORD capacity, UWORD count)
    : mMessageCapacity(capacity)
    , mNumberOfMessages(count)
    , mEntries(new sKivNetMessPoolEntry[count])
{
    for (UWORD i = 0; i < count; ++i)
    {
        sKivNetMessPoolEntry& entry = mEntries[i];
        entry.mMessage.SetLength(capacity);
        entry.mOwner = this;
        entry.mNextFree = mFreeHead;
        mFreeHead = &entry;
    }
    mNumberFree = count;
}

cKivNetMessPool::~cKivNetMessPool() = default;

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
    const auto* first = reinterpret_cast<const char*>(&mEntries[0]);
    const auto* end = reinterpret_cast<const char*>(&mEntries[0] + mNumberOfMessages);
    const auto* address = reinterpret_cast<const char*>(message);
    return address >= first && address < end;
}

UWORD cKivNetMessPool::IndexOf(const cKivNetMessage* message) const
{
    // The message is the first member of its entry.
    return static_cast<UWORD>((reinterpret_cast<const char*>(message) - reinterpret_cast<const char*>(&mEntries[0])) /
                              static_cast<std::ptrdiff_t>(sizeof(sKivNetMessPoolEntry)));
}

void cKivNetMessPool::Return(cKivNetMessage* message)
{
    sKivNetMessPoolEntry& entry = mEntries[IndexOf(message)];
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
