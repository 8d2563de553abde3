#pragma once

// The engine run as the console program runs it: the message-dispatch thread and the project's action-tick
// driver, whose hook services the engine's board (the in-process board simulator of the ground) on the
// action-tick thread every 40 ms. For the benchmarks that time a road into the engine at the console's pace.
// Header only.

#include "Common/Audio/Core/MardoBox.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/SyscallThread.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace EngineBench
{
class cRunningEngine : public cActionTickParent
{
public:
    // The engine is built and linked; its ticks were driven by hand until now. `afterExchange`, when given,
    // runs on the action-tick thread right after each board exchange (to see what the board took).
    explicit cRunningEngine(cMardoBox* engine, std::function<void()> afterExchange = {})
        : mEngine(engine)
        , mAfterExchange(std::move(afterExchange))
    {
        mDispatch.Start();
        mDriver = std::make_unique<cActionTickDriver>(this);
        SetApplicationRunning(true);
        mDriver->start();
    }
    ~cRunningEngine() override { Stop(); }
    cRunningEngine(const cRunningEngine&) = delete;
    cRunningEngine& operator=(const cRunningEngine&) = delete;

    // The driver first (no hook after it), then the dispatch thread.
    void Stop()
    {
        if (!mDriver)
        {
            return;
        }
        SetApplicationRunning(false);
        mDriver.reset();
        mDispatch.Stop();
    }

    // The steady-clock nanoseconds at which each hook began (read once stopped).
    const std::vector<std::int64_t>& HookTimes() const { return mHookTimes; }

    void TickHook() override
    {
        mHookTimes.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
        mEngine->ServiceUSB();
        if (mAfterExchange)
        {
            mAfterExchange();
        }
    }

private:
    cMardoBox* mEngine;
    std::function<void()> mAfterExchange;
    std::vector<std::int64_t> mHookTimes;
    cSyscallThread mDispatch;
    std::unique_ptr<cActionTickDriver> mDriver;
};
} // namespace EngineBench
