// The priorities of the threads that keep time: the board managers' mutex passes a waiting thread's priority on
// to its holder and locks recursively; a favoured thread gets its nice value, its own thread's alone (the touch
// screen's thread a stronger one), and a relay thread its short turn as well.

#include "Platform/InheritingMutex.h"
#include "Platform/SchedulingAttributes.h"
#include "Platform/ThreadPriority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
int OwnNice()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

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

// The nice value a favouring gave its thread, and the one a thread started by it afterwards begins with.
struct sFavoured
{
    bool mGranted = false;
    int mFavoured = 0;
    int mStarted = 0;
    // The length of the favoured thread's turn as the system reports it (0: not reported).
    unsigned long long mTurnNs = 0;
};

unsigned long long OwnTurnNs()
{
#ifdef SYS_sched_getattr
    sSchedulingAttributes attributes{};
    if (::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0)
    {
        return attributes.mRuntime;
    }
#endif
    return 0;
}

sFavoured FavourOnWorker(bool (*favour)())
{
    sFavoured result;
    std::thread worker([&] {
        result.mGranted = favour();
        result.mFavoured = OwnNice();
        result.mTurnNs = OwnTurnNs();
        std::thread later([&] { result.mStarted = OwnNice(); });
        later.join();
    });
    worker.join();
    return result;
}
} // namespace

TEST(ThreadPriority, FavouredThreadsGetTheirNiceValueAlone)
{
    const struct
    {
        const char* mName;
        bool (*mFavour)();
        int mNice;
    } kCases[] = {
        {"favoured", &ThreadPriority::FavourCurrentThread, ThreadPriority::kFavouredNice},
        {"relay", &ThreadPriority::FavourCurrentRelayThread, ThreadPriority::kFavouredNice},
        {"touch screen", &ThreadPriority::FavourCurrentGuiThread, ThreadPriority::kGuiNice},
    };
    const int before = OwnNice();
    for (const auto& tCase : kCases)
    {
        SCOPED_TRACE(tCase.mName);
        const sFavoured favoured = FavourOnWorker(tCase.mFavour);
        if (!favoured.mGranted)
        {
            GTEST_SKIP() << "no privilege to lower a nice value here";
        }
        EXPECT_EQ(favoured.mFavoured, tCase.mNice);
        EXPECT_EQ(OwnNice(), before) << "the other threads keep theirs";
        EXPECT_EQ(favoured.mStarted, 0) << "a thread the favoured one starts begins with the ordinary value";
    }
}

TEST(ThreadPriority, RelayThreadsAloneAskForAShortTurn)
{
    const sFavoured ordinary = FavourOnWorker(&ThreadPriority::FavourCurrentThread);
    const sFavoured relay = FavourOnWorker(&ThreadPriority::FavourCurrentRelayThread);
    const sFavoured gui = FavourOnWorker(&ThreadPriority::FavourCurrentGuiThread);
    // A system that reports no turn for the ordinary class has none of a chosen length either.
    if (!relay.mGranted || ordinary.mTurnNs == 0)
    {
        GTEST_SKIP() << "the system has no turns of a chosen length here";
    }
    EXPECT_EQ(relay.mTurnNs, ThreadPriority::kRelayTurnNs);
    EXPECT_NE(ordinary.mTurnNs, ThreadPriority::kRelayTurnNs) << "a thread favoured only keeps the ordinary turn";
    EXPECT_EQ(gui.mTurnNs, ordinary.mTurnNs) << "the touch screen's thread keeps the ordinary turn: a short one "
                                                "had it preempted while it paints";
}

// A thread another part of the program started is favoured by its name, and only it: the caller and a thread of
// another name keep their values.
TEST(ThreadPriority, ThreadsNamedSoAreFavouredAndNoOther)
{
    bool granted = false;
    std::thread probe([&] { granted = ThreadPriority::FavourCurrentThread(); });
    probe.join();
    if (!granted)
    {
        GTEST_SKIP() << "no privilege to lower a nice value here";
    }
    const int before = OwnNice();
    std::mutex mutex;
    std::condition_variable changed;
    bool over = false;
    int ready = 0;
    auto worker = [&](const char* name, int& nice) {
        pthread_setname_np(pthread_self(), name);
        std::unique_lock<std::mutex> lock(mutex);
        ++ready;
        changed.notify_all();
        changed.wait(lock, [&] { return over; });
        nice = OwnNice();
    };
    int namedNice = 99;
    int otherNice = 99;
    std::thread named(worker, "OruTestReader", std::ref(namedNice));
    std::thread other(worker, "OruTestReade", std::ref(otherNice));
    int favoured = 0;
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return ready == 2; });
        favoured = ThreadPriority::FavourThreadsNamed("OruTestReader");
        over = true;
        changed.notify_all();
    }
    named.join();
    other.join();
    EXPECT_EQ(favoured, 1);
    EXPECT_EQ(namedNice, ThreadPriority::kFavouredNice);
    EXPECT_EQ(otherNice, before) << "a name that only begins the same is another";
    EXPECT_EQ(OwnNice(), before) << "the caller keeps its value";
    EXPECT_EQ(ThreadPriority::FavourThreadsNamed("NoSuchThread"), 0);
}
