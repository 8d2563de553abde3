#include "Oru-Core/Components/Binding/SystemBuilderWait.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <deque>
#include <utility>

namespace
{
// How often waiting work looks at the builder besides the builder's own notice that it is done (which comes from
// the dispatch thread as a posted call): for the longest waits, and for a notice that found the builder busy again.
constexpr int kLookAgainMs = 2;

struct sWaitingWork
{
    QPointer<QObject> mContext;
    std::function<void()> mWork;
    QElapsedTimer mWaited;
    int mLongestMs = kSystemBuilderWaitMs;
};

std::deque<sWaitingWork>& WaitingWorks()
{
    static std::deque<sWaitingWork> works;
    return works;
}

bool BuilderBusy()
{
    const cSystemBuilder* builder = GetSystemBuilder();
    return builder && builder->IsLinking();
}

void RunReadyWorks();

// The GUI thread's single-shot timer that runs the waiting works on its next turn; made on the GUI thread before
// the builder is given the notice below, and read by the dispatch thread.
std::atomic<QTimer*> gIdleTimer{nullptr};

QTimer* IdleTimer()
{
    static QPointer<QTimer> timer;
    if (!timer)
    {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, &RunReadyWorks);
        gIdleTimer.store(timer, std::memory_order_release);
    }
    return timer;
}

// The builder's notice that its queue is done (on the dispatch thread): the GUI thread looks at the waiting works
// on its next turn. The timer is started by a queued call by name, whose event Qt itself makes and deletes, so
// that nothing of this thread's making is deleted on the GUI thread.
void BuilderIdle()
{
    if (QTimer* timer = gIdleTimer.load(std::memory_order_acquire))
    {
        QMetaObject::invokeMethod(timer, "start", Qt::QueuedConnection);
    }
}

QTimer* LookAgainTimer()
{
    static QPointer<QTimer> timer;
    if (!timer)
    {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(kLookAgainMs);
        QObject::connect(timer, &QTimer::timeout, &RunReadyWorks);
    }
    return timer;
}

void RunReadyWorks()
{
    std::deque<sWaitingWork>& works = WaitingWorks();
    while (!works.empty())
    {
        sWaitingWork& front = works.front();
        if (!front.mContext)
        {
            works.pop_front();
            continue;
        }
        const bool waitedEnough = front.mLongestMs >= 0 && front.mWaited.elapsed() >= front.mLongestMs;
        if (BuilderBusy() && !waitedEnough)
        {
            break;
        }
        // The work may ask for more work; it goes behind whatever waits.
        const std::function<void()> work = std::move(front.mWork);
        works.pop_front();
        work();
    }
    if (works.empty())
    {
        LookAgainTimer()->stop();
        if (cSystemBuilder* builder = GetSystemBuilder())
        {
            builder->SetIdleNotice(nullptr);
        }
    }
}
} // namespace

void WhenSystemBuilderIdle(QObject* context, std::function<void()> work, int longestMs)
{
    std::deque<sWaitingWork>& works = WaitingWorks();
    if (works.empty() && !BuilderBusy())
    {
        work();
        return;
    }
    sWaitingWork waiting;
    waiting.mContext = context;
    waiting.mWork = std::move(work);
    waiting.mWaited.start();
    waiting.mLongestMs = longestMs;
    works.push_back(std::move(waiting));
    IdleTimer();
    if (cSystemBuilder* builder = GetSystemBuilder())
    {
        builder->SetIdleNotice(&BuilderIdle);
    }
    QTimer* timer = LookAgainTimer();
    if (!timer->isActive())
    {
        timer->start();
    }
}

bool IsWaitingForSystemBuilder(const QObject* context)
{
    for (const sWaitingWork& waiting : WaitingWorks())
    {
        if (waiting.mContext == context)
        {
            return true;
        }
    }
    return false;
}
