/*
 * Passes MIDI bytes to and from the driver without waiting when its send ring is full. Outgoing
 * bytes pass from the held list to the backlog to the ring, and new ones skip a stage only when
 * nothing waits in it, which keeps their order. FeedRing moves them on at each read and write,
 * QueueUnlessHeld decides whether new bytes may follow directly, and Hold keeps the others.
 */
#include "Common/Audio/MIDI/USBMIDISendReceiver.h"

#include "Common/Audio/MIDI/MIDIDriver.h"
#include "KivNet/Core/LogRoutines.h"

#include <iterator>

UWORD cUSBMIDISendReceiver::ReadMIDIBytes(UBYTE* buffer)
{
    if (!mDriver)
    {
        return 0;
    }
    FeedRing();
    return mDriver->TakeReceivedBytes(buffer);
}

// Data bytes change nothing: starting from 0, the bytes 90 3C 40 F8 give 0x90, and a following F7
// gives 0.
UBYTE cUSBMIDISendReceiver::StatusAfter(UBYTE status, const UBYTE* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        // Real-time bytes leave the running status as it is; system messages end it.
        if (bytes[i] >= 0xF8)
        {
            continue;
        }
        if (bytes[i] >= 0xF0)
        {
            status = 0;
        }
        else if (bytes[i] >= 0x80)
        {
            status = bytes[i];
        }
    }
    return status;
}

bool cUSBMIDISendReceiver::QueueUnlessHeld(const UBYTE* bytes, UWORD count, UBYTE* status)
{
    FeedRing();
    *status = mWrittenStatus;
    // Moves on even if the bytes end up held or dropped, because the caller's next bytes are
    // written relying on them.
    mWrittenStatus = StatusAfter(*status, bytes, count);
    if (mHeld.empty() && static_cast<int>(mBacklog.size()) + count <= kBacklogLimit)
    {
        Queue(bytes, count);
        return true;
    }
    return false;
}

void cUSBMIDISendReceiver::WriteMIDIBytes(const UBYTE* bytes, UWORD count)
{
    UBYTE status = 0;
    if (!mDriver || count == 0 || QueueUnlessHeld(bytes, count, &status))
    {
        return;
    }
    // Only unkeyed bytes count towards this limit. Keyed messages need none, as at most one is
    // held for each key.
    if (mHeldPlainBytes + count > kBacklogLimit)
    {
        LogDrop(count);
        return;
    }
    Hold(false, 0, bytes, count, status);
}

void cUSBMIDISendReceiver::WriteMIDIValue(ULONG key, const UBYTE* bytes, UWORD count)
{
    UBYTE status = 0;
    if (!mDriver || count == 0 || QueueUnlessHeld(bytes, count, &status))
    {
        return;
    }
    Hold(true, key, bytes, count, status);
}

void cUSBMIDISendReceiver::Hold(bool keyed, ULONG key, const UBYTE* bytes, UWORD count, UBYTE status)
{
    if (keyed)
    {
        const auto found = mHeldByKey.find(key);
        if (found != mHeldByKey.end())
        {
            mHeldBytes -= static_cast<int>(found->second->mBytes.size());
            // The map entry supplies the iterator, so it is erased after the list element. The
            // other iterators in the map stay valid, since erasing from a list leaves them alone.
            mHeld.erase(found->second);
            mHeldByKey.erase(found);
        }
    }
    mHeld.push_back({keyed, key, std::vector<UBYTE>(bytes, bytes + count), status});
    if (keyed)
    {
        mHeldByKey.emplace(key, std::prev(mHeld.end()));
    }
    else
    {
        mHeldPlainBytes += count;
    }
    mHeldBytes += count;
}

void cUSBMIDISendReceiver::LogDrop(UWORD count)
{
    if (mDropLogged && mDriver->GetFramesSent() != mDroppedAtFrame)
    {
        mDropLogged = false;
    }
    if (!mDropLogged)
    {
        LOG_ERROR("MIDI Tx overflow, %u bytes dropped", static_cast<unsigned>(count));
        mDropLogged = true;
        mDroppedAtFrame = mDriver->GetFramesSent();
    }
}

void cUSBMIDISendReceiver::Queue(const UBYTE* bytes, std::size_t count)
{
    std::size_t i = 0;
    // Straight into the ring while nothing waits before these bytes.
    while (i < count && mBacklog.empty() && mDriver->PutSendByte(bytes[i]))
    {
        ++i;
    }
    mBacklog.insert(mBacklog.end(), bytes + i, bytes + count);
    mQueuedStatus = StatusAfter(mQueuedStatus, bytes, count);
}

void cUSBMIDISendReceiver::FeedRing()
{
    while (!mBacklog.empty() && mDriver->PutSendByte(mBacklog.front()))
    {
        mBacklog.pop_front();
    }
    while (!mHeld.empty())
    {
        // The reference is used until the end of the pass, so the element is popped last.
        const sHeld& first = mHeld.front();
        // Bytes that continue a running status get their status byte again when other bytes went out between.
        const bool restate = !first.mBytes.empty() && first.mBytes[0] < 0x80 && first.mStatus != 0 &&
                             first.mStatus != mQueuedStatus;
        const std::size_t size = first.mBytes.size() + (restate ? 1 : 0);
        // A message moves whole or not at all. Data bytes 07 64 written under B0 but following B1
        // need three bytes of room, as they go out as B0 07 64.
        if (static_cast<int>(mBacklog.size() + size) > kBacklogLimit)
        {
            return;
        }
        if (restate)
        {
            Queue(&first.mStatus, 1);
        }
        Queue(first.mBytes.data(), first.mBytes.size());
        mHeldBytes -= static_cast<int>(first.mBytes.size());
        if (first.mKeyed)
        {
            mHeldByKey.erase(first.mKey);
        }
        else
        {
            mHeldPlainBytes -= static_cast<int>(first.mBytes.size());
        }
        mHeld.pop_front();
    }
}
