/*
 * Exchanges MIDI bytes with the USB side through two byte rings, one for each direction. USBSetup
 * packs waiting send bytes into a frame, and USBReturn moves the bytes of the reply into the
 * receive ring. Each ring expects one writer and one reader: Put changes only the write index and
 * Take only the read index, so no lock is needed.
 */
#include "Common/Audio/MIDI/MIDIDriver.h"

#include "KivNet/Core/LogRoutines.h"

bool cMIDIDriver::sRing::Put(UBYTE byte)
{
    const UBYTE write = mWrite.load(std::memory_order_relaxed);
    const UBYTE next = static_cast<UBYTE>(write + 1);
    // One slot stays empty to tell full from empty, so with indices that wrap at 256 a ring holds
    // at most 255 bytes.
    if (next == mRead.load(std::memory_order_acquire))
    {
        return false;
    }
    mBytes[write] = byte;
    // Published after the byte is stored, so a reader that sees the new index also sees the byte.
    mWrite.store(next, std::memory_order_release);
    return true;
}

bool cMIDIDriver::sRing::Take(UBYTE& byte)
{
    const UBYTE read = mRead.load(std::memory_order_relaxed);
    if (read == mWrite.load(std::memory_order_acquire))
    {
        return false;
    }
    byte = mBytes[read];
    mRead.store(static_cast<UBYTE>(read + 1), std::memory_order_release);
    return true;
}

cMIDIDriver::cMIDIDriver(cUSBManager* manager) : cUSBDriverBase(manager)
{
    AddDriver(kPriority, kPeriod);
}

cMIDIDriver::~cMIDIDriver()
{
    RemoveDriver();
}

bool cMIDIDriver::USBSetup()
{
    if (!IsPending())
    {
        return false;
    }
    // Cleared before the ring is drained, so this call does not wipe out a request raised
    // meanwhile.
    SetPending(false);
    UBYTE frame[4 + kMaximumBytesPerFrame];
    UBYTE count = 0;
    while (count < kMaximumBytesPerFrame && mSendRing.Take(frame[4 + count]))
    {
        ++count;
    }
    // The length counts the header too, high byte first: 3 MIDI bytes give 0, 7, the command, 3. A
    // frame goes out even with none waiting.
    const UWORD length = static_cast<UWORD>(4 + count);
    frame[0] = static_cast<UBYTE>(length >> 8);
    frame[1] = static_cast<UBYTE>(length & 0xFF);
    frame[2] = kCommand;
    frame[3] = count;
    WriteFrame(frame, length);
    mFramesSent.fetch_add(1, std::memory_order_release);
    return true;
}

void cMIDIDriver::USBReturn()
{
    UBYTE reply[kReplySize];
    ReadReply(reply, sizeof reply);
    const UBYTE count = reply[0];
    for (UBYTE i = 0; i < count; ++i)
    {
        // A full ring refuses the rest of the reply; the bytes not yet read stay readable.
        if (!mReceiveRing.Put(reply[1 + i]))
        {
            LOG_ERROR("MIDI Rx overflow!");
            return;
        }
    }
}

bool cMIDIDriver::PutSendByte(UBYTE byte)
{
    return mSendRing.Put(byte);
}

UWORD cMIDIDriver::TakeReceivedBytes(UBYTE* buffer)
{
    UWORD count = 0;
    // One call takes at most a frame's worth; the rest waits for the next call.
    while (count < kMaximumBytesPerFrame && mReceiveRing.Take(buffer[count]))
    {
        ++count;
    }
    return count;
}

int cMIDIDriver::GetSendBytesWaiting() const
{
    // The cast undoes index wrap: write 3 and read 250 give 9.
    return static_cast<UBYTE>(mSendRing.mWrite.load(std::memory_order_acquire) -
                              mSendRing.mRead.load(std::memory_order_acquire));
}
