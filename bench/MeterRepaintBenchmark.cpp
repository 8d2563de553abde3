// 100 bar meters on one 800 x 600 form, repainted offscreen at the metering rate (a block every 40 ms): a
// stand-in for the dispatch thread hands every meter a new value each cycle (a random walk, so every meter moves
// every cycle), and the GUI thread runs its event loop, merging and painting the deferred repaints. The figure is
// the GUI thread's CPU time per second of metering. Prints its figures and goals; asserts nothing.

#include "GuiCycleRun.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "kit/MessagePump.h"
#include "kit/PaintCounter.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kMeters = 100;
constexpr int kCycleMs = 40;
constexpr int kSeconds = 5;
constexpr double kGoalShare = 0.10;

// One run: the GUI thread's CPU seconds per second of metering.
double Run(std::vector<cMeterWidget*>& meters)
{
    cPaintCounter counter;
    for (cMeterWidget* meter : meters)
    {
        meter->GetBar()->installEventFilter(&counter);
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-700, 700);
    std::vector<int> levels(meters.size(), -3000);
    const BenchSupport::sGuiCycleRun run = BenchSupport::RunGuiWhileCycling(kSeconds, kCycleMs, [&]() {
        for (size_t k = 0; k < meters.size(); ++k)
        {
            levels[k] = std::clamp(levels[k] + step(random), -12288, 0);
            meters[k]->NewMeterValue(static_cast<GAIN>(levels[k]));
        }
    });
    std::printf("  %d cycles in %.2f s: %.0f bar repaints per second; GUI thread %.1f ms of CPU per second\n",
                run.mCycles, run.mWallSeconds, static_cast<double>(counter.mPaints) / run.mWallSeconds,
                1000.0 * run.Share());
    return run.Share();
}
} // namespace

int main(int argc, char** argv)
{
    BenchSupport::UseOffscreenPlatformByDefault();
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
