/*
 * Builds outgoing frames in memory and parses incoming bytes with a state machine that keeps its
 * place between calls. MessageReceived() hunts for a start byte, then hands the chunk to one of
 * the two storing methods, which return the position reached and go back to hunting once the frame
 * ends or proves damaged. mReceivePosition counts the bytes after the start byte and is shared by
 * both storing methods, so it is cleared at each change of state. The send buffers are separate
 * from the receive ones and are reused from frame to frame.
 */
#include "KivNet/QT/ConnectionBase.h"

#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace
{
constexpr ULONG kNetworkHeaderBytes = 10; // connection id, destination, source, method, length

void PutUWORD(UBYTE* out, UWORD value)
{
    out[0] = static_cast<UBYTE>(value >> 8);
    out[1] = static_cast<UBYTE>(value);
}

UWORD GetUWORD(const UBYTE* in)
{
    return static_cast<UWORD>((in[0] << 8) | in[1]);
}
} // namespace

cConnectionBase::cConnectionBase() = default;

long long cConnectionBase::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

cConnectionBase::~cConnectionBase() = default;

// Makes the buffer large enough for the needed bytes. The old contents are not carried over, which
// suits callers that write from the beginning; if memory runs out, the old buffer and capacity
// stay as they were.
bool cConnectionBase::Grow(std::unique_ptr<UBYTE[]>& buffer, ULONG& capacity, ULONG needed)
{
    if (buffer && capacity >= needed)
    {
        return true;
    }
    // At least one byte, so that an empty message still has a valid address.
    const ULONG size = std::max<ULONG>(needed, 1);
    UBYTE* fresh = new (std::nothrow) UBYTE[size];
    if (!fresh)
    {
        return false;
    }
    buffer.reset(fresh);
    capacity = size;
    return true;
}

ULONG cConnectionBase::NetworkFrameLength(const cKivNetMessage& message)
{
    // Zero can stand for failure because even an empty message makes a 12-byte frame.
    if (message.GetLength() > kMaximumNetworkData)
    {
        return 0;
    }
    return static_cast<ULONG>(message.GetLength()) + kNetworkOverhead;
}

ULONG cConnectionBase::BuildNetworkFrame(const cKivNetMessage& message, UBYTE* out)
{
    const ULONG frameLength = NetworkFrameLength(message);
    if (frameLength == 0)
    {
        LOG_ERROR("Message too long to frame: Length %d, Method 0x%X", message.GetLength(), message.mMethod);
        return 0;
    }
    out[0] = kNetworkStart;
    BuildNetworkFrameAfterStart(message, out);
    return frameLength;
}

void cConnectionBase::BuildNetworkFrameAfterStart(const cKivNetMessage& message, UBYTE* out)
{
    const UWORD length = message.GetLength();
    PutUWORD(out + 1, message.mConnectionId);
    PutUWORD(out + 3, message.mDestination);
    PutUWORD(out + 5, message.mSource);
    PutUWORD(out + 7, message.mMethod);
    PutUWORD(out + 9, length);
    if (length != 0)
    {
        memcpy(out + 11, message.GetDataPointer(0), length);
    }
    // The data begins after the start byte and ten header bytes: with 3 data bytes the end byte is
    // out[14] and the frame is 15 bytes long.
    out[11 + length] = kNetworkEnd;
}

ULONG cConnectionBase::BuildUtilFrame(const UBYTE* data, UWORD length, UBYTE* out)
{
    out[0] = kUtilStart;
    BuildUtilFrameAfterStart(data, length, out);
    return UtilFrameLength(length);
}

void cConnectionBase::BuildUtilFrameAfterStart(const UBYTE* data, UWORD length, UBYTE* out)
{
    PutUWORD(out + 1, length);
    if (length != 0)
    {
        memcpy(out + 3, data, length);
    }
    out[3 + length] = kUtilEnd;
}

