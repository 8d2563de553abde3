#pragma once

// The DSP memory writes one DSP received, in order, decoded from the frames a board simulator recorded
// (cBoardSimulator::SetRecordFrames): for tests that care about the order of writes, which the DSP memories
// alone do not show. Header only.

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>

#include <vector>

struct sDSPWrite
{
    char mMemory; // 'X', 'Y' or 'P'
    ULONG mAddress;
    ULONG mValue;

    bool operator==(const sDSPWrite& other) const
    {
        return mMemory == other.mMemory && mAddress == other.mAddress && mValue == other.mValue;
    }
};

// Every write to DSP dsp in the recorded frames: each 58-byte DSP packet carries one 24-bit word per DSP; a word
// with bit 20 set is a command (bits 0-15 the address, bit 21 a read, bit 22 X memory, bit 19 P memory, else Y),
// and a write's value is the DSP's next word.
inline std::vector<sDSPWrite> DSPWrites(const std::vector<QByteArray>& frames, int dsp)
{
    std::vector<sDSPWrite> writes;
    bool expectValue = false;
    sDSPWrite pending{'Y', 0, 0};
    for (const QByteArray& frame : frames)
    {
        if (frame.size() != 58 || frame[2] != 0x02 || frame[7] != 0x02)
        {
            continue;
        }
        const int at = 10 + 3 * dsp;
        const ULONG word = (static_cast<ULONG>(static_cast<UBYTE>(frame[at])) << 16) |
                           (static_cast<ULONG>(static_cast<UBYTE>(frame[at + 1])) << 8) |
                           static_cast<UBYTE>(frame[at + 2]);
        if (expectValue)
        {
            pending.mValue = word;
            writes.push_back(pending);
            expectValue = false;
        }
        else if ((word & (1u << 20)) && !(word & (1u << 21)))
        {
            pending.mMemory = (word & (1u << 22)) ? 'X' : ((word & (1u << 19)) ? 'P' : 'Y');
            pending.mAddress = word & 0xFFFF;
            expectValue = true;
        }
    }
    return writes;
}
