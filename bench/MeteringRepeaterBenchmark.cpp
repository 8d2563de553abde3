// One full metering cycle through the "Metering Repeater" with every one of its parameters linked: the eleven
// blocks of the engine's metering sources queued as the sources queue them on an action tick, then everything
// delivered (the repeater's ~900 meter messages included). Figures: time per cycle, messages per cycle, the
// router's queue peak and the pooled messages in use at that peak. Goal: a cycle under 2 ms.
//
// Then the same with the whole engine against the in-process board simulator: one action tick, in which the
// board's meters are read (command 8), the engine's metering sources send their blocks and the repeater
// republishes them, with the rest of the engine's tick list.

#include "Common/Audio/Core/MardoBox.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "kit/RecordingListener.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using EngineBench::Clock;

constexpr int kWarmUpCycles = 200;
constexpr int kCycles = 5000;
const int kBlockCounts[cMardoMeteringRepeater::kBlocks] = {96, 96, 96, 96, 96, 88, 80, 80, 56, 80, 127};

// A meter screen linked to every parameter: counts what arrives and notes the router's queue and pools.
class cMeterScreen : public cRecordingListener
{
public:
    cMeterScreen()
        : cRecordingListener("Benchmark Meter Screen")
    {
    }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod < PARAMETER_BASE)
        {
            cRecordingListener::EntrypointMessage(message);
            return;
        }
        ++mMessages;
        cRegistryRouter* router = GetRegistryRouter();
        mQueuePeak = std::max<ULONG>(mQueuePeak, router->GetQueuedCount() + 1);
        mSmallPoolLeast = std::min<int>(mSmallPoolLeast, router->SmallPoolFree());
    }
    long mMessages = 0;
    ULONG mQueuePeak = 0;
    int mSmallPoolLeast = 1 << 30;
};

// The engine's metering sources as the repeater sees them: eleven blocks of levels per cycle.
class cBlockSource : public cNetObject
{
public:
    explicit cBlockSource(UWORD repeater)
        : cNetObject("Benchmark Metering Sources", 1, false, false)
        , mRepeater(repeater)
    {
    }
    ~cBlockSource() override { Unregister(); }
    void QueueCycle(int cycle)
    {
        for (int block = 0; block < cMardoMeteringRepeater::kBlocks; ++block)
        {
            const int count = kBlockCounts[block];
            mControlMessage.SetLength(static_cast<UWORD>(2 * count));
            for (int i = 0; i < count; ++i)
            {
                // Levels that move, some loud enough to light the indicators now and then.
                const GAIN level = static_cast<GAIN>(-6000 + ((cycle * 37 + i * 101) % 5600));
                mControlMessage.SetSWORD(level, 2 * i);
            }
            SendControlMessage(0, mRepeater, static_cast<UWORD>(cMardoMeteringRepeater::kFirstBlock + block),
                               static_cast<UWORD>(2 * count));
        }
    }

private:
    UWORD mRepeater;
};
} // namespace

namespace
{
// The engine's own cycle: the board read, one action tick, everything delivered.
void RunWithTheEngine()
{
    using namespace EngineBench;
    cGround ground;
    cMardoBox engine(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine.GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::printf("the engine did not start: status %d\n", static_cast<int>(engine.GetStatus()));
        return;
    }
    engine.Start();
    cRegistryRouter* router = GetRegistryRouter();
    {
        auto repeater = std::make_unique<cMardoMeteringRepeater>();
        cMeterScreen screen;
        cMardoMeteringRepeater::LinkToMeteringSources("", false);
        LinkEverything();
        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + cMardoMeteringRepeater::kNumberOfParameters;
             ++method)
        {
            screen.ListenTo(*repeater, method);
        }
        router->DispatchMessages();
        cKivNetMessage tick;
        tick.mConnectionId = 0;
        tick.mDestination = 0;
        tick.mSource = 0xFFFF;
        tick.mMethod = M_REG_TICK;
        std::vector<double> times;
        constexpr int kTicks = 1000;
        for (int cycle = 0; cycle < kTicks + 50; ++cycle)
        {
            if (cycle == 50)
            {
                screen.mMessages = 0;
                screen.mQueuePeak = 0;
            }
            const Clock::time_point start = Clock::now();
            engine.ServiceUSB();
            PostNetMessage(&tick);
            router->DispatchMessages();
            if (cycle >= 50)
            {
                times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("Whole engine: one action tick with the metering cycle (%d ticks)\n", kTicks);
        std::printf("  messages delivered to the screen per tick: %.1f; router queue peak %lu\n",
                    static_cast<double>(screen.mMessages) / kTicks, static_cast<unsigned long>(screen.mQueuePeak));
        std::printf("  time per tick: median %.1f us, 99th percentile %.1f us, max %.1f us; dropped blocks %lu\n",
                    times[times.size() / 2], times[times.size() * 99 / 100], times.back(),
                    static_cast<unsigned long>(repeater->GetDroppedBlocks()));
        cRegistryLocker lock;
        repeater.reset();
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CreateRegistry();
    cRegistryRouter* router = GetRegistryRouter();
    const int smallPoolAtRest = router->SmallPoolFree();
    {
        cMardoMeteringRepeater repeater;
        cMeterScreen screen;
        cBlockSource sources(repeater.GetHandle());
        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + cMardoMeteringRepeater::kNumberOfParameters;
             ++method)
        {
            screen.ListenTo(repeater, method);
        }
        router->DispatchMessages();

        std::unique_lock<std::recursive_mutex> lock(router->RegistryMutex());
        for (int cycle = 0; cycle < kWarmUpCycles; ++cycle)
        {
            sources.QueueCycle(cycle);
            router->DispatchMessages();
        }
        screen.mMessages = 0;
        screen.mQueuePeak = 0;
        std::vector<double> times;
        times.reserve(kCycles);
        for (int cycle = 0; cycle < kCycles; ++cycle)
        {
            const Clock::time_point start = Clock::now();
            sources.QueueCycle(cycle);
            router->DispatchMessages();
            times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        double total = 0;
        for (double t : times)
        {
            total += t;
        }
        std::printf("Metering cycle through the repeater, every parameter linked (%d cycles)\n", kCycles);
        std::printf("  messages delivered to the screen per cycle: %.1f\n",
                    static_cast<double>(screen.mMessages) / kCycles);
        std::printf("  time per cycle: mean %.1f us, median %.1f us, 99th percentile %.1f us, max %.1f us\n",
                    total / kCycles, times[times.size() / 2], times[times.size() * 99 / 100], times.back());
        std::printf("  router queue peak: %lu messages; small pool in use at the peak: %d of %d\n",
                    static_cast<unsigned long>(screen.mQueuePeak), smallPoolAtRest - screen.mSmallPoolLeast,
                    smallPoolAtRest);
        std::printf("  dropped blocks: %lu; goal: a cycle under 2000 us: %s\n",
                    static_cast<unsigned long>(repeater.GetDroppedBlocks()),
                    times[times.size() / 2] < 2000.0 ? "met" : "missed");
    }
    DestroyRegistry();
    RunWithTheEngine();
    return 0;
}
