/*
 * The step, the wait and its detail are kept as three atomic text pointers, which a detached
 * thread formats and prints at each interval until the end is flagged. Telling a step or a wait
 * swaps pointers and takes no lock. Starting, ending and asking whether the watchdog runs share
 * its mutex, which guards the two flags.
 */
#include "Platform/StartupWatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace
{
std::atomic<const char*> gStep{"the start"};
std::atomic<const char*> gWait{nullptr};
std::atomic<const char*> gWaitDetail{nullptr};

// The watchdog's thread state; created before main() and never destroyed, so that a thread still running when the
// program ends never finds it gone.
struct sWatchdog
{
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStarted = false;
    bool mEnded = false;
};

sWatchdog& Watchdog()
{
    static sWatchdog* watchdog = new sWatchdog;
    return *watchdog;
}

[[maybe_unused]] const bool gWatchdogReady = (Watchdog(), true);

void Watch(int reportAfterMs)
{
    sWatchdog& watchdog = Watchdog();
    const auto begun = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(watchdog.mMutex);
    for (;;)
    {
        // wait_for gives up the mutex while it sleeps, so End can set the flag. The predicate
        // ignores spurious wake-ups and returns at once when End ran before this thread got here.
        if (watchdog.mWake.wait_for(lock, std::chrono::milliseconds(reportAfterMs), [&] { return watchdog.mEnded; }))
        {
            return;
        }
        const long long elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count();
        char line[512];
        // Printed with the mutex held: End waits for a line in progress, and no line follows once
        // End has returned.
        std::fputs(StartupWatch::Describe(elapsed, line, sizeof line), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}
} // namespace

namespace StartupWatch
{
void Begin(int reportAfterMs)
{
    sWatchdog& watchdog = Watchdog();
    std::lock_guard<std::mutex> lock(watchdog.mMutex);
    // mStarted is never cleared, so Begin after End starts nothing. An interval of zero or less
    // leaves the watchdog unstarted, and a later Begin can still start it.
    if (watchdog.mStarted || reportAfterMs <= 0)
    {
        return;
    }
    watchdog.mStarted = true;
    std::thread(&Watch, reportAfterMs).detach();
}

// The texts are published with release and read with acquire: a detail is text made by the telling thread (a
// node path), which the watchdog's thread reads.
void Step(const char* what)
{
    gStep.store(what, std::memory_order_release);
}

void End()
{
    sWatchdog& watchdog = Watchdog();
    {
        std::lock_guard<std::mutex> lock(watchdog.mMutex);
        watchdog.mEnded = true;
    }
    watchdog.mWake.notify_all();
}

bool IsWatching()
{
    sWatchdog& watchdog = Watchdog();
    std::lock_guard<std::mutex> lock(watchdog.mMutex);
    return watchdog.mStarted && !watchdog.mEnded;
}

const char* Describe(long long elapsedMs, char* buffer, unsigned long size)
{
    const char* step = gStep.load(std::memory_order_acquire);
    const char* wait = gWait.load(std::memory_order_acquire);
    const char* detail = gWaitDetail.load(std::memory_order_acquire);
    if (wait)
    {
        // Whole seconds, rounded down: 5999 ms prints as 5 s. A line longer than the buffer is cut
        // and still terminated.
        std::snprintf(buffer, size, "Start-up waits after %lld s: %s, for %s%s%s", elapsedMs / 1000, step, wait,
                      detail ? " " : "", detail ? detail : "");
    }
    else
    {
        std::snprintf(buffer, size, "Start-up waits after %lld s: %s", elapsedMs / 1000, step);
    }
    return buffer;
}

// Waits nest like a stack: an inner wait saves the outer one's texts and its destructor puts them
// back. This needs destruction in reverse order of construction, as scopes give it.
cWait::cWait(const char* what, const char* detail)
    : mPreviousWhat(gWait.exchange(what, std::memory_order_acq_rel))
    , mPreviousDetail(gWaitDetail.exchange(detail, std::memory_order_acq_rel))
{
}

cWait::~cWait()
{
    gWait.store(mPreviousWhat, std::memory_order_release);
    gWaitDetail.store(mPreviousDetail, std::memory_order_release);
}
} // namespace StartupWatch
