#pragma once

#include "Common/Audio/IO/OptionCardDriverBase.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class cPalloOptionCardStatus;

// The driver of the Pallo card (identity 3), the card of the system's own audio link with two redundant
// ports. Configures the card's FPGA, reads and writes the card's MAC address in its serial memory, writes
// the card's configuration and reads its status, one exchange with device 0x17 per request. After start-up
// the MAC is read, the configuration written and the status read once; then it idles until a setter, a MAC
// write or the status object's once-a-second status request marks a request.
//
// Exchanges run on the action-tick thread; the setters run on the message-dispatch thread and only change
// fields and flags.
class cPalloOptionCardDriver : public tOptionCardWithStatus<cPalloOptionCardStatus>
{
public:
    static constexpr UBYTE kDevice = 0x17;
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kInitialConfiguration = 0xC1;
    static constexpr UBYTE kConfigFlagBit = 0x10;
    static constexpr UBYTE kRedundancyBit = 0x80;

    // The exchange the next request makes.
    enum eState : UBYTE
    {
        STATE_READ_MAC = 2,
        STATE_WRITE_ENABLE_FIRST = 3,
        STATE_WRITE_ENABLE_SECOND = 4,
        STATE_WRITE_DISABLE = 5,
        STATE_WRITE_STATUS = 6,
        STATE_WRITE_MAC = 7,
        STATE_WRITE_CONFIGURATION = 8,
        STATE_READ_STATUS = 9,
    };

    // The card's last status.
    struct sCardStatus
    {
        UBYTE mStatus = 0;
        std::array<UBYTE, 3> mBytes{};
        ULONG mFirstValue = 0;  // 24 bits
        UWORD mSecondValue = 0;
        ULONG mThirdValue = 0;  // 24 bits
    };

    explicit cPalloOptionCardDriver(cUSBManager* manager);
    ~cPalloOptionCardDriver() override;

    bool USBSetup() override;
    void USBReturn() override;
    void CreateStatusObject(cBatteryBackedSRAMManager& sram) override;

    void SetConfigFlag(bool on);
    void SetRedundancy(bool on);
    void SetRoutingByte(UBYTE routing);
    // Stores the address, starts the write sequence and tells the status object's listeners at once.
    void SetMAC(const std::array<UBYTE, 6>& mac);
    // The last status; asks the card for a new one.
    sCardStatus RequestStatus();

    std::array<UBYTE, 6> GetMAC() const;
    UBYTE GetConfiguration() const { return mConfiguration.load(); }
    UBYTE GetRoutingByte() const { return mRouting.load(); }
    UBYTE GetState() const { return mState.load(); }

private:
    void Request(eState state);
    void SetConfigurationBit(UBYTE bit, bool on);

    std::atomic<UBYTE> mConfiguration{kInitialConfiguration};
    std::atomic<UBYTE> mRouting{0};
    mutable std::mutex mMutex; // the MAC and the card status
    std::array<UBYTE, 6> mMAC;
    sCardStatus mCardStatus;
    std::atomic<bool> mFirstStatusReceived{false};
    std::atomic<UBYTE> mState{STATE_READ_MAC};
    std::atomic<bool> mRequestPending{false};
    std::atomic<bool> mAwaitingReply{false};
};
