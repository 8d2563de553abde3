#pragma once

#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"

#include <algorithm>
#include <vector>

// A transport that hands out what the test put in and keeps what the manager wrote.
class cFakeMIDITransport : public cAbstractMIDISendReceiver
{
public:
    UWORD ReadMIDIBytes(UBYTE* buffer) override
    {
        const size_t count = std::min<size_t>(mIncoming.size(), kReadBufferSize);
        std::copy(mIncoming.begin(), mIncoming.begin() + static_cast<long>(count), buffer);
        mIncoming.erase(mIncoming.begin(), mIncoming.begin() + static_cast<long>(count));
        return static_cast<UWORD>(count);
    }
    void WriteMIDIBytes(const UBYTE* bytes, UWORD count) override { mWritten.insert(mWritten.end(), bytes, bytes + count); }

    std::vector<UBYTE> mIncoming;
    std::vector<UBYTE> mWritten;
};
