#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <array>

// The tempo of received MIDI clock (24 clocks to the quarter note). Every clock's time is kept in a ring of
// 24; once a clock arrives with 24 clocks before it, the tempo is measured over those 24 intervals, one
// quarter note: floor(60000 / (now - time 24 clocks ago) + 0.5) beats per minute. The ring keeps running
// while clock arrives and is never reset.
class cMIDIClockTempo
{
public:
    static constexpr int kClocksPerQuarterNote = 24;

    // One clock at nowMs; true with the new tempo when one could be measured.
    bool Clock(ULONG nowMs, UWORD& beatsPerMinute);
    UWORD GetTempo() const { return mTempo; }

private:
    std::array<ULONG, kClocksPerQuarterNote> mTimes{};
    int mCount = 0;
    int mNext = 0;
    UWORD mTempo = 0;
};