ULONG cConnectionBase::FrameLengthAt(const UBYTE* frame)
{
    if (frame[0] == kNetworkStart)
    {
        return static_cast<ULONG>(GetUWORD(frame + 9)) + kNetworkOverhead;
    }
    return frame[0] == kUtilStart ? UtilFrameLength(GetUWORD(frame + 1)) : 0;
}

ULONG cConnectionBase::BuildNetworkFrameIntoSendBuffer(const cKivNetMessage& message)
{
    const ULONG frameLength = NetworkFrameLength(message);
    // The length is checked before Grow(), so an overlong message allocates nothing. A pointer
    // taken from NetworkSendBuffer() earlier may be stale after growth.
    if (frameLength == 0 || !Grow(mNetworkSendBuffer, mNetworkSendCapacity, frameLength))
    {
        LOG_ERROR("Cannot frame message: Length %d, Method 0x%X", message.GetLength(), message.mMethod);
        return 0;
    }
    return BuildNetworkFrame(message, mNetworkSendBuffer.get());
}

ULONG cConnectionBase::BuildUtilFrameIntoSendBuffer(const UBYTE* data, UWORD length)
{
    if (!Grow(mUtilSendBuffer, mUtilSendCapacity, UtilFrameLength(length)))
    {
        LOG_ERROR("Error - Out of Memory");
        return 0;
    }
    return BuildUtilFrame(data, length, mUtilSendBuffer.get());
}

ULONG cConnectionBase::MessageReceived(const UBYTE* data, ULONG count)
{
    if (count != 0)
    {
        // Any byte counts as a sign of life, even one outside a frame.
        mLastReceivedMs.store(NowMs(), std::memory_order_relaxed);
    }
    ULONG position = 0;
    while (position < count)
    {
        switch (mReceivingMessageType)
        {
        case NETWORK_MESSAGE:
            position = StoringKivNetMessage(data, position, count);
            if (mStopParsing)
            {
                // Cleared here so that the next call parses on; a stop holds for one message.
                mStopParsing = false;
                return position;
            }
            break;
        case UTIL_MESSAGE:
            position = StoringUtilMessage(data, position, count);
            break;
        default:
        {
            const UBYTE byte = data[position++];
            if (byte == kNetworkStart)
            {
                mReceivingMessageType = NETWORK_MESSAGE;
                mReceivePosition = 0;
            }
            else if (byte == kUtilStart)
            {
                if (!ReadyForUtilFrame())
                {
                    // The parser is still hunting, so the start byte, when fed again, asks
                    // ReadyForUtilFrame() again.
                    return position - 1;
                }
                mReceivingMessageType = UTIL_MESSAGE;
                mReceivePosition = 0;
            }
            else
            {
                // This 16-bit count wraps to 0 after 65535.
                ++mStrayBytes;
            }
            break;
        }
        }
    }
    return position;
}

ULONG cConnectionBase::StoringKivNetMessage(const UBYTE* data, ULONG position, ULONG count)
{
    while (position < count)
    {
        // The record is asked for with the first header byte, not with the start byte: when the
        // start byte ends a chunk, the record is fetched on the next call.
        if (mReceivePosition == 0)
        {
            mAssembling = NextAssemblyRecord();
        }
        // A header that lies whole in the bytes at hand is taken at once; one split between reads byte by byte.
        if (mReceivePosition == 0 && count - position >= kNetworkHeaderBytes)
        {
            StoreWholeHeader(data + position);
            position += kNetworkHeaderBytes;
            continue;
        }
        if (mReceivePosition < kNetworkHeaderBytes)
        {
            StoreHeaderByte(data[position++]);
            continue;
        }
        // With 5 data bytes, positions 10 to 14 are data and 15 is the end byte. An empty message
        // goes straight to the end byte.
        const ULONG dataEnd = kNetworkHeaderBytes + mReceivedLength;
        if (mReceivePosition < dataEnd)
        {
            const ULONG take = std::min(count - position, dataEnd - mReceivePosition);
            memcpy(mAssembling->GetDataPointer(static_cast<SLONG>(mReceivePosition - kNetworkHeaderBytes)),
                   data + position, take);
            position += take;
            mReceivePosition += take;
            continue;
        }
        // The end byte. Anything else drops the frame, and that byte is looked at again as a start byte.
        mReceivingMessageType = HUNTING;
        mReceivePosition = 0;
        if (data[position] != kNetworkEnd)
        {
            LOG_ERROR("ERROR - Invalid KivNetMessage Data Packet! - No message delimiter mConnectionId = %d",
                      mConnectionId);
            return position;
        }
        mMessagesReceived.fetch_add(1, std::memory_order_relaxed);
        // With the default record, the next frame overwrites this message, so the handler has to
        // finish with it or copy it before returning.
        KivNetMessageReceived(mAssembling);
        return position + 1;
    }
    return position;
}

