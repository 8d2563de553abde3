#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <vector>

class cNetObject;

// Name -> object, a chained hash table of 800 buckets that grows to 2n + 1 buckets (800, 1601, 3203,
// 6407, ...) when it holds more than three quarters of its bucket count.
class cNetObjectHashMap
{
public:
    static constexpr ULONG kInitialBuckets = 800;

    cNetObjectHashMap();
    virtual ~cNetObjectHashMap();

    cNetObjectHashMap(const cNetObjectHashMap&) = delete;
    cNetObjectHashMap& operator=(const cNetObjectHashMap&) = delete;

    // h = h x 31 + c over the characters taken as signed bytes, in unsigned 32-bit arithmetic.
    static ULONG Hash(const char* name);

    cNetObject* Find(const char* name) const;
    // False when the name is already in the map.
    bool Insert(const char* name, cNetObject* object);
    // Removes the entry of that name when it refers to that object.
    bool Remove(const char* name, const cNetObject* object);

    ULONG BucketCount() const { return static_cast<ULONG>(mBuckets.size()); }
    ULONG Count() const { return mCount; }
    ULONG Threshold() const { return mThreshold; }

private:
    struct sEntry
    {
        const char* mName; // the object's own name, which lives as long as the entry
        cNetObject* mObject;
        sEntry* mNext;
    };

    void Grow();

    std::vector<sEntry*> mBuckets;
    ULONG mCount = 0;
    ULONG mThreshold = 0;
};
