#include "updater/USBDeviceUpdater.h"

#include "Platform/BoardDevice.h"
#include "Platform/SystemRoot.h"

#include <vector>

namespace
{
constexpr int kFirstPacketImageBytes = cUSBDeviceUpdater::kPacketSize - cUSBDeviceUpdater::kFirstPacketHeader;
constexpr int kDataPacketImageBytes = cUSBDeviceUpdater::kPacketSize - cUSBDeviceUpdater::kDataPacketHeader;

void PutBigEndian16(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

void PutBigEndian32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

std::uint32_t SumOfBytes(const std::uint8_t* bytes, int count)
{
    std::uint32_t sum = 0;
    for (int i = 0; i < count; ++i)
    {
        sum += bytes[i];
    }
    return sum;
}
} // namespace

cUSBDeviceUpdater::cUSBDeviceUpdater(const QString& deviceNodePath, const QString& imagePath)
    : mDeviceFile(cBoardDevice::Open(deviceNodePath))
    , mFirmwareFile(cSystemRoot::Path(imagePath))
{
    mReady = mDeviceFile && mFirmwareFile.open(QIODevice::ReadOnly);
}

cUSBDeviceUpdater::~cUSBDeviceUpdater() = default;

bool cUSBDeviceUpdater::SendUntilAccepted(const std::uint8_t* packet, int length)
{
    for (int send = 0; send < kMaxSends; ++send)
    {
        // Write errors are not examined: the answer alone decides.
        mDeviceFile->Write(packet, static_cast<std::size_t>(length));
        mDeviceFile->Flush();
        std::uint8_t answer = 0xFF;
        const long got = mDeviceFile->Read(&answer, 1, kAnswerTimeoutMs);
        if (got < 0)
        {
            return false;
        }
        if (got == 1 && answer == 0)
        {
            return true;
        }
    }
    return false;
}

bool cUSBDeviceUpdater::UpdateFirmware()
{
    if (!mReady)
    {
        return false;
    }
    const qint64 size = mFirmwareFile.size();
    if (size == 0)
    {
        return true;
    }
    if (size > 0xFFFFFFFFLL)
    {
        return false;
    }

    std::uint32_t imageSum = 0;
    std::vector<std::uint8_t> packet(kPacketSize);
    qint64 summed = 0;
    mFirmwareFile.seek(0);
    while (summed < size)
    {
        const qint64 got = mFirmwareFile.read(reinterpret_cast<char*>(packet.data()), kPacketSize);
        if (got <= 0)
        {
            return false;
        }
        imageSum += SumOfBytes(packet.data(), static_cast<int>(got));
        summed += got;
    }

    qint64 acceptedBytes = 0;
    bool firstPacketAccepted = false;
    while (acceptedBytes < size)
    {
        const int header = firstPacketAccepted ? kDataPacketHeader : kFirstPacketHeader;
        const qint64 room = firstPacketAccepted ? kDataPacketImageBytes : kFirstPacketImageBytes;
        const int n = static_cast<int>(qMin(size - acceptedBytes, room));
        const int length = header + n;
        std::uint8_t* bytes = packet.data();
        PutBigEndian16(bytes, static_cast<std::uint32_t>(length));
        bytes[2] = kFirmwareCommand;
        bytes[3] = firstPacketAccepted ? 1 : 0;
        if (!firstPacketAccepted)
        {
            PutBigEndian32(bytes + 8, static_cast<std::uint32_t>(size));
            PutBigEndian32(bytes + 12, imageSum);
        }
        if (!mFirmwareFile.seek(acceptedBytes) ||
            mFirmwareFile.read(reinterpret_cast<char*>(bytes + header), n) != n)
        {
            return false;
        }
        PutBigEndian32(bytes + 4, SumOfBytes(bytes + kDataPacketHeader, length - kDataPacketHeader));
        if (!SendUntilAccepted(bytes, length))
        {
            return false;
        }
        firstPacketAccepted = true;
        acceptedBytes += n;
    }
    return true;
}
