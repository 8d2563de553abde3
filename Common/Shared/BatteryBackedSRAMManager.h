#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Battery-backed memory, emulated by a file of fixed size mapped into the program: every write to a
// mapped byte reaches the file through the page cache, and the next start maps the same bytes again.
// Regions are handed out one after the other in call order and never given back, so the same requests
// in the same order after a restart find the same bytes. The manager knows nothing of the contents: each
// owner guards its region with validity words of its own.
//
// All regions are taken during start-up on one thread; afterwards each owner touches only its own region,
// so the manager takes no lock.
class cBatteryBackedSRAMManager
{
public:
    // Maps the first size bytes of the file at the path (created, with its folder, when missing). A new
    // or empty file is sized and cleared; with clear set every byte is cleared. An existing file shorter
    // than the size is lengthened with zero bytes, keeping what it holds.
    cBatteryBackedSRAMManager(const QString& path, ULONG size, bool clear);
    // Closes the file, which ends the mapping.
    virtual ~cBatteryBackedSRAMManager();

    cBatteryBackedSRAMManager(const cBatteryBackedSRAMManager&) = delete;
    cBatteryBackedSRAMManager& operator=(const cBatteryBackedSRAMManager&) = delete;

    // Consecutive regions asked for by one owner: the offset of the first and the size of each, in order.
    struct sRegionRun
    {
        std::string mOwner;
        size_t mOffset = 0;
        std::vector<ULONG> mSizes;
    };

    // The next free region of that size, for the named owner (who is listed in the region map). A request
    // that does not fit (or any request when the mapping failed) is logged and answered with zeroed
    // ordinary memory owned by the manager, which is usable but not kept across a restart.
    void* AllocateBBSRAM(size_t size, const char* owner = nullptr);

    // Every request in the order it was made, consecutive requests of one owner forming one run; requests
    // made again after the next-free position was set back are listed again. The layout of the image is
    // this map, so a test can pin it.
    const std::vector<sRegionRun>& GetRegionMap() const { return mRegionMap; }

    // The next-free position as an offset from the start of the image. The device manager remembers it
    // and sets it back to rebuild objects in the regions they had before.
    size_t GetNextFreePosition() const { return mNextFreePosition; }
    void SetNextFreePosition(size_t position);

    bool IsMapped() const { return mStartAddress != nullptr; }
    ULONG GetSizeOfSRAM() const { return mSizeOfSRAM; }
    UBYTE* GetStartAddress() const { return mStartAddress; }

    // The bytes a run covers.
    static size_t RunLength(const sRegionRun& run);

private:
    void* UnkeptRegion(size_t size);

    ULONG mSizeOfSRAM;
    UBYTE* mStartAddress = nullptr;
    // The next free byte as an offset from mStartAddress, so that no pointer is ever formed outside the
    // mapping; it moves on by every request, fitting or not, as the layout of later regions depends on it.
    size_t mNextFreePosition = 0;
    QFile mFile;
    // Regions handed out when the image could not take them.
    std::vector<std::unique_ptr<UBYTE[]>> mUnkeptRegions;
    std::vector<sRegionRun> mRegionMap;
};
