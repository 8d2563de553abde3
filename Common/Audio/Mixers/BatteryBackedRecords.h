#pragma once

#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/KivNetTypes.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// An array of records kept in one region of battery-backed memory. The regions are handed out back to back
// and are not aligned, so the records are never used in place: the owner reads and changes a working copy
// in ordinary memory (Edit marks a record changed) and Commit copies the changed records to the region.
// Without a memory manager the region is ordinary memory that is not kept across a restart.
template <typename T>
class cBatteryBackedRecords
{
    static_assert(std::is_trivially_copyable<T>::value, "records are copied byte for byte");

public:
    // Takes the next region for count records and reads the records it holds.
    void Attach(cBatteryBackedSRAMManager* sram, size_t count)
    {
        const size_t bytes = sizeof(T) * count;
        if (sram)
        {
            mRegion = static_cast<UBYTE*>(sram->AllocateBBSRAM(bytes));
        }
        else
        {
            mUnkept.reset(new UBYTE[bytes > 0 ? bytes : 1]());
            mRegion = mUnkept.get();
        }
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
    std::unique_ptr<UBYTE[]> mUnkept;
    std::vector<T> mItems;
    std::vector<bool> mChanged;
    bool mAnyChanged = false;
};

// The two validity words that frame an object's battery-backed regions: the first is taken before the
// object's other regions and the second after them.
class cBatteryBackedValidity
{
public:
    cBatteryBackedValidity(UWORD first, UWORD second)
        : mExpectedFirst(first)
        , mExpectedSecond(second)
    {
    }

    void AttachFirst(cBatteryBackedSRAMManager* sram) { mFirst.Attach(sram, 1); }
    void AttachSecond(cBatteryBackedSRAMManager* sram) { mSecond.Attach(sram, 1); }

    bool IsValid() const { return mFirst[0] == mExpectedFirst && mSecond[0] == mExpectedSecond; }

    void Write()
    {
        mFirst.Edit(0) = mExpectedFirst;
        mSecond.Edit(0) = mExpectedSecond;
        mFirst.Commit();
        mSecond.Commit();
    }

private:
    UWORD mExpectedFirst;
    UWORD mExpectedSecond;
    cBatteryBackedRecords<UWORD> mFirst;
    cBatteryBackedRecords<UWORD> mSecond;
};
