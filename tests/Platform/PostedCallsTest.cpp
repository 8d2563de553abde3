/*
 * Posts numbered calls from four threads and lets the main thread's event loop run them. One list
 * per posting thread then shows lost, repeated or reordered calls.
 */
#include "Platform/PostedCalls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Gives up after 5000 rounds, so a lost call ends in a failed check instead of a hang. Callers
// must check the result themselves.
void RunEventsUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 5000 && !done(); ++i)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}
} // namespace

// Calls posted from several threads run on the object's thread, each once, in the order each thread posted them.
TEST(PostedCalls, CallsFromOtherThreadsRunOnTheObjectsThreadInOrder)
{
    int argc = 0;
    // An application that already exists is used and left alone; app is then null and the delete
    // below does nothing.
    QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, nullptr);
    {
        cPostedCalls posted;
        constexpr int kThreads = 4;
        constexpr int kCalls = 200;
        std::vector<std::vector<int>> seen(kThreads);
        // Atomic because it is raised precisely when a call runs on a wrong thread.
        std::atomic<int> offThread{0};
        const QThread* const home = QThread::currentThread();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kCalls; ++i)
                {
                    // The numbers t and i are copied, since the call runs after the loop has moved
                    // on.
                    posted.Post([&, t, i] {
                        if (QThread::currentThread() != home)
                        {
                            ++offThread;
                        }
                        seen[static_cast<size_t>(t)].push_back(i);
                    });
                }
            });
        }
        // This thread runs no events while it joins, so all 800 calls are waiting when the loop
        // below starts.
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        RunEventsUntil([&] {
            size_t total = 0;
            for (const auto& list : seen)
            {
                total += list.size();
            }
            return total == kThreads * kCalls;
        });
        EXPECT_EQ(offThread.load(), 0);
        for (const auto& list : seen)
        {
            ASSERT_EQ(list.size(), static_cast<size_t>(kCalls));
            for (int i = 0; i < kCalls; ++i)
            {
                EXPECT_EQ(list[static_cast<size_t>(i)], i);
            }
        }
        // Calls left waiting go with the object.
        posted.Post([&] { seen[0].push_back(-1); });
    }
    // The list is gone by now as well, so a call that outlived its object would write into
    // destroyed memory.
    QCoreApplication::processEvents();
    delete app;
}
