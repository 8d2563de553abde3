// The multiband compressor graph (573 x 227, four bands, "Slope 24") repainted offscreen at the metering rate: a
// stand-in for the dispatch thread hands the overall gain view's meter object a new gain reduction for every band
// each cycle (a block every 40 ms, a random walk so every band moves every cycle), and the GUI thread runs its
// event loop, painting the deferred repaints. The figure is the GUI thread's CPU time per painted frame; then the
// time of a frame that also moves a crossover (both views, every section and band recomputed). Prints its figures
// and goals; asserts nothing.

#include "GuiCycleRun.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/FXUnits/MultiBCompCrossOverWidget.h"
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"
#include "kit/MessagePump.h"
#include "kit/PaintCounter.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <cstdio>
#include <random>

namespace
{
constexpr int kCycleMs = 40;
constexpr int kSeconds = 5;
constexpr double kGoalMs = 5.0;
constexpr int kCrossoverFrames = 200;

using BenchSupport::ThreadCpuSeconds;

void SendReduction(cMultiBCompMeterNetObject* meter, int band, SWORD value)
{
    cKivNetMessage message;
    message.mMethod = static_cast<UWORD>(cMultiBCompMeterNetObject::kFirstMethod + band);
    message.SetLength(3);
    message.SetSWORD(value, 0);
    meter->EntrypointMessage(&message);
}

// The GUI thread's CPU milliseconds per frame of the overall gain view while the meters run.
double RunMetering(cMultiBCompWidget& graph)
{
    cMultiBCompMeterNetObject* meter = graph.GetOverallView()->GetMeterObject();
    // Past the meters' start-up cycles first.
    for (int c = 0; c < cMultiBCompMeterNetObject::kStartUpCycles; ++c)
    {
        for (int band = 0; band < 4; ++band)
        {
            SendReduction(meter, band, 0);
        }
    }
    QApplication::processEvents();
    cPaintCounter counter;
    graph.GetOverallView()->installEventFilter(&counter);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(-400, 400);
    int levels[4] = {-1000, -2000, -500, -3000};
    const BenchSupport::sGuiCycleRun run = BenchSupport::RunGuiWhileCycling(kSeconds, kCycleMs, [&]() {
        for (int band = 0; band < 4; ++band)
        {
            levels[band] = std::clamp(levels[band] + step(random), -5120, 0);
            SendReduction(meter, band, static_cast<SWORD>(levels[band]));
        }
    });
    graph.GetOverallView()->removeEventFilter(&counter);
    const double perFrame = counter.mPaints > 0 ? 1000.0 * run.mGuiSeconds / counter.mPaints : 0.0;
    std::printf("  %d meter cycles in %.2f s, %ld frames of the overall gain view; GUI thread %.1f ms of CPU per "
                "second\n",
                run.mCycles, run.mWallSeconds, counter.mPaints, 1000.0 * run.Share());
    return perFrame;
}

// Milliseconds of one frame after a crossover move (both views, all stages), the mean and the worst.
void RunCrossoverMoves(cMultiBCompWidget& graph, double* mean, double* worst)
{
    UWORD codes[3] = {26007, 36707, 47406};
    double total = 0.0;
    *worst = 0.0;
    for (int frame = 0; frame < kCrossoverFrames; ++frame)
    {
        codes[1] = static_cast<UWORD>(34000 + (frame % 20) * 250);
        const double start = ThreadCpuSeconds();
        graph.SetCrossOverFrequencies(1, codes);
        // Painted now, in the order the event loop paints them.
        graph.GetCrossOverView()->repaint();
        graph.GetOverallView()->repaint();
        const double ms = 1000.0 * (ThreadCpuSeconds() - start);
        total += ms;
        *worst = std::max(*worst, ms);
    }
    *mean = total / kCrossoverFrames;
}
} // namespace

int main(int argc, char** argv)
{
    BenchSupport::UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    CreateRegistry();
    {
        auto graph = std::make_unique<cMultiBCompWidget>("Bench MultiBandComp4 1 Meter Netobject", 0,
                                                         cMultiBCompWidget::PanelStyle(),
                                                         cMultiBCompWidget::PanelLines(), nullptr);
        graph->resize(573, 227);
        const UWORD codes[3] = {26007, 36707, 47406};
        for (UBYTE moved = 0; moved < 3; ++moved)
        {
            graph->SetCrossOverFrequencies(moved, codes);
        }
        graph->SetSlopeMode(MBCOMP_SLOPE_24);
        for (UBYTE band = 0; band < 4; ++band)
        {
            graph->SetBandIn(band, true);
            graph->SetThreshold(band, -20.0 * 256.0 + 4608.0);
            graph->SetRatio(band, 35);
        }
        graph->show();
        QApplication::processEvents();
        std::printf("MultiBCompGraphBenchmark: 573 x 227 graph, four bands, new reductions every %d ms, %d s\n",
                    kCycleMs, kSeconds);
        const double perFrame = RunMetering(*graph);
        std::printf("  metered frame: %.3f ms of GUI thread CPU (goal under %.1f ms)\n", perFrame, kGoalMs);
        double mean = 0.0;
        double worst = 0.0;
        RunCrossoverMoves(*graph, &mean, &worst);
        std::printf("  frame after a crossover move: %.3f ms mean, %.3f ms worst of %d\n", mean, worst,
                    kCrossoverFrames);
        cRegistryLocker lock;
        graph.reset();
    }
    DrainMessages(100000);
    DestroyRegistry();
    return 0;
}
