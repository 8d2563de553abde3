#pragma once

#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/KivNetTypes.h"

#include <cstring>
#include <type_traits>
#include <vector>

// An array of records kept in one region of battery-backed memory. The regions are handed out back to back
// and are not aligned, so the records are never used in place: the owner reads and changes a working copy
// in ordinary memory (Edit marks a record changed) and Commit copies the changed records to the region. The
// working copy lets the mixers read their records many times a change without copying them out each time.
template <typename T>
class cBatteryBackedRecords
{
    static_assert(std::is_trivially_copyable<T>::value, "records are copied byte for byte");

public:
    // Takes the next region for count records and reads the records it holds.
    void Attach(cRegionSource& source, size_t count)
    {
        const size_t bytes = sizeof(T) * count;
        mRegion = source.Take(bytes);
        mItems.resize(count);
        mChanged.assign(count, false);
        mAnyChanged = false;
        if (bytes > 0)
        {
            std::memcpy(static_cast<void*>(mItems.data()), mRegion, bytes);
        }
    }

    size_t Size() const { return mItems.size(); }
    const T& operator[](size_t index) const { return mItems[index]; }

    // The record to change; it reaches the region at the next Commit.
    T& Edit(size_t index)
    {
        mChanged[index] = true;
        mAnyChanged = true;
        return mItems[index];
    }

    void Commit()
    {
        if (!mAnyChanged)
        {
            return;
        }
        for (size_t i = 0; i < mItems.size(); ++i)
        {
            if (mChanged[i])
            {
                std::memcpy(mRegion + i * sizeof(T), static_cast<const void*>(&mItems[i]), sizeof(T));
                mChanged[i] = false;
            }
        }
        mAnyChanged = false;
    }

private:
    UBYTE* mRegion = nullptr;
    std::vector<T> mItems;
    std::vector<bool> mChanged;
    bool mAnyChanged = false;
};
