// The graphics factory's images: what a first request costs (painting a scaled meter with its bar and scale, a
// tab background) against a repeated request, which is one hash lookup and the copy of a shared pixmap.
// Runs on the offscreen platform.

#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr GAIN kMinimum = -10240;
constexpr GAIN kMaximum = 4608;

// A new size on every round, so each request paints.
void FirstScaledMeter(benchmark::State& state)
{
    int height = 100;
    for (auto _ : state)
    {
        QPixmap image = cGraphicsFactory::Instance()->GetScaledMeter(QSize(14, height++), kMinimum, kMaximum,
                                                                     STANDARD_METER, SCALED_LIT_NUMBERS);
        benchmark::DoNotOptimize(image);
        if (height > 600)
        {
            state.PauseTiming();
            cGraphicsFactory::Destroy();
            height = 100;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FirstScaledMeter);

void KeptScaledMeter(benchmark::State& state)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    factory->GetScaledMeter(QSize(14, 300), kMinimum, kMaximum, STANDARD_METER, SCALED_LIT_NUMBERS);
    for (auto _ : state)
    {
        QPixmap image =
            factory->GetScaledMeter(QSize(14, 300), kMinimum, kMaximum, STANDARD_METER, SCALED_LIT_NUMBERS);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(KeptScaledMeter);

void FirstTabBackground(benchmark::State& state)
{
    int width = 40;
    for (auto _ : state)
    {
        QPixmap image =
            cGraphicsFactory::Instance()->GetTabBackground(QSize(width++, 40), TAB_WIDGET, TAB_ONLY, TAB_SELECTED);
        benchmark::DoNotOptimize(image);
        if (width > 800)
        {
            state.PauseTiming();
            cGraphicsFactory::Destroy();
            width = 40;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FirstTabBackground);

void KeptTabBackground(benchmark::State& state)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (auto _ : state)
    {
        QPixmap image = factory->GetTabBackground(QSize(120, 40), TAB_WIDGET, TAB_ONLY, TAB_SELECTED);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(KeptTabBackground);
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    cGraphicsFactory::Destroy();
    return 0;
}
