/*
 * Runs the card's exchanges as a state machine: mState names the next exchange, mRequestPending
 * asks for it, and mAwaitingReply tells USBReturn that one went out. USBSetup consumes the request
 * and builds the payload for the state; USBReturn takes the reply and may request the following
 * step. A MAC write goes through write enable, status, write enable, MAC and write disable, then
 * rejoins the start-up path at the MAC read. mMutex guards the MAC and the card status, which are
 * larger than the atomics used for the rest.
 */
#include "Common/Audio/IO/PalloOptionCardDriver.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/IO/OptionCardImages.h"
#include "Common/Audio/IO/PalloOptionCardStatus.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr UBYTE kModeRead = 0x10;
constexpr UBYTE kModeWrite = 0x11;
constexpr UBYTE kModeConfiguration = 0x15;
constexpr ULONG kMACReplyLength = 11;
constexpr ULONG kStatusReplyLength = 17;
constexpr auto kSerialMemoryWait = std::chrono::milliseconds(10);

// The card's FPGA: data device 0x19, control register 0 of device 0x16 in 2-byte transfers.
constexpr UBYTE kFPGADataDevice = 0x19;
constexpr UBYTE kFPGAControlDevice = 0x16;
constexpr UBYTE kFPGAControlLength = 2;

ULONG Read24(const UBYTE* bytes)
{
    return (ULONG(bytes[0]) << 16) | (ULONG(bytes[1]) << 8) | bytes[2];
}
} // namespace

cPalloOptionCardDriver::cPalloOptionCardDriver(cUSBManager* manager)
    : tOptionCardWithStatus(manager, 1)
{
    // Until the card has answered, GetMAC gives FF bytes, the pattern USBReturn reports as not
    // set.
    mMAC.fill(0xFF);
    cFPGALoader loader(manager, kFPGADataDevice, cOptionCardImages::PalloFPGAImage(),
                       cOptionCardImages::kLargeFPGAImageLength, true, kFPGAControlDevice, kFPGAControlLength, 1, 1,
                       2, 0);
    // Without a successful FPGA load the start-up sequence is not begun, though the driver still
    // enters the table.
    if (loader.GetResult())
    {
        Request(STATE_READ_MAC);
    }
    AddDriver(kPriority, 1);
    USBStart();
}

cPalloOptionCardDriver::~cPalloOptionCardDriver()
{
    RemoveDriver();
    // Reset here rather than left to the base class: the status object calls this driver, whose
    // mutex and atomics are gone once the derived part is destroyed.
    mStatusObject.reset();
}

void cPalloOptionCardDriver::Request(eState state)
{
    // State before flag: once USBSetup sees the flag, the state that belongs to it is in place.
    mState.store(state);
    mRequestPending.store(true);
}

bool cPalloOptionCardDriver::USBSetup()
{
    mAwaitingReply.store(false);
    if (!mRequestPending.exchange(false))
    {
        return false;
    }
    std::vector<UBYTE> payload;
    UBYTE mode = kModeWrite;
    const std::array<UBYTE, 6> mac = GetMAC();
    switch (mState.load())
    {
    case STATE_READ_MAC:
        mode = kModeRead;
        payload = {0x04, 0x00, 0x03, 0x00, 0x00, 0, 0, 0, 0, 0, 0};
        break;
    case STATE_WRITE_ENABLE_FIRST:
    case STATE_WRITE_ENABLE_SECOND:
        payload = {0x04, 0x00, 0x06};
        break;
    case STATE_WRITE_DISABLE:
        payload = {0x04, 0x00, 0x04};
        break;
    case STATE_WRITE_STATUS:
        payload = {0x04, 0x00, 0x01, 0x00};
        break;
    case STATE_WRITE_MAC:
        payload = {0x04, 0x00, 0x02, 0x00, 0x00};
        payload.insert(payload.end(), mac.begin(), mac.end());
        break;
    case STATE_WRITE_CONFIGURATION:
        mode = kModeConfiguration;
        // The card gets only the last three address bytes here, so the write after each MAC read
        // hands it the address just read.
        payload = {0x01, 0x00, mConfiguration.load(), mRouting.load(), mac[3], mac[4], mac[5]};
        break;
    default: // STATE_READ_STATUS
        mode = kModeRead;
        payload.assign(kStatusReplyLength, 0x00);
        break;
    }
    WriteCardTransfer(kDevice, mode, payload.data(), static_cast<ULONG>(payload.size()), "Error Tx File ");
    mAwaitingReply.store(true);
    return true;
}

