#pragma once

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

class cMIDIDriver;

// The transport of "MIDI Manager": the USB MIDI port through the MIDI driver (not owned).
class cUSBMIDISendReceiver : public cAbstractMIDISendReceiver
{
public:
    // How long a write waits for room in a full send ring (the action tick drains it every 40 ms) before
    // it drops the rest, so that a board that stopped answering cannot hold the dispatch thread for ever.
    static constexpr int kWriteWaitLimitMs = 1000;

    explicit cUSBMIDISendReceiver(cMIDIDriver* driver) : mDriver(driver) {}

    UWORD ReadMIDIBytes(UBYTE* buffer) override;
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override;

private:
    cMIDIDriver* mDriver;
};
