/*
 * Opens a board's device node, checks that it answers as expected, then carries the traffic of the
 * drivers entered in its table. A driver that has something to send builds its request in
 * USBSetup, the manager flushes it to the board, and USBReturn finishes the exchange before the
 * table is searched again from the top. Port pin and output enable requests bypass the table but
 * take the same mutex, so their frames do not mix with a driver's. The mutex has to be recursive,
 * because ServicePeriodicDrivers calls USBStart, and CheckVersion and USBGetPortPin call
 * ReadReply, with it already held.
 */
#include "Common/Audio/BoardLink/USBManager.h"

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Platform/BoardDevice.h"
#include "Platform/StartupWatch.h"

#include <cstring>

std::atomic<int> cUSBManager::sReplyTimeoutMs{1000};

namespace
{
const UBYTE kVersionRequest[] = {0x00, 0x03, 0x01};
const char kVersionWord[] = "Version";
const char kFailedVersion[] = "USB Failed";

QByteArray Local8Bit(const QString& text)
{
    return text.toLocal8Bit();
}
} // namespace

cUSBManager::cUSBManager(const char* devicePath)
{
    // A path of 255 characters or more fills the copy without a terminator, so the last byte is
    // set separately; a longer path is cut.
    std::strncpy(mDevicePath, devicePath ? devicePath : "", kMaximumPathLength);
    mDevicePath[kMaximumPathLength] = '\0';
    std::memset(mVersion, 0, sizeof mVersion);
    for (sDriverEntry& entry : mDrivers)
    {
        entry = EmptyEntry();
    }

    QString error;
    {
        // The inner block ends this wait as soon as Open returns, so the version check below runs
        // under a wait of its own.
        const StartupWatch::cWait wait("the board's node to open:", mDevicePath);
        mDevice = cBoardDevice::Open(QString::fromLocal8Bit(mDevicePath), &error);
    }
    if (!mDevice)
    {
        LOG_ERROR("Unable to open %s", mDevicePath);
        // mDevice stays null from here on, which is why the methods that talk to the board test it
        // first.
        mFailed = true;
        return;
    }
    CheckVersion();
}

cUSBManager::~cUSBManager()
{
    if (mDevice && !mDevice->Close())
    {
        LOG_ERROR("Error Closing File - %s - %s", mDevicePath, Local8Bit(mDevice->ErrorText()).constData());
    }
}

void cUSBManager::CheckVersion()
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    const StartupWatch::cWait wait("the board's version:", mDevicePath);
    // A board that has not answered at all within the reply time-out is asked again: the first answer of one that
    // is only just ready (a board simulator still starting on a busy machine) may come late. Its late answer is
    // dropped before the next request.
    for (int attempt = 0; attempt < kVersionAttempts; ++attempt)
    {
        // A partial write counts as a failure too: anything but the full 3 bytes clears the flag.
        const bool written =
            mDevice->Write(kVersionRequest, sizeof kVersionRequest) == static_cast<long>(sizeof kVersionRequest);
        if (!written)
        {
            LOG_ERROR("Error Tx File - %s - %s", mDevicePath, Local8Bit(mDevice->ErrorText()).constData());
        }
        if (!mDevice->Flush())
        {
            LOG_ERROR("Flush failed - %s", mDevicePath);
        }
        // One byte of answer is enough to stop asking, and a failed write is not retried. Only
        // silence after a good write leads to another attempt, so with the default time-out of
        // 1000 ms a silent board holds the constructor for about three seconds. The reply is read
        // even after a failed write, which leaves mVersion filled with zeros or with what came.
        if (ReadReply(reinterpret_cast<UBYTE*>(mVersion), kVersionLength) != 0 || !written)
        {
            break;
        }
    }
    mVersion[kVersionLength] = '\0';
    // Only the 7 letters of the word are compared; the 4 bytes behind them may differ from board
    // to board. A silent board leaves zeros here and fails the comparison.
    if (std::memcmp(mVersion, kVersionWord, 7) != 0)
    {
        LOG_ERROR("Failed to get Version = %s - %s", mDevicePath, mVersion);
        mFailed = true;
        std::memset(mVersion, 0, sizeof mVersion);
        std::strcpy(mVersion, kFailedVersion);
    }
}

ULONG cUSBManager::ReadReply(UBYTE* buffer, ULONG length)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    const StartupWatch::cWait wait("a reply from", mDevicePath);
    long got = mDevice ? mDevice->Read(buffer, length, GetReplyTimeoutMs()) : -1;
    // The clamp must come before the cast below, where a negative count would turn into a huge
    // unsigned one and pass as a full reply. With length 11 and 4 bytes received, bytes 4 to 10
    // are zeroed and 4 is returned.
    if (got < 0)
    {
        got = 0;
    }
    if (static_cast<ULONG>(got) < length)
    {
        std::memset(buffer + got, 0, length - static_cast<ULONG>(got));
        LOG_ERROR("%s - Short reply, %u of %u bytes", mDevicePath, static_cast<unsigned>(got),
                  static_cast<unsigned>(length));
    }
    return static_cast<ULONG>(got);
}

