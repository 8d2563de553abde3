#include "Platform/BackgroundTask.h"

#include <utility>

cBackgroundTask::cBackgroundTask(QObject* parent)
    : QObject(parent)
{
}

cBackgroundTask::~cBackgroundTask()
{
    Discard();
}

void cBackgroundTask::Start(std::function<void()> work, std::function<void()> done)
{
    Discard();
    mDone = std::move(done);
    mCompletionDue = true;
    mEnded.store(false, std::memory_order_relaxed);
    mThread = std::thread(
        [this](std::function<void()> job) {
            if (job)
            {
                job();
            }
            // The work's captures go before the hand-over, so that nothing of it is touched on this thread after.
            job = nullptr;
            mEnded.store(true, std::memory_order_release);
            mHandOver.Release();
            QMetaObject::invokeMethod(this, "Complete", Qt::QueuedConnection);
        },
        std::move(work));
}

bool cBackgroundTask::IsRunning() const
{
    return !mEnded.load(std::memory_order_acquire);
}

void cBackgroundTask::Wait()
{
    if (mThread.joinable())
    {
        mThread.join();
    }
}

void cBackgroundTask::Discard()
{
    Wait();
    mCompletionDue = false;
    mDone = nullptr;
}

void cBackgroundTask::Complete()
{
    mHandOver.Acquire();
    // A call posted by a task that was dropped since finds nothing due, or a later task still at work (which is
    // not waited for here, so that this thread keeps turning), or a later task that has ended (whose completion
    // may then run now; its own call finds nothing due).
    if (!mCompletionDue || !mEnded.load(std::memory_order_acquire))
    {
        return;
    }
    Wait();
    mCompletionDue = false;
    // The completion may start the next task.
    const std::function<void()> done = std::exchange(mDone, nullptr);
    if (done)
    {
        done();
    }
}
