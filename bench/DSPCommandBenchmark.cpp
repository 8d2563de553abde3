// The DSP command path from WriteULONGXMem to the board simulator's memories, through the real packet
// path: command rings, 58-byte packets, the board link, and the simulator decoding each DSP's stream.
//
// Per run of the board's table (one action tick) a burst of 1000 word writes goes out:
//   - items/s: DSP words per second from WriteULONGXMem to the simulated memories (queueing and sending);
//   - packets/tick: packets the burst needed (a packet carries one word for each of the 16 DSPs);
//   - ms/tick: how long the tick's table run took (the tick is 40 ms).
// Arguments: number of DSPs the burst is spread over (1 or 16), and the link (0 in-process, 1 the
// sandbox's SOCK_SEQPACKET socket served by the simulator on its own thread).

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Platform/BoardDevice.h"
#include "Platform/BoardSimulator.h"
#include "Platform/BoardSocketServer.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
constexpr int kBurst = 1000;

// The board behind "/dev/kiv_usb_dsp": in-process, or served on its socket in a temporary root.
class cBenchBoard
{
public:
    explicit cBenchBoard(bool socket)
    {
        if (!socket)
        {
            mAttachment = std::make_unique<cBoardAttachment>(QStringLiteral("/dev/kiv_usb_dsp"), &mSimulator);
            return;
        }
        QDir().mkpath(mRoot.path() + QStringLiteral("/dev"));
        cSystemRoot::SetRoot(mRoot.path());
        mServer = std::make_unique<cBoardSocketServer>(&mSimulator);
        mServer->Listen(cSystemRoot::Path(QStringLiteral("/dev/kiv_usb_dsp")));
        mThread = std::thread([this] { mServer->Serve(); });
    }
    ~cBenchBoard()
    {
        if (mThread.joinable())
        {
            mServer->Stop();
            mThread.join();
        }
    }

    cBoardSimulator mSimulator;

private:
    QTemporaryDir mRoot;
    std::unique_ptr<cBoardAttachment> mAttachment;
    std::unique_ptr<cBoardSocketServer> mServer;
    std::thread mThread;
};

void BurstOfWrites(benchmark::State& state)
{
    const int dspCount = static_cast<int>(state.range(0));
    cBenchBoard board(state.range(1) != 0);
    cUSBManager manager("/dev/kiv_usb_dsp");
    if (manager.IsFailed())
    {
        state.SkipWithError("no board");
        return;
    }
    auto driver = std::make_unique<cUSBDriverDSP>(&manager);
    std::vector<std::unique_ptr<cDSPM5637x>> dsps;
    for (int d = 0; d < 16; ++d)
    {
        dsps.push_back(std::make_unique<cDSPM5637x>(static_cast<UBYTE>(d), driver.get()));
    }

    ULONG value = 0;
    double tickSeconds = 0;
    const std::uint64_t packetsBefore = board.mSimulator.DSPPacketCount();
    for (auto _ : state)
    {
        for (int i = 0; i < kBurst; ++i)
        {
            dsps[static_cast<size_t>(i % dspCount)]->WriteULONGXMem(static_cast<ULONG>(i / dspCount), ++value & 0xFFFFFF);
        }
        const auto start = std::chrono::steady_clock::now();
        manager.USBStart();
        tickSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Packets without a reply may still be on their way through the socket: wait for the last one.
    const std::uint64_t packetsPerBurst = 2 * static_cast<std::uint64_t>((kBurst + dspCount - 1) / dspCount);
    const std::uint64_t packetsExpected = packetsBefore + packetsPerBurst * static_cast<std::uint64_t>(state.iterations());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (board.mSimulator.DSPPacketCount() < packetsExpected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last burst's last word reached the memory.
    const int lastDSP = (kBurst - 1) % dspCount;
    if (board.mSimulator.DSPMemory(lastDSP, cSimulatedDSPChain::MEMORY_X, static_cast<std::uint16_t>((kBurst - 1) / dspCount)) !=
        (value & 0xFFFFFF))
    {
        state.SkipWithError("the words did not reach the simulator");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["packets/tick"] =
        static_cast<double>(board.mSimulator.DSPPacketCount() - packetsBefore) / iterations;
    state.counters["ms/tick"] = 1000.0 * tickSeconds / iterations;
}
} // namespace

BENCHMARK(BurstOfWrites)->ArgNames({"dsps", "socket"})->Args({16, 0})->Args({1, 0})->Args({16, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
