// The priorities of the threads that keep time: the board managers' mutex passes a waiting thread's priority on
// to its holder and locks recursively; a favoured thread gets its nice value, its own thread's alone.

#include "Platform/InheritingMutex.h"
#include "Platform/ThreadPriority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace
{
int OwnNice()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}
} // namespace

TEST(InheritingRecursiveMutex, LocksRecursivelyAndExcludesOtherThreads)
{
    cInheritingRecursiveMutex mutex;
    EXPECT_TRUE(mutex.InheritsPriority()) << "Linux gives every mutex priority inheritance";
    std::lock_guard<cInheritingRecursiveMutex> outer(mutex);
    {
        std::lock_guard<cInheritingRecursiveMutex> inner(mutex);
        bool taken = true;
        std::thread other([&] { taken = mutex.try_lock(); });
        other.join();
        EXPECT_FALSE(taken) << "held twice by this thread";
    }
    bool taken = true;
    std::thread other([&] { taken = mutex.try_lock(); });
    other.join();
    EXPECT_FALSE(taken) << "still held once by this thread";
}

TEST(InheritingRecursiveMutex, IsFreeOnceEveryLockIsUndone)
{
    cInheritingRecursiveMutex mutex;
    mutex.lock();
    mutex.lock();
    mutex.unlock();
    mutex.unlock();
    std::atomic<bool> taken{false};
    std::thread other([&] {
        taken = mutex.try_lock();
        if (taken)
        {
            mutex.unlock();
        }
    });
    other.join();
    EXPECT_TRUE(taken);
}

TEST(ThreadPriority, FavouredThreadGetsItsNiceValueAlone)
{
    const int before = OwnNice();
    int favoured = 0;
    int started = 0;
    bool granted = false;
    std::thread worker([&] {
        granted = ThreadPriority::FavourCurrentThread();
        favoured = OwnNice();
        std::thread later([&] { started = OwnNice(); });
        later.join();
    });
    worker.join();
    if (!granted)
    {
        GTEST_SKIP() << "no privilege to lower a nice value here";
    }
    EXPECT_EQ(favoured, ThreadPriority::kFavouredNice);
    EXPECT_EQ(OwnNice(), before) << "the other threads keep theirs";
    EXPECT_EQ(started, 0) << "a thread the favoured one starts begins with the ordinary value";
}
