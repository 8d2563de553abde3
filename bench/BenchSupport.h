#pragma once

// What the benchmarks share: the clock they time with and its durations in the units they print, the load average
// and the rounds that met a goal, a thread's CPU time, the delivery of every queued message one at a time with the
// largest number that waited meanwhile, and the offscreen platform for the widget benchmarks. Header only.

#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace BenchSupport
{
using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline double Microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The machine's load average over the last minute (-1 when the system does not tell), printed beside the figures
// that a busy machine moves.
inline double LoadAverage()
{
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
        {
            load = -1;
        }
        std::fclose(file);
    }
    return load;
}

// The rounds a benchmark with loaded rounds runs: "--rounds N" of each kind (default given), and "--no-load" for the
// rounds as the machine is only.
struct sRoundOptions
{
    int mRounds = 5;
    bool mLoaded = true;
};

inline sRoundOptions ReadRoundOptions(const QStringList& arguments, int defaultRounds)
{
    sRoundOptions options;
    options.mRounds = defaultRounds;
    for (int i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size())
        {
            options.mRounds = std::max(1, arguments[++i].toInt());
        }
        else if (arguments[i] == QLatin1String("--no-load"))
        {
            options.mLoaded = false;
        }
    }
    return options;
}

// How many of the rounds' figures reached the goal.
inline int CountAtLeast(const std::vector<double>& values, double goal)
{
    return static_cast<int>(std::count_if(values.begin(), values.end(), [goal](double v) { return v >= goal; }));
}

// The CPU time the calling thread has used, in seconds.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Delivers one message at a time until none is queued; the largest number queued meanwhile. The number
// delivered goes to delivered when given.
inline ULONG DeliverAll(ULONG* delivered = nullptr)
{
    cRegistryRouter* router = GetRegistryRouter();
    ULONG peak = router->GetQueuedCount();
    ULONG count = 0;
    while (router->DispatchOneMessage())
    {
        ++count;
        peak = std::max(peak, router->GetQueuedCount());
    }
    if (delivered)
    {
        *delivered = count;
    }
    return peak;
}

// Before the QApplication: widgets paint on the offscreen platform unless the environment names another.
inline void UseOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
} // namespace BenchSupport
