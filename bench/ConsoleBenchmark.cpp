// The console program as a whole, run for real against the board simulators in a sandbox of its own:
//   - boot time: from starting the program to its "Booted" line (and the program's own "Booted in" figure),
//     for the first start in a fresh sandbox and as the median of later starts;
//   - peak resident memory of the program after boot (VmHWM, two seconds after "Booted");
//   - the roads from a change to the DSP word through the running console, each change at a random point of
//     the console's 40 ms action tick, timed from just before the change to the moment the simulated DSP board
//     took the changed word (the simulator notes it on the machine's monotonic clock):
//       from a network unit: this program is a second unit linked to the console's "Input Mixer" over TCP and
//       moves input 1's fader (goal: p99 within one tick plus 2 ms);
//       from the surface: the simulated motor-fader board's first fader is moved by hand (goal: p99 within two
//       ticks plus 2 ms: the surface is read in one tick's exchange, the word leaves with the next);
//     the word is input 1's main-left mixing word;
//   - the action tick's punctuality meanwhile: the lateness of every board exchange against the 40 ms grid of
//     deadlines (goal: p99 under 1 ms), beside the machine's own lateness for a thread of the tick's class on the
//     same grid (what no tick can do better than on this machine, TickTiming.h);
//   - from a screen: a screen's change in the console's own process (an object linked to "Input Mixer" as the
//     screens' drivers are, changed on the user-interface thread) into the engine run on the project's dispatch
//     thread and action-tick driver against the in-process board simulator (goal: p99 within one tick plus
//     2 ms), with that tick's lateness.
//
//   ConsoleBenchmark [starts] [changes per road] [console program] [board simulator program]
//   (defaults 7, 300 and the build's Oru-Firmware and board-sim; other programs compare builds)

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "BenchSupport.h"
#include "EngineBenchGround.h"
#include "RunningEngine.h"
#include "TickTiming.h"
#include "kit/ConsoleSandbox.h"
#include "kit/EventCapture.h"
#include "kit/ValueObject.h"
#include "kit/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <functional>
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

using TickTiming::Percentile;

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
            // What it printed says where it stayed (the start-up watchdog names what a slow start waits for).
            std::printf("boot: the console did not boot (start %d); it printed:\n%s\n", i + 1,
                        qPrintable(sandbox.Console().Lines().join('\n')));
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
    // The booted console left alone: its action tick exchanges with the boards, its meters and screens run, and no
    // thread may spin for work.
    constexpr int kIdleMs = 10000;
    const double before = sandbox.CPUSeconds();
    WaitUntil([] { return false; }, kIdleMs);
    const double used = sandbox.CPUSeconds() - before;
    std::printf("CPU of the idle console:         %.1f %% of a core over %d s (load %.1f; goal: about 2 %%)\n",
                100.0 * used / (kIdleMs / 1000.0), kIdleMs / 1000, BenchSupport::LoadAverage());
}

std::int64_t Now()
{
    return cBoardSimulator::SteadyNanoseconds();
}

// The watched word on the DSP board: its value and when it last changed.
struct sWatched
{
    std::uint32_t mWord = 0;
    std::int64_t mChangedAt = 0;
};

typedef std::function<bool(sWatched*)> tReadWatched;
// Makes change 0 or 1 (two settings whose words differ); false when it could not be made.
typedef std::function<bool(int)> tChange;

// Both settings once, to learn their words; false when the word does not follow.
bool LearnWords(const tReadWatched& read, const tChange& change, std::uint32_t words[2])
{
    sWatched watched;
    if (!read(&watched))
    {
        return false;
    }
    std::uint32_t from = watched.mWord;
    for (int setting = 0; setting < 2; ++setting)
    {
        if (!change(setting) || !WaitUntil([&] { return read(&watched) && watched.mWord != from; }, 5000))
        {
            return false;
        }
        // Settled: no further change for a few ticks.
        WaitUntil([] { return false; }, 5 * cActionTickDriver::kTickPeriodMs);
        if (!read(&watched))
        {
            return false;
        }
        words[setting] = from = watched.mWord;
    }
    return words[0] != words[1];
}

// Alternates between the two settings, each change after a pause of random length (so that the changes fall
// at every point of the 40 ms tick); the latency of each from just before the change to the board's taking
// the word.
std::vector<double> TimeRoad(const char* what, const tReadWatched& read, const tChange& change, int changes)
{
    std::uint32_t words[2] = {};
    std::vector<double> latencies;
    if (!LearnWords(read, change, words))
    {
        std::printf("%s: the DSP word does not follow the change\n", what);
        return latencies;
    }
    std::mt19937 random(1);
    std::uniform_int_distribution<int> pauseMs(0, 2 * cActionTickDriver::kTickPeriodMs);
    for (int i = 0; i < changes; ++i)
    {
        WaitUntil([] { return false; }, pauseMs(random));
        const int next = i % 2;
        const std::int64_t start = Now();
        sWatched watched;
        if (!change(next) || !WaitUntil([&] { return read(&watched) && watched.mWord == words[next]; }, 5000))
        {
            std::printf("%s: change %d never reached the DSP word\n", what, i);
            break;
        }
        latencies.push_back(static_cast<double>(watched.mChangedAt - start) / 1e6);
    }
    return latencies;
}

const QString kDSPNode = QLatin1String(cConsoleSandbox::kDSPBoardNode);

// The starts of the board exchanges the sandbox's DSP board saw, from exchange `first` on.
std::vector<std::int64_t> SandboxExchanges(cConsoleSandbox& sandbox, std::size_t first)
{
    std::vector<std::int64_t> times;
    for (;;)
    {
        const QList<QByteArray> reply =
            sandbox.ControlRequest(kDSPNode, "exchanges " + QByteArray::number(static_cast<qulonglong>(first))).split(' ');
        for (int i = 1; i < reply.size(); ++i)
        {
            times.push_back(reply[i].toLongLong());
        }
        first += static_cast<std::size_t>(reply.size() - 1);
        if (reply.size() <= 1)
        {
            return times;
        }
    }
}

