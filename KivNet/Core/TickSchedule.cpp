/*
 * Works out tick deadlines from a whole tick number and moves that number on after each tick.
 */
#include "KivNet/Core/TickSchedule.h"

cTickSchedule::cTickSchedule(tClock::time_point start, tClock::duration period)
    : mStart(start)
    , mPeriod(period.count() > 0 ? period : tClock::duration(1))
{
}

std::int64_t cTickSchedule::Advance(tClock::time_point now)
{
    ++mIndex;
    const tClock::duration late = now - Deadline();
    if (late <= mPeriod)
    {
        return 0;
    }
    // The first deadline after `now`.
    const std::int64_t next = (now - mStart) / mPeriod + 1;
    // With period 10, tick 1 and now 35, next is 4 (due at 40), so 3 are skipped.
    const std::int64_t skipped = next - mIndex;
    mIndex = next;
    mSkipped += skipped;
    return skipped;
}
