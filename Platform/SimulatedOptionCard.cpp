/*
 * Answers the transfers of three kinds of option card from scripted state and records what the
 * host sends. Exchange picks the card by identity and device and passes the payload to one private
 * handler, which works under the lock Exchange already holds. The setters and getters take that
 * same mutex, which is not recursive, so a handler must not call them. The getters return copies,
 * which later transfers leave unchanged.
 */
#include "Platform/SimulatedOptionCard.h"

namespace
{
constexpr std::uint8_t kPallo = 3;
constexpr std::uint8_t kMADI = 4;
constexpr std::uint8_t kMiniMultiOut = 6;
constexpr std::uint8_t kCardDevice = 0x16;
constexpr std::uint8_t kModeRead = 0x10;
constexpr std::uint8_t kModeWrite = 0x11;
constexpr std::uint8_t kModeConfiguration = 0x15;

// Bytes past the end read as 0, so the handlers can look at short payloads without checking the
// length first. The index must not be negative.
std::uint8_t At(const QByteArray& bytes, int index)
{
    return index < bytes.size() ? static_cast<std::uint8_t>(bytes[index]) : 0;
}
} // namespace

// On false the reply is left untouched. True with an empty reply means the card took the transfer
// and has nothing to send back.
bool cSimulatedOptionCard::Exchange(std::uint8_t identity, std::uint8_t device, std::uint8_t mode,
                                    const QByteArray& payload, QByteArray* reply)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (identity == kPallo && device == kPalloDevice)
    {
        *reply = PalloExchange(mode, payload);
        return true;
    }
    // On the slot's own device, a first byte 0 addresses the FPGA's control register (the board's).
    if (device != kCardDevice || At(payload, 0) == 0)
    {
        return false;
    }
    if (identity == kMADI)
    {
        *reply = MADIExchange(mode, payload);
        return true;
    }
    if (identity == kMiniMultiOut)
    {
        *reply = MiniMultiOutExchange(payload);
        return true;
    }
    return false;
}

QByteArray cSimulatedOptionCard::PalloExchange(std::uint8_t mode, const QByteArray& payload)
{
    // The mode is tested before the first byte, so a configuration that happens to start with 0x04
    // is kept and not taken for a memory command.
    if (mode == kModeConfiguration)
    {
        mPalloConfigurations.push_back(payload);
        return QByteArray();
    }
    if (At(payload, 0) == 0x04)
    {
        // The serial memory.
        switch (At(payload, 2))
        {
        case 0x03: {
            // The reply is as long as the request, so a read needs 11 bytes to get the whole
            // address at 5 to 10.
            QByteArray reply(payload.size(), '\0');
            for (int i = 0; i < 6 && 5 + i < reply.size(); ++i)
            {
                reply[5 + i] = static_cast<char>(mPalloMAC[static_cast<size_t>(i)]);
            }
            return reply;
        }
        case 0x06:
            mPalloWriteEnabled = true;
            return QByteArray();
        case 0x04:
            mPalloWriteEnabled = false;
            return QByteArray();
        case 0x02:
            // 11 is the 5 bytes ahead of the address plus its 6. A write that fails this test
            // changes nothing, not even the enable.
            if (mPalloWriteEnabled && payload.size() >= 11)
            {
                for (int i = 0; i < 6; ++i)
                {
                    mPalloMAC[static_cast<size_t>(i)] = At(payload, 5 + i);
                }
                ++mPalloMACWrites;
                mPalloWriteEnabled = false; // a write ends the enable, as serial memories do
            }
            return QByteArray();
        default:
            return QByteArray();
        }
    }
    if (mode == kModeRead)
    {
        // Cuts or pads the scripted status to the length of the request: 17 bytes asked for with
        // 20 come back with three zeros behind them.
        return mPalloStatus.leftJustified(payload.size(), '\0', true);
    }
    return QByteArray();
}

QByteArray cSimulatedOptionCard::MADIExchange(std::uint8_t mode, const QByteArray& payload)
{
    if (mode == kModeWrite)
    {
        mMADIWrites.push_back({mode, At(payload, 1), At(payload, 2)});
        return QByteArray();
    }
    // Every mode other than kModeWrite comes here and carries its two bytes at 5 and 6 instead of
    // 1 and 2.
    mMADIWrites.push_back({mode, At(payload, 5), At(payload, 6)});
    QByteArray reply(7, '\0');
    // The last two are swapped on the wire: SetMADIStatus(1, 2, 3) is answered as 1, 3, 2.
    reply[2] = static_cast<char>(mMADIStatus[0]);
    reply[3] = static_cast<char>(mMADIStatus[2]);
    reply[4] = static_cast<char>(mMADIStatus[1]);
    return reply;
}

QByteArray cSimulatedOptionCard::MiniMultiOutExchange(const QByteArray& payload)
{
    // Kind 0 does not arrive here, as Exchange has already refused it.
    const std::uint8_t kind = At(payload, 0);
    if (kind == 1)
    {
        mMiniMultiOutConfigurations.push_back(payload);
        return QByteArray(7, '\0');
    }
    if (kind != 2 && kind != 3)
    {
        return QByteArray();
    }
    mLinkPolls.push_back(payload);
    QByteArray reply(payload.size(), '\0');
    int position = 2;
    for (const sLinkDevice& device : mChains[kind == 2 ? 0 : 1])
    {
        // A device goes in whole or not at all, and the first that does not fit ends the list.
        // With 8 bytes asked for and three status bytes per device, the first takes 2 to 5 and the
        // second would need 6 to 9, so it is left out.
        if (position + 1 + static_cast<int>(device.mStatus.size()) > reply.size())
        {
            break;
        }
        reply[position++] = static_cast<char>(device.mType);
        for (std::uint8_t status : device.mStatus)
        {
            // Inverted, a status of 0x01 travels as 0xFE, while the unused tail of the reply stays
            // 0.
            reply[position++] = static_cast<char>(~status);
        }
    }
    return reply;
}

void cSimulatedOptionCard::SetPalloMAC(const std::array<std::uint8_t, 6>& mac)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPalloMAC = mac;
}

std::array<std::uint8_t, 6> cSimulatedOptionCard::PalloMAC() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPalloMAC;
}

void cSimulatedOptionCard::SetPalloStatus(const QByteArray& reply)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPalloStatus = reply;
}

std::vector<QByteArray> cSimulatedOptionCard::PalloConfigurations() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPalloConfigurations;
}

int cSimulatedOptionCard::PalloMACWrites() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPalloMACWrites;
}

void cSimulatedOptionCard::SetMADIStatus(std::uint8_t s0, std::uint8_t s1, std::uint8_t s2)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mMADIStatus = {s0, s1, s2};
}

std::vector<cSimulatedOptionCard::sMADIWrite> cSimulatedOptionCard::MADIWrites() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMADIWrites;
}

void cSimulatedOptionCard::SetLinkChain(int link, const std::vector<sLinkDevice>& chain)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The mask keeps any link number inside the array: 0 is the chain polled with kind 2, 1 the
    // one polled with kind 3.
    mChains[static_cast<size_t>(link & 1)] = chain;
}

std::vector<QByteArray> cSimulatedOptionCard::MiniMultiOutConfigurations() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMiniMultiOutConfigurations;
}

std::vector<QByteArray> cSimulatedOptionCard::LinkPolls() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLinkPolls;
}
