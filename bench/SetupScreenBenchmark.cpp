// A full show (500 scenes) stored and recalled from the show manager page of the touch screen, on the whole
// console in this process (engine, surface and network side against the in-process board simulators, the real
// dialog and managers), the page on a private Xvfb: the page's own road with its popups, by touches: Store Show,
// the name typed on the keyboard, Apply (and Yes to the overwrite question once the show exists), until Show
// Stored; the show selected, Recall, Yes, until Show Recalled.
//
// The scenes are filled with the ticks pumped by hand; the rounds run as the console runs: the dispatch thread
// delivers the messages, the action-tick thread ticks every 40 ms and the GUI thread runs its event loop. A 5 ms
// heartbeat timer on the GUI thread measures how long the thread stays away from its loop (touches, slots, paints
// and waits for the registry, the disk and the system builder included; on a loaded machine the thread's own
// descheduling too). Every round times the store from the touch that starts it (Apply, or Yes to the overwrite)
// and the recall from the Yes to its question, each to the popup that ends it, and the longest heartbeat gap of
// each from its first touch (the Apply for the store: the name typed before it is the keyboard's, not the store's;
// the Recall button for the recall) to that popup; the gaps over the goal are counted. Each round's longest gap is
// told apart: the GUI thread's own processor time in it and how often it waited (for a lock, the disk or the X
// server) say whether it was busy, blocked, or ready and kept from a processor.
//
// The rounds run as the machine is and, interleaved with them, on a machine loaded by as many busy processes as it
// has processors (started by the benchmark).
//
// Goals: store and recall each at most 0.5 s as the machine is (the storage's own goals, here with the page's
// road on top), and no heartbeat gap over 20 ms in any round, loaded or not. Prints its figures beside the goals;
// a round that does not end fails the program.
//
// With --watch, every gap over the goal is told with what the GUI thread was seen doing in it (cGapWatch).
// Every gap and recall is told with the time the GUI thread was ready to run and waited for a processor (its
// schedstat), and every recall with the processors that the console's other threads kept busy through it on average
// (the process's processor time, ended threads included, less the GUI thread's, over the recall's wall time); with
// --threads also how many of them were running or ready at once (cRunnableWatch, every half millisecond).
//
//   SetupScreenBenchmark [--rounds N] [--no-load] [--watch] [--threads]   (default 10 rounds of each kind)

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Setup/Memory/ShowManagerForm.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include "BenchSupport.h"
#include "GapWatch.h"
#include "MachineLoad.h"
#include "RunnableWatch.h"
#include "ThreadCpu.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace
{
using tClock = std::chrono::steady_clock;

constexpr int kScenes = 500;
constexpr int kDefaultRounds = 10;
constexpr double kGoalMs = 500.0;
constexpr double kGapGoalMs = 20.0;
const QString kShow = QStringLiteral("full");

double Milliseconds(tClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void PrintSeries(const char* what, std::vector<double> values)
{
    if (values.empty())
    {
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("%-40s min %8.2f  median %8.2f  max %8.2f ms\n", what, values.front(), values[values.size() / 2],
                values.back());
}


// The calling thread's processor time in milliseconds, how often it has waited so far, and how long it was ready to
// run and waited for a processor (the second field of its schedstat).
struct sThreadUse
{
    double mCpuMs = 0;
    long mWaits = 0;
    double mReadyMs = 0;

    static sThreadUse Now()
    {
        sThreadUse use;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        use.mCpuMs = static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6;
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        use.mWaits = usage.ru_nvcsw;
        if (FILE* file = std::fopen("/proc/thread-self/schedstat", "r"))
        {
            unsigned long long ran = 0;
            unsigned long long ready = 0;
            if (std::fscanf(file, "%llu %llu", &ran, &ready) == 2)
            {
                use.mReadyMs = static_cast<double>(ready) / 1e6;
            }
            std::fclose(file);
        }
        return use;
    }
};

// The processor time in milliseconds of every thread of this process, those that have ended included.
double ProcessCpuMs()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

// A round's longest heartbeat gap, with the GUI thread's own use of it.
struct sGap
{
    double mMs = 0;
    double mCpuMs = 0;
    long mWaits = 0;
    // Of the gap, the time the thread was ready to run and waited for a processor.
    double mReadyMs = 0;

    // Busy: it ran most of the gap; blocked: it waited many times; otherwise it was ready and not given a processor.
    const char* Kind() const
    {
        if (mCpuMs > mMs * 0.5)
        {
            return "busy";
        }
        return mWaits > 3 ? "waiting" : "ready, kept from a processor";
    }
};

// The figures of one kind of round.
struct sRounds
{
    std::vector<double> mStores;
    std::vector<double> mRecalls;
    std::vector<double> mStoreGaps;
    std::vector<double> mRecallGaps;
    // The processors that the console's other threads kept busy on average through each recall, and the time the
    // GUI thread was ready to run and waited for a processor in each.
    std::vector<double> mRecallOthersCores;
    std::vector<double> mRecallGuiReady;
    int mGapsOverGoal = 0;
};

void PrintGoal(const char* what, double value, double goal)
{
    std::printf("%-40s %8.2f ms (goal: at most %.2f ms) %s\n", what, value, goal, value <= goal ? "met" : "MISSED");
}

class SetupScreenBenchmark : public cConsoleScreenFixture
{
protected:
    // From here on the console runs on its own threads; the GUI thread runs its event loop (below).
    void RunAsTheConsole()
    {
        mApplication->StartDispatchThread();
        mApplication->StartActionTick();
        SetApplicationRunning(true);
        mHeartbeat.setTimerType(Qt::PreciseTimer);
        mHeartbeat.setInterval(5);
        if (QCoreApplication::arguments().contains(QStringLiteral("--watch")))
        {
            mWatch = std::make_unique<cGapWatch>(2 * mHeartbeat.interval());
            std::printf("watching the GUI thread's gaps; the registry mutex is at %p\n",
                        static_cast<void*>(&GetRegistryRouter()->RegistryMutex()));
        }
        if (QCoreApplication::arguments().contains(QStringLiteral("--threads")))
        {
            mRunnable = std::make_unique<cRunnableWatch>();
        }
        QObject::connect(&mHeartbeat, &QTimer::timeout, [this] {
            const tClock::time_point now = tClock::now();
            const sThreadUse use = sThreadUse::Now();
            const double gap = Milliseconds(now - mLastBeat);
            const std::string seen = mWatch ? mWatch->Beat() : std::string();
            if (mMeasuring && gap > kGapGoalMs && !seen.empty())
            {
                std::printf("    a gap of %.1f ms, the GUI thread seen:\n%s", gap, seen.c_str());
            }
            if (mMeasuring && gap > kGapGoalMs && mRunnable)
            {
                std::printf("    a gap of %.1f ms, the console's other threads running or ready: %s\n", gap,
                            mRunnable->Between(mLastBeat, now).c_str());
            }
            if (mMeasuring)
            {
                if (gap > mLongestGap.mMs)
                {
                    mLongestGap = {gap, use.mCpuMs - mLastUse.mCpuMs, use.mWaits - mLastUse.mWaits,
                                   use.mReadyMs - mLastUse.mReadyMs};
                }
                mGapsOverGoal += gap > kGapGoalMs ? 1 : 0;
            }
            mLastBeat = now;
            mLastUse = use;
        });
        mLastBeat = tClock::now();
        mLastUse = sThreadUse::Now();
        mHeartbeat.start();
    }
    void TearDown() override
    {
        if (mHeartbeat.isActive())
        {
            StopTheConsoleThreads();
        }
        cConsoleScreenFixture::TearDown();
    }
    void StopTheConsoleThreads()
    {
        mHeartbeat.stop();
        mWatch.reset();
        mRunnable.reset();
        SetApplicationRunning(false);
        mApplication->StopDispatchThread();
    }
    // Runs the GUI thread's event loop until the condition holds (at most 60 s); whether it did.
    bool LoopUntil(const std::function<bool()>& condition)
    {
        const tClock::time_point start = tClock::now();
        while (!condition())
        {
            if (tClock::now() - start > std::chrono::seconds(60))
            {
                return false;
            }
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }
    // A turn of the loop, then the longest gap and the gaps over the goal counted from here.
    void BeginMeasure()
    {
        LoopUntil([] { return true; });
        mLastBeat = tClock::now();
        mLastUse = sThreadUse::Now();
        mLongestGap = sGap();
        mMeasuring = true;
        if (mRunnable)
        {
            mRunnable->Arm();
        }
    }
    // The round's longest gap, and no more counting until the next round.
    void EndMeasure()
    {
        mRoundGap = mLongestGap;
        mMeasuring = false;
        if (mRunnable)
        {
            mRoundRunnable = mRunnable->Disarm();
        }
    }
    bool Shown(cShowManagerForm::ePopup popup) const { return mForm->GetPopup(popup)->IsDisplayed(); }
    // The popup answered, then a few turns of the loop for what the answer set off.
    void Answer(cShowManagerForm::ePopup popup, int button)
    {
        Touches::Answer(mForm->GetPopup(popup), button);
        const tClock::time_point until = tClock::now() + std::chrono::milliseconds(100);
        LoopUntil([until] { return tClock::now() >= until; });
    }

    // Store Show, the name, Apply, Yes to overwrite when asked, until Show Stored; the wall time in ms from the
    // touch that starts the store (Apply, or Yes to the overwrite).
    double StoreByTouch()
    {
        Touches::Tap(mForm->GetStoreButton());
        cKeyboardForm* keyboard = mForm->GetStoreKeyboard();
        Touches::Type(keyboard->GetKeys(), kShow);
        // The store starts with the Apply: the gaps are measured from here.
        BeginMeasure();
        tClock::time_point start = tClock::now();
        Touches::Tap(keyboard->GetActionButtons().front());
        if (Shown(cShowManagerForm::POPUP_OVERWRITE_ON_STORE))
        {
            start = tClock::now();
            Touches::Answer(mForm->GetPopup(cShowManagerForm::POPUP_OVERWRITE_ON_STORE), 0);
        }
        if (!LoopUntil([this] { return Shown(cShowManagerForm::POPUP_STORED); }))
        {
            return -1.0;
        }
        const double ms = Milliseconds(tClock::now() - start);
        EndMeasure();
        Answer(cShowManagerForm::POPUP_STORED, 0);
        return ms;
    }

    // The show selected, Recall, Yes, until Show Recalled; the wall time in ms from the Yes.
    double RecallByTouch()
    {
        cListboxWidget* box = mForm->GetList(cShowManagerForm::LIST_SBC);
        for (int i = 0; i < box->GetItemCount(); ++i)
        {
            if (box->GetItemText(i) == kShow)
            {
                Touches::TapRow(box, i);
            }
        }
        // The threads' times are read outside the measured gaps.
        const tClock::time_point begun = tClock::now();
        const double processBefore = ProcessCpuMs();
        const sThreadUse guiBefore = sThreadUse::Now();
        const std::vector<ThreadCpu::sThread> threadsBefore = ThreadCpu::Read();
        BeginMeasure();
        Touches::Tap(mForm->GetButton(cShowManagerForm::LIST_SBC, "RecallButton"));
        if (!Shown(cShowManagerForm::POPUP_RECALL_CONFIRMATION))
        {
            return -1.0;
        }
        const tClock::time_point start = tClock::now();
        Touches::Answer(mForm->GetPopup(cShowManagerForm::POPUP_RECALL_CONFIRMATION), 0);
        if (!LoopUntil([this] { return Shown(cShowManagerForm::POPUP_RECALLED); }))
        {
            return -1.0;
        }
        const double ms = Milliseconds(tClock::now() - start);
        EndMeasure();
        const sThreadUse guiAfter = sThreadUse::Now();
        const std::vector<ThreadCpu::sThread> threadsAfter = ThreadCpu::Read();
        mRecallDispatchMs = ThreadCpu::Used(threadsBefore, threadsAfter, "SyscallThread") * 1000.0;
        mRecallTickMs = ThreadCpu::Used(threadsBefore, threadsAfter, "ActionTickThrea") * 1000.0;
        mRecallGui.mCpuMs = guiAfter.mCpuMs - guiBefore.mCpuMs;
        mRecallGui.mReadyMs = guiAfter.mReadyMs - guiBefore.mReadyMs;
        mRecallOthersCores =
            (ProcessCpuMs() - processBefore - mRecallGui.mCpuMs) / Milliseconds(tClock::now() - begun);
        mRecallRunnable = mRoundRunnable;
        Answer(cShowManagerForm::POPUP_RECALLED, 0);
        return ms;
    }

    cShowManagerForm* mForm = nullptr;
    QTimer mHeartbeat;
    std::unique_ptr<cGapWatch> mWatch;
    std::unique_ptr<cRunnableWatch> mRunnable;
    tClock::time_point mLastBeat;
    sThreadUse mLastUse;
    sGap mLongestGap;
    int mGapsOverGoal = 0;
    bool mMeasuring = false;
    // The longest gap of the last store or recall.
    sGap mRoundGap;
    // The processors the console's threads besides the GUI thread kept busy on average in the last recall, and
    // (with --threads) how many of them were running or ready at once.
    double mRecallOthersCores = 0;
    // The GUI thread's own time in the last recall and its time ready and waiting for a processor; the dispatch
    // thread's and the action tick's processor time in it.
    sThreadUse mRecallGui;
    double mRecallDispatchMs = 0;
    double mRecallTickMs = 0;
    cRunnableWatch::sFigures mRecallRunnable;
    cRunnableWatch::sFigures mRoundRunnable;
};
} // namespace

TEST_F(SetupScreenBenchmark, AFullShowStoredAndRecalledFromTheShowManagerPage)
{
    ASSERT_TRUE(StartConsole());
    const UWORD patchManager = mApplication->GetEngineRoot()->GetPatchManager()->GetHandle();
    cRecordingListener desk("Scene Filler");
    const tClock::time_point filling = tClock::now();
    for (UWORD scene = 1; scene <= kScenes; ++scene)
    {
        desk.Send(patchManager, cPatchManager::M_STORE,
                  {static_cast<UBYTE>(scene >> 8), static_cast<UBYTE>(scene & 0xFF)});
        Pump();
    }
    Settle(4);
    const double fillMs = Milliseconds(tClock::now() - filling);
    mForm = new cShowManagerForm(mHolder);
    ShowForm(mForm);
    RunAsTheConsole();

    const BenchSupport::sRoundOptions options =
        BenchSupport::ReadRoundOptions(QCoreApplication::arguments(), kDefaultRounds);
    const int rounds = options.mRounds;
    const bool loaded = options.mLoaded;
    cMachineLoad load;
    sRounds asItIs;
    sRounds underLoad;
    std::printf("A full show from the show manager page, %d rounds as the machine is%s (whole console in-process, "
                "Xvfb); load average %.1f\n",
                rounds, loaded ? " and as many loaded by busy processes" : "", BenchSupport::LoadAverage());
    std::printf("%-40s %8.0f ms (%d scene stores)\n", "filling the scenes", fillMs, kScenes);
    for (int round = 0; round < rounds * (loaded ? 2 : 1); ++round)
    {
        const bool loadedRound = loaded && round % 2 == 1;
        sRounds& figures = loadedRound ? underLoad : asItIs;
        if (loadedRound)
        {
            load.Start();
        }
        const int overBefore = mGapsOverGoal;
        const double store = StoreByTouch();
        ASSERT_GE(store, 0.0) << "a store did not end (round " << round << ")";
        const sGap storeGap = mRoundGap;
        const double recall = RecallByTouch();
        ASSERT_GE(recall, 0.0) << "a recall did not end (round " << round << ")";
        const sGap recallGap = mRoundGap;
        load.Stop();
        figures.mRecallOthersCores.push_back(mRecallOthersCores);
        figures.mRecallGuiReady.push_back(mRecallGui.mReadyMs);
        figures.mStores.push_back(store);
        figures.mRecalls.push_back(recall);
        figures.mStoreGaps.push_back(storeGap.mMs);
        figures.mRecallGaps.push_back(recallGap.mMs);
        figures.mGapsOverGoal += mGapsOverGoal - overBefore;
        std::printf("  round %2d %-6s (load %4.1f): store %7.1f ms, longest gap %5.1f ms (%s: %.1f ms its own, %.1f "
                    "ms ready, %ld waits); recall %7.1f ms, longest gap %5.1f ms (%s: %.1f ms its own, %.1f ms ready, "
                    "%ld waits)\n",
                    round / (loaded ? 2 : 1) + 1, loadedRound ? "loaded" : "as is", BenchSupport::LoadAverage(), store,
                    storeGap.mMs, storeGap.Kind(), storeGap.mCpuMs, storeGap.mReadyMs, storeGap.mWaits, recall,
                    recallGap.mMs, recallGap.Kind(), recallGap.mCpuMs, recallGap.mReadyMs, recallGap.mWaits);
        std::printf("           in the recall the GUI thread ran %.1f ms and was ready and waited %.1f ms; the "
                    "dispatch thread ran %.1f ms, the action tick %.1f ms; the console's threads besides the GUI kept "
                    "%.1f processors busy (of %d)",
                    mRecallGui.mCpuMs, mRecallGui.mReadyMs, mRecallDispatchMs, mRecallTickMs, mRecallOthersCores,
                    cMachineLoad::Processors());
        if (mRunnable)
        {
            std::printf("; running or ready at once: at most %d, mean %.1f (at the most:", mRecallRunnable.mMostAtOnce,
                        mRecallRunnable.mMean);
            for (const auto& entry : mRecallRunnable.mAtMost)
            {
                std::printf(" %s x %d", entry.first.c_str(), entry.second);
            }
            std::printf(")");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    StopTheConsoleThreads();

    for (int kind = 0; kind < (loaded ? 2 : 1); ++kind)
    {
        const sRounds& figures = kind == 0 ? asItIs : underLoad;
        std::printf("%s, %d rounds:\n", kind == 0 ? "As the machine is" : "Loaded", rounds);
        PrintSeries("store, its touch to Show Stored", figures.mStores);
        PrintSeries("  longest heartbeat gap of the GUI thread", figures.mStoreGaps);
        PrintSeries("recall, Yes to Show Recalled", figures.mRecalls);
        PrintSeries("  longest heartbeat gap of the GUI thread", figures.mRecallGaps);
        PrintSeries("  the GUI thread ready, kept from a core", figures.mRecallGuiReady);
        {
            std::vector<double> cores = figures.mRecallOthersCores;
            std::sort(cores.begin(), cores.end());
            std::printf("%-40s min %8.2f  median %8.2f  max %8.2f (of %d)\n",
                        "  processors its other threads kept busy", cores.front(), cores[cores.size() / 2],
                        cores.back(), cMachineLoad::Processors());
        }
        std::vector<double> stores = figures.mStores;
        std::vector<double> recalls = figures.mRecalls;
        std::sort(stores.begin(), stores.end());
        std::sort(recalls.begin(), recalls.end());
        if (kind == 0)
        {
            PrintGoal("store (median)", stores[stores.size() / 2], kGoalMs);
            PrintGoal("recall (median)", recalls[recalls.size() / 2], kGoalMs);
        }
        std::printf("%-40s %8d (%d rounds)\n", "heartbeat gaps over the goal", figures.mGapsOverGoal, rounds);
        PrintGoal("longest heartbeat gap (all rounds)",
                  std::max(*std::max_element(figures.mStoreGaps.begin(), figures.mStoreGaps.end()),
                           *std::max_element(figures.mRecallGaps.begin(), figures.mRecallGaps.end())),
                  kGapGoalMs);
    }
}
