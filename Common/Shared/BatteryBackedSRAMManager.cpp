#include "Common/Shared/BatteryBackedSRAMManager.h"

#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

cBatteryBackedSRAMManager::cBatteryBackedSRAMManager(const QString& path, ULONG size, bool clear)
    : mSizeOfSRAM(size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());

    mFile.setFileName(path);
    if (!mFile.open(QIODevice::ReadWrite))
    {
        LOG_ERROR("Could not create SRAM File: %s\n%s", path.toLocal8Bit().constData(),
                  mFile.errorString().toLocal8Bit().constData());
        return;
    }

    mFile.flush();
    if (mFile.size() == 0)
    {
        mFile.resize(size);
        mFile.flush();
        clear = true;
    }
    else if (mFile.size() < static_cast<qint64>(size))
    {
        // An image cut short, or from a build that took less memory: lengthen it (new bytes read as zero) rather
        // than map bytes the file does not have, whose first touch would kill the program. The owners of the
        // regions it lacks reset them: the image is kept as it was beside it first.
        StoredFiles::KeepUnreadAndReport(path, "Battery-backed memory",
                                         QStringLiteral("%1 of %2 bytes").arg(mFile.size()).arg(size),
                                         QStringLiteral("the bytes it holds taken, the others cleared"));
        mFile.resize(size);
        mFile.flush();
    }
    if (mFile.size() < static_cast<qint64>(size))
    {
        LOG_ERROR("Could not size SRAM File: %s\n%s", path.toLocal8Bit().constData(),
                  mFile.errorString().toLocal8Bit().constData());
        LOG_ERROR("SRAM Mapping Failed");
        return;
    }

    mStartAddress = size > 0 ? mFile.map(0, size) : nullptr;
    if (!mStartAddress)
    {
        LOG_ERROR("SRAM Mapping Failed");
        return;
    }
    if (clear)
    {
        memset(mStartAddress, 0, size);
    }
}

cBatteryBackedSRAMManager::~cBatteryBackedSRAMManager()
{
    // Closing the file unmaps it; the page cache keeps every byte written.
    mFile.close();
    mStartAddress = nullptr;
}

void* cBatteryBackedSRAMManager::AllocateBBSRAM(size_t size, const char* owner)
{
    const size_t start = mNextFreePosition;
    const char* ownerName = owner ? owner : "";
    if (mRegionMap.empty() || mRegionMap.back().mOwner != ownerName ||
        mRegionMap.back().mOffset + RunLength(mRegionMap.back()) != start)
    {
        mRegionMap.push_back({ownerName, start, {}});
    }
    mRegionMap.back().mSizes.push_back(static_cast<ULONG>(size));

    const bool overflows = size > std::numeric_limits<size_t>::max() - start;
    const size_t end = overflows ? std::numeric_limits<size_t>::max() : start + size;
    mNextFreePosition = end;

    if (overflows || end > mSizeOfSRAM)
    {
        const uintptr_t startAddress = reinterpret_cast<uintptr_t>(mStartAddress);
        LOG_ERROR("Alloccation out of range. Size = %d", static_cast<int>(size));
        LOG_ERROR("mNextFreeAddress = %X, mStartAddress = %X, mSizeOfSRAM = %X",
                  static_cast<unsigned>(startAddress + end), static_cast<unsigned>(startAddress),
                  static_cast<unsigned>(mSizeOfSRAM));
        return UnkeptRegion(size);
    }
    if (!mStartAddress)
    {
        // The mapping failed (already logged): the owner still needs memory it can use.
        return UnkeptRegion(size);
    }
    return mStartAddress + start;
}

size_t cBatteryBackedSRAMManager::RunLength(const sRegionRun& run)
{
    size_t length = 0;
    for (ULONG size : run.mSizes)
    {
        length += size;
    }
    return length;
}

void cBatteryBackedSRAMManager::SetNextFreePosition(size_t position)
{
    if (position > mSizeOfSRAM)
    {
        LOG_ERROR("SRAM position out of range: %X, mSizeOfSRAM = %X", static_cast<unsigned>(position),
                  static_cast<unsigned>(mSizeOfSRAM));
        return;
    }
    mNextFreePosition = position;
}

void* cBatteryBackedSRAMManager::UnkeptRegion(size_t size)
{
    UBYTE* region = new (std::nothrow) UBYTE[size > 0 ? size : 1]();
    if (region)
    {
        mUnkeptRegions.emplace_back(region);
    }
    return region;
}
