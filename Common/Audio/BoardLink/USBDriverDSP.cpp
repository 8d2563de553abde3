#include "Common/Audio/BoardLink/USBDriverDSP.h"

#include "Common/Audio/BoardLink/DSPBoardImages.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UBYTE kDeviceDSPChain = 0x02;
constexpr UBYTE kModeNoReply = 0x41;
constexpr UBYTE kModeReply = 0x40;
constexpr ULONG kCodeCountWord = 0x000800;
constexpr ULONG kWordMask = 0xFFFFFF;
constexpr ULONG kReadBit = 0x200000;
} // namespace

cUSBDriverDSP::cUSBDriverDSP(cUSBManager* manager)
    : cUSBDriverBase(manager)
{
    AddDriver(kPriority, 0);
}

cUSBDriverDSP::~cUSBDriverDSP()
{
    RemoveDriver();
}

bool cUSBDriverDSP::USBSetup()
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    return mLoading ? LoadDSPCode() : CheckDSPCommandBuffers();
}

void cUSBDriverDSP::USBReturn()
{
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    if (mLoading)
    {
        CodeLoadReturn();
    }
    else
    {
        CommandReturn();
    }
}

bool cUSBDriverDSP::SetDSPCommand(ULONG addressWord, ULONG value, UBYTE dsp)
{
    if (dsp >= kDSPCount)
    {
        LOG_ERROR("SetDSPCommand - DSP out of range, %d", dsp);
        return false;
    }
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    sRing& ring = mRings[dsp];
    const UWORD next = Next(ring.mWriteIndex);
    if (next == ring.mReadIndex)
    {
        // Advancing onto the read index would make the ring read empty and lose everything in it.
        LOG_ERROR("DSP CB Overflow, DSP - %d", dsp);
        return false;
    }
    ring.mCommands[ring.mWriteIndex] = {addressWord, value};
    ring.mWriteIndex = next;
    return true;
}

bool cUSBDriverDSP::WritePacket(const ULONG* words, bool wantReply)
{
    UBYTE packet[kPacketLength] = {0x00, kPacketLength, 0x02, 0x00, 0x00, 0x00, kReplyLength, kDeviceDSPChain,
                                   static_cast<UBYTE>(wantReply ? kModeReply : kModeNoReply), 0x00};
    for (int d = 0; d < kDSPCount; ++d)
    {
        const ULONG word = words[d] & kWordMask;
        packet[10 + 3 * d] = static_cast<UBYTE>(word >> 16);
        packet[11 + 3 * d] = static_cast<UBYTE>(word >> 8);
        packet[12 + 3 * d] = static_cast<UBYTE>(word);
    }
    return WriteFrame(packet, kPacketLength);
}

bool cUSBDriverDSP::CheckDSPCommandBuffers()
{
    ULONG words[kDSPCount];
    bool anything = false;
    mAnyRead = false;
    for (int d = 0; d < kDSPCount; ++d)
    {
        sRing& ring = mRings[d];
        words[d] = 0;
        if (ring.IsEmpty())
        {
            ring.mSent = false;
            continue;
        }
        anything = true;
        ring.mSent = true;
        const sCommand& command = ring.mCommands[ring.mReadIndex];
        const bool isRead = (command.mAddressWord & kReadBit) != 0;
        if (!ring.mValuePending)
        {
            words[d] = command.mAddressWord;
            ring.mValuePending = true;
        }
        else if (!isRead)
        {
            words[d] = command.mValue;
            ring.mValuePending = false;
        }
        else
        {
            // The read's value comes back with this packet; its slot carries the next command's address
            // word when there is one.
            const UWORD next = Next(ring.mReadIndex);
            if (next == ring.mWriteIndex)
            {
                ring.mValuePending = false;
            }
            else
            {
                words[d] = ring.mCommands[next].mAddressWord;
            }
            ring.mReadOutstanding = true;
        }
        if (ring.mReadOutstanding)
        {
            mAnyRead = true;
        }
    }
    if (!anything)
    {
        return false;
    }
    WritePacket(words, mAnyRead);
    return true;
}

void cUSBDriverDSP::CommandReturn()
{
    UBYTE reply[kReplyLength] = {};
    if (mAnyRead)
    {
        ReadReply(reply, kReplyLength);
    }
    for (int d = 0; d < kDSPCount; ++d)
    {
        sRing& ring = mRings[d];
        if (!ring.mSent || ring.IsEmpty())
        {
            continue;
        }
        if (ring.mReadOutstanding)
        {
            ring.mReadValue = (static_cast<ULONG>(reply[3 * d]) << 16) | (static_cast<ULONG>(reply[3 * d + 1]) << 8) |
                              reply[3 * d + 2];
            ring.mReadOutstanding = false;
            ring.mReadIndex = Next(ring.mReadIndex);
        }
        else if (!ring.mValuePending)
        {
            ring.mReadIndex = Next(ring.mReadIndex);
        }
    }
}

bool cUSBDriverDSP::LoadDSPCode()
{
    ULONG words[kDSPCount];
    for (int d = 0; d < kDSPCount; ++d)
    {
        if (!mCountWordSent)
        {
            words[d] = kCodeCountWord;
        }
        else if (!mAddressWordSent)
        {
            words[d] = 0;
        }
        else
        {
            words[d] = cDSPBoardImages::CodeImage(cDSPBoardImages::GroupOfDSP(static_cast<UBYTE>(d)))[mWordCounter];
        }
    }
    WritePacket(words, false);
    return true;
}

void cUSBDriverDSP::CodeLoadReturn()
{
    if (!mCountWordSent)
    {
        mCountWordSent = true;
        return;
    }
    if (!mAddressWordSent)
    {
        mAddressWordSent = true;
        return;
    }
    ++mWordCounter;
    const UWORD end = mHalf == 0 ? kCodeHalfWords : 2 * kCodeHalfWords;
    if (mWordCounter >= end)
    {
        mLoading = false;
    }
}

void cUSBDriverDSP::StartCodeLoad(UBYTE half)
{
    {
        std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
        mHalf = half == 0 ? 0 : 1;
        if (mHalf == 0)
        {
            mCountWordSent = false;
            mAddressWordSent = false;
            mWordCounter = 0;
        }
        mLoading = mWordCounter < 2 * kCodeHalfWords;
    }
    USBStart();
}

ULONG cUSBDriverDSP::GetReadValue(UBYTE dsp)
{
    if (dsp >= kDSPCount)
    {
        return 0;
    }
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    return mRings[dsp].mReadValue;
}

int cUSBDriverDSP::GetQueuedCommands(UBYTE dsp)
{
    if (dsp >= kDSPCount)
    {
        return 0;
    }
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    const sRing& ring = mRings[dsp];
    return (ring.mWriteIndex - ring.mReadIndex + kRingSize) % kRingSize;
}

