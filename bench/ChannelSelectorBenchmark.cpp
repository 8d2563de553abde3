// The channel selector built on the whole engine against the in-process board simulator: the time from its
// construction until the system builder has made every link it asked for and every inform-now answer of the
// engine's processing objects, pre-amps and attenuators has reached it (the mirror is then complete), repeated
// on a fresh selector; also the engine's own start-up to the same point. Printed: the series of times, the
// number of link commands, of those dropped (no such object) and of answers.
//
// Goal: every link settled within 1 s of start-up.

#include "Common/Audio/Core/MardoBox.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"
#include "Oru-Core/UIModel/Channels/EngineChannelSelector.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using namespace EngineBench;

constexpr int kRuns = 10;
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto ground = std::make_unique<cGround>();

    std::vector<double> selector;
    std::vector<double> whole;
    ULONG queued = 0;
    ULONG answers = 0;
    ULONG dropped = 0;
    int ticks = 0;
    for (int run = 0; run < kRuns; ++run)
    {
        const Clock::time_point start = Clock::now();
        auto engine = StartConsoleEngine();
        if (!engine)
        {
            return 1;
        }
        LinkEverything();
        const ULONG droppedBefore = cChannelSelector::GetLinksDropped();
        const Clock::time_point created = Clock::now();
        cChannelSelector* channelSelector = nullptr;
        {
            cRegistryLocker lock;
            channelSelector = CreateEngineChannelSelector(engine.get());
        }
        ticks = LinkEverything();
        GetRegistryRouter()->DispatchMessages();
        const Clock::time_point settled = Clock::now();
        selector.push_back(Milliseconds(settled - created));
        whole.push_back(Milliseconds(settled - start));
        queued = channelSelector->GetLinksQueued();
        answers = channelSelector->GetReportsReceived();
        dropped = cChannelSelector::GetLinksDropped() - droppedBefore;
        {
            cRegistryLocker lock;
            DestroyEngineChannelSelector(engine.get(), channelSelector);
            engine.reset();
        }
        GetRegistryRouter()->DispatchMessages();
    }
    ground.reset();

    std::printf("Channel selector links, %d runs on the whole engine (in-process board simulator, pauses 0)\n", kRuns);
    PrintSeries("selector built to every answer", selector);
    PrintSeries("engine start-up to every answer", whole);
    std::printf("%-34s %8lu queued, %lu dropped (no such pre-amp), in %d ticks\n", "link commands",
                static_cast<unsigned long>(queued), static_cast<unsigned long>(dropped), ticks);
    std::printf("%-34s %8lu\n", "inform-now answers received", static_cast<unsigned long>(answers));
    return 0;
}
