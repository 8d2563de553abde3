/*
 * Serves the time from whichever clock is installed, held in an atomic pointer, and falls back to
 * one shared system clock when that pointer is null.
 */
#include "Common/Audio/Effects/FXClock.h"

#include <chrono>

std::atomic<const cFXClock*> cFXClock::sInstalled{nullptr};

std::int64_t cFXClock::NowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t cFXClock::Now()
{
    const cFXClock* clock = sInstalled.load(std::memory_order_acquire);
    if (clock)
    {
        return clock->NowMs();
    }
    static const cFXClock systemClock;
    return systemClock.NowMs();
}

// The clock is borrowed, not copied, and must outlive this object.
cInstalledFXClock::cInstalledFXClock(const cFXClock& clock)
    : mPrevious(cFXClock::sInstalled.exchange(&clock, std::memory_order_acq_rel))
{
}

cInstalledFXClock::~cInstalledFXClock()
{
    // Puts back the pointer saved at construction, so nested installations must end in reverse
    // order.
    cFXClock::sInstalled.store(mPrevious, std::memory_order_release);
}
