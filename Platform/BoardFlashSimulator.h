#pragma once

#include "Platform/BoardDevice.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

// Stands in for the firmware loader of one of the console's three boards (DSP board, surface processing
// board, motor-fader board). It takes a firmware image in command 12 packets and answers each packet with
// one byte, 0 when it was accepted and 1 when it was not; it answers the version request (command 1) with
// its version text. Every other frame goes to the board behind it (the DSP board simulator), or stays
// unanswered when there is none.
//
// Firmware packets: bytes 0-1 the total length, byte 2 command 12, byte 3 the kind (0 first packet, 1 data
// packet), bytes 4-7 the sum of every byte from byte 8 on. A first packet carries the image size (8-11) and
// the sum of all image bytes (12-15), then the first image bytes; it (re)starts a transfer. A data packet
// carries the next image bytes. A packet with a wrong length or checksum, a data packet before any first
// packet, or one that would pass the announced size is refused. The image counts as complete when all
// announced bytes arrived and their sum matches.
//
// Every call is safe from any thread.
class cFlashingBoardSimulator : public cBoardEndpoint
{
public:
    static constexpr std::uint8_t kCommandVersion = 0x01;
    static constexpr std::uint8_t kCommandFirmware = 0x0C;
    static constexpr std::uint8_t kAccepted = 0;
    static constexpr std::uint8_t kRefused = 1;

    // One firmware packet as the board saw it.
    struct sFlashPacket
    {
        std::uint8_t mKind = 0;
        int mLength = 0;            // the whole packet
        std::uint32_t mOffset = 0;  // where its image bytes belong (0 for a first packet)
        int mImageBytes = 0;
        bool mChecksumGood = false;
        bool mAccepted = false;
    };

    // The version text of the board a console node path stands for ("Version" and a number, 11 bytes).
    static QByteArray VersionTextFor(const QString& nodePath);

    // inner: the board that answers every frame but firmware packets (not owned); null for a board whose
    // only simulated part is its firmware loader.
    explicit cFlashingBoardSimulator(const QByteArray& versionText, cBoardEndpoint* inner = nullptr);

    sBoardAnswer HandleFrame(const QByteArray& frame) override;

    // Scripting.
    void SetVersionText(const QByteArray& text);
    // The next count firmware packets are refused, whatever they hold.
    void RefuseNextPackets(int count);
    // No answer at all, to any frame.
    void SetSilent(bool silent);

    // Inspection.
    std::vector<sFlashPacket> Packets() const;
    QByteArray ReceivedImage() const;
    std::uint32_t AnnouncedSize() const;
    bool ImageComplete() const;
    int VersionRequests() const;

private:
    sBoardAnswer FirmwarePacket(const QByteArray& frame);
    static sBoardAnswer Answer(std::uint8_t value);

    mutable std::mutex mMutex;
    QByteArray mVersionText;
    cBoardEndpoint* mInner;
    bool mSilent = false;
    int mRefuseCount = 0;
    int mVersionRequests = 0;
    bool mTransferStarted = false;
    std::uint32_t mAnnouncedSize = 0;
    std::uint32_t mAnnouncedSum = 0;
    QByteArray mImage;
    std::vector<sFlashPacket> mPackets;
};