void cPalloOptionCardDriver::USBReturn()
{
    if (!mAwaitingReply.load())
    {
        return;
    }
    switch (mState.load())
    {
    case STATE_READ_MAC: {
        UBYTE reply[kMACReplyLength] = {};
        ReadReply(reply, kMACReplyLength);
        std::array<UBYTE, 6> mac;
        std::copy(reply + 5, reply + 11, mac.begin());
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // After a write this is the read-back, so GetMAC then gives what the card's memory
            // holds.
            mMAC = mac;
        }
        // Only the last three bytes decide: 02 00 00 FF FF FF counts as not set.
        if (mac[3] == 0xFF && mac[4] == 0xFF && mac[5] == 0xFF)
        {
            LOG_ERROR("Pallo MAC address not set");
        }
        Request(STATE_WRITE_CONFIGURATION);
        break;
    }
    case STATE_WRITE_ENABLE_FIRST:
        Request(STATE_WRITE_STATUS);
        break;
    case STATE_WRITE_STATUS:
        std::this_thread::sleep_for(kSerialMemoryWait);
        Request(STATE_WRITE_ENABLE_SECOND);
        break;
    case STATE_WRITE_ENABLE_SECOND:
        Request(STATE_WRITE_MAC);
        break;
    case STATE_WRITE_MAC:
        std::this_thread::sleep_for(kSerialMemoryWait);
        Request(STATE_WRITE_DISABLE);
        break;
    case STATE_WRITE_DISABLE:
        // Read the address back.
        Request(STATE_READ_MAC);
        break;
    case STATE_WRITE_CONFIGURATION:
        // Start-up only: after the first status, a configuration write ends the chain and status
        // reads come from RequestStatus.
        if (!mFirstStatusReceived.load())
        {
            Request(STATE_READ_STATUS);
        }
        break;
    default: { // STATE_READ_STATUS
        UBYTE reply[kStatusReplyLength] = {};
        ReadReply(reply, kStatusReplyLength);
        sCardStatus status;
        // Reply bytes 3 to 14 are used: 7 to 9 form the first value, 10 and 11 the second, 12 to
        // 14 the third.
        status.mStatus = reply[3];
        status.mBytes = {reply[4], reply[5], reply[6]};
        status.mFirstValue = Read24(reply + 7);
        status.mSecondValue = static_cast<UWORD>((reply[10] << 8) | reply[11]);
        status.mThirdValue = Read24(reply + 12);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mCardStatus = status;
        }
        mFirstStatusReceived.store(true);
        break;
    }
    }
}

void cPalloOptionCardDriver::CreateStatusObject(cBatteryBackedSRAMManager& sram)
{
    if (!mStatusObject)
    {
        mStatusObject = std::make_unique<cPalloOptionCardStatus>(sram, ObjectName(OBJECT_PALLO_OPTION_CARD_STATUS), this);
    }
}

void cPalloOptionCardDriver::SetConfigurationBit(UBYTE bit, bool on)
{
    UBYTE value = mConfiguration.load();
    // A failed exchange reloads value, so a bit another thread changed is kept. From 0xC1,
    // clearing 0x80 gives 0x41 and setting 0x10 gives 0xD1.
    while (!mConfiguration.compare_exchange_weak(value, static_cast<UBYTE>(on ? (value | bit) : (value & ~bit))))
    {
    }
    Request(STATE_WRITE_CONFIGURATION);
}

void cPalloOptionCardDriver::SetConfigFlag(bool on)
{
    SetConfigurationBit(kConfigFlagBit, on);
}

void cPalloOptionCardDriver::SetRedundancy(bool on)
{
    SetConfigurationBit(kRedundancyBit, on);
}

void cPalloOptionCardDriver::SetRoutingByte(UBYTE routing)
{
    mRouting.store(routing);
    Request(STATE_WRITE_CONFIGURATION);
}

void cPalloOptionCardDriver::SetMAC(const std::array<UBYTE, 6>& mac)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mMAC = mac;
    }
    Request(STATE_WRITE_ENABLE_FIRST);
    if (mStatusObject)
    {
        mStatusObject->InformMAC(mac);
    }
}

// Returns what the last reply held, all zeros before the first one; the answer to this request
// shows at a later call.
cPalloOptionCardDriver::sCardStatus cPalloOptionCardDriver::RequestStatus()
{
    sCardStatus status;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        status = mCardStatus;
    }
    Request(STATE_READ_STATUS);
    return status;
}

std::array<UBYTE, 6> cPalloOptionCardDriver::GetMAC() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMAC;
}
