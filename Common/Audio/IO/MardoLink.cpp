/*
 * Builds the byte frame for a chain of devices and updates the chain from the reply. BuildRequest
 * sizes and fills a frame from the devices known so far, and ParseReply then confirms, shortens or
 * extends that list, which shapes the next request. SetChannelLevel only changes the code bytes
 * held for the current device; they go out with the next frame built.
 */
#include "Common/Audio/IO/MardoLink.h"

#include "KivNet/Core/LogRoutines.h"

#include <cstring>

namespace
{
// The sizes of each device type: request bytes, reply bytes and status bytes taken from the reply.
struct sDeviceType
{
    UBYTE mType;
    UBYTE mRequestBytes;
    UBYTE mReplyBytes;
    UBYTE mStatusBytes;
};

// Reply bytes are the type byte plus the status bytes, and request bytes must equal what
// DeviceRequest writes for the type, since BuildRequest sizes the frame from this table.
const sDeviceType kTypes[] = {
    {0x4D, 4, 2, 1}, {0x5A, 3, 4, 3}, {0x7C, 6, 2, 1}, {0x83, 5, 4, 3}, {0xB2, 12, 2, 1},
};

// Null for an unknown type, including 0 and kUnusedType; ParseReply takes that as the end of the
// chain.
const sDeviceType* FindType(UBYTE type)
{
    for (const sDeviceType& row : kTypes)
    {
        if (row.mType == type)
        {
            return &row;
        }
    }
    return nullptr;
}

bool IsCurrentDeviceType(UBYTE type)
{
    return type == 0x4D || type == 0x7C;
}

// A device's request bytes in frame order.
int DeviceRequest(const cMardoLink::sDevice& device, UBYTE* out)
{
    const UBYTE a = device.mCodeA;
    const UBYTE b = device.mCodeB;
    int n = 0;
    switch (device.mType)
    {
    case 0x4D:
        for (UBYTE byte : {UBYTE(0x6D), a, b, UBYTE(0x92)})
        {
            out[n++] = byte;
        }
        break;
    case 0x5A:
        // This type takes the codes inverted and in reverse order: a = 0x55 and b = 0xFF give A5
        // 00 AA.
        for (UBYTE byte : {UBYTE(0xA5), UBYTE(~b), UBYTE(~a)})
        {
            out[n++] = byte;
        }
        break;
    case 0x7C:
        for (UBYTE byte : {UBYTE(0x6D), UBYTE(0xEE), UBYTE(0xEE), a, b, UBYTE(0x92)})
        {
            out[n++] = byte;
        }
        break;
    case 0x83:
        for (UBYTE byte : {UBYTE(0x4D), UBYTE(0x00), a, b, UBYTE(0xB2)})
        {
            out[n++] = byte;
        }
        break;
    case 0xB2:
        out[n++] = 0x4D;
        for (int i = 0; i < 8; ++i)
        {
            out[n++] = 0x00;
        }
        out[n++] = a;
        out[n++] = b;
        out[n++] = 0xB2;
        break;
    default:
        break;
    }
    return n;
}
} // namespace

cMardoLink::cMardoLink(UBYTE linkIndex, UBYTE secondValue)
    : mLinkIndex(linkIndex)
    , mSecondValue(secondValue)
{
    (void)mSecondValue;
}

