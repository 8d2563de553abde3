// The metering screen at the console's pace: the console program's objects in this process (the whole engine on
// the in-process DSP board simulator, the surface on its simulated boards, the dispatch thread and the 40 ms action
// tick running), the touch screen drawn off screen, and the Meters screen showing its inputs page (every input's
// level and gain-reduction meters), then its mix page. A thread moves every meter word on the simulated board
// between two meter reads, so that every meter changes every cycle.
//
// Figures per page: the GUI thread's CPU time per second, the paints of sample meters against the board's meter
// reads (a read whose new level a sample bar did not paint before the next read is a dropped frame; those painted
// after the next read are counted apart as late), and the age of
// the painted levels (from the board's read of the meter to the paint). Goals: under 15 % of one core, no meter
// update older than one tick (40 ms), nothing dropped. Prints its figures and goals; asserts nothing.

#include "BenchSupport.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/ChannelMeteringForms.h"
#include "Oru-Core/TouchScreen/Forms/ParentMeteringForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "Oru-Firmware/OruApplication.h"
#include "Platform/CommandRunner.h"
#include "kit/LineProcess.h"
#include "kit/SimulatedBoard.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/TempSystemRoot.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int kSeconds = 5;
constexpr double kGoalShare = 0.15;
constexpr double kTickMs = 40.0;

using BenchSupport::ThreadCpuSeconds;

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes when each watched bar paints (GUI thread).
class cPaintClock : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            mPaints[watched].push_back(SteadyNs());
        }
        return QObject::eventFilter(watched, event);
    }
    std::map<QObject*, std::vector<std::int64_t>> mPaints;
};

