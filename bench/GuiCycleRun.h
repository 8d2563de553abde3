#pragma once

// What the repaint benchmarks share: the GUI thread's event loop run for some seconds while a stand-in for the
// dispatch thread delivers a cycle of new values at the metering rate, holding the registry lock as the dispatch
// thread does while it delivers. Header only.

#include "BenchSupport.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace BenchSupport
{
// What one run measured.
struct sGuiCycleRun
{
    int mCycles = 0;
    // The GUI thread's CPU seconds and the wall seconds of the run.
    double mGuiSeconds = 0.0;
    double mWallSeconds = 0.0;

    double Share() const { return mGuiSeconds / mWallSeconds; }
};

// Runs the event loop for seconds while another thread calls cycle() every cycleMs milliseconds (under the
// registry lock); the posted events left at the end are sent before it returns. cycle runs on that thread only.
template <typename tCycle>
sGuiCycleRun RunGuiWhileCycling(int seconds, int cycleMs, tCycle cycle)
{
    std::atomic<bool> stop{false};
    std::atomic<int> cycles{0};
    std::thread dispatch([&]() {
        auto next = std::chrono::steady_clock::now();
        while (!stop.load())
        {
            {
                cRegistryLocker lock;
                cycle();
            }
            ++cycles;
            next += std::chrono::milliseconds(cycleMs);
            std::this_thread::sleep_until(next);
        }
    });
    sGuiCycleRun run;
    const double start = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    QTimer::singleShot(seconds * 1000, [&]() { QApplication::quit(); });
    QApplication::exec();
    run.mGuiSeconds = ThreadCpuSeconds() - start;
    run.mWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    stop.store(true);
    dispatch.join();
    QApplication::sendPostedEvents();
    run.mCycles = cycles.load();
    return run;
}
} // namespace BenchSupport
