#pragma once

#include <chrono>
#include <cstdint>

// The deadlines of a periodic tick, kept absolute: tick n is due at start + n x period, so the rate never
// drifts however late a single tick runs. A tick that runs late by up to one period is followed by the next
// deadline in line; when the ticker fell further behind (the thread was held up), the deadlines it missed are
// skipped and the next one still ahead is taken, so that no burst of catch-up ticks follows a stall.
//
// The class keeps no clock of its own: the caller passes the time, so the rule can be tried with any times.
class cTickSchedule
{
public:
    typedef std::chrono::steady_clock tClock;

    cTickSchedule(tClock::time_point start, tClock::duration period);

    // The deadline of the tick due next, and its number (0 is the start).
    tClock::time_point Deadline() const { return mStart + mPeriod * mIndex; }
    std::int64_t Index() const { return mIndex; }
    // Deadlines passed over so far because the ticker was more than a period behind.
    std::int64_t Skipped() const { return mSkipped; }

    // The tick due at Deadline() has run; `now` is the time after its work. Moves on to the next deadline
    // (the next in line, or the first one after `now` when that one is late by more than a period) and
    // returns how many deadlines were skipped on the way.
    std::int64_t Advance(tClock::time_point now);

private:
    tClock::time_point mStart;
    tClock::duration mPeriod;
    std::int64_t mIndex = 0;
    std::int64_t mSkipped = 0;
};
