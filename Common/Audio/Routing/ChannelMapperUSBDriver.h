#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <atomic>
#include <memory>

class cBatteryBackedSRAMManager;
class cChannelMapper;
class cChannelMapperDevices;
struct sMixerConfigurationSettings;

// Sends the patch bay's router image to the DSP board: one 14-byte frame per dirty router output, in the
// image's sending order, whenever the board's driver table runs and the patch bay has asked for it.
//
// Frame: 00 0E (length), 02 (device transfer), 00 00 00 04 (payload length), 11 (the router), 0D (mode:
// no reply), 00, then the destination word and the source word, both big-endian.
//
// A frame that cannot be written leaves its output dirty; the next run of the table tries it again. The
// first failure of a run of failures is logged, the others are not.
class cChannelMapperUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 32;
    static constexpr int kFrameLength = 14;
    static constexpr UBYTE kRouterDevice = 0x11;
    static constexpr UBYTE kRouterMode = 0x0D;

    // Creates and owns the patch bay "Channel Mapper", then enters the driver table and sends the whole
    // image.
    cChannelMapperUSBDriver(cUSBManager* manager, cChannelMapperDevices* deviceManager, cBatteryBackedSRAMManager* sram,
                            const sMixerConfigurationSettings& mixerConfiguration);
    // Leaves the driver table first, so that no run can read the image of a deleted patch bay.
    ~cChannelMapperUSBDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Router outputs are waiting: runs the driver table now. Called by the patch bay on the dispatch
    // thread after it changed the image.
    void SendRequest();

    cChannelMapper* GetChannelMapper() const { return mChannelMapper.get(); }

private:
    std::unique_ptr<cChannelMapper> mChannelMapper;
    // Set by a send request, cleared when no output is dirty; both under the manager's mutex.
    std::atomic<bool> mRouterPending{false};
    bool mWriteFailing = false;
};
