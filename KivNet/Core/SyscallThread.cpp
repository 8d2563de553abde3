#include "KivNet/Core/SyscallThread.h"

#include "KivNet/Core/CpuPause.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Platform/ThreadPriority.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// The program-wide wait condition of the dispatch thread. A poster raises the queued count before it
// looks at the sleeping flag; the sleeper raises the flag before it looks at the count (both
// sequentially consistent), so one of them always sees the other.
struct sDispatchWake
{
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::atomic<bool> mSleeping{false};
    std::atomic<bool> mStopRequested{false};
};

// One for the program's life: a connection thread that posts a message may still be inside WakeDispatchThread()
// while the dispatch thread is taken down, so the wait condition is never deleted.
sDispatchWake& TheWake()
{
    static sDispatchWake* const wake = new sDispatchWake;
    return *wake;
}

constexpr int kSpinsBeforeSleep = 50;
// Before that, a few microseconds of looking without giving up the processor: a poster that keeps posting
// finds the thread still awake, and a yield under load can cost a whole time slice.
constexpr int kPausesBeforeYield = 2048;
} // namespace

void WakeDispatchThread()
{
    sDispatchWake& wake = TheWake();
    if (wake.mSleeping.load(std::memory_order_seq_cst))
    {
        std::lock_guard<std::mutex> lock(wake.mMutex);
        wake.mCondition.notify_one();
    }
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
    ThreadPriority::FavourCurrentThread();
    sDispatchWake* const wake = &TheWake();
    while (mRunning.load(std::memory_order_acquire))
    {
        cRegistryRouter* router = GetRegistryRouter();
        if (router)
        {
            router->DispatchMessages();
            // Under steady traffic the next message is usually microseconds away: look again for a
            // short while before paying for a sleep and a wake-up.
            // (The look asks for a ready message, not the queued count, so as not to contend with the posters.)
            for (int pause = 0; pause < kPausesBeforeYield && !router->HasDeliverable(); ++pause)
            {
                CpuPause();
            }
            for (int spin = 0; spin < kSpinsBeforeSleep && !router->HasDeliverable() &&
                               mRunning.load(std::memory_order_relaxed);
                 ++spin)
            {
                std::this_thread::yield();
            }
            if (router->HasDeliverable() && router->IsDispatchEnabled())
            {
                continue;
            }
        }
        std::unique_lock<std::mutex> lock(wake->mMutex);
        wake->mSleeping.store(true, std::memory_order_seq_cst);
        while (!wake->mStopRequested.load() && (!router || router->GetQueuedCount() == 0 || !router->IsDispatchEnabled()))
        {
            wake->mCondition.wait(lock);
        }
        wake->mSleeping.store(false, std::memory_order_seq_cst);
    }
    mFinished.store(true, std::memory_order_release);
}
