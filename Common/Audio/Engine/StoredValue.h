#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class cBatteryBackedSRAMManager;

// Battery-backed settings of the processing blocks. Each block takes its regions from the audio core's
// battery-backed memory in a fixed order at construction; the order and the sizes are the layout of the
// memory image, so they never change. Regions are not aligned and hold values in the machine's byte order,
// so every value is copied in and out with memcpy.

// Hands out the regions of one object, in the owner's name (the memory's region map lists it): from the
// battery-backed memory, or (without a manager) from ordinary memory owned here, which works but is not kept
// across a restart.
class cRegionSource
{
public:
    cRegionSource(cBatteryBackedSRAMManager* sram, const char* owner);

    cRegionSource(const cRegionSource&) = delete;
    cRegionSource& operator=(const cRegionSource&) = delete;

    UBYTE* Take(size_t size);

private:
    cBatteryBackedSRAMManager* mSRAM;
    std::string mOwner;
    std::vector<std::unique_ptr<UBYTE[]>> mUnkept;
};

// One value in a region.
template <typename T>
class tStored
{
public:
    void Take(cRegionSource& source) { mAddress = source.Take(sizeof(T)); }
    // Uses the first bytes of a region taken elsewhere (a region larger than the value).
    void Attach(UBYTE* address) { mAddress = address; }

    T Get() const
    {
        T value;
        memcpy(&value, mAddress, sizeof value);
        return value;
    }
    void Set(T value) { memcpy(mAddress, &value, sizeof value); }

    operator T() const { return Get(); }
    tStored& operator=(T value)
    {
        Set(value);
        return *this;
    }

private:
    UBYTE* mAddress = nullptr;
};

// A row of values in one region.
template <typename T>
class tStoredArray
{
public:
    void Take(cRegionSource& source, size_t count)
    {
        mCount = count;
        mAddress = source.Take(sizeof(T) * count);
    }

    size_t Size() const { return mCount; }
    T Get(size_t index) const
    {
        T value;
        memcpy(&value, mAddress + sizeof(T) * index, sizeof value);
        return value;
    }
    void Set(size_t index, T value) { memcpy(mAddress + sizeof(T) * index, &value, sizeof value); }

private:
    UBYTE* mAddress = nullptr;
    size_t mCount = 0;
};

// The two validity words that frame an object's regions: the first is taken before the settings, the
// second after them. The settings are trusted only when both hold the object's own values.
class cValidityWords
{
public:
    cValidityWords(UWORD firstValue, UWORD secondValue)
        : mFirstValue(firstValue)
        , mSecondValue(secondValue)
    {
    }

    void TakeFirst(cRegionSource& source) { mFirst.Take(source); }
    void TakeSecond(cRegionSource& source) { mSecond.Take(source); }
    // Takes the second word; when the words do not hold the object's values, reset puts the defaults in place
    // and then the words are written. True when the stored settings are kept.
    template <typename tReset>
    bool TakeSecondOrReset(cRegionSource& source, tReset reset)
    {
        TakeSecond(source);
        if (IsValid())
        {
            return true;
        }
        reset();
        Write();
        return false;
    }

    bool IsValid() const { return mFirst.Get() == mFirstValue && mSecond.Get() == mSecondValue; }
    void Write()
    {
        mFirst = mFirstValue;
        mSecond = mSecondValue;
    }

private:
    UWORD mFirstValue;
    UWORD mSecondValue;
    tStored<UWORD> mFirst;
    tStored<UWORD> mSecond;
};
