#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>

class cBoardDevice;

// Sends one firmware image from the USB stick to one board through its device node, in packets of at most
// 512 bytes under command 12, and waits for the board's one-byte answer after each (0 accepted).
//
// First packet (until the board accepts one): length 16 + n, command 12, kind 0, checksum of bytes 8 on,
// image size, image sum, the first n image bytes (n at most 496). Data packets after it: length 8 + n,
// command 12, kind 1, checksum of the image bytes, the next n image bytes (n at most 504). All fields are
// big-endian; both sums are 32-bit sums of unsigned bytes that wrap around.
//
// A refused packet, or one that gets no answer within kAnswerTimeoutMs, is sent again unchanged, at most
// kMaxSends times in all; then the transfer fails. A device node that cannot be read at all fails it at
// once.
class cUSBDeviceUpdater
{
public:
    static constexpr int kPacketSize = 512;
    static constexpr int kFirstPacketHeader = 16;
    static constexpr int kDataPacketHeader = 8;
    static constexpr std::uint8_t kFirmwareCommand = 12;
    static constexpr int kAnswerTimeoutMs = 5000;
    static constexpr int kMaxSends = 10;

    // Both are console paths. The image is opened only when the node opened.
    cUSBDeviceUpdater(const QString& deviceNodePath, const QString& imagePath);
    virtual ~cUSBDeviceUpdater();

    // Sends the whole image. False when the node or the image could not be opened, the image could not be
    // read, or a packet was not accepted within the limits; true when the image is empty (nothing is sent)
    // or every packet was accepted.
    bool UpdateFirmware();

private:
    // Sends one packet until the board accepts it or the limits are reached.
    bool SendUntilAccepted(const std::uint8_t* packet, int length);

    std::unique_ptr<cBoardDevice> mDeviceFile;
    QFile mFirmwareFile;
    bool mReady = false;
};
