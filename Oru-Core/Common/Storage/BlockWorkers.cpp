/*
 * Runs posted tasks on a limited set of threads, started only when the idle ones cannot cover the
 * queue. Post and Work share the queue and the idle count under one mutex; the destructor drops
 * waiting tasks and joins the threads after their current ones.
 */
#include "Oru-Core/Common/Storage/BlockWorkers.h"

#include <algorithm>

cBlockWorkers::cBlockWorkers(int threads)
    : mThreads(static_cast<std::size_t>(std::max(threads, 1)))
{
}

cBlockWorkers::~cBlockWorkers()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        dropped.swap(mJobs);
    }
    mWake.notify_all();
    for (std::thread& worker : mWorkers)
    {
        worker.join();
    }
}

void cBlockWorkers::Post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs.push_back(std::move(job));
        // Every thread started so far is busy with a task of its own: one more takes this one.
        if (mIdle < mJobs.size() && mWorkers.size() < mThreads)
        {
            mWorkers.emplace_back([this] { Work(); });
            return;
        }
    }
    mWake.notify_one();
}

void cBlockWorkers::Work()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
        ++mIdle;
        mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        --mIdle;
        if (mStopping)
        {
            return;
        }
        std::function<void()> job = std::move(mJobs.front());
        mJobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}
