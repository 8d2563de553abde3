/*
 * Reads and writes little-endian validity words and hands out consecutive memory regions, from the
 * battery-backed manager if there is one, otherwise from one zeroed block.
 */
#include "Common/Surface/SurfaceMemory.h"

#include "Common/Shared/BatteryBackedSRAMManager.h"

UWORD GetValidityWord(const UBYTE* bytes)
{
    return static_cast<UWORD>(bytes[0] | (bytes[1] << 8));
}

void PutValidityWord(UBYTE* bytes, UWORD word)
{
    // 0x1234 is stored as 0x34, 0x12, whatever the processor's byte order.
    bytes[0] = static_cast<UBYTE>(word & 0xFF);
    bytes[1] = static_cast<UBYTE>(word >> 8);
}

bool ValidityWordsHold(const UBYTE* first, UWORD firstWord, const UBYTE* second, UWORD secondWord)
{
    return GetValidityWord(first) == firstWord && GetValidityWord(second) == secondWord;
}

sSurfaceMemoryRegions::sSurfaceMemoryRegions(cBatteryBackedSRAMManager* sram, const char* owner,
                                             std::unique_ptr<UBYTE[]>* unkept, std::initializer_list<size_t> sizes)
{
    if (sram)
    {
        for (const size_t size : sizes)
        {
            mRegions.push_back(static_cast<UBYTE*>(sram->AllocateBBSRAM(size, owner)));
        }
        return;
    }
    size_t total = 0;
    for (const size_t size : sizes)
    {
        total += size;
    }
    // Replaces any block already held there, so pointers into an earlier one become invalid. Sizes
    // 4 and 8 give regions at offsets 0 and 4.
    unkept->reset(new UBYTE[total]());
    UBYTE* next = unkept->get();
    for (const size_t size : sizes)
    {
        mRegions.push_back(next);
        next += size;
    }
}
