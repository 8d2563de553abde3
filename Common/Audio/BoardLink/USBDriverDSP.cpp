/*
 * Carries the DSPs' programs and memory commands over the board's bus, with one 24-bit word for
 * each DSP in every packet. Commands are queued in a ring per DSP, with a backlog behind it for
 * writes that find no room. Each table run sends one packet from USBSetup, and USBReturn then
 * advances the rings or the code counter by what that packet carried. While a code load is on, the
 * same two calls send program words instead and the queued commands wait. One mutex guards the
 * rings, the backlogs and the load state.
 */
#include "Common/Audio/BoardLink/USBDriverDSP.h"

#include "Common/Audio/BoardLink/DSPBoardImages.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <iterator>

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
    // Done here and not left to the base destructor: by then this class's members are gone and
    // USBSetup is pure virtual again.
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

// Queues one command and returns at once. False means that it was not taken: the DSP number is out
// of range, or it is a read that finds the ring full or writes still waiting.
bool cUSBDriverDSP::SetDSPCommand(ULONG addressWord, ULONG value, UBYTE dsp)
{
    if (dsp >= kDSPCount)
    {
        LOG_ERROR("SetDSPCommand - DSP out of range, %d", dsp);
        return false;
    }
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    sRing& ring = mRings[dsp];
    MoveWaitingIntoRing(dsp);
    const sCommand command{addressWord, value};
    // With anything still waiting, a new command may not enter the ring even if a slot is free, or
    // it would overtake older writes.
    if (mBacklogs[dsp].mCommands == 0 && FreeSlots(ring) > 0)
    {
        PushToRing(ring, &command, 1);
        return true;
    }
    if ((addressWord & kReadBit) != 0)
    {
        // A read's value is wanted now: it cannot wait behind the ring.
        LOG_ERROR("DSP CB Overflow, DSP - %d", dsp);
        return false;
    }
    // A word written again while it waits keeps its last value only.
    Wait(dsp, addressWord, &command, 1);
    return true;
}

// Queues up to kMostGroupCommands writes that stay together: they enter the ring all at once or
// wait as one entry. Reads are refused because a group may have to wait.
bool cUSBDriverDSP::SetDSPCommands(const sCommand* commands, int count, UBYTE dsp)
{
    if (dsp >= kDSPCount || count <= 0 || count > kMostGroupCommands)
    {
        LOG_ERROR("SetDSPCommands - DSP %d or %d commands out of range", dsp, count);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        if ((commands[i].mAddressWord & kReadBit) != 0)
        {
            LOG_ERROR("SetDSPCommands - a read in a group, DSP %d", dsp);
            return false;
        }
    }
    std::lock_guard<cInheritingRecursiveMutex> lock(mMutex);
    sRing& ring = mRings[dsp];
    MoveWaitingIntoRing(dsp);
    if (mBacklogs[dsp].mCommands == 0 && FreeSlots(ring) >= count)
    {
        PushToRing(ring, commands, count);
        return true;
    }
    // A group is known by its last write (the mailbox word and the block it hands the others over to); the top
    // bit keeps the key apart from a single write's.
    const sCommand& last = commands[count - 1];
    // For a last write with address word 0x000123 and value 0x000045 the key is bit 63 plus
    // 0x123000045. A waiting group with the same last write is replaced by this one.
    Wait(dsp, (std::uint64_t{1} << 63) | (std::uint64_t{last.mAddressWord & kWordMask} << 24) | (last.mValue & kWordMask),
         commands, count);
    return true;
}

// Does not check for room: the caller must have seen at least count free slots.
void cUSBDriverDSP::PushToRing(sRing& ring, const sCommand* commands, int count)
{
    for (int i = 0; i < count; ++i)
    {
        ring.mCommands[ring.mWriteIndex] = commands[i];
        ring.mWriteIndex = Next(ring.mWriteIndex);
    }
}

void cUSBDriverDSP::Wait(UBYTE dsp, std::uint64_t key, const sCommand* commands, int count)
{
    sBacklog& backlog = mBacklogs[dsp];
    if (backlog.mCommands == 0)
    {
        // Logged only when the backlog goes from empty to used, so a long overflow gives one line
        // and not one per write.
        LOG_ERROR("DSP CB Overflow, DSP - %d", dsp);
    }
    const auto found = backlog.mByKey.find(key);
    if (found != backlog.mByKey.end())
    {
        // The count and the list entry are both reached through the map's iterator, so the map
        // entry has to go last. The replacement joins at the back and is sent in the order of its
        // latest write.
        backlog.mCommands -= found->second->mCount;
        backlog.mEntries.erase(found->second);
        backlog.mByKey.erase(found);
    }
    sWaiting waiting{key, {}, count};
    std::copy(commands, commands + count, waiting.mCommands.begin());
    backlog.mEntries.push_back(waiting);
    backlog.mByKey.emplace(key, std::prev(backlog.mEntries.end()));
    backlog.mCommands += count;
}

