/*
 * Sends the router image to the board, one frame per USBSetup call. The constructor builds the
 * patch bay, enters the driver table and starts a run; SendRequest starts later ones. USBSetup
 * takes one dirty output, frames it and writes it to the device, and USBReturn drops the pending
 * flag once nothing is dirty. mRouterPending is the gate: while it is false USBSetup returns at
 * once, so a change to the image goes out only after the flag is set.
 */
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"

#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"

#include <mutex>

cChannelMapperUSBDriver::cChannelMapperUSBDriver(cUSBManager* manager, cChannelMapperDevices* deviceManager,
                                                 cBatteryBackedSRAMManager* sram,
                                                 const sMixerConfigurationSettings& mixerConfiguration)
    : cUSBDriverBase(manager)
{
    // Comes before AddDriver, because USBSetup reaches the image through this pointer.
    mChannelMapper.reset(new cChannelMapper(this, deviceManager, sram, mixerConfiguration));
    AddDriver(kPriority, 0);
    mRouterPending.store(true);
    USBStart();
}

cChannelMapperUSBDriver::~cChannelMapperUSBDriver()
{
    RemoveDriver();
    mChannelMapper.reset();
}

void cChannelMapperUSBDriver::SendRequest()
{
    if (!mUSBManager)
    {
        mRouterPending.store(true);
        return;
    }
    // Under the manager's mutex, so that a run on another thread cannot clear the flag between this
    // request and the run it asks for.
    std::lock_guard<cInheritingRecursiveMutex> lock(mUSBManager->GetMutex());
    mRouterPending.store(true);
    USBStart();
}

bool cChannelMapperUSBDriver::USBSetup()
{
    if (!mRouterPending.load() || !mChannelMapper)
    {
        return false;
    }
    cRouterImage& image = mChannelMapper->GetRouterImage();
    UBYTE block = 0;
    UBYTE output = 0;
    cRouterImage::sOutput value{};
    // With nothing left to send the flag drops, and later calls skip the scan of the 512 dirty
    // flags.
    if (!image.TakeNextDirty(block, output, value))
    {
        mRouterPending.store(false);
        return false;
    }
    // Example: output 8 of block 20, fed from block 36, channel 0, not inverted: the destination
    // is 20 + 32 * 8 = 276, sent as 01 14, and the source is 4 + 512 = 516, sent as 02 04.
    const UWORD destination = RouterCodes::DestinationWord(block, output);
    const UWORD source = RouterCodes::SourceWord(value.mSourceBlock, value.mSourceChannel, value.mInverted);
    const UBYTE frame[kFrameLength] = {0x00,
                                       kFrameLength,
                                       0x02,
                                       0x00,
                                       0x00,
                                       0x00,
                                       0x04,
                                       kRouterDevice,
                                       kRouterMode,
                                       0x00,
                                       static_cast<UBYTE>(destination >> 8),
                                       static_cast<UBYTE>(destination),
                                       static_cast<UBYTE>(source >> 8),
                                       static_cast<UBYTE>(source)};
    if (!mDevice || mDevice->Write(frame, kFrameLength) != kFrameLength)
    {
        // Keep the output for the next run rather than losing it until it changes again.
        image.MarkDirty(block, output);
        if (!mWriteFailing)
        {
            LOG_ERROR("Error Tx File - %s", mDevice ? mDevice->ErrorText().toLocal8Bit().constData() : "no device");
            mWriteFailing = true;
        }
        // mRouterPending stays set here, so the next call scans the image again.
        return false;
    }
    mWriteFailing = false;
    return true;
}

void cChannelMapperUSBDriver::USBReturn()
{
    if (mChannelMapper && !mChannelMapper->GetRouterImage().AnyDirty())
    {
        mRouterPending.store(false);
    }
}
