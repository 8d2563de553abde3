#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/Core/ThreadController.h"
#include "TestObjects.h"
#include "kit/RouterFixture.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <chrono>
#include <thread>

namespace
{
using cDispatchAndTickTest = cRouterFixture;

// Counts the messages it receives (from any thread's point of view).
class cCountingObject : public cNetObject
{
public:
    explicit cCountingObject(const char* name)
        : cNetObject(name, 1, false, false)
    {
    }
    ~cCountingObject() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        (void)message;
        mCount.fetch_add(1);
    }
    std::atomic<int> mCount{0};
};

// On each tick it sends one message to a peer; on each tock it notes how many the peer had by then.
class cTickPoster : public cNetObject
{
public:
    cTickPoster(cTestObject* peer)
        : cNetObject("poster", 0, true, true)
        , mPeer(peer)
    {
    }
    ~cTickPoster() override { Unregister(); }
    void ActionTick() override
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(++mSent, 0);
        SendControlMessage(0, mPeer->GetHandle(), PARAMETER_BASE, 2);
    }
    void ActionTock() override { mSeenAtTock.push_back(static_cast<int>(mPeer->mReceived.size())); }
    cTestObject* mPeer;
    UWORD mSent = 0;
    std::vector<int> mSeenAtTock;
};

// On its first tick it deletes the chosen tick-list objects (possibly itself).
class cDeleterOnTick : public cNetObject
{
public:
    cDeleterOnTick(std::vector<std::unique_ptr<cNetObject>>* objects, std::vector<int> victims)
        : cNetObject("deleter", 0, true, false)
        , mObjects(objects)
        , mVictims(std::move(victims))
    {
    }
    ~cDeleterOnTick() override { Unregister(); }
    void ActionTick() override
    {
        std::vector<int> victims;
        victims.swap(mVictims);
        for (int victim : victims)
        {
            (*mObjects)[victim].reset(); // may be this object: nothing is touched afterwards
        }
    }

private:
    std::vector<std::unique_ptr<cNetObject>>* mObjects;
    std::vector<int> mVictims;
};

class cCountingParent : public cActionTickParent
{
public:
    void TickHook() override { mHooks.fetch_add(1); }
    std::atomic<int> mHooks{0};
};

template <typename Predicate> bool WaitFor(Predicate predicate, int milliseconds = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!predicate())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

class cTestWorker : public cThreadWorker
{
public:
    cTestWorker(std::atomic<QThread*>* initThread, std::atomic<bool>* deleted)
        : mInitThread(initThread)
        , mDeleted(deleted)
    {
    }
    ~cTestWorker() override { mDeleted->store(true); }

protected:
    void InitOnThread() override { mInitThread->store(QThread::currentThread()); }

private:
    std::atomic<QThread*>* mInitThread;
    std::atomic<bool>* mDeleted;
};
} // namespace

TEST_F(cDispatchAndTickTest, APostRacingTheDispatchThreadsSleepIsNeverLeftWaiting)
{
    cCountingObject target("target");
    cSyscallThread dispatcher;
    dispatcher.Start();
    cKivNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = target.GetHandle();
    message.mMethod = PARAMETER_BASE;
    message.SetLength(0);
    for (int i = 1; i <= 20000; ++i)
    {
        PostNetMessage(&message);
        ASSERT_TRUE(WaitFor([&] { return target.mCount.load() == i; })) << "message " << i << " left waiting";
    }
    dispatcher.Stop();
    // Stopped: messages stay queued.
    PostNetMessage(&message);
    SleepMs(20);
    EXPECT_EQ(target.mCount.load(), 20000);
    EXPECT_EQ(GetMessageBufferCount(), 1);
}

// Takes a while over each message, as the engine's objects do during a recall.
class cSlowObject : public cNetObject
{
public:
    cSlowObject()
        : cNetObject("slow", 1, false, false)
    {
    }
    ~cSlowObject() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage*) override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until)
        {
        }
        mCount.fetch_add(1);
    }
    std::atomic<int> mCount{0};
};

// A thread that takes the registry while the dispatch thread delivers a flood gets it before the next batch, not
// once the flood is delivered: the mutex alone would let the dispatch thread take it back again and again.
TEST_F(cDispatchAndTickTest, AThreadWaitingForTheRegistryGetsItBeforeTheDispatchThreadsNextBatch)
{
    cSlowObject target;
    cKivNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = target.GetHandle();
    message.mMethod = PARAMETER_BASE;
    message.SetLength(0);
    constexpr int kFlood = 3000;
    for (int i = 0; i < kFlood; ++i)
    {
        PostNetMessage(&message);
    }
    cSyscallThread dispatcher;
    dispatcher.Start();
    for (int turn = 0; turn < 5; ++turn)
    {
        ASSERT_TRUE(WaitFor([&] { return target.mCount.load() > turn * 300 + 100; }));
        // This thread may lose its core between reading the count and asking for the mutex (a busy machine), and
        // the messages delivered meanwhile are not the mutex's doing; so each turn has three tries, and the
        // dispatch thread taking the mutex back batch after batch fails all three.
        int fewest = kFlood;
        for (int attempt = 0; attempt < 3 && fewest > static_cast<int>(cRegistryRouter::kBatchSize); ++attempt)
        {
            const int before = target.mCount.load();
            LockRegistry();
            const int inside = target.mCount.load();
            UnlockRegistry();
            fewest = std::min(fewest, inside - before);
        }
        EXPECT_LE(fewest, static_cast<int>(cRegistryRouter::kBatchSize)) << "turn " << turn;
    }
    EXPECT_TRUE(WaitFor([&] { return target.mCount.load() == kFlood; }));
    dispatcher.Stop();
}

