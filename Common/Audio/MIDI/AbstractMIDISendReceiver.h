#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The transport of a MIDI manager: the USB MIDI port or one TCP MIDI client.
class cAbstractMIDISendReceiver
{
public:
    static constexpr UWORD kReadBufferSize = 1024;

    virtual ~cAbstractMIDISendReceiver() = default;
    // Copies the bytes received since the last call into buffer (kReadBufferSize bytes) and returns their
    // number (at most kReadBufferSize).
    virtual UWORD ReadMIDIBytes(UBYTE* buffer) = 0;
    // Queues the bytes for sending.
    virtual void WriteMIDIBytes(const UBYTE* bytes, UWORD count) = 0;
};
