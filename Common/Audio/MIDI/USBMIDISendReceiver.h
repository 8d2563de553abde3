#pragma once

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

#include <cstddef>
#include <deque>
#include <list>
#include <unordered_map>
#include <vector>

class cMIDIDriver;

// The transport of "MIDI Manager": the USB MIDI port through the MIDI driver (not owned).
//
// The driver's send ring holds 255 bytes and the action tick sends at most that much a frame. A burst larger
// than the ring (a scene recall echoing hundreds of faders) waits in a backlog here, in order, instead of
// holding the dispatch thread until the ticks have drained it: every write and every read (the manager reads
// once a tick) first moves what the backlog holds into the ring as far as it has room, so the bytes leave as
// fast as the frames can take them and the rest of the console never waits for MIDI.
//
// What does not fit into the backlog is held behind it, in order, and moves into it as it drains: messages that
// carry a setting's value (WriteMIDIValue) by their key, a later one replacing the one held and taking its place
// at the end, so that a flood of changes (fader moves faster than the port carries them) costs intermediate
// values only and every setting's last value goes out; other bytes up to another backlog's worth, beyond which
// they are dropped, with one log line until a frame has gone out again. A message held back that relies on the
// running status of the bytes before it gets its status byte again if a held value went out in between.
class cUSBMIDISendReceiver : public cAbstractMIDISendReceiver
{
public:
    // The most the backlog holds: ten seconds of frames.
    static constexpr int kBacklogLimit = 65536;

    explicit cUSBMIDISendReceiver(cMIDIDriver* driver) : mDriver(driver) {}

    UWORD ReadMIDIBytes(UBYTE* buffer) override;
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override;
    void WriteMIDIValue(ULONG key, const UBYTE* bytes, UWORD count) override;

    // The bytes waiting behind the ring, in the backlog and held behind it (dispatch thread).
    int GetBacklogSize() const { return static_cast<int>(mBacklog.size()) + mHeldBytes; }

private:
    struct sHeld
    {
        bool mKeyed;
        ULONG mKey;
        std::vector<UBYTE> mBytes;
        // The running status in force where the bytes were written.
        UBYTE mStatus;
    };

    // Moves the backlog's bytes into the ring while it has room, and what is held into the backlog.
    void FeedRing();
    // Bytes in order into the ring (while nothing waits before them) and the backlog.
    void Queue(const UBYTE* bytes, std::size_t count);
    // Feeds the ring, then queues the bytes when nothing is held and the backlog has room for them; false when they
    // must wait behind what is held, with the running status they were written under.
    bool QueueUnlessHeld(const UBYTE* bytes, UWORD count, UBYTE* status);
    void Hold(bool keyed, ULONG key, const UBYTE* bytes, UWORD count, UBYTE status);
    void LogDrop(UWORD count);
    // The running status after the bytes, from the status before them.
    static UBYTE StatusAfter(UBYTE status, const UBYTE* bytes, std::size_t count);

    cMIDIDriver* mDriver;
    // Dispatch thread only.
    std::deque<UBYTE> mBacklog;
    std::list<sHeld> mHeld;
    std::unordered_map<ULONG, std::list<sHeld>::iterator> mHeldByKey;
    int mHeldBytes = 0;
    int mHeldPlainBytes = 0;
    // The running status of what was written, and of what went into the ring and the backlog.
    UBYTE mWrittenStatus = 0;
    UBYTE mQueuedStatus = 0;
    // Set when bytes were dropped, with the driver's frame count at that moment: the next drop logs again
    // only once a frame has gone out since.
    bool mDropLogged = false;
    ULONG mDroppedAtFrame = 0;
};