TEST_F(cDispatchAndTickTest, TockRunsAfterTheMessagesTheTickPosted)
{
    cTestObject peer("peer");
    cTickPoster poster(&peer);
    Tick();
    Tick();
    EXPECT_EQ(poster.mSeenAtTock, (std::vector<int>{1, 2}));
}

TEST_F(cDispatchAndTickTest, TickListSurvivesObjectsLeavingDuringATick)
{
    // Each case: which objects the deleter removes while it ticks (itself at position 1 of 4).
    for (std::vector<int> victims : {std::vector<int>{0}, std::vector<int>{1}, std::vector<int>{2}, std::vector<int>{0, 3}})
    {
        std::vector<std::unique_ptr<cNetObject>> objects(4);
        objects[0] = std::make_unique<cTestObject>("t0", 1, true);
        objects[1] = std::make_unique<cDeleterOnTick>(&objects, victims);
        objects[2] = std::make_unique<cTestObject>("t2", 1, true);
        objects[3] = std::make_unique<cTestObject>("t3", 1, true);
        Tick();
        Tick();
        for (int i : {0, 2, 3})
        {
            // Survivors tick every time, whatever left the list around them.
            EXPECT_EQ(objects[i] == nullptr, std::find(victims.begin(), victims.end(), i) != victims.end());
            if (objects[i])
            {
                EXPECT_EQ(static_cast<cTestObject*>(objects[i].get())->mTicks, 2) << "object " << i;
            }
        }
        objects.clear();
    }
}

TEST_F(cDispatchAndTickTest, WithoutDispatchAtMostTwoTicksAreEverOutstanding)
{
    cCountingParent parent;
    SetApplicationRunning(true);
    {
        cActionTickDriver driver(&parent);
        EXPECT_EQ(GetMessageBufferCount(), 1); // the first tick is posted at once
        driver.start();
        ASSERT_TRUE(WaitFor([&] { return parent.mHooks.load() >= 8; }));
        EXPECT_EQ(GetMessageBufferCount(), 2);
        EXPECT_EQ(driver.TicksOutstanding(), 2);
    }
    SetApplicationRunning(false);
}

TEST_F(cDispatchAndTickTest, NoTickWhileTheBufferIsCrowdedOrTheApplicationIsNotRunning)
{
    struct Case
    {
        int queuedBefore;
        bool running;
    };
    for (const Case& c : {Case{4999, true}, Case{0, false}})
    {
        cKivNetMessage filler;
        filler.mConnectionId = 0;
        filler.mDestination = 0;
        filler.mMethod = M_TEST_PRINT_REGISTRY;
        for (int i = 0; i < c.queuedBefore; ++i)
        {
            PostNetMessage(&filler);
        }
        cCountingParent parent;
        SetApplicationRunning(c.running);
        {
            cActionTickDriver driver(&parent);
            const int queued = GetMessageBufferCount();
            driver.start();
            ASSERT_TRUE(WaitFor([&] { return parent.mHooks.load() >= 5; }));
            EXPECT_EQ(GetMessageBufferCount(), queued) << c.queuedBefore;
        }
        SetApplicationRunning(false);
        Drain();
    }
}

TEST_F(cDispatchAndTickTest, RunningTicksFlowAndStopWithTheDriver)
{
    cTestObject ticked("ticked", 1, true);
    cCountingParent parent;
    cSyscallThread dispatcher;
    dispatcher.Start();
    SetApplicationRunning(true);
    auto driver = std::make_unique<cActionTickDriver>(&parent);
    driver->start();
    ASSERT_TRUE(WaitFor([&] {
        cRegistryLocker lock;
        return ticked.mTicks >= 5;
    }));
    driver.reset();
    const int hooks = parent.mHooks.load();
    SleepMs(120);
    EXPECT_EQ(parent.mHooks.load(), hooks); // no hook after the destructor returned
    SetApplicationRunning(false);
    dispatcher.Stop();
}

TEST(ThreadController, WorkerStartsOnItsThreadAndIsDeletedWithIt)
{
    std::atomic<QThread*> initThread{nullptr};
    std::atomic<bool> deleted{false};
    QThread* workerThread = nullptr;
    {
        cThreadController controller;
        controller.StartWorker(new cTestWorker(&initThread, &deleted));
        workerThread = controller.Thread();
        ASSERT_TRUE(WaitFor([&] { return initThread.load() != nullptr; }));
        EXPECT_EQ(initThread.load(), workerThread);
        EXPECT_NE(initThread.load(), QThread::currentThread());
        EXPECT_FALSE(deleted.load());
    }
    EXPECT_TRUE(deleted.load());
}
