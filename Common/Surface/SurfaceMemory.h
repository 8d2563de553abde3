#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <initializer_list>
#include <memory>
#include <vector>

class cBatteryBackedSRAMManager;

// The 16-bit little-endian validity words with which every holder of surface battery-backed memory guards
// its regions.
UWORD GetValidityWord(const UBYTE* bytes);
void PutValidityWord(UBYTE* bytes, UWORD word);
// Whether both words of a region hold their values.
bool ValidityWordsHold(const UBYTE* first, UWORD firstWord, const UBYTE* second, UWORD secondWord);

// Consecutive regions of the surface's battery-backed memory, taken in the given order for one owner. Without
// a memory manager the regions lie in one zeroed block of ordinary memory handed to *unkept, which lives as
// long as its owner (and is not kept across a restart).
struct sSurfaceMemoryRegions
{
    sSurfaceMemoryRegions(cBatteryBackedSRAMManager* sram, const char* owner, std::unique_ptr<UBYTE[]>* unkept,
                          std::initializer_list<size_t> sizes);

    UBYTE* Region(size_t index) const { return index < mRegions.size() ? mRegions[index] : nullptr; }

    std::vector<UBYTE*> mRegions;
};
