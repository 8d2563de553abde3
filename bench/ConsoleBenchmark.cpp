// The console program as a whole, run for real against the board simulators in a sandbox of its own:
//   - boot time: from starting the program to its "Booted" line (and the program's own "Booted in" figure),
//     for the first start in a fresh sandbox and as the median of later starts;
//   - peak resident memory of the program after boot (VmHWM, two seconds after "Booted");
//   - latency of one change across units: this program is a second unit linked to the console's "Input Mixer"
//     over TCP; it moves input 1's fader and times until the channel's main-left mixing word changes in the
//     simulated DSP's memory (read back through the simulator's control socket), p50 and p99; the moves come at
//     random points of the console's 40 ms action tick, which carries the words to the board.
//
//   ConsoleBenchmark [starts] [fader moves]      (defaults 7 and 200)

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "kit/ConsoleSandbox.h"
#include "kit/EventCapture.h"
#include "kit/ValueObject.h"
#include "kit/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
typedef std::chrono::steady_clock tClock;

// Input 1 on the first DSP, its send to the main-left bus: the bus of the main left in the engine's first-start
// mixer configuration (one stereo group, eight mono FX sends, six mono and three stereo auxes, main L R).
constexpr int kMainLeftBus = 22;
constexpr UWORD kFaderParameter = 0x1600;
constexpr UWORD kFaderA = 0x8000 - 512;
constexpr UWORD kFaderB = 0x8000 - 1024;

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

// Milliseconds from the program's start to its "Booted" line, and the program's own figure.
bool TimeBoot(cConsoleSandbox& sandbox, double* wallMs, double* ownMs)
{
    QElapsedTimer timer;
    timer.start();
    sandbox.StartConsole();
    const QString own = sandbox.Console().WaitForLine(QStringLiteral("Booted in:  (\\d+) ms"), 60000);
    if (own.isNull() || !sandbox.WaitForBoot(60000))
    {
        return false;
    }
    *wallMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    *ownMs = own.toDouble();
    return true;
}

void BenchBoot(cConsoleSandbox& sandbox, int starts)
{
    std::vector<double> wall;
    std::vector<double> own;
    for (int i = 0; i < starts; ++i)
    {
        double wallMs = 0;
        double ownMs = 0;
        if (!TimeBoot(sandbox, &wallMs, &ownMs))
        {
            std::printf("boot: the console did not boot\n");
            return;
        }
        if (i == 0)
        {
            std::printf("boot, fresh sandbox:        %8.1f ms to \"Booted\" (program's own figure %.0f ms)\n", wallMs, ownMs);
        }
        else
        {
            wall.push_back(wallMs);
            own.push_back(ownMs);
        }
        if (i + 1 < starts)
        {
            sandbox.StopConsole();
        }
    }
    std::printf("boot, median of %2zu starts:  %8.1f ms to \"Booted\" (program's own figure %.0f ms)\n", wall.size(),
                Percentile(wall, 0.5), Percentile(own, 0.5));
    WaitUntil([] { return false; }, 2000);
    std::printf("peak resident memory after boot: %ld kB\n", sandbox.PeakResidentKilobytes());
}

void BenchFaderLatency(cConsoleSandbox& sandbox, int moves)
{
    // The connection events of this unit are kept, not printed.
    cEventCapture events;
    sKivNetSettings settings;
    settings.mTCPServerPort = 0;
    settings.mTCPConnectPort = sandbox.TCPPort();
    settings.mDiscoveryPort = sandbox.DiscoveryPort();
    SetKivNetSettings(settings);
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    auto* fader = new cValueObject("Bench Fader", 1);
    auto* dispatch = new cSyscallThread;
    dispatch->Start();
    auto* tick = new cActionTickDriver(nullptr);
    SetApplicationRunning(true);
    tick->start();

    AddParameterLink("Bench Fader", PARAMETER_BASE, "127.0.0.1/Input Mixer", kFaderParameter, false, false, false);
    const std::uint16_t address = static_cast<std::uint16_t>(
        cMardoDSPs::GetEquateValue(SYMBOL_INPUT_SEND_GAINS) + 8 * kMainLeftBus);
    std::uint32_t word = 0;
    auto readWord = [&] { return sandbox.ReadDSPWord(0, 'y', address, &word); };
    auto setFader = [&](UWORD value) {
        cRegistryLocker lock;
        fader->SetValue(0, value);
    };
    auto waitForChange = [&](std::uint32_t from, int timeoutMs) {
        return WaitUntil([&] { return readWord() && word != from; }, timeoutMs);
    };

    std::uint32_t words[2] = {};
    bool linked = WaitUntil([] { return !GetSystemBuilder()->IsLinking(); }, 10000) && readWord();
    if (linked)
    {
        setFader(kFaderA);
        linked = waitForChange(word, 5000);
        words[0] = word;
        setFader(kFaderB);
        linked = linked && waitForChange(word, 5000);
        words[1] = word;
    }
    if (!linked)
    {
        std::printf("fader latency: no link to \"Input Mixer\" (the console's engine is not running)\n");
    }
    else
    {
        // A move right after the word was seen would always start just after the console's tick: a pause of
        // random length puts the moves at every point of the 40 ms tick.
        std::mt19937 random(1);
        std::uniform_int_distribution<int> pauseMs(0, 2 * cActionTickDriver::kTickPeriodMs);
        std::vector<double> latencies;
        for (int i = 0; i < moves; ++i)
        {
            WaitUntil([] { return false; }, pauseMs(random));
            const int next = i % 2;
            const auto start = tClock::now();
            setFader(next == 0 ? kFaderA : kFaderB);
            if (!WaitUntil([&] { return readWord() && word == words[next]; }, 5000))
            {
                std::printf("fader latency: move %d never reached the DSP\n", i);
                break;
            }
            latencies.push_back(std::chrono::duration<double, std::milli>(tClock::now() - start).count());
        }
        std::printf("fader move to DSP word, %zu moves: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", latencies.size(),
                    Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0));
    }

    SetApplicationRunning(false);
    delete tick;
    dispatch->Stop();
    cNetworkConnection::Destroy();
    {
        cRegistryLocker lock;
        delete fader;
    }
    DestroyRegistry();
    delete dispatch;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int starts = argc > 1 ? std::max(2, atoi(argv[1])) : 7;
    const int moves = argc > 2 ? std::max(1, atoi(argv[2])) : 200;

    cConsoleSandbox sandbox(QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM));
    if (!sandbox.StartBoards())
    {
        std::printf("the board simulators did not start\n");
        return 1;
    }
    BenchBoot(sandbox, starts);
    BenchFaderLatency(sandbox, moves);
    return 0;
}
