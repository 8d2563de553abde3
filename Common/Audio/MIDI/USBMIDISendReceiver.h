#pragma once

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

#include <deque>

class cMIDIDriver;

// The transport of "MIDI Manager": the USB MIDI port through the MIDI driver (not owned).
//
// The driver's send ring holds 255 bytes and the action tick sends at most that much a frame. A burst larger
// than the ring (a scene recall echoing hundreds of faders) waits in a backlog here, in order, instead of
// holding the dispatch thread until the ticks have drained it: every write and every read (the manager reads
// once a tick) first moves what the backlog holds into the ring as far as it has room, so the bytes leave as
// fast as the frames can take them and the rest of the console never waits for MIDI.
class cUSBMIDISendReceiver : public cAbstractMIDISendReceiver
{
public:
    // The most the backlog holds: ten seconds of frames. Past it (a port nobody services) the bytes that do
    // not fit are dropped, with one log line until a frame has gone out again.
    static constexpr int kBacklogLimit = 65536;

    explicit cUSBMIDISendReceiver(cMIDIDriver* driver) : mDriver(driver) {}

    UWORD ReadMIDIBytes(UBYTE* buffer) override;
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override;

    // The bytes waiting behind the ring (dispatch thread).
    int GetBacklogSize() const { return static_cast<int>(mBacklog.size()); }

private:
    // Moves the backlog's bytes into the ring while it has room.
    void FeedRing();

    cMIDIDriver* mDriver;
    // Dispatch thread only.
    std::deque<UBYTE> mBacklog;
    // Set when bytes were dropped, with the driver's frame count at that moment: the next drop logs again
    // only once a frame has gone out since.
    bool mDropLogged = false;
    ULONG mDroppedAtFrame = 0;
};
