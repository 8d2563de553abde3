// Work on a thread of its own with a completion on the object's thread: the work runs off the caller's thread,
// the completion after it, queued and once; waiting and destruction end the work first; a later task drops an
// earlier one's completion that has not run yet; a completion never waits for a thread to end.

#include "Platform/BackgroundTask.h"

#include "kit/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr int kTimeoutMs = 5000;

// Holds the work until the test lets it go, so that it is surely still running meanwhile.
class cGate
{
public:
    void Hold()
    {
        while (!mOpen.load())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Opens the gate from another thread after a while, so that a caller blocked meanwhile is the one waiting.
    std::thread OpenLater()
    {
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            mOpen = true;
        });
    }

private:
    std::atomic<bool> mOpen{false};
};
} // namespace

TEST(BackgroundTask, RunsTheWorkOffTheCallerAndItsCompletionOnTheObjectsThreadAfterIt)
{
    cBackgroundTask task;
    const std::thread::id caller = std::this_thread::get_id();
    // Plain values: the work writes them, the completion reads them, as the callers' results are handed over.
    std::thread::id worker;
    int result = 0;
    int completions = 0;
    task.Start(
        [&] {
            worker = std::this_thread::get_id();
            result = 42;
        },
        [&] {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(result, 42) << "the completion comes after the work";
            EXPECT_FALSE(task.IsRunning());
            ++completions;
        });
    EXPECT_EQ(completions, 0) << "the completion is queued, never run inside Start()";
    ASSERT_TRUE(WaitUntil([&] { return completions > 0; }, kTimeoutMs));
    EXPECT_NE(worker, caller);
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
}

TEST(BackgroundTask, WaitEndsTheWorkAndTheCompletionStillFollowsFromTheEventLoop)
{
    cBackgroundTask task;
    cGate gate;
    bool worked = false;
    int completions = 0;
    task.Start(
        [&] {
            gate.Hold();
            worked = true;
        },
        [&] { ++completions; });
    EXPECT_TRUE(task.IsRunning());
    std::thread opener = gate.OpenLater();
    task.Wait();
    opener.join();
    EXPECT_TRUE(worked);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(WaitUntil([&] { return completions > 0; }, kTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
}

TEST(BackgroundTask, DestructionWaitsForTheWorkAndDropsTheCompletion)
{
    cGate gate;
    std::atomic<bool> worked{false};
    int completions = 0;
    std::thread opener;
    {
        cBackgroundTask task;
        task.Start(
            [&] {
                gate.Hold();
                worked = true;
            },
            [&] { ++completions; });
        opener = gate.OpenLater();
    }
    opener.join();
    EXPECT_TRUE(worked.load()) << "the work ended before the task went";
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 0);
}

TEST(BackgroundTask, ALaterTaskDropsTheCompletionAnEarlierOneHasNotRunYet)
{
    cBackgroundTask task;
    int first = 0;
    int second = 0;
    bool secondWorked = false;
    task.Start([] {}, [&] { ++first; });
    task.Wait();
    // The first task's completion is posted by now; the second task replaces it, and the first one's posted call
    // must not run the second completion before the second work has ended.
    task.Start(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            secondWorked = true;
        },
        [&] {
            EXPECT_TRUE(secondWorked);
            ++second;
        });
    ASSERT_TRUE(WaitUntil([&] { return second > 0; }, kTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(BackgroundTask, ACompletionMayStartTheNextTask)
{
    cBackgroundTask task;
    std::vector<int> order;
    // Set by the last completion alone: the loop below reads it while the second work runs.
    bool ended = false;
    task.Start([&] { order.push_back(1); },
               [&] {
                   order.push_back(2);
                   task.Start([&] { order.push_back(3); },
                              [&] {
                                  order.push_back(4);
                                  ended = true;
                              });
               });
    ASSERT_TRUE(WaitUntil([&] { return ended; }, kTimeoutMs));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// What a thread does as it ends (the destructors of its thread-local objects) may wait for a processor on a busy
// machine; the completion of the work must not wait for it.
TEST(BackgroundTask, ACompletionDoesNotWaitForTheWorkersThreadToEnd)
{
    static std::atomic<bool> released;
    static std::atomic<bool> ended;
    released = false;
    ended = false;
    struct sSlowEnd
    {
        ~sSlowEnd()
        {
            for (int i = 0; i < 2000 && !released.load(); ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ended = true;
        }
    };
    cBackgroundTask task;
    bool completed = false;
    bool endedBeforeTheCompletion = true;
    task.Start(
        [] {
            thread_local sSlowEnd slowEnd;
            (void)slowEnd;
        },
        [&] {
            completed = true;
            endedBeforeTheCompletion = ended.load();
        });
    ASSERT_TRUE(WaitUntil([&] { return completed; }, kTimeoutMs));
    EXPECT_FALSE(endedBeforeTheCompletion) << "the completion waited for the worker thread to end";
    released = true;
}
