/*
 * Hands out zeroed ordinary memory when there is no battery-backed memory, so callers need no
 * second path.
 */
#include "Common/Audio/Engine/StoredValue.h"

#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/LogRoutines.h"

cRegionSource::cRegionSource(cBatteryBackedSRAMManager* sram, const char* owner)
    : mSRAM(sram)
    , mOwner(owner ? owner : "")
{
    if (!sram)
    {
        LOG_ERROR("%s - no battery-backed memory, settings will not be kept", owner ? owner : "");
    }
}

UBYTE* cRegionSource::Take(size_t size)
{
    if (mSRAM)
    {
        return static_cast<UBYTE*>(mSRAM->AllocateBBSRAM(size, mOwner.c_str()));
    }
    // Each region is a separate allocation, so growing the list never moves those handed out
    // earlier.
    mUnkept.emplace_back(new UBYTE[size > 0 ? size : 1]());
    return mUnkept.back().get();
}
