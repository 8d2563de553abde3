#include "Oru-Core/UIModel/Storage/BlockWorkers.h"

#include <algorithm>
#include <system_error>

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
    std::unique_lock<std::mutex> lock(mMutex);
    mJobs.push_back(std::move(job));
    // Every thread started so far is busy with a task of its own: one more takes this one.
    if (mIdle < mJobs.size() && mWorkers.size() < mThreads)
    {
        try
        {
            mWorkers.emplace_back([this] { Work(); });
            return;
        }
        catch (const std::system_error&)
        {
            // The system gives no further thread: those started take the task in turn, and with none started
            // it runs here and now.
            if (mWorkers.empty())
            {
                std::function<void()> now = std::move(mJobs.back());
                mJobs.pop_back();
                lock.unlock();
                now();
                return;
            }
        }
    }
    lock.unlock();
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
