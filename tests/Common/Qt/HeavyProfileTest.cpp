/*
 * Checks how a duration in milliseconds is written as text, and how a profile entry gathers
 * durations from pairs of Start and End. The caller hands End its end time, so the tests choose
 * durations without sleeping.
 */
#include "Common/Qt/HeavyProfile.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <atomic>
#include <limits>
#include <thread>

TEST(FormatDuration, EveryUnit)
{
    struct Case
    {
        SLONG milliseconds;
        const char* text;
    };
    // Units that are zero are left out, except milliseconds, which are written even as 0ms: 75000
    // gives 1min 15sec 0ms.
    for (const Case& c : {Case{90061001, "1days 1hours 1min 1sec 1ms"}, Case{999, "999ms"}, Case{1000, "1sec 0ms"},
                          Case{604800000, "1weeks 0ms"}, Case{0, "0ms"}, Case{1234, "1sec 234ms"},
                          Case{75000, "1min 15sec 0ms"}, Case{1209600000 + 7200000 + 5, "2weeks 2hours 5ms"}})
    {
        EXPECT_EQ(FormatDuration(c.milliseconds).toStdString(), c.text) << c.milliseconds;
    }
}

TEST(HeavyProfile, DurationsAreKept)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    EXPECT_TRUE(entry.Start());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Start took its time no later than now, so an end 50 ms ahead gives a duration of at least
    // 50. The limit of 1000 leaves room for a slow machine.
    entry.End(static_cast<long>(now + 50));
    EXPECT_TRUE(entry.Start());
    entry.End(static_cast<long>(QDateTime::currentMSecsSinceEpoch() + 10));
    EXPECT_EQ(entry.Starts(), 2u);
    EXPECT_EQ(entry.Overlaps(), 0u);
    EXPECT_GE(entry.Maximum(), 50);
    EXPECT_LT(entry.Maximum(), 1000);
    EXPECT_GE(entry.Minimum(), 10);
    EXPECT_LE(entry.Minimum(), entry.Maximum());
    // Holds only because there are exactly two durations, one being the minimum and the other the
    // maximum.
    EXPECT_EQ(entry.Total(), qint64(entry.Minimum()) + entry.Maximum());
    EXPECT_TRUE(entry.ThreadName().isEmpty());
}

TEST(HeavyProfile, SecondThreadInsideCountsOneOverlap)
{
    cHeavyProfile::cHeavyProfileEntry entry;
    EXPECT_TRUE(entry.Start());
    std::atomic<bool> alone{true};
    std::thread other([&] {
        alone = entry.Start();
        entry.End(static_cast<long>(QDateTime::currentMSecsSinceEpoch()));
    });
    // Joining before the outer End guarantees that the other thread was inside while this one was,
    // and that alone has been written before it is read.
    other.join();
    entry.End(static_cast<long>(QDateTime::currentMSecsSinceEpoch()));
    EXPECT_FALSE(alone);
    EXPECT_EQ(entry.Overlaps(), 1u);
    EXPECT_EQ(entry.Starts(), 2u);
}

TEST(HeavyProfile, EndWithoutStartIsLoggedAndChangesNothing)
{
    cLogCapture log;
    cHeavyProfile::cHeavyProfileEntry entry;
    entry.End(12345);
    // The text stops before the line number, so moving code in HeavyProfile.cpp does not break the
    // test.
    EXPECT_TRUE(log.Contains("ERROR: End called before start\t(HeavyProfile.cpp:"));
    EXPECT_EQ(entry.Starts(), 0u);
    EXPECT_EQ(entry.Maximum(), 0);
    // The minimum starts at the largest value, so the first real duration replaces it.
    EXPECT_EQ(entry.Minimum(), std::numeric_limits<SLONG>::max());
    EXPECT_EQ(entry.Total(), 0);
}
