// 100 bar meters on one 800 x 600 form, repainted offscreen at the metering rate (a block every 40 ms): a
// stand-in for the dispatch thread hands every meter a new value each cycle (a random walk, so every meter moves
// every cycle), and the GUI thread runs its event loop, merging and painting the deferred repaints. The figure is
// the GUI thread's CPU time per second of metering. Prints its figures and goals; asserts nothing.

#include "BenchSupport.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "kit/MessagePump.h"
#include "kit/PaintCounter.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int kMeters = 100;
constexpr int kCycleMs = 40;
constexpr int kSeconds = 5;
constexpr double kGoalShare = 0.10;

using BenchSupport::ThreadCpuSeconds;

// One run: the GUI thread's CPU seconds per second of metering.
double Run(std::vector<cMeterWidget*>& meters)
{
    cPaintCounter counter;
    for (cMeterWidget* meter : meters)
    {
        meter->GetBar()->installEventFilter(&counter);
    }
    std::atomic<bool> stop{false};
    std::atomic<int> cycles{0};
    std::thread dispatch([&]() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> step(-700, 700);
        std::vector<int> levels(meters.size(), -3000);
        auto next = std::chrono::steady_clock::now();
        while (!stop.load())
        {
            {
                cRegistryLocker lock; // as the dispatch thread holds it while it delivers
                for (size_t k = 0; k < meters.size(); ++k)
                {
                    levels[k] = std::clamp(levels[k] + step(random), -12288, 0);
                    meters[k]->NewMeterValue(static_cast<GAIN>(levels[k]));
                }
            }
            ++cycles;
            next += std::chrono::milliseconds(kCycleMs);
            std::this_thread::sleep_until(next);
        }
    });
    const double start = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    QTimer::singleShot(kSeconds * 1000, [&]() { QApplication::quit(); });
    QApplication::exec();
    const double gui = ThreadCpuSeconds() - start;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    stop.store(true);
    dispatch.join();
    QApplication::sendPostedEvents();
    std::printf("  %d cycles in %.2f s: %.0f bar repaints per second; GUI thread %.1f ms of CPU per second\n",
                cycles.load(), wall, static_cast<double>(counter.mPaints) / wall, 1000.0 * gui / wall);
    return gui / wall;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    CreateRegistry();
    {
        QWidget form;
        form.resize(800, 600);
        std::vector<cMeterWidget*> meters;
        for (int k = 0; k < kMeters; ++k)
        {
            auto* meter = new cMeterWidget(&form);
            meter->setGeometry(20 + (k % 25) * 31, 20 + (k / 25) * 145, 14, 135);
            const QByteArray name = QByteArray("Bench Meter ") + QByteArray::number(k);
            meter->Setup(name.constData(), -12288, 0, k % 2 == 0 ? 0 : 3, nullptr, 0x7FFF, -768);
            meters.push_back(meter);
        }
        form.show();
        QApplication::processEvents();
        for (cMeterWidget* meter : meters)
        {
            // As linked: the bar shows its level.
            meter->GetBar()->SetUnlinked(false);
        }
        std::printf("MeterRepaintBenchmark: %d meters, a value each every %d ms, %d s\n", kMeters, kCycleMs, kSeconds);
        const double share = Run(meters);
        std::printf("  GUI thread share of one core: %.1f %% (goal under %.0f %%)\n", 100.0 * share,
                    100.0 * kGoalShare);
        {
            cRegistryLocker lock;
            for (cMeterWidget* meter : meters)
            {
                delete meter;
            }
        }
    }
    DrainMessages(100000);
    DestroyRegistry();
    return 0;
}
