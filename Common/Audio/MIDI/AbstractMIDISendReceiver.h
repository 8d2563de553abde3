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
    // Queues one whole message that carries the value of one setting (a fader's NRPN, a mute's note), known by its
    // key: a transport that must hold messages back lets a later message of the same key replace the one it
    // holds, so the setting's last value is never lost. Plain bytes by default.
    virtual void WriteMIDIValue(ULONG key, const UBYTE* bytes, UWORD count)
    {
        (void)key;
        WriteMIDIBytes(bytes, count);
    }
};
