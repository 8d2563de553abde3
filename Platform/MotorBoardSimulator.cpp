/*
 * Answers motor-board frames from state kept in memory. HandleFrame records the frame, picks a
 * branch by the command byte and, except for the version request, the length, and ends in a reply,
 * an empty answer after storing the data, or the unhandled count. HandlePositions builds its reply
 * from the same arrays that the scripting calls write and the inspection calls read. One mutex
 * guards them, so another thread sees a frame's effects whole or not at all.
 */
#include "Platform/MotorBoardSimulator.h"

#include "Platform/BoardFlashSimulator.h"
#include "Platform/BoardFrameBytes.h"

namespace
{
using BoardFrameBytes::Byte;
using BoardFrameBytes::Reply;
using BoardFrameBytes::kFrameRecordLimit;
// Requests and answers share one layout: 3 header bytes, 32 positions (bytes 3 to 34) and 4 mask
// bytes (35 to 38), 39 in all.
constexpr int kPositionsOffset = 3;
constexpr int kMaskOffset = 35;
} // namespace

cMotorBoardSimulator::cMotorBoardSimulator()
    : mVersionText(cFlashingBoardSimulator::VersionTextFor(QStringLiteral("/dev/kiv_usb_motor")))
{
}

sBoardAnswer cMotorBoardSimulator::HandleFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Recording comes before any check, so malformed frames are kept too; past the limit frames
    // are still handled, just not recorded.
    if (mFrames.size() < kFrameRecordLimit)
    {
        mFrames.push_back(frame);
    }
    const bool framed = BoardFrameBytes::IsFramed(frame);
    if (framed)
    {
        const std::uint8_t command = Byte(frame, 2);
        if (command == kCommandVersion)
        {
            return Reply(mVersionText);
        }
        if (command == kCommandPositions && frame.size() == kPositionFrameSize)
        {
            return HandlePositions(frame);
        }
        // 12 bytes: header, fader number, record. The length is tested before byte 3 is read, and
        // the fader number before it indexes the array.
        if (command == kCommandCalibration && frame.size() == 4 + kCalibrationRecordSize && Byte(frame, 3) < kFaders)
        {
            mCalibration[Byte(frame, 3)] = frame.mid(4);
            mCalibrationFrames.push_back(Byte(frame, 3));
            return sBoardAnswer();
        }
        if (command == kCommandPID && frame.size() == 19)
        {
            for (int i = 0; i < 4; ++i)
            {
                // The numbers start at bytes 3, 7, 11 and 15, high byte first: 00 00 01 2C gives
                // 300, FF FF FF FF gives -1. Widening to unsigned first keeps the shift by 24 out
                // of a signed int's sign bit.
                const int at = 3 + 4 * i;
                mPID[static_cast<size_t>(i)] = static_cast<std::int32_t>(
                    (static_cast<std::uint32_t>(Byte(frame, at)) << 24) |
                    (static_cast<std::uint32_t>(Byte(frame, at + 1)) << 16) |
                    (static_cast<std::uint32_t>(Byte(frame, at + 2)) << 8) | Byte(frame, at + 3));
            }
            ++mPIDFrames;
            return sBoardAnswer();
        }
    }
    // Bad framing, unknown commands, wrong lengths and fader numbers from 32 up all end here.
    ++mUnhandled;
    return sBoardAnswer();
}

// Runs with mMutex held by HandleFrame; the mutex is not recursive, so locking it here or calling
// a public method would deadlock.
sBoardAnswer cMotorBoardSimulator::HandlePositions(const QByteArray& frame)
{
    ++mPositionRequests;
    mLastPositionRequest = frame;
    QByteArray answer(kPositionFrameSize, '\0');
    answer[0] = 0;
    answer[1] = kPositionFrameSize;
    answer[2] = static_cast<char>(kCommandPositions);
    for (int fader = 0; fader < kFaders; ++fader)
    {
        // Fader 13, for example, has its bit in byte 35 + 1 = 36, with the value 1 << 5 = 0x20.
        const int byte = kMaskOffset + fader / 8;
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << (fader % 8));
        if ((Byte(frame, byte) & bit) != 0)
        {
            // The board takes every move it is sent; a fader held by a hand stays where the hand keeps it, and
            // the console reads that position again once the move is acknowledged.
            if (!mTouched[static_cast<size_t>(fader)])
            {
                mPositions[static_cast<size_t>(fader)] = Byte(frame, kPositionsOffset + fader);
            }
            if (mAcknowledging)
            {
                answer[byte] = static_cast<char>(Byte(answer, byte) | bit);
            }
        }
        // Written for each fader, moved or not, and after the move: a request with an empty mask
        // simply reads the positions.
        answer[kPositionsOffset + fader] = static_cast<char>(mPositions[static_cast<size_t>(fader)]);
    }
    return Reply(answer);
}

void cMotorBoardSimulator::MoveFader(int fader, std::uint8_t position)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (fader >= 0 && fader < kFaders)
    {
        // Ignores mTouched on purpose of the model: the touch flag holds back only moves that come
        // in frames.
        mPositions[static_cast<size_t>(fader)] = position;
    }
}

void cMotorBoardSimulator::SetTouched(int fader, bool touched)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (fader >= 0 && fader < kFaders)
    {
        mTouched[static_cast<size_t>(fader)] = touched;
    }
}

void cMotorBoardSimulator::SetAcknowledging(bool acknowledging)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAcknowledging = acknowledging;
}

std::uint8_t cMotorBoardSimulator::Position(int fader) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return fader >= 0 && fader < kFaders ? mPositions[static_cast<size_t>(fader)] : 0;
}

QByteArray cMotorBoardSimulator::CalibrationRecord(int fader) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Empty also for a fader that has had no calibration frame yet.
    return fader >= 0 && fader < kFaders ? mCalibration[static_cast<size_t>(fader)] : QByteArray();
}

std::vector<int> cMotorBoardSimulator::CalibrationFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalibrationFrames;
}

std::array<std::int32_t, 4> cMotorBoardSimulator::PID() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPID;
}

int cMotorBoardSimulator::PIDFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPIDFrames;
}

int cMotorBoardSimulator::PositionRequests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPositionRequests;
}

QByteArray cMotorBoardSimulator::LastPositionRequest() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastPositionRequest;
}

int cMotorBoardSimulator::UnhandledFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mUnhandled;
}

std::vector<QByteArray> cMotorBoardSimulator::Frames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames;
}
