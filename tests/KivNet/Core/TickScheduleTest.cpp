#include "KivNet/Core/TickSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using std::chrono::milliseconds;
typedef cTickSchedule::tClock tClock;

const tClock::time_point kStart = tClock::time_point() + std::chrono::hours(1);
constexpr milliseconds kPeriod(40);

tClock::time_point At(double ms)
{
    return kStart + std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double, std::milli>(ms));
}
} // namespace

TEST(TickSchedule, DeadlinesStayOnTheGridHoweverLateEachTickEnds)
{
    cTickSchedule schedule(kStart, kPeriod);
    // Each tick ends a different time after its deadline, up to a whole period; the deadlines do not move.
    const std::vector<double> lateness = {0.0, 0.3, 39.0, 40.0, 12.5, 0.0, 25.0, 1.0};
    for (size_t n = 0; n < lateness.size(); ++n)
    {
        EXPECT_EQ(schedule.Index(), static_cast<std::int64_t>(n));
        EXPECT_EQ(schedule.Deadline(), kStart + kPeriod * static_cast<int>(n));
        EXPECT_EQ(schedule.Advance(schedule.Deadline() + std::chrono::duration_cast<tClock::duration>(
                                                             std::chrono::duration<double, std::milli>(lateness[n]))),
                  0);
    }
    EXPECT_EQ(schedule.Deadline(), kStart + kPeriod * 8);
    EXPECT_EQ(schedule.Skipped(), 0);
}

TEST(TickSchedule, AStallLongerThanATickSkipsToTheNextDeadlineAhead)
{
    struct sCase
    {
        double endOfTick1Ms; // when the work of tick 1 (due at 40 ms) ended
        std::int64_t skipped;
        std::int64_t nextIndex;
    };
    // Tick 2 is due at 80 ms: up to a period late (120 ms) it still runs, at once; later the next deadline
    // after the end of the work is taken. The expected index is floor(end / 40) + 1.
    for (const sCase& c : {sCase{79.9, 0, 2}, sCase{80.0, 0, 2}, sCase{119.0, 0, 2}, sCase{120.0, 0, 2},
                           sCase{120.001, 2, 4}, sCase{130.0, 2, 4}, sCase{159.999, 2, 4}, sCase{160.0, 3, 5},
                           sCase{1000.0, 24, 26}})
    {
        cTickSchedule schedule(kStart, kPeriod);
        schedule.Advance(At(0.1));
        EXPECT_EQ(schedule.Advance(At(c.endOfTick1Ms)), c.skipped) << c.endOfTick1Ms;
        EXPECT_EQ(schedule.Index(), c.nextIndex) << c.endOfTick1Ms;
        EXPECT_EQ(schedule.Deadline(), kStart + kPeriod * static_cast<int>(c.nextIndex)) << c.endOfTick1Ms;
        EXPECT_EQ(schedule.Skipped(), c.skipped);
        if (c.skipped > 0)
        {
            EXPECT_GT(schedule.Deadline(), At(c.endOfTick1Ms)); // never a deadline already past: no burst
        }
    }
}

TEST(TickSchedule, AClockBeforeTheStartOrAZeroPeriodNeitherSkipsNorDivides)
{
    cTickSchedule early(kStart, kPeriod);
    EXPECT_EQ(early.Advance(kStart - std::chrono::seconds(10)), 0);
    EXPECT_EQ(early.Index(), 1);

    cTickSchedule zero(kStart, tClock::duration(0));
    EXPECT_EQ(zero.Advance(kStart), 0);
    EXPECT_GE(zero.Advance(kStart + std::chrono::seconds(1)), 0);
    EXPECT_GT(zero.Deadline(), kStart + std::chrono::seconds(1));
}
