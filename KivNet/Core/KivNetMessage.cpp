/*
 * Stores and copies message records and moves big-endian values in and out of their byte buffers.
 * Writes are checked against the capacity and reads against the valid length; no setter of a value
 * changes that length, so SetLength must cover the bytes before a getter returns them. mOwnsData
 * decides whether a buffer is freed when it is replaced or the record ends.
 */
#include "KivNet/Core/KivNetMessage.h"

#include "KivNet/Core/LogRoutines.h"

#include <cstring>

cKivNetMessage::cKivNetMessage(const cKivNetMessage& other)
{
    CopyFrom(other);
}

cKivNetMessage& cKivNetMessage::operator=(const cKivNetMessage& other)
{
    // Copying a record onto itself would hand memcpy overlapping ranges, which it does not allow.
    if (this != &other)
    {
        CopyFrom(other);
    }
    return *this;
}

cKivNetMessage::~cKivNetMessage()
{
    if (mOwnsData)
    {
        delete[] mData;
    }
}

void cKivNetMessage::UseBuffer(UBYTE* buffer, UWORD capacity)
{
    if (mOwnsData)
    {
        delete[] mData;
    }
    mData = buffer;
    mCapacity = capacity;
    mLength = 0;
    mOwnsData = false;
}

void cKivNetMessage::CopyFrom(const cKivNetMessage& other)
{
    mConnectionId = other.mConnectionId;
    mDestination = other.mDestination;
    mSource = other.mSource;
    mMethod = other.mMethod;
    // Most copies fit the buffer (a pool's message always does): the length is set without a call.
    if (other.mLength <= mCapacity)
    {
        mLength = other.mLength;
    }
    else
    {
        SetLength(other.mLength);
    }
    // An empty source may have a null buffer, which memcpy must not be given even for zero bytes.
    if (other.mLength != 0)
    {
        memcpy(mData, other.mData, other.mLength);
    }
}

UWORD cKivNetMessage::SetLength(UWORD length)
{
    if (length > mCapacity)
    {
        // A borrowed buffer is left to its owner: a record on 256 borrowed bytes asked for 300
        // gets 300 of its own and later frees only those.
        if (mOwnsData)
        {
            delete[] mData;
        }
        mData = new UBYTE[length];
        mCapacity = length;
        mOwnsData = true;
    }
    mLength = length;
    return mLength;
}

bool cKivNetMessage::Writable(SLONG offset, SLONG width) const
{
    // With capacity 256 a two-byte write passes at offset 254 (256 <= 256) and is refused at 255.
    if (offset < 0 || offset + width > mCapacity)
    {
        LOG_ERROR("Message write outside its buffer: offset %d, width %d, capacity %d, method 0x%X", offset, width,
                  mCapacity, mMethod);
        return false;
    }
    return true;
}

bool cKivNetMessage::Readable(SLONG offset, SLONG width) const
{
    return offset >= 0 && offset + width <= mLength;
}

void cKivNetMessage::SetUBYTE(UBYTE value, SLONG offset)
{
    if (Writable(offset, 1))
    {
        mData[offset] = value;
    }
}

void cKivNetMessage::SetUWORD(UWORD value, SLONG offset)
{
    if (Writable(offset, 2))
    {
        mData[offset] = static_cast<UBYTE>(value >> 8);
        mData[offset + 1] = static_cast<UBYTE>(value);
    }
}

void cKivNetMessage::SetULONG(ULONG value, SLONG offset)
{
    if (Writable(offset, 4))
    {
        mData[offset] = static_cast<UBYTE>(value >> 24);
        mData[offset + 1] = static_cast<UBYTE>(value >> 16);
        mData[offset + 2] = static_cast<UBYTE>(value >> 8);
        mData[offset + 3] = static_cast<UBYTE>(value);
    }
}

void cKivNetMessage::SetString(const char* text, SLONG offset)
{
    if (!Writable(offset, 1))
    {
        return;
    }
    // Writable has shown that room is at least 1, so room - 1 cannot wrap. At offset 250 of 256,
    // room is 6: five characters at most, then the NUL.
    const size_t room = static_cast<size_t>(mCapacity - offset);
    const size_t length = strnlen(text, room - 1);
    memcpy(mData + offset, text, length);
    mData[offset + static_cast<SLONG>(length)] = 0;
}

UBYTE cKivNetMessage::GetUBYTE(SLONG offset) const
{
    return Readable(offset, 1) ? mData[offset] : 0;
}

UWORD cKivNetMessage::GetUWORD(SLONG offset) const
{
    if (!Readable(offset, 2))
    {
        return 0;
    }
    return static_cast<UWORD>((mData[offset] << 8) | mData[offset + 1]);
}

ULONG cKivNetMessage::GetULONG(SLONG offset) const
{
    if (!Readable(offset, 4))
    {
        return 0;
    }
    // Each byte is widened before its shift: as a promoted int, 0x80 << 24 would reach the sign
    // bit.
    return (static_cast<ULONG>(mData[offset]) << 24) | (static_cast<ULONG>(mData[offset + 1]) << 16) |
           (static_cast<ULONG>(mData[offset + 2]) << 8) | static_cast<ULONG>(mData[offset + 3]);
}

UBYTE* cKivNetMessage::GetDataPointer(SLONG offset)
{
    return (offset >= 0 && offset < mCapacity) ? mData + offset : nullptr;
}

const UBYTE* cKivNetMessage::GetDataPointer(SLONG offset) const
{
    return (offset >= 0 && offset < mCapacity) ? mData + offset : nullptr;
}
