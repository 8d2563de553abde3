// The firmware update of a stage box whose image version differs from the one the console carries: the
// update operations of the device manager.

#include "Common/Audio/IO/RivloDeviceManager.h"
#include "Common/Audio/IO/RivloUpdateImages.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr SLONG kChunkBytes = 16;

bool IsEnterUpdateMode(UBYTE command)
{
    return command == RIVLO_ENTER_UPDATE_MODE || command == RIVLO_ENTER_UPDATE_MODE_48K;
}

bool IsUpdateMessage(UBYTE command)
{
    return IsEnterUpdateMode(command) || command == RIVLO_UPDATE_DATA;
}
} // namespace

void cRivloDeviceManager::EnterUpdateMode(UBYTE device, bool is48k)
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    if (device >= kSlots)
    {
        return;
    }
    const UBYTE command = is48k ? RIVLO_ENTER_UPDATE_MODE_48K : RIVLO_ENTER_UPDATE_MODE;
    const sRivloMessage message = NewMessage({4, device, NextSequence(), command, 0}, true, 30000, 7);
    mUpdatingDevice = device;
    mDevices[device].mUpdateStatus = 1;
    mDevices[device].mUpdateEntryMiss = false;
    if (mUpdateState == UPDATE_IDLE)
    {
        mUpdateState = UPDATE_ENTERING;
        mUpdateTimerMs = 0;
        mOwner->DeviceChanged(device);
        const bool second = mDevices[device].mBoardId >= 16 && mDevices[device].mBoardId <= 18;
        mImage = second ? cRivloUpdateImages::SecondGeneration() : cRivloUpdateImages::FirstGeneration();
        mImageBase = second ? cRivloUpdateImages::kSecondGenerationBase : cRivloUpdateImages::kFirstGenerationBase;
        mImageSize = static_cast<SLONG>(second ? cRivloUpdateImages::kSecondGenerationLength
                                              : cRivloUpdateImages::kFirstGenerationLength);
        mRemaining = mImageSize;
    }
    AddMessageToQueue(message);
}

void cRivloDeviceManager::SendNextUpdateData()
{
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    std::lock_guard<std::recursive_mutex> queue(mQueueMutex);
    if (mUpdateState == UPDATE_IDLE || !mImage)
    {
        return;
    }
    const UBYTE device = mUpdatingDevice;
    if (mRemaining > 0)
    {
        const SLONG offset = mImageSize - mRemaining;
        const ULONG address = mImageBase + static_cast<ULONG>(offset);
        sRivloMessage chunk = NewMessage({24, device, NextSequence(), RIVLO_UPDATE_DATA, 0, 2,
                                          static_cast<UBYTE>(address >> 16), static_cast<UBYTE>(address >> 8),
                                          static_cast<UBYTE>(address)},
                                         true, 800, 7);
        for (SLONG k = 0; k < kChunkBytes; ++k)
        {
            const SLONG at = offset + k;
            chunk.mData[static_cast<size_t>(9 + k)] =
                at < mImageSize ? cRivloUpdateImages::Reversed(mImage[at]) : 0;
        }
        chunk.mLength = 25;
        mRemaining -= kChunkBytes;
        AddMessageToQueue(chunk);
        return;
    }
    int inFlight = 0;
    for (const sRivloMessage& entry : mAwaiting)
    {
        inFlight += entry.Command() == RIVLO_UPDATE_DATA ? 1 : 0;
    }
    for (const sRivloMessage& entry : mQueue)
    {
        inFlight += entry.Command() == RIVLO_UPDATE_DATA ? 1 : 0;
    }
    if (inFlight != 0)
    {
        return;
    }
    sRivloMessage end = NewMessage({24, device, NextSequence(), RIVLO_UPDATE_DATA, 1}, true, 800, 7);
    end.mLength = 25;
    mUpdateState = UPDATE_AWAITING_RESTART;
    mDevices[device].mUpdateStatus = 2;
    mKeepAlivePeriod = 2;
    AddMessageToQueue(end);
}

void cRivloDeviceManager::UpdateFailed()
{
    LOG_EVENT("Rivlo Device Update Failed");
    std::lock_guard<std::recursive_mutex> link(mLinkMutex);
    mAwaiting.remove_if([](const sRivloMessage& entry) { return IsUpdateMessage(entry.Command()); });
    mDevices[mUpdatingDevice].mUpdateStatus = 3;
    mDevices[mUpdatingDevice].mUpdateEntryMiss = false;
    mUpdateState = UPDATE_IDLE;
    mOwner->DeviceChanged(mUpdatingDevice);
    mKeepAlivePeriod = 2;
}

void cRivloDeviceManager::HandleConfirmation(const sRivloMessage& matched)
{
    const UBYTE command = matched.Command();
    if (IsEnterUpdateMode(command))
    {
        for (sRivloMessage& entry : mAwaiting)
        {
            if (IsEnterUpdateMode(entry.Command()) && entry.Device() == matched.Device())
            {
                entry.mRetryLimit = 0;
            }
        }
        mKeepAlivePeriod = 1;
        if (mUpdateState == UPDATE_ENTERING)
        {
            mUpdateState = UPDATE_SENDING;
        }
    }
    else if (command == RIVLO_UPDATE_DATA && mUpdateState == UPDATE_SENDING)
    {
        SendNextUpdateData();
    }
}

void cRivloDeviceManager::GiveUp(const sRivloMessage& message)
{
    const UBYTE command = message.Command();
    if (IsEnterUpdateMode(command) && mUpdateState == UPDATE_ENTERING)
    {
        sRivloDevice& device = mDevices[mUpdatingDevice];
        if (device.mUpdateEntryMiss)
        {
            UpdateFailed();
        }
        else
        {
            device.mUpdateEntryMiss = true;
        }
    }
    else if (command == RIVLO_UPDATE_DATA && mUpdateState == UPDATE_SENDING)
    {
        UpdateFailed();
    }
}
