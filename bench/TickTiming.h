#pragma once

// What the benchmarks of the action tick share: percentiles of a series, and the lateness of the ticks against
// the 40 ms grid of deadlines, from the times the ticks began (the hook's start in process; through the
// console program, the start of each board exchange as the board simulator saw it). The grid's origin is not
// seen from outside, so it is fitted to the times (TickLateness): the tick at the first percentile of the
// offsets sets it (its lateness counts as 0). Not the least late tick: the simulator takes the first frame of a
// run of frames for an exchange's start, so a frame that another thread sent just before an exchange makes that
// exchange look early, and one such would make every other tick look late by as much. The figures err on the
// kind side by the true lateness of that tick, a few microseconds; a tick that looks earlier counts as on time.
// A tick that drifts or comes late shows as lateness; deadlines without a tick are counted as skipped.
//
// Beside it, the machine's own lateness (cMachineTimerProbe): a thread of the action tick's scheduling class that
// sleeps to the same grid and does nothing else. What it shows, the tick cannot do better than (a loaded or
// virtual machine that holds a core back from a ready thread); it is printed beside the tick's. Header only.

#include "Platform/ThreadPriority.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace TickTiming
{
constexpr double kTickMs = 40.0;

inline double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

struct sLateness
{
    std::vector<double> mLatenessMs; // one per tick seen
    long mSkipped = 0;               // deadlines of the grid without a tick
};

// The lateness of every tick, from the steady-clock nanoseconds at which the ticks began, in order. The grid is
// first placed on the typical tick (the median offset from the first one, most ticks being on time), each time
// then belongs to the deadline at most kEarlyMs before it and at most a tick minus that after it (a tick later
// than that would have been skipped), and the least late tick sets the origin.
inline sLateness TickLateness(const std::vector<std::int64_t>& times)
{
    constexpr double kEarlyMs = 5.0;
    sLateness result;
    if (times.empty())
    {
        return result;
    }
    const double tickNs = kTickMs * 1e6;
    std::vector<double> offsets;
    for (const std::int64_t time : times)
    {
        const double since = static_cast<double>(time - times.front());
        offsets.push_back(since - std::round(since / tickNs) * tickNs);
    }
    std::vector<double> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    const double base = static_cast<double>(times.front()) + sorted[sorted.size() / 2];
    std::vector<double> late;
    long lastIndex = 0;
    bool first = true;
    for (const std::int64_t time : times)
    {
        const double since = static_cast<double>(time) - base;
        const long index = static_cast<long>(std::floor((since + kEarlyMs * 1e6) / tickNs));
        if (!first && index <= lastIndex)
        {
            continue; // a second start within the same tick
        }
        result.mSkipped += first ? 0 : index - lastIndex - 1;
        first = false;
        lastIndex = index;
        late.push_back(since - static_cast<double>(index) * tickNs);
    }
    std::vector<double> sortedLate = late;
    std::sort(sortedLate.begin(), sortedLate.end());
    const double origin = sortedLate[sortedLate.size() / 100];
    for (const double l : late)
    {
        result.mLatenessMs.push_back(std::max(0.0, l - origin) / 1e6);
    }
    return result;
}

// A thread that keeps the 40 ms grid as the action tick does (its class and priority, a sleep to each absolute
// deadline) and notes how late it woke, from its start until it is destroyed.
class cMachineTimerProbe
{
public:
    cMachineTimerProbe()
        : mThread([this] { Run(); })
    {
    }
    ~cMachineTimerProbe() { Stop(); }
    cMachineTimerProbe(const cMachineTimerProbe&) = delete;
    cMachineTimerProbe& operator=(const cMachineTimerProbe&) = delete;

    // Ends the probe; its lateness (read once stopped).
    const sLateness& Stop()
    {
        mStopping.store(true);
        if (mThread.joinable())
        {
            mThread.join();
        }
        return mLateness;
    }

private:
    void Run()
    {
        ThreadPriority::RaiseCurrentThread();
        typedef std::chrono::steady_clock tClock;
        const tClock::duration period = std::chrono::milliseconds(static_cast<int>(kTickMs));
        tClock::time_point deadline = tClock::now() + period;
        while (!mStopping.load())
        {
            std::this_thread::sleep_until(deadline);
            const tClock::time_point woke = tClock::now();
            mLateness.mLatenessMs.push_back(std::chrono::duration<double, std::milli>(woke - deadline).count());
            deadline += period;
            while (deadline <= woke)
            {
                deadline += period;
                ++mLateness.mSkipped;
            }
        }
    }

    sLateness mLateness;
    std::atomic<bool> mStopping{false};
    std::thread mThread;
};

inline void PrintLateness(const char* what, const sLateness& lateness, const char* goal = "p99 under 1 ms")
{
    if (std::getenv("TICK_BENCH_VERBOSE"))
    {
        for (const double late : lateness.mLatenessMs)
        {
            std::printf("%.2f ", late);
        }
        std::printf("\n");
    }
    std::printf("%s: %zu ticks, lateness p50 %.3f ms, p99 %.3f ms, max %.3f ms, %ld deadlines skipped "
                "(goal: %s)\n",
                what, lateness.mLatenessMs.size(), Percentile(lateness.mLatenessMs, 0.5),
                Percentile(lateness.mLatenessMs, 0.99), Percentile(lateness.mLatenessMs, 1.0), lateness.mSkipped, goal);
}

// The machine's own lateness, from a cMachineTimerProbe that ran beside the tick.
inline void PrintMachineLateness(const sLateness& lateness)
{
    PrintLateness("  the machine's own (a thread of the tick's class on the same grid, doing nothing)", lateness,
                  "none: the floor of the figure above");
}

// p50, p99 and max of a road's latencies against its goal.
inline void PrintRoad(const char* what, const std::vector<double>& latencies, double goalMs)
{
    const double p99 = Percentile(latencies, 0.99);
    std::printf("%s, %zu changes: p50 %.2f ms, p99 %.2f ms, max %.2f ms, %ld over %.0f ms (goal: p99 within "
                "%.0f ms)\n",
                what, latencies.size(), Percentile(latencies, 0.5), p99, Percentile(latencies, 1.0),
                static_cast<long>(std::count_if(latencies.begin(), latencies.end(),
                                                [goalMs](double l) { return l > goalMs; })),
                goalMs, goalMs);
}
} // namespace TickTiming
