#include "Common/Audio/MIDI/USBMIDISendReceiver.h"

#include "Common/Audio/MIDI/MIDIDriver.h"
#include "KivNet/Core/LogRoutines.h"

#include <algorithm>

UWORD cUSBMIDISendReceiver::ReadMIDIBytes(UBYTE* buffer)
{
    if (!mDriver)
    {
        return 0;
    }
    FeedRing();
    return mDriver->TakeReceivedBytes(buffer);
}

void cUSBMIDISendReceiver::WriteMIDIBytes(const UBYTE* bytes, UWORD count)
{
    if (!mDriver)
    {
        return;
    }
    FeedRing();
    UWORD i = 0;
    // Straight into the ring while nothing waits before these bytes.
    while (i < count && mBacklog.empty() && mDriver->PutSendByte(bytes[i]))
    {
        ++i;
    }
    const UWORD room = static_cast<UWORD>(std::min<int>(count - i, kBacklogLimit - GetBacklogSize()));
    mBacklog.insert(mBacklog.end(), bytes + i, bytes + i + room);
    i = static_cast<UWORD>(i + room);
    if (i == count)
    {
        return;
    }
    if (mDropLogged && mDriver->GetFramesSent() != mDroppedAtFrame)
    {
        mDropLogged = false;
    }
    if (!mDropLogged)
    {
        LOG_ERROR("MIDI Tx overflow, %u bytes dropped", static_cast<unsigned>(count - i));
        mDropLogged = true;
        mDroppedAtFrame = mDriver->GetFramesSent();
    }
}

void cUSBMIDISendReceiver::FeedRing()
{
    while (!mBacklog.empty() && mDriver->PutSendByte(mBacklog.front()))
    {
        mBacklog.pop_front();
    }
}
