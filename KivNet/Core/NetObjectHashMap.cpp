/*
 * Finds objects by name through linked chains, the chain picked by the name's hash modulo the
 * bucket count. Insert, Find and Remove each recompute that pick, so a name must stay unchanged
 * while its entry is linked. The map owns its entries, not the names or objects, and takes no lock
 * itself.
 */
#include "KivNet/Core/NetObjectHashMap.h"

#include <cstring>

cNetObjectHashMap::cNetObjectHashMap()
    : mBuckets(kInitialBuckets, nullptr)
    , mThreshold(static_cast<ULONG>(0.75 * kInitialBuckets))
{
}

cNetObjectHashMap::~cNetObjectHashMap()
{
    for (sEntry* bucket : mBuckets)
    {
        while (bucket)
        {
            sEntry* next = bucket->mNext;
            delete bucket;
            bucket = next;
        }
    }
}

ULONG cNetObjectHashMap::Hash(const char* name)
{
    ULONG h = 0;
    for (const char* p = name; *p != '\0'; ++p)
    {
        // Going through a signed byte fixes the result whatever the signedness of char: byte 0xE9
        // adds 0xFFFFFFE9 (-23).
        h = h * 31u + static_cast<ULONG>(static_cast<SLONG>(static_cast<SBYTE>(*p)));
    }
    return h;
}

cNetObject* cNetObjectHashMap::Find(const char* name) const
{
    for (const sEntry* entry = mBuckets[Hash(name) % mBuckets.size()]; entry; entry = entry->mNext)
    {
        if (strcmp(entry->mName, name) == 0)
        {
            return entry->mObject;
        }
    }
    return nullptr;
}

bool cNetObjectHashMap::Insert(const char* name, cNetObject* object)
{
    // This reference dangles once Grow has replaced the array.
    sEntry*& bucket = mBuckets[Hash(name) % mBuckets.size()];
    for (const sEntry* entry = bucket; entry; entry = entry->mNext)
    {
        if (strcmp(entry->mName, name) == 0)
        {
            return false;
        }
    }
    bucket = new sEntry{name, object, bucket};
    // With 800 buckets the threshold is 600, so the 601st entry triggers growth.
    if (++mCount > mThreshold)
    {
        Grow();
    }
    return true;
}

bool cNetObjectHashMap::Remove(const char* name, const cNetObject* object)
{
    for (sEntry** link = &mBuckets[Hash(name) % mBuckets.size()]; *link; link = &(*link)->mNext)
    {
        sEntry* entry = *link;
        if (strcmp(entry->mName, name) == 0)
        {
            // An object whose Insert was refused cannot remove the holder's entry.
            if (entry->mObject != object)
            {
                return false;
            }
            *link = entry->mNext;
            delete entry;
            --mCount;
            return true;
        }
    }
    return false;
}

void cNetObjectHashMap::Grow()
{
    std::vector<sEntry*> old(2 * mBuckets.size() + 1, nullptr);
    old.swap(mBuckets);
    for (sEntry* entry : old)
    {
        while (entry)
        {
            // Saved first, because relinking overwrites mNext.
            sEntry* next = entry->mNext;
            sEntry*& bucket = mBuckets[Hash(entry->mName) % mBuckets.size()];
            entry->mNext = bucket;
            bucket = entry;
            entry = next;
        }
    }
    mThreshold = static_cast<ULONG>(0.75 * static_cast<double>(mBuckets.size()));
}
