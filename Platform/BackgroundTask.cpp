/*
 * Runs one job at a time on a worker thread and reports its end through the Qt event loop. Start
 * hands the job over under mMutex, Run executes it with the mutex released, marks it ended and
 * posts Complete, which calls the completion. Task numbers let Complete tell whether the latest
 * job has ended, while Wait and Discard block on the same ended state.
 */
#include "Platform/BackgroundTask.h"

#include <utility>

cBackgroundTask::cBackgroundTask(QObject* parent)
    : QObject(parent)
{
}

cBackgroundTask::~cBackgroundTask()
{
    Discard();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWake.notify_one();
    if (mThread.joinable())
    {
        mThread.join();
    }
}

void cBackgroundTask::Start(std::function<void()> work, std::function<void()> done)
{
    Discard();
    mDone = std::move(done);
    mCompletionDue = true;
    ++mTask;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWork = std::move(work);
        mWorkTask = mTask;
        mHasWork = true;
        mEnded.store(false, std::memory_order_relaxed);
    }
    // The first task creates the thread, which finds mHasWork already set and so needs no wake-up.
    if (!mThread.joinable())
    {
        mThread = std::thread(&cBackgroundTask::Run, this);
        return;
    }
    mWake.notify_one();
}

bool cBackgroundTask::IsRunning() const
{
    return !mEnded.load(std::memory_order_acquire);
}

void cBackgroundTask::Wait()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // mEnded starts out true, so this returns at once when no task was ever started.
    mEndedCondition.wait(lock, [this] { return !mHasWork && mEnded.load(std::memory_order_relaxed); });
}

void cBackgroundTask::Discard()
{
    Wait();
    mCompletionDue = false;
    mDone = nullptr;
}

void cBackgroundTask::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
        mWake.wait(lock, [this] { return mHasWork || mStopping; });
        if (!mHasWork)
        {
            return;
        }
        std::function<void()> job = std::exchange(mWork, nullptr);
        const unsigned task = mWorkTask;
        mHasWork = false;
        lock.unlock();
        if (job)
        {
            job();
        }
        // The work's captures go before the hand-over, so that nothing of it is touched on this thread after.
        job = nullptr;
        lock.lock();
        mEndedTask.store(task, std::memory_order_release);
        mEnded.store(true, std::memory_order_release);
        mEndedCondition.notify_all();
        lock.unlock();
        mHandOver.Release();
        QMetaObject::invokeMethod(this, "Complete", Qt::QueuedConnection);
        lock.lock();
    }
}

void cBackgroundTask::Complete()
{
    mHandOver.Acquire();
    // A later task still at work is not waited for here, so that this thread keeps turning.
    if (!mCompletionDue || mEndedTask.load(std::memory_order_acquire) != mTask)
    {
        return;
    }
    mCompletionDue = false;
    // The completion may start the next task.
    const std::function<void()> done = std::exchange(mDone, nullptr);
    if (done)
    {
        done();
    }
}