UBYTE cMardoLink::BuildRequest(UBYTE* buffer) const
{
    if (mDeviceCount == 0)
    {
        // The two leading bytes and one more in which a first device can show itself.
        memset(buffer, 0, 3);
        return 3;
    }
    UBYTE requestBytes = 0;
    UBYTE replyBytes = 0;
    for (int i = 0; i < mDeviceCount; ++i)
    {
        // Not checked for null: ParseReply lets only types from the table into the first
        // mDeviceCount places.
        const sDeviceType* type = FindType(mDevices[static_cast<size_t>(i)].mType);
        requestBytes = static_cast<UBYTE>(requestBytes + type->mRequestBytes);
        replyBytes = static_cast<UBYTE>(replyBytes + type->mReplyBytes);
    }
    if (mDeviceCount < kMaximumDevices)
    {
        // Room for a new device to show itself.
        replyBytes = static_cast<UBYTE>(replyBytes + 1);
    }
    // The frame must hold the longer direction. One 0x5A device sends 3 bytes and answers with 4,
    // plus 1 for a newcomer, so the length is 5 + 2 = 7 and its request fills bytes 4 to 6; the
    // bytes before stay zero.
    const UBYTE length = static_cast<UBYTE>((requestBytes > replyBytes ? requestBytes : replyBytes) + 2);
    memset(buffer, 0, length);
    // The first device of the chain takes the last bytes, the next one the bytes before them.
    int end = length;
    for (int i = 0; i < mDeviceCount; ++i)
    {
        UBYTE bytes[12];
        const int n = DeviceRequest(mDevices[static_cast<size_t>(i)], bytes);
        end -= n;
        memcpy(buffer + end, bytes, static_cast<size_t>(n));
    }
    return length;
}

void cMardoLink::ParseReply(const UBYTE* reply, ULONG length)
{
    ULONG position = 2;
    for (int i = 0; i < mDeviceCount; ++i)
    {
        // Past the end of the reply the type reads as 0, which no row has, so a short reply ends
        // the chain too.
        const UBYTE typeByte = position < length ? reply[position] : 0;
        const sDeviceType* type = FindType(typeByte);
        // The whole record must fit: a 0x5A at position 2 needs a reply of at least 6 bytes.
        if (!type || position + 1 + type->mStatusBytes > length)
        {
            // The chain ends here.
            mDeviceCount = static_cast<UBYTE>(i);
            for (int k = i; k < kMaximumDevices; ++k)
            {
                mDevices[static_cast<size_t>(k)].mType = kUnusedType;
            }
            return;
        }
        ++position;
        sDevice& device = mDevices[static_cast<size_t>(i)];
        device.mType = typeByte;
        for (int s = 0; s < type->mStatusBytes; ++s)
        {
            // Status bytes arrive inverted: 0xFE is stored as 0x01.
            device.mStatus[static_cast<size_t>(s)] = static_cast<UBYTE>(~reply[position++]);
        }
    }
    if (mDeviceCount >= kMaximumDevices || position >= length)
    {
        return;
    }
    const UBYTE newType = reply[position];
    if (!FindType(newType))
    {
        return;
    }
    sDevice& device = mDevices[mDeviceCount];
    // Clears the status and level codes left by a device that held this place before.
    device = sDevice();
    device.mType = newType;
    if (IsCurrentDeviceType(newType))
    {
        // The latest 0x4D or 0x7C device to join becomes the one SetChannelLevel writes to.
        mCurrentDevice = mDeviceCount;
    }
    ++mDeviceCount;
}

UBYTE cMardoLink::LevelCode(SLONG gain)
{
    // Tested from the loudest down, so the first match decides: -1000 fails -768 and gives 3. The
    // codes do not rise with the level.
    if (gain >= -768)
    {
        return 1;
    }
    if (gain >= -3840)
    {
        return 3;
    }
    if (gain >= -12288)
    {
        return 2;
    }
    return 0;
}

void cMardoLink::SetChannelLevel(int channel, SLONG gain)
{
    if (channel < 0 || channel >= kChannels)
    {
        LOG_ERROR("Link channel out of range: %d", channel);
        return;
    }
    mLevelCodes[static_cast<size_t>(channel)] = LevelCode(gain);
    const int first = channel < 4 ? 0 : 4;
    UBYTE code = 0;
    for (int k = 0; k < 4; ++k)
    {
        // The first channel of the four ends in the top two bits: codes 1, 3, 2, 0 give 0x78.
        code = static_cast<UBYTE>((code << 2) | mLevelCodes[static_cast<size_t>(first + k)]);
    }
    sDevice& device = mDevices[mCurrentDevice];
    (channel < 4 ? device.mCodeA : device.mCodeB) = code;
}
