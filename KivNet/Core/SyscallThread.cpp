#include "KivNet/Core/SyscallThread.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Platform/ThreadPriority.h"

#include <condition_variable>
#include <chrono>
#include <mutex>

namespace
{
// The program-wide wait condition of the dispatch thread. A poster queues its message before it looks at the
// sleeping flag; the sleeper raises the flag before it looks at the queues (both sequentially consistent), so
// one of them always sees the other. The first poster to see the flag takes it down and wakes the thread, so a
// burst of posts meeting a sleeping thread pays for one wake-up, not one each.
struct sDispatchWake
{
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::atomic<bool> mSleeping{false};
    std::atomic<bool> mStopRequested{false};
    // A stream has a batch waiting or must stop: the nap in progress (or the next one) ends at once.
    std::atomic<bool> mNapCut{false};
    std::atomic<unsigned long> mWaits{0};
};

// One for the program's life: a connection thread that posts a message may still be inside WakeDispatchThread()
// while the dispatch thread is taken down, so the wait condition is never deleted.
sDispatchWake& TheWake()
{
    static sDispatchWake* const wake = new sDispatchWake;
    return *wake;
}

// A delivery of at least this many messages at once is a stream, and the thread naps for kStreamNap before it looks
// again instead of asking to be woken: a message that comes meanwhile waits that long at most.
constexpr ULONG kStreamDelivered = cRegistryRouter::kBatchSize;
constexpr std::chrono::microseconds kStreamNap{100};
// The longest sleep on a place marked awaited: its producer may have filled it unaware of the mark, in the moment
// between its look and its store, and then wakes nobody.
constexpr std::chrono::milliseconds kMarkedPlaceWait{1};

void Notify(sDispatchWake& wake)
{
    // Taking the mutex once orders this wake-up after the sleeper's last look or before it: it never falls
    // between its look and its wait. The sleeper is woken after the mutex is let go, so it does not wake only to
    // wait for the mutex.
    {
        std::lock_guard<std::mutex> lock(wake.mMutex);
    }
    wake.mCondition.notify_one();
}
} // namespace

void WakeDispatchThread()
{
    sDispatchWake& wake = TheWake();
    if (wake.mSleeping.load(std::memory_order_seq_cst) && wake.mSleeping.exchange(false, std::memory_order_seq_cst))
    {
        Notify(wake);
    }
}

void WakeAwaitingDispatchThread()
{
    sDispatchWake& wake = TheWake();
    wake.mSleeping.store(false, std::memory_order_seq_cst);
    Notify(wake);
}

void CutDispatchThreadNap()
{
    sDispatchWake& wake = TheWake();
    {
        std::lock_guard<std::mutex> lock(wake.mMutex);
        wake.mNapCut.store(true, std::memory_order_relaxed);
    }
    wake.mCondition.notify_one();
}

unsigned long DispatchThreadWaits()
{
    return TheWake().mWaits.load(std::memory_order_relaxed);
}

cSyscallThread::cSyscallThread()
{
    setObjectName(QStringLiteral("SyscallThread"));
    sDispatchWake& wake = TheWake();
    wake.mSleeping.store(false);
    wake.mStopRequested.store(false);
}

cSyscallThread::~cSyscallThread()
{
    Stop();
}

void cSyscallThread::Start()
{
    if (mRunning.load(std::memory_order_acquire))
    {
        return;
    }
    TheWake().mStopRequested.store(false);
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->SetDispatchEnabled(true);
    }
    mFinished.store(false, std::memory_order_relaxed);
    mRunning.store(true, std::memory_order_release);
    start(QThread::NormalPriority);
}

void cSyscallThread::Stop()
{
    if (!isRunning() && !mRunning.load(std::memory_order_acquire))
    {
        return;
    }
    mRunning.store(false, std::memory_order_release);
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->SetDispatchEnabled(false);
    }
    {
        sDispatchWake& wake = TheWake();
        std::lock_guard<std::mutex> lock(wake.mMutex);
        wake.mStopRequested.store(true);
        wake.mCondition.notify_all();
    }
    wait();
    // QThread::wait() orders the thread's end before this point; the flag states that order in a form
    // the thread checker can see too.
    (void)mFinished.load(std::memory_order_acquire);
}

void cSyscallThread::run()
{
    // Every change turns into its DSP words here before the next tick's exchange: the thread keeps ahead of the
    // machine's ordinary work.
    ThreadPriority::FavourCurrentRelayThread();
    sDispatchWake* const wake = &TheWake();
    while (mRunning.load(std::memory_order_acquire))
    {
        cRegistryRouter* router = GetRegistryRouter();
        const ULONG delivered = router ? router->DispatchMessages(true) : 0;
        std::unique_lock<std::mutex> lock(wake->mMutex);
        if (delivered >= kStreamDelivered)
        {
            // A stream flows: the thread naps a moment and then takes what gathered meanwhile, so that the posters
            // do not pay for a wake-up every few messages. A nap ends at its time, at a stop, or as soon as a stream
            // has a whole batch queued or must stop reading (CutDispatchThreadNap); a look that finds nothing ends
            // the stream.
            wake->mWaits.fetch_add(1, std::memory_order_relaxed);
            wake->mCondition.wait_for(lock, kStreamNap, [wake] {
                return wake->mStopRequested.load() || wake->mNapCut.load(std::memory_order_relaxed);
            });
            wake->mNapCut.store(false, std::memory_order_relaxed);
            continue;
        }
        // Nothing left to deliver: the thread sleeps at once and uses no processor until a post wakes it.
        wake->mSleeping.store(true, std::memory_order_seq_cst);
        bool marked = false;
        while (!wake->mStopRequested.load() && (!router || router->AwaitDeliverable(marked)))
        {
            wake->mWaits.fetch_add(1, std::memory_order_relaxed);
            if (marked)
            {
                wake->mCondition.wait_for(lock, kMarkedPlaceWait);
            }
            else
            {
                wake->mCondition.wait(lock);
            }
            // Woken, or a poster took the flag down on its way to wake the thread: it says again that it sleeps
            // before it looks, so that no later post goes unseen.
            wake->mSleeping.store(true, std::memory_order_seq_cst);
            router = GetRegistryRouter();
            marked = false;
        }
        wake->mSleeping.store(false, std::memory_order_seq_cst);
    }
    mFinished.store(true, std::memory_order_release);
}