void cConnectionBase::StoreWholeHeader(const UBYTE* header)
{
    cKivNetMessage& message = *mAssembling;
    message.mConnectionId = GetUWORD(header);
    message.mDestination = GetUWORD(header + 2);
    message.mSource = GetUWORD(header + 4);
    message.mMethod = GetUWORD(header + 6);
    mReceivedLength = GetUWORD(header + 8);
    message.SetLength(mReceivedLength);
    mReceivePosition = kNetworkHeaderBytes;
}

void cConnectionBase::StoreHeaderByte(UBYTE byte)
{
    cKivNetMessage& message = *mAssembling;
    // The header's five words, high byte first: connection, destination, source, method, length.
    UWORD* const fields[] = {&message.mConnectionId, &message.mDestination, &message.mSource, &message.mMethod,
                             &mReceivedLength};
    // Position 5 gives field 2, the source, low byte. The high byte overwrites the old value and
    // the low byte is merged in.
    UWORD* field = fields[mReceivePosition / 2];
    *field = (mReceivePosition & 1) == 0 ? static_cast<UWORD>(byte << 8) : static_cast<UWORD>(*field | byte);
    if (mReceivePosition == kNetworkHeaderBytes - 1)
    {
        // The length must be set before the first data byte is copied in through GetDataPointer().
        message.SetLength(mReceivedLength);
    }
    ++mReceivePosition;
}

// Runs once both length bytes are in. For length 0 it still provides one byte, so the handler gets
// a non-null pointer.
bool cConnectionBase::CreateSpaceForUtilMessData()
{
    return Grow(mUtilReceiveBuffer, mUtilReceiveCapacity, mUtilLength);
}

ULONG cConnectionBase::StoringUtilMessage(const UBYTE* data, ULONG position, ULONG count)
{
    while (position < count)
    {
        if (mReceivePosition < 2)
        {
            const UBYTE byte = data[position++];
            if (mReceivePosition == 0)
            {
                mUtilLength = static_cast<UWORD>(byte << 8);
                ++mReceivePosition;
                continue;
            }
            mUtilLength = static_cast<UWORD>(mUtilLength | byte);
            ++mReceivePosition;
            if (!CreateSpaceForUtilMessData())
            {
                LOG_ERROR("Error - Out of Memory");
                mReceivingMessageType = HUNTING;
                mReceivePosition = 0;
                return position;
            }
            continue;
        }
        // The 2 is the length word: with 4 data bytes, positions 2 to 5 are data and 6 is the end
        // byte.
        const ULONG dataEnd = 2 + static_cast<ULONG>(mUtilLength);
        if (mReceivePosition < dataEnd)
        {
            const ULONG take = std::min(count - position, dataEnd - mReceivePosition);
            memcpy(mUtilReceiveBuffer.get() + (mReceivePosition - 2), data + position, take);
            position += take;
            mReceivePosition += take;
            continue;
        }
        mReceivingMessageType = HUNTING;
        mReceivePosition = 0;
        if (data[position] != kUtilEnd)
        {
            LOG_ERROR("ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = %d", mConnectionId);
            // The byte is not consumed, so if it is a start byte the frame it opens is not lost.
            return position;
        }
        // The handler gets the parser's own buffer, which the next utility frame overwrites.
        UtilDataReceived(mUtilReceiveBuffer.get(), mUtilLength);
        return position + 1;
    }
    return position;
}
