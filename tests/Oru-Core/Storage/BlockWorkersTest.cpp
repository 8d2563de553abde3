// The threads that compress and unpack a stream's blocks: every task's result comes back through its future, no
// more threads run than asked for, and the end of the workers leaves no task half done.

#include "Oru-Core/UIModel/Storage/BlockWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(BlockWorkers, EveryTaskGivesItsResultOnAtMostTheThreadsAskedFor)
{
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<std::future<int>> results;
    {
        cBlockWorkers workers(3);
        for (int i = 0; i < 200; ++i)
        {
            results.push_back(workers.Run([i, &mutex, &threads] {
                std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
                return i * i;
            }));
        }
        for (int i = 0; i < 200; ++i)
        {
            EXPECT_EQ(results[static_cast<size_t>(i)].get(), i * i);
        }
    }
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), 3u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(BlockWorkers, EndingWaitsForTasksBegunAndDropsTheRest)
{
    std::atomic<int> begun{0};
    std::atomic<int> finished{0};
    std::vector<std::future<void>> results;
    {
        cBlockWorkers workers(2);
        for (int i = 0; i < 50; ++i)
        {
            results.push_back(workers.Run([&begun, &finished] {
                ++begun;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++finished;
            }));
        }
        while (begun.load() == 0)
        {
            std::this_thread::yield();
        }
    }
    // Whatever had begun has finished; the tasks that had not begun never will, and say so.
    EXPECT_EQ(finished.load(), begun.load());
    int dropped = 0;
    for (std::future<void>& result : results)
    {
        try
        {
            result.get();
        }
        catch (const std::future_error& error)
        {
            EXPECT_EQ(error.code(), std::future_errc::broken_promise);
            ++dropped;
        }
    }
    EXPECT_EQ(dropped, 50 - begun.load());
}
