#pragma once

#include <atomic>
#include <cstdint>

// The clock of the effect units' timed sequences (the waits of a program load): milliseconds since the epoch.
// The system clock unless another is installed; tests and benchmarks install a settable one, so that a load
// runs on ticks without any waiting. Read on the dispatch thread; installed before the units run.
class cFXClock
{
public:
    virtual ~cFXClock() = default;
    virtual std::int64_t NowMs() const;

    // The installed clock's time, or the system clock's.
    static std::int64_t Now();

private:
    friend class cInstalledFXClock;
    static std::atomic<const cFXClock*> sInstalled;
};

// A clock that stands still until it is moved.
class cSettableFXClock : public cFXClock
{
public:
    explicit cSettableFXClock(std::int64_t startMs = 1000000)
        : mNowMs(startMs)
    {
    }

    std::int64_t NowMs() const override { return mNowMs.load(); }
    void Advance(std::int64_t milliseconds) { mNowMs += milliseconds; }
    void Set(std::int64_t milliseconds) { mNowMs = milliseconds; }

private:
    std::atomic<std::int64_t> mNowMs;
};

// Makes a clock the one in use for its own lifetime, then puts back the one it replaced.
class cInstalledFXClock
{
public:
    explicit cInstalledFXClock(const cFXClock& clock);
    ~cInstalledFXClock();

    cInstalledFXClock(const cInstalledFXClock&) = delete;
    cInstalledFXClock& operator=(const cInstalledFXClock&) = delete;

private:
    const cFXClock* mPrevious;
};
