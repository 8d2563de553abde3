#include "Platform/SurfaceBoardSimulator.h"

#include "Platform/BoardFlashSimulator.h"

namespace
{
constexpr int kTransferHeader = 10;
// The frames kept for inspection stop here, so a long run cannot grow without end.
constexpr size_t kFrameRecordLimit = 4096;

std::uint8_t Byte(const QByteArray& bytes, int offset)
{
    return static_cast<std::uint8_t>(bytes[offset]);
}

sBoardAnswer Reply(const QByteArray& bytes)
{
    sBoardAnswer answer;
    answer.mHasReply = true;
    answer.mReply = bytes;
    return answer;
}
} // namespace

cSurfaceBoardSimulator::cSurfaceBoardSimulator()
    : mVersionText(cFlashingBoardSimulator::VersionTextFor(QStringLiteral("/dev/kiv_usb_proc")))
{
}

sBoardAnswer cSurfaceBoardSimulator::HandleFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFrames.size() < kFrameRecordLimit)
    {
        mFrames.push_back(frame);
    }
    if (mSilent)
    {
        return sBoardAnswer();
    }
    const bool framed = frame.size() >= 3 && ((Byte(frame, 0) << 8) | Byte(frame, 1)) == frame.size();
    if (framed && Byte(frame, 2) == kCommandVersion)
    {
        return Reply(mVersionText);
    }
    if (framed && frame.size() >= kTransferHeader && Byte(frame, 2) == kCommandDeviceTransfer &&
        Byte(frame, 7) == kDeviceIdentification && Byte(frame, 8) == kOperationHardwareId)
    {
        ++mHardwareIdRequests;
        return Reply(QByteArray(1, static_cast<char>(mHardwareId)));
    }
    ++mUnhandled;
    return sBoardAnswer();
}

void cSurfaceBoardSimulator::SetHardwareId(std::uint8_t letter)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHardwareId = letter;
}

void cSurfaceBoardSimulator::SetVersionText(const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersionText = text;
}

void cSurfaceBoardSimulator::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSilent = silent;
}

std::vector<QByteArray> cSurfaceBoardSimulator::Frames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames;
}

int cSurfaceBoardSimulator::HardwareIdRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHardwareIdRequests;
}

int cSurfaceBoardSimulator::UnhandledFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mUnhandled;
}
