/*
 * Turns the arrival times of MIDI clocks into a rounded tempo, measured anew at each clock once
 * the ring is full.
 */
#include "Common/Audio/MIDI/MIDIClockTempo.h"

#include <cmath>

bool cMIDIClockTempo::Clock(ULONG nowMs, UWORD& beatsPerMinute)
{
    bool measured = false;
    if (mCount == kClocksPerQuarterNote)
    {
        // In a full ring the next slot to overwrite holds the oldest time. A span of 500 ms gives
        // 120.
        const ULONG span = nowMs - mTimes[static_cast<size_t>(mNext)];
        if (span > 0)
        {
            const double tempo = std::floor(60000.0 / static_cast<double>(span) + 0.5);
            mTempo = static_cast<UWORD>(tempo > 0xFFFF ? 0xFFFF : tempo);
            beatsPerMinute = mTempo;
            measured = true;
        }
    }
    else
    {
        ++mCount;
    }
    mTimes[static_cast<size_t>(mNext)] = nowMs;
    mNext = (mNext + 1) % kClocksPerQuarterNote;
    return measured;
}
