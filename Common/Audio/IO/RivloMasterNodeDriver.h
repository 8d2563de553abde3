#pragma once

#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/IO/RivloDeviceManager.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class cBatteryBackedSRAMManager;
class cRivloMasterNode;

// The driver of the stage-box link's master node (the link FPGA on the DSP board): configures the link FPGA,
// reads and writes the MAC addresses of the console's two link ports, configures the master node, carries the
// device manager's link messages both ways, reads the link status of the ports, and holds the pre-amplifier
// words of the 48 remote inputs "Remote Rivlo Analogue Input, Number %02d" (which it creates) and the
// personal-monitor settings the master node object stores.
//
// Exchanges run on the action-tick thread; the settings and pre-amplifier slots run on the message-dispatch
// thread and change single fields, queueing their messages through the device manager.
class cRivloMasterNodeDriver : public cAnalogueInputDriverBase, public cRivloLinkOwner
{
public:
    static constexpr UBYTE kPriority = 16;
    static constexpr UBYTE kRemoteInputs = 48;
    static constexpr UBYTE kControlDevice = 0x13;
    static constexpr UBYTE kLinkDevice = 0x14;
    static constexpr UBYTE kFPGADataDevice = 0x15;
    static constexpr UBYTE kInitialMasterNodeSetting = 0x10;

    // The exchange the next USBSetup performs.
    enum eState
    {
        STATE_READ_MACS = 0,
        STATE_CONFIGURE = 1,
        STATE_LINK_MESSAGE = 2,
        STATE_WRITE_MACS = 3,
        STATE_LOCAL_STATUS = 6,
    };

    cRivloMasterNodeDriver(cUSBManager* manager, cBatteryBackedSRAMManager* sram);
    ~cRivloMasterNodeDriver() override;

    bool IsLinkReady() const { return mLinkReady; }

    bool USBSetup() override;
    void USBReturn() override;

    void SetPreampGain(UBYTE input, GAIN gain) override;
    void SetPreampPad(UBYTE input, bool pad) override;
    void SetPreampPhantomPower(UBYTE input, bool phantomPower) override;
    // Logs "Invalid Port Number %d" and gives none for 48 and above.
    cAnalogueInput* GetAnalogueInput(UBYTE input) override;

    // cRivloLinkOwner.
    void SendRivloMessage(const sRivloMessage& message) override;
    bool IsPortUp(int port) const override;
    UWORD GetPreampWord(UBYTE input) const override;
    UBYTE GetStereoLinkByte(int index) const override;
    UBYTE GetMonitorsPortMode() const override { return mMonitorsPortMode.load(); }
    void DeviceChanged(UBYTE slot) override;
    void RequestLocalStatus() override { mStatusRequest.store(true); }
    void SetRemoteMAC(const UBYTE* mac) override;

    // Port 0 or 1: store the MAC (display order) and write both to the serial memory, then read them back.
    void SetPortMAC(int port, const std::array<UBYTE, 6>& mac);
    std::array<UBYTE, 6> GetPortMAC(int port) const;
    std::array<UBYTE, 6> GetRemoteMAC() const;
    void SetStereoLinkByte(int index, UBYTE value);
    bool IsStereoLinked(int channel) const;
    void SetMonitorsPortMode(UBYTE mode);
    sRivloDevice GetDevice(UBYTE slot) const;
    // Sets a remote input's gain as a gain message to the input would; 48 and above are ignored.
    void SetRemoteInputGain(UBYTE input, GAIN gain);
    // The four link flags: flag 0 port 1 up, flag 2 port 2 up.
    bool GetLinkFlag(int flag) const { return mLinkFlags[flag & 3].load(); }
    int GetState() const { return mState.load(); }

    cRivloDeviceManager* GetDeviceManager() const { return mDeviceManager.get(); }
    cRivloMasterNode* GetMasterNode() const { return mMasterNode.get(); }

private:
    void WriteControl(UBYTE mode, const UBYTE* payload, ULONG length);
    void MACsRead(const UBYTE* reply);
    void PreampChanged(UBYTE input);
    // A remote input's pre-amp word changed under the lock (nothing for an input out of range), then sent.
    template <typename tChange>
    void ChangePreampWord(UBYTE input, tChange change);

    std::unique_ptr<cRivloDeviceManager> mDeviceManager;
    std::unique_ptr<cRivloMasterNode> mMasterNode;
    std::array<cAnalogueInput*, kRemoteInputs> mInputs{};
    mutable std::mutex mMutex; // pre-amplifier words and MACs
    std::array<UWORD, kRemoteInputs> mWords{};
    std::array<std::array<UBYTE, 6>, 2> mPortMACs{};
    std::array<UBYTE, 6> mRemoteMAC{};
    std::array<std::atomic<UBYTE>, 3> mStereoLinks{};
    std::atomic<UBYTE> mMonitorsPortMode{1};
    bool mLinkReady = false;
    std::atomic<int> mState{STATE_READ_MACS};
    int mMACWriteStep = 0;
    std::array<std::atomic<bool>, 4> mLinkFlags{};
    UBYTE mMasterNodeSetting = kInitialMasterNodeSetting;
    std::atomic<bool> mStatusRequest{false};
    std::atomic<bool> mReconfigurationRequest{false};
    UBYTE mReplyLength = 0;
};
