#include "Oru-Core/Components/Binding/SystemBuilderWait.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <utility>

namespace
{
// How often waiting work looks at the builder: the builder answers on the dispatch thread and says nothing when it
// is done, so the GUI thread looks again between its other events.
constexpr int kLookAgainMs = 1;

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
