#include "KivNet/Core/ActionTickDriver.h"

#include "KivNet/Core/RegistryRouter.h"

#include <QTimerEvent>

namespace
{
std::atomic<bool> gApplicationRunning{false};
} // namespace

void SetApplicationRunning(bool running)
{
    gApplicationRunning.store(running, std::memory_order_relaxed);
}

bool IsApplicationRunning()
{
    return gApplicationRunning.load(std::memory_order_relaxed);
}

cActionTickObject::cActionTickObject(cActionTickDriver* driver)
    : mDriver(driver)
    , mTimerId(startTimer(cActionTickDriver::kTickPeriodMs, Qt::PreciseTimer))
{
}

cActionTickObject::~cActionTickObject()
{
    killTimer(mTimerId);
}

void cActionTickObject::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == mTimerId)
    {
        mDriver->TimerTick();
    }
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