void cUSBDriverDSP::MoveWaitingIntoRing(UBYTE dsp)
{
    sBacklog& backlog = mBacklogs[dsp];
    sRing& ring = mRings[dsp];
    // Only the front entry is tried: a group of three with two slots free holds back everything
    // behind it, which keeps the order.
    while (!backlog.mEntries.empty() && FreeSlots(ring) >= backlog.mEntries.front().mCount)
    {
        const sWaiting& first = backlog.mEntries.front();
        PushToRing(ring, first.mCommands.data(), first.mCount);
        backlog.mCommands -= first.mCount;
        backlog.mByKey.erase(first.mKey);
        // The reference first points into this entry, so it is removed only after its commands,
        // count and key have been used.
        backlog.mEntries.pop_front();
    }
}

bool cUSBDriverDSP::WritePacket(const ULONG* words, bool wantReply)
{
    UBYTE packet[kPacketLength] = {0x00, kPacketLength, 0x02, 0x00, 0x00, 0x00, kReplyLength, kDeviceDSPChain,
                                   static_cast<UBYTE>(wantReply ? kModeReply : kModeNoReply), 0x00};
    for (int d = 0; d < kDSPCount; ++d)
    {
        const ULONG word = words[d] & kWordMask;
        // High byte first: 0x123456 goes out as 0x12, 0x34, 0x56.
        packet[10 + 3 * d] = static_cast<UBYTE>(word >> 16);
        packet[11 + 3 * d] = static_cast<UBYTE>(word >> 8);
        packet[12 + 3 * d] = static_cast<UBYTE>(word);
    }
    return WriteFrame(packet, kPacketLength);
}

// Builds the next packet from the head of each ring. A command needs two packets, its address word
// and then its value, and mValuePending tells which is due. A read followed by a write takes three
// instead of four: the read's address, the write's address while the read's value returns, then
// the write's value. With all rings empty nothing is sent and the result is false.
bool cUSBDriverDSP::CheckDSPCommandBuffers()
{
    ULONG words[kDSPCount];
    bool anything = false;
    mAnyRead = false;
    for (int d = 0; d < kDSPCount; ++d)
    {
        sRing& ring = mRings[d];
        // What waits behind a ring goes in as soon as it has room, a group whole.
        MoveWaitingIntoRing(static_cast<UBYTE>(d));
        // An idle DSP still has its place in the packet and gets a zero word.
        words[d] = 0;
        if (ring.IsEmpty())
        {
            // Lets CommandReturn pass over a command that is queued after this packet was built;
            // it would otherwise be dropped as if it had been sent.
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
                // mValuePending stays true here, now for the next command, whose address word has
                // just gone out.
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
        // One read is enough to request a reply for the whole packet. Bytes that do not arrive are
        // zero, so such a read ends with zeros in its value.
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
            // The value of a write has gone out, so its slot is free. If only the address word was
            // sent, the index stays for the value packet.
            ring.mReadIndex = Next(ring.mReadIndex);
        }
    }
}

// Sends the count word, then a zero word, then the image one word per packet; each DSP gets the
// image of its group at the same word counter.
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
    // The counter runs through both halves: half 0 stops at kCodeHalfWords, and half 1 continues
    // from there to twice that.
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
        // Only half 0 rewinds. Half 1 sends no count or address word again if the first half has
        // sent them.
        if (mHalf == 0)
        {
            mCountWordSent = false;
            mAddressWordSent = false;
            mWordCounter = 0;
        }
        // With the whole image already sent, a call for half 1 starts no load, and queued commands
        // go on being served.
        mLoading = mWordCounter < 2 * kCodeHalfWords;
    }
    // Called after the lock is released, because the table run takes the same mutex in USBSetup
    // and USBReturn.
    USBStart();
}

// Gives the value of the last completed read and does not wait for one still queued. A DSP number
// out of range gives 0, which a read can also return.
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
    // Adding kRingSize keeps the difference from going negative after a wrap: write index 2 and
    // read index kRingSize - 1 give 3. A command counts until its last packet has returned, and
    // waiting groups count with all their commands.
    return (ring.mWriteIndex - ring.mReadIndex + kRingSize) % kRingSize + mBacklogs[dsp].mCommands;
}