// Gives every meter word on the board a new level after each of the board's meter reads: -6 dB and -40 dB in turn,
// so that every read moves every bar by many pixels. A meter rises to a new level at once but falls at most its
// release per value (3 dB for the channel meters), so the bars go -6, -9, -6, -9 dB and so on. (Levels drawn at
// random from two bands 14 dB apart left, now and then, the risen level on the very pixel row the fallen one had
// reached the read before: about one read in sixty had nothing to paint, which the figures counted as a dropped
// frame.)
class cMeterWordMover
{
public:
    explicit cMeterWordMover(cSimulatedBoard* board)
        : mBoard(board)
        , mThread([this] { Run(); })
    {
    }
    ~cMeterWordMover()
    {
        mStop = true;
        mThread.join();
    }

private:
    void Run()
    {
        const auto word = [](double decibels) { return static_cast<int>(0x7FFFFF * std::pow(10.0, decibels / 20.0)); };
        const int high = word(-6.0);
        const int low = word(-40.0);
        std::size_t lastRead = ~std::size_t{0};
        bool upper = false;
        while (!mStop)
        {
            std::size_t reads = 0;
            mBoard->ExchangeTimes(0, 0, &reads);
            if (reads != lastRead)
            {
                lastRead = reads;
                upper = !upper;
                for (int dsp = 0; dsp < cMardoMeteringDriver::kDSPs; ++dsp)
                {
                    for (int meter = 0; meter < cMardoMeteringDriver::kWordsPerDSP; ++meter)
                    {
                        mBoard->SetMeterWord(dsp, meter, upper ? high : low);
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    cSimulatedBoard* mBoard;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// The GUI thread's event loop for that long, as the program runs it (idle between events).
void RunEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct sFigures
{
    double mShare = 0.0;
    long mReads = 0;
    long mDropped = 0;
    // Of the dropped, those painted after the next read.
    long mLate = 0;
    double mAgeP99Ms = 0.0;
    double mAgeMaxMs = 0.0;
    long mPaints = 0;
    long mRepeaterDrops = 0;
};

// One page shown for kSeconds: the figures of its sample bars against the board's meter reads.
sFigures Measure(cSimulatedBoard& board, const std::vector<QWidget*>& bars)
{
    const cMardoMeteringRepeater* repeater = cOruApplication::Instance()->GetMeteringRepeater();
    const ULONG droppedBefore = repeater ? repeater->GetDroppedBlocks() : 0;
    cPaintClock clock;
    for (QWidget* bar : bars)
    {
        bar->installEventFilter(&clock);
    }
    // Settle a second first: links made, first paints done.
    RunEventLoop(1000);
    clock.mPaints.clear();
    std::size_t firstRead = 0;
    board.ExchangeTimes(0, 0, &firstRead);
    sFigures figures;
    const std::int64_t start = SteadyNs();
    const double cpuStart = ThreadCpuSeconds();
    RunEventLoop(kSeconds * 1000);
    const double cpu = ThreadCpuSeconds() - cpuStart;
    figures.mRepeaterDrops = repeater ? static_cast<long>(repeater->GetDroppedBlocks() - droppedBefore) : 0;
    const std::int64_t end = SteadyNs();
    for (QWidget* bar : bars)
    {
        bar->removeEventFilter(&clock);
    }

    std::size_t total = 0;
    const std::vector<std::int64_t> reads = board.ExchangeTimes(firstRead, 1u << 16, &total);
    figures.mShare = cpu / (static_cast<double>(end - start) * 1e-9);
    std::vector<double> ages;
    for (const auto& entry : clock.mPaints)
    {
        const std::vector<std::int64_t>& paints = entry.second;
        figures.mPaints += static_cast<long>(paints.size());
        // Each read but the last: the first paint after it, before the next read (else it was dropped).
        for (std::size_t r = 0; r + 1 < reads.size(); ++r)
        {
            if (reads[r] < start || reads[r + 1] > end)
            {
                continue;
            }
            ++figures.mReads;
            const auto paint = std::lower_bound(paints.begin(), paints.end(), reads[r]);
            if (paint == paints.end() || *paint >= reads[r + 1])
            {
                ++figures.mDropped;
                // Two paints before the read after next: this read's level came late rather than never.
                const std::int64_t until = r + 2 < reads.size() ? reads[r + 2] : end;
                figures.mLate += std::distance(paint, std::lower_bound(paint, paints.end(), until)) >= 2 ? 1 : 0;
                continue;
            }
            ages.push_back(static_cast<double>(*paint - reads[r]) * 1e-6);
        }
    }
    std::sort(ages.begin(), ages.end());
    if (!ages.empty())
    {
        figures.mAgeP99Ms = ages[std::min(ages.size() - 1, static_cast<size_t>(ages.size() * 0.99))];
        figures.mAgeMaxMs = ages.back();
    }
    return figures;
}

// The level bars of the page's first, middle and last strips.
std::vector<QWidget*> SampleBars(const QList<cChannelStripWithMeters*>& strips)
{
    std::vector<QWidget*> bars;
    for (int index : {0, static_cast<int>(strips.size()) / 2, static_cast<int>(strips.size()) - 1})
    {
        if (index >= 0 && index < strips.size() && strips.at(index)->GetMainMeters())
        {
            bars.push_back(strips.at(index)->GetMainMeters()->GetLeftMeter()->GetBar());
        }
    }
    return bars;
}

void Print(const char* page, int strips, const sFigures& figures)
{
    std::printf("%s page (%d strips): GUI thread %.1f %% of one core (goal under %.0f %%), %ld sample reads, %ld dropped "
                "(goal 0; %ld of them painted late, after the next read), paint age p99 %.1f ms, max %.1f ms (goal within "
                "%.0f ms), %ld sample paints, %ld meter blocks the repeater dropped\n",
                page, strips, figures.mShare * 100.0, kGoalShare * 100.0, figures.mReads, figures.mDropped, figures.mLate,
                figures.mAgeP99Ms, figures.mAgeMaxMs, kTickMs, figures.mPaints, figures.mRepeaterDrops);
}
} // namespace

int main(int argc, char** argv)
{
    BenchSupport::UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    cTempSystemRoot root;
    sKivNetSettings settings;
    settings.mTCPServerPort = 0;
    settings.mDiscoveryPort = FreeUdpPort();
    SetKivNetSettings(settings);
    cSandboxCommandRunner runner;
    runner.SetScriptedResult(QStringLiteral("lsusb"), cSandboxCommandRunner::CodecPresentLsusb());
    cCommandRunner::SetInstance(&runner);
    CreateRegistry();
    cNetworkConnection::InstallAsConnectionTable();
    {
        cSimulatedBoard board;
        cSimulatedSurfaceBoard processing;
        cSimulatedMotorBoard motor;
        cOruApplication* console = cOruApplication::Instance();
        console->StartDispatchThread();
        SetApplicationRunning(true);
        console->StartActionTick();
        console->ShowMainUI();
        for (int waited = 0; waited < 400 && (!console->GetUserInterfaceDialog() ||
                                               !console->GetUserInterfaceDialog()->IsStartupComplete());
             ++waited)
        {
            RunEventLoop(50);
        }
        cUserInterfaceDialog* dialog = console->GetUserInterfaceDialog();
        if (!dialog || !dialog->IsStartupComplete())
        {
            std::printf("the console did not start\n");
            return 1;
        }
        cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_METERS);
        QApplication::processEvents();
        auto* screen = dialog->GetScreenHandler(TFT_SWITCH_METERS)->GetExistingPage()->findChild<cParentMeteringForm*>();
        {
            cMeterWordMover mover(&board);
            const QList<cChannelStripWithMeters*>& inputs = screen->GetInputPage()->GetStrips();
            Print("Inputs", inputs.size(), Measure(board, SampleBars(inputs)));
            screen->GetTabWidget()->RequestTabChange(screen->GetMixTab());
            const QList<cChannelStripWithMeters*>& mixes = screen->GetMixPage()->GetStrips();
            Print("Mix", mixes.size(), Measure(board, SampleBars(mixes)));
        }
        SetApplicationRunning(false);
        cOruApplication::Destroy(true);
    }
    cNetworkConnection::Destroy();
    DestroyRegistry();
    cCommandRunner::SetInstance(nullptr);
    return 0;
}
