// The whole engine's construction against the in-process board simulator, with the DSP start-up's pauses set
// to nothing: the engine root (with the DSP loading, the device manager and every object of the engine) is
// built and destroyed several times. Printed: the construction time of the first build (on a blank memory
// image) and of the later ones (on a kept image), the time until every parameter link the engine asked for
// is made, the destruction time, the number of engine objects and of battery-backed bytes, and the peak
// resident memory of the process (getrusage).
//
// Goals: construction under 300 ms, peak resident memory under 150 MB.

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using namespace EngineBench;

constexpr int kBuilds = 20;

int EngineObjects()
{
    int count = 0;
    for (int handle = 1; handle <= cRegistryRouter::kNumberOfHandles; ++handle)
    {
        count += GetRegistryRouter()->GetObject(static_cast<UWORD>(handle)) ? 1 : 0;
    }
    return count;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto ground = std::make_unique<cGround>();

    double first = 0.0;
    std::vector<double> kept;
    std::vector<double> linking;
    std::vector<double> destruction;
    int objects = 0;
    size_t sramBytes = 0;
    int ticks = 0;
    for (int build = 0; build < kBuilds; ++build)
    {
        const Clock::time_point start = Clock::now();
        auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
        const Clock::time_point built = Clock::now();
        if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
        {
            std::printf("the engine did not start: status %d\n", static_cast<int>(engine->GetStatus()));
            return 1;
        }
        if (build == 0)
        {
            first = Milliseconds(built - start);
        }
        else
        {
            kept.push_back(Milliseconds(built - start));
        }
        ticks = LinkEverything();
        linking.push_back(Milliseconds(Clock::now() - built));
        objects = EngineObjects();
        sramBytes = engine->GetSRAMManager()->GetNextFreePosition();
        const Clock::time_point destroying = Clock::now();
        {
            cRegistryLocker lock;
            engine.reset();
        }
        GetRegistryRouter()->DispatchMessages();
        destruction.push_back(Milliseconds(Clock::now() - destroying));
    }
    ground.reset();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Engine construction, %d builds against the in-process board simulator (pauses 0)\n", kBuilds);
    std::printf("%-34s %8.2f ms\n", "first build (blank memory image)", first);
    PrintSeries("later builds (kept memory image)", kept);
    PrintSeries("every link made", linking);
    PrintSeries("destruction", destruction);
    std::printf("%-34s %8d (including the system builder), links made in %d ticks\n", "network objects", objects,
                ticks);
    std::printf("%-34s %8zu of %u\n", "battery-backed bytes", sramBytes,
                static_cast<unsigned>(cMardoBox::kAudioCoreSRAMSize));
    std::printf("%-34s %8.1f MB\n", "peak resident memory", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