void cUSBManager::AddDriver(cUSBDriverBase* driver, UBYTE priority, UBYTE period)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    if (mDriverCount >= kMaximumDrivers)
    {
        LOG_ERROR("%s - No room for USB Driver!", mDevicePath);
        return;
    }
    // Behind every entry of the same or a lower priority value, in front of the first higher one.
    int slot = 0;
    // With priorities 5, 16, 16, 30 in the table, a new 16 stops at slot 3 and the 30 moves to
    // slot 4.
    while (slot < mDriverCount && mDrivers[slot].mPriority <= priority)
    {
        ++slot;
    }
    // Copying starts at the back so that no entry is overwritten before it has moved.
    for (int i = mDriverCount; i > slot; --i)
    {
        mDrivers[i] = mDrivers[i - 1];
    }
    // The countdown starts at the full period, so the first poll comes that many ticks after the
    // driver was added.
    mDrivers[slot] = {driver, priority, period, period};
    ++mDriverCount;
}

void cUSBManager::RemoveDriver(cUSBDriverBase* driver)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    int slot = 0;
    while (slot < mDriverCount && mDrivers[slot].mDriver != driver)
    {
        ++slot;
    }
    if (slot == mDriverCount)
    {
        LOG_ERROR("%s - USB Driver not in list!", mDevicePath);
        return;
    }
    // Closing the gap one entry at a time keeps the priority order of the rest.
    for (int i = slot; i < mDriverCount - 1; ++i)
    {
        mDrivers[i] = mDrivers[i + 1];
    }
    --mDriverCount;
    mDrivers[mDriverCount] = EmptyEntry();
}

bool cUSBManager::HasDriver(const cUSBDriverBase* driver)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    for (int i = 0; i < mDriverCount; ++i)
    {
        if (mDrivers[i].mDriver == driver)
        {
            return true;
        }
    }
    return false;
}

int cUSBManager::GetDriverCount()
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    return mDriverCount;
}

void cUSBManager::USBStart()
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    if (!mDevice)
    {
        return;
    }
    int i = 0;
    while (i < mDriverCount)
    {
        cUSBDriverBase* driver = mDrivers[i].mDriver;
        // Returning to slot 0 after each exchange lets a driver of lower priority value go first
        // again as soon as it has something to send. The loop ends only when a whole pass finds
        // every USBSetup returning false, so a driver must stop returning true once its work is
        // done.
        if (!driver->USBSetup())
        {
            ++i;
            continue;
        }
        if (!mDevice->Flush())
        {
            LOG_ERROR("%s - Flush failed", mDevicePath);
        }
        // Runs after a failed flush as well, so each USBSetup that returned true is followed by
        // one USBReturn.
        driver->USBReturn();
        i = 0;
    }
}

void cUSBManager::ServicePeriodicDrivers()
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    bool anyDue = false;
    for (int i = 0; i < mDriverCount; ++i)
    {
        sDriverEntry& entry = mDrivers[i];
        // Without this test a countdown of 0 would wrap to 255 and the driver would come due after
        // 256 ticks.
        if (entry.mPeriod == 0)
        {
            continue;
        }
        // A period of 3 counts 3, 2, 1 and comes due on the third tick, then starts again at 3.
        if (--entry.mCountdown == 0)
        {
            entry.mDriver->SetPending(true);
            entry.mCountdown = entry.mPeriod;
            anyDue = true;
        }
    }
    // All countdowns are finished before the single run, so drivers due on the same tick go out in
    // table order.
    if (anyDue)
    {
        USBStart();
    }
}

bool cUSBManager::USBGetPortPin(UBYTE pin)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    if (!mDevice)
    {
        return false;
    }
    const UBYTE request[] = {0x00, 0x04, 0x0A, pin};
    if (mDevice->Write(request, sizeof request) != static_cast<long>(sizeof request))
    {
        LOG_ERROR("%s - Error Tx File - %s", mDevicePath, Local8Bit(mDevice->ErrorText()).constData());
    }
    if (!mDevice->Flush())
    {
        LOG_ERROR("%s - Flush failed", mDevicePath);
    }
    UBYTE level = 0;
    // Still under the lock taken before the write, so no other exchange can slip in and take this
    // answer. If nothing comes, level is 0.
    ReadReply(&level, 1);
    return UBYTEToBool(level);
}

void cUSBManager::USBSetPortPin(UBYTE pin, bool level)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    if (!mDevice)
    {
        return;
    }
    // No reply is read for this request, so a failure shows only in the log and the caller is not
    // told.
    const UBYTE request[] = {0x00, 0x05, 0x0B, pin, static_cast<UBYTE>(level ? 1 : 0)};
    if (mDevice->Write(request, sizeof request) != static_cast<long>(sizeof request))
    {
        LOG_ERROR("%s - Error Tx File - %s", mDevicePath, Local8Bit(mDevice->ErrorText()).constData());
    }
    if (!mDevice->Flush())
    {
        LOG_ERROR("Flush failed, %s, %s", mDevicePath, Local8Bit(mDevice->ErrorText()).constData());
    }
}

void cUSBManager::USBSetOutputEnable(bool enable)
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    if (!mDevice)
    {
        return;
    }
    const UBYTE request[] = {0x00, 0x04, 0x06, static_cast<UBYTE>(enable ? 1 : 0)};
    if (mDevice->Write(request, sizeof request) != static_cast<long>(sizeof request))
    {
        LOG_ERROR("%s - Error Tx File - %s", mDevicePath, Local8Bit(mDevice->ErrorText()).constData());
    }
    if (!mDevice->Flush())
    {
        LOG_ERROR("%s - Flush failed", mDevicePath);
    }
}
