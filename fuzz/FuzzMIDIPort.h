#pragma once

// A MIDI transport for the fuzz targets of the MIDI managers: it hands out a stream in chunks of a chosen
// size (at most a read buffer a call) and counts what the manager writes.

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

#include <algorithm>
#include <vector>

class cFuzzMIDIPort : public cAbstractMIDISendReceiver
{
public:
    UWORD ReadMIDIBytes(UBYTE* buffer) override
    {
        const size_t count = std::min<size_t>({mIncoming.size() - mPosition, mChunk, kReadBufferSize});
        std::copy(mIncoming.begin() + static_cast<long>(mPosition),
                  mIncoming.begin() + static_cast<long>(mPosition + count), buffer);
        mPosition += count;
        return static_cast<UWORD>(count);
    }
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override
    {
        (void)bytes;
        mWritten += count;
    }
    bool AtEnd() const { return mPosition >= mIncoming.size(); }

    std::vector<UBYTE> mIncoming;
    size_t mPosition = 0;
    size_t mChunk = 1;
    size_t mWritten = 0;
};
