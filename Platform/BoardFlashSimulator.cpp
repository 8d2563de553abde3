/*
 * Plays a board's firmware loader in memory: it checks each firmware packet, stores the accepted
 * image bytes and answers with one status byte. HandleFrame sorts the frames: firmware packets go
 * to FirmwarePacket, other frames to the inner board when there is one. A transfer must open with
 * an accepted first packet, which sets the announced size and sum that later data packets and
 * ImageComplete are measured against. The scripting and inspection calls share this state with
 * HandleFrame under one mutex.
 */
#include "Platform/BoardFlashSimulator.h"

namespace
{
constexpr int kPacketHeader = 8;
constexpr int kFirstPacketHeader = 16;

// The cast matters where char is signed: 0xFF would otherwise read as -1 and spoil the shifts and
// sums.
std::uint8_t Byte(const QByteArray& bytes, int offset)
{
    return static_cast<std::uint8_t>(bytes[offset]);
}

std::uint32_t BigEndian32(const QByteArray& bytes, int offset)
{
    return (static_cast<std::uint32_t>(Byte(bytes, offset)) << 24) |
           (static_cast<std::uint32_t>(Byte(bytes, offset + 1)) << 16) |
           (static_cast<std::uint32_t>(Byte(bytes, offset + 2)) << 8) | Byte(bytes, offset + 3);
}

// The sum wraps modulo 2^32. Packets are summed from byte 8, behind the checksum field itself; the
// whole image from 0.
std::uint32_t SumOfBytes(const QByteArray& bytes, int from)
{
    std::uint32_t sum = 0;
    for (int i = from; i < bytes.size(); ++i)
    {
        sum += Byte(bytes, i);
    }
    return sum;
}

struct sBoardVersion
{
    const char* mNodePath;
    const char* mVersionText;
};

const sBoardVersion kBoardVersions[] = {
    {"/dev/kiv_usb_dsp", "Version2.05"},
    {"/dev/kiv_usb_proc", "Version3.12"},
    {"/dev/kiv_usb_motor", "Version1.40"},
};
} // namespace

// The path must match a row exactly; any other path gets "Version0.00", which has the same 11-byte
// length.
QByteArray cFlashingBoardSimulator::VersionTextFor(const QString& nodePath)
{
    for (const sBoardVersion& row : kBoardVersions)
    {
        if (nodePath == QLatin1String(row.mNodePath))
        {
            return QByteArray(row.mVersionText);
        }
    }
    return QByteArray("Version0.00");
}

cFlashingBoardSimulator::cFlashingBoardSimulator(const QByteArray& versionText, cBoardEndpoint* inner)
    : mVersionText(versionText)
    , mInner(inner)
{
}

sBoardAnswer cFlashingBoardSimulator::Answer(std::uint8_t value)
{
    sBoardAnswer answer;
    answer.mHasReply = true;
    answer.mReply = QByteArray(1, static_cast<char>(value));
    return answer;
}

sBoardAnswer cFlashingBoardSimulator::HandleFrame(const QByteArray& frame)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mSilent)
        {
            return sBoardAnswer();
        }
        // Tested before any length check, so a badly sized firmware packet is answered with a
        // refusal and recorded, not met with silence.
        if (frame.size() >= 3 && Byte(frame, 2) == kCommandFirmware)
        {
            return FirmwarePacket(frame);
        }
        // Without an inner board only the exact frame 00 03 01 gets the version text.
        if (!mInner && frame.size() == 3 && Byte(frame, 0) == 0 && Byte(frame, 1) == 3 &&
            Byte(frame, 2) == kCommandVersion)
        {
            ++mVersionRequests;
            sBoardAnswer answer;
            answer.mHasReply = true;
            answer.mReply = mVersionText;
            return answer;
        }
        if (!mInner)
        {
            return sBoardAnswer();
        }
        // Here the request is only counted; the inner board gives the answer, so mVersionText
        // plays no part.
        if (frame.size() >= 3 && Byte(frame, 2) == kCommandVersion)
        {
            ++mVersionRequests;
        }
    }
    // Called after the block above has released mMutex, so the inner board's work never runs under
    // this lock.
    return mInner->HandleFrame(frame);
}

// Expects mMutex to be held by the caller.
sBoardAnswer cFlashingBoardSimulator::FirmwarePacket(const QByteArray& frame)
{
    sFlashPacket packet;
    packet.mLength = frame.size();
    // The size test comes first because it guards the header reads. A 1040-byte packet must start
    // with 04 10.
    const bool framed = frame.size() >= kPacketHeader && ((Byte(frame, 0) << 8) | Byte(frame, 1)) == frame.size();
    bool accept = false;
    if (framed)
    {
        packet.mKind = Byte(frame, 3);
        packet.mChecksumGood = BigEndian32(frame, 4) == SumOfBytes(frame, kPacketHeader);
        if (packet.mKind == 0 && frame.size() >= kFirstPacketHeader)
        {
            packet.mImageBytes = frame.size() - kFirstPacketHeader;
            accept = static_cast<std::uint32_t>(packet.mImageBytes) <= BigEndian32(frame, 8);
        }
        else if (packet.mKind == 1)
        {
            // A data packet carries no offset; its place is the end of what is stored. A refused
            // packet adds nothing, so sending it again lands at the same offset.
            packet.mOffset = static_cast<std::uint32_t>(mImage.size());
            packet.mImageBytes = frame.size() - kPacketHeader;
            // With 300 bytes announced and 200 stored, 100 more are accepted and 101 are refused.
            accept = mTransferStarted &&
                     static_cast<std::uint32_t>(mImage.size() + packet.mImageBytes) <= mAnnouncedSize;
        }
    }
    accept = accept && packet.mChecksumGood && mRefuseCount == 0;
    // Each firmware packet uses up one scripted refusal, even one that would have been refused
    // anyway.
    if (mRefuseCount > 0)
    {
        --mRefuseCount;
    }
    // State changes only on acceptance, so a refused first packet leaves a running transfer as it
    // was.
    if (accept && packet.mKind == 0)
    {
        mTransferStarted = true;
        mAnnouncedSize = BigEndian32(frame, 8);
        mAnnouncedSum = BigEndian32(frame, 12);
        mImage = frame.mid(kFirstPacketHeader);
    }
    else if (accept)
    {
        mImage.append(frame.mid(kPacketHeader));
    }
    packet.mAccepted = accept;
    // Refused packets are recorded too, with the fields that could be read from them.
    mPackets.push_back(packet);
    return Answer(accept ? kAccepted : kRefused);
}

void cFlashingBoardSimulator::SetVersionText(const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersionText = text;
}

// Replaces the refusals still outstanding and does not add to them; 0 cancels them.
void cFlashingBoardSimulator::RefuseNextPackets(int count)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRefuseCount = count;
}

// While silent, frames are dropped before they are counted, recorded or passed to the inner board.
void cFlashingBoardSimulator::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSilent = silent;
}

std::vector<cFlashingBoardSimulator::sFlashPacket> cFlashingBoardSimulator::Packets() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPackets;
}

QByteArray cFlashingBoardSimulator::ReceivedImage() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mImage;
}

std::uint32_t cFlashingBoardSimulator::AnnouncedSize() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mAnnouncedSize;
}

bool cFlashingBoardSimulator::ImageComplete() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The started flag is needed because before any transfer the size and sum are both 0 and would
    // match the empty image.
    return mTransferStarted && static_cast<std::uint32_t>(mImage.size()) == mAnnouncedSize &&
           SumOfBytes(mImage, 0) == mAnnouncedSum;
}

int cFlashingBoardSimulator::VersionRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mVersionRequests;
}
