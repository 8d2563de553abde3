#pragma once

#include "Platform/BoardDevice.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// What the simulated boards share for reading a request frame and answering it.
namespace BoardFrameBytes
{
// The frames a simulator keeps for inspection stop here, so that a long run cannot grow without end.
constexpr size_t kFrameRecordLimit = 4096;

inline std::uint8_t Byte(const QByteArray& bytes, int offset)
{
    return static_cast<std::uint8_t>(bytes[offset]);
}

// Whether the frame's first two bytes (big-endian) give its own length, as every request frame's do.
inline bool IsFramed(const QByteArray& frame)
{
    return frame.size() >= 3 && ((Byte(frame, 0) << 8) | Byte(frame, 1)) == frame.size();
}

inline sBoardAnswer Reply(const QByteArray& bytes)
{
    sBoardAnswer answer;
    answer.mHasReply = true;
    answer.mReply = bytes;
    return answer;
}
} // namespace BoardFrameBytes