void BenchConsoleRoads(cConsoleSandbox& sandbox, int changes)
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

    const QByteArray mixer = (sandbox.Address() + QStringLiteral("/Input Mixer")).toLatin1();
    AddParameterLink("Bench Fader", PARAMETER_BASE, mixer.constData(), kFaderParameter, false, false, false);
    const std::uint16_t address = static_cast<std::uint16_t>(
        cMardoDSPs::GetEquateValue(SYMBOL_INPUT_SEND_GAINS) + 8 * kMainLeftBus);
    const bool watching =
        sandbox.ControlRequest(kDSPNode, "watch 0 y " + QByteArray::number(address)) == "ok";
    const tReadWatched read = [&sandbox](sWatched* watched) {
        const QList<QByteArray> reply = sandbox.ControlRequest(kDSPNode, "watched").split(' ');
        bool wordOk = false;
        bool timeOk = false;
        watched->mWord = reply.value(0).toUInt(&wordOk, 0);
        watched->mChangedAt = reply.value(1).toLongLong(&timeOk);
        return reply.size() == 2 && wordOk && timeOk;
    };
    const tChange network = [&](int setting) {
        cRegistryLocker lock;
        fader->SetValue(0, setting == 0 ? kFaderA : kFaderB);
        return true;
    };
    const tChange surface = [&sandbox](int setting) {
        return sandbox.ControlRequest(QLatin1String(cConsoleSandbox::kMotorBoardNode),
                                      setting == 0 ? "fader 0 200" : "fader 0 160") == "ok";
    };

    if (!watching || !WaitUntil([] { return !GetSystemBuilder()->IsLinking(); }, 10000))
    {
        std::printf("roads to the DSP word: no link to \"Input Mixer\" or no watch on the board\n");
    }
    else
    {
        const std::size_t firstRead =
            sandbox.ControlRequest(kDSPNode, "exchanges 0").split(' ').value(0).toULong();
        TickTiming::cMachineTimerProbe machine;
        const std::vector<double> fromNetwork = TimeRoad("network unit to DSP word", read, network, changes);
        // A hand on the fader, as when it is moved: the console does not drive a touched fader's motor.
        const QString motor = QLatin1String(cConsoleSandbox::kMotorBoardNode);
        sandbox.ControlRequest(motor, "touch 0 1");
        const std::vector<double> fromSurface = TimeRoad("surface fader to DSP word", read, surface, changes);
        sandbox.ControlRequest(motor, "touch 0 0");
        const TickTiming::sLateness machineLateness = machine.Stop();
        TickTiming::PrintLateness("console's action tick (board exchanges)",
                                  TickTiming::TickLateness(SandboxExchanges(sandbox, firstRead)));
        TickTiming::PrintMachineLateness(machineLateness);
        TickTiming::PrintRoad("network unit to DSP word", fromNetwork, TickTiming::kTickMs + 2);
        TickTiming::PrintRoad("surface fader to DSP word", fromSurface, 2 * TickTiming::kTickMs + 2);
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

// A screen's change in process: the engine on the project's dispatch thread and tick driver.
void BenchScreenRoad(int changes)
{
    cTCPMidiServerThread::SetDefaultPort(0);
    auto ground = std::make_unique<EngineBench::cGround>();
    auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::printf("screen to DSP word: the engine did not start\n");
        return;
    }
    auto* screen = new cValueObject("Screen Fader", 1);
    AddParameterLink("Screen Fader", PARAMETER_BASE, "Input Mixer", kFaderParameter, false, false, false);
    EngineBench::LinkEverything();
    cBoardSimulator& board = ground->Board();
    board.WatchDSPWord(0, cBoardSimulator::eMemory::MEMORY_Y,
                       static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(SYMBOL_INPUT_SEND_GAINS) + 8 * kMainLeftBus));
    {
        EngineBench::cRunningEngine running(engine.get());
        const tReadWatched read = [&board](sWatched* watched) {
            watched->mWord = board.WatchedWord(&watched->mChangedAt);
            return true;
        };
        const tChange change = [&](int setting) {
            cRegistryLocker lock;
            screen->SetValue(0, setting == 0 ? kFaderA : kFaderB);
            return true;
        };
        TickTiming::cMachineTimerProbe machine;
        const std::vector<double> latencies = TimeRoad("screen to DSP word", read, change, changes);
        running.Stop();
        const TickTiming::sLateness machineLateness = machine.Stop();
        TickTiming::PrintLateness("in-process action tick (hooks)", TickTiming::TickLateness(running.HookTimes()));
        TickTiming::PrintMachineLateness(machineLateness);
        TickTiming::PrintRoad("screen to DSP word (in process)", latencies, TickTiming::kTickMs + 2);
    }
    {
        cRegistryLocker lock;
        delete screen;
        engine.reset();
    }
    GetRegistryRouter()->DispatchMessages();
    ground.reset();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int starts = argc > 1 ? std::max(2, atoi(argv[1])) : 7;
    const int changes = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    {
        const QString console = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ORU_FIRMWARE_PROGRAM);
        const QString boards = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral(BOARD_SIM_PROGRAM);
        cConsoleSandbox sandbox(console, boards);
        if (!sandbox.StartBoards())
        {
            std::printf("the board simulators did not start\n");
            return 1;
        }
        BenchBoot(sandbox, starts);
        BenchConsoleRoads(sandbox, changes);
    }
    BenchScreenRoad(changes);
    return 0;
}
