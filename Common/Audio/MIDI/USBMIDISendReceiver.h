#pragma once

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

class cMIDIDriver;

// The transport of "MIDI Manager": the USB MIDI port through the MIDI driver (not owned).
class cUSBMIDISendReceiver : public cAbstractMIDISendReceiver
{
public:
    // How long a write waits for room in a full send ring (the action tick drains it every 40 ms) before
    // it drops the rest, so that a board that stopped answering cannot hold the dispatch thread for ever.
    // Once a write has given up, later writes do not wait again until a frame has gone out: a port nobody
    // services (a stopped action tick) costs the dispatch thread one wait, not one a message.
    static constexpr int kWriteWaitLimitMs = 1000;

    explicit cUSBMIDISendReceiver(cMIDIDriver* driver) : mDriver(driver) {}

    UWORD ReadMIDIBytes(UBYTE* buffer) override;
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override;

private:
    cMIDIDriver* mDriver;
    // Set when a write gave up, with the driver's frame count at that moment (dispatch thread only).
    bool mStalled = false;
    ULONG mStalledAtFrame = 0;
};
