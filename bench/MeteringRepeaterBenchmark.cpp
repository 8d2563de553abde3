// One full metering cycle through the "Metering Repeater" with every one of its parameters linked: the eleven
// blocks of the engine's metering sources queued as the sources queue them on an action tick, then everything
// delivered (the repeater's ~900 meter messages included). Figures: time per cycle, messages per cycle, the
// router's queue peak and the pooled messages in use at that peak. Goal: a cycle under 2 ms.

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Metering/MardoMeteringRepeater.h"
#include "kit/RecordingListener.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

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

int main()
{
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
    return 0;
}
