#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run the blocks of one bzip2 stream, for its writer and its reader. A thread is started when a
// task comes and every thread already started is busy, up to the given number, and it takes task after task until
// the object goes; so a stream of many blocks costs a few thread starts, not one per block, and what a thread keeps
// for its work (thread_local buffers) serves every block it takes. Tasks start in the order they were given.
//
// The destructor waits for the tasks that have begun; tasks that have not begun are dropped (their futures report
// a broken promise).
class cBlockWorkers
{
public:
    explicit cBlockWorkers(int threads);
    ~cBlockWorkers();
    cBlockWorkers(const cBlockWorkers&) = delete;
    cBlockWorkers& operator=(const cBlockWorkers&) = delete;

    template <typename tTask> std::future<decltype(std::declval<tTask&>()())> Run(tTask task)
    {
        typedef decltype(task()) tResult;
        auto packaged = std::make_shared<std::packaged_task<tResult()>>(std::move(task));
        std::future<tResult> result = packaged->get_future();
        Post([packaged] { (*packaged)(); });
        return result;
    }

private:
    void Post(std::function<void()> job);
    void Work();

    const std::size_t mThreads;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mJobs;
    std::vector<std::thread> mWorkers;
    std::size_t mIdle = 0;
    bool mStopping = false;
};
