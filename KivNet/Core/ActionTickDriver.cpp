#include "KivNet/Core/ActionTickDriver.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Platform/ThreadPriority.h"

#include <QTimerEvent>

#include <algorithm>
#include <thread>

namespace
{
std::atomic<bool> gApplicationRunning{false};
std::atomic<int> gRunningPauses{0};

// The timer ends this much before a deadline; a precise sleep covers the rest, so the event loop's wake-up
// (rounded to whole milliseconds) never makes a tick late.
constexpr auto kTimerMargin = std::chrono::milliseconds(2);
} // namespace

void SetApplicationRunning(bool running)
{
    gApplicationRunning.store(running, std::memory_order_relaxed);
}

bool IsApplicationRunning()
{
    return gApplicationRunning.load(std::memory_order_relaxed) && gRunningPauses.load(std::memory_order_relaxed) == 0;
}

cApplicationRunningPause::cApplicationRunningPause()
{
    gRunningPauses.fetch_add(1, std::memory_order_relaxed);
}

cApplicationRunningPause::~cApplicationRunningPause()
{
    gRunningPauses.fetch_sub(1, std::memory_order_relaxed);
}

cActionTickObject::cActionTickObject(cActionTickDriver* driver)
    : mDriver(driver)
    , mSchedule(cTickSchedule::tClock::now() + std::chrono::milliseconds(cActionTickDriver::kTickPeriodMs),
                std::chrono::milliseconds(cActionTickDriver::kTickPeriodMs))
{
    Arm();
}

cActionTickObject::~cActionTickObject()
{
    if (mTimerId != 0)
    {
        killTimer(mTimerId);
    }
}

void cActionTickObject::Arm()
{
    const auto wait = mSchedule.Deadline() - kTimerMargin - cTickSchedule::tClock::now();
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    mTimerId = startTimer(static_cast<int>(std::max<long long>(0, waitMs)), Qt::PreciseTimer);
}

void cActionTickObject::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
    {
        return;
    }
    killTimer(mTimerId);
    mTimerId = 0;
    std::this_thread::sleep_until(mSchedule.Deadline());
    mDriver->TimerTick();
    mSchedule.Advance(cTickSchedule::tClock::now());
    Arm();
}

cActionTickDriver::cActionTickDriver(cActionTickParent* parent)
    : cNetObject("Action Tick Driver", 0, true, false)
    , mParent(parent)
{
    setObjectName(QStringLiteral("ActionTickThread"));
    mTickMessage.mConnectionId = 0;
    mTickMessage.mDestination = 0;
    mTickMessage.mSource = 0xFFFF;
    mTickMessage.mMethod = M_REG_TICK;
    mTickMessage.SetLength(0);
    mTicksOutstanding.store(1);
    PostNetMessage(&mTickMessage);
}

cActionTickDriver::~cActionTickDriver()
{
    mStopping.store(true);
    quit();
    wait();
    // QThread::wait() orders the thread's end before this point; the flag states that order in a form
    // the thread checker can see too.
    (void)mFinished.load(std::memory_order_acquire);
    Unregister();
}

void cActionTickDriver::run()
{
    {
        cActionTickObject ticker(this);
        setPriority(QThread::HighPriority);
        // The framework's priority has no effect under the ordinary Linux scheduler (Platform/ThreadPriority.h).
        ThreadPriority::RaiseCurrentThread();
        exec();
    }
    mFinished.store(true, std::memory_order_release);
}

void cActionTickDriver::TimerTick()
{
    if (mStopping.load())
    {
        return;
    }
    if (mParent)
    {
        mParent->TickHook();
    }
    if (!IsApplicationRunning())
    {
        return;
    }
    // Only this unit's own queue counts: what other units send waits in queues of its own and delays a
    // tick by one turn at most.
    cRegistryRouter* router = GetRegistryRouter();
    if (!router || router->GetLocalQueuedCount() > kMaximumQueuedForTick || mTicksOutstanding.load() > 1)
    {
        return;
    }
    mTicksOutstanding.fetch_add(1);
    PostNetMessage(&mTickMessage);
}

void cActionTickDriver::ActionTick()
{
    mTicksOutstanding.fetch_sub(1);
}
