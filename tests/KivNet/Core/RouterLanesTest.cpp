// This unit's messages in the posting threads' lanes, and a connection's messages handed over a batch at a time.

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "TestObjects.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"
#include "kit/WaitUntil.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
class cRouterLanesTest : public cRouterFixture
{
};

cKivNetMessage Numbered(UWORD connectionId, UWORD destination, UWORD poster, UWORD number, UWORD length = 4)
{
    cKivNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mMethod = PARAMETER_BASE;
    message.SetLength(length);
    message.SetUWORD(number, 0);
    message.SetUWORD(poster, 2);
    return message;
}

// Notes its ticks and the numbers of its messages in one sequence ("tick" or the number).
class cSequenceObject : public cNetObject
{
public:
    cSequenceObject()
        : cNetObject("sequence", 1, true, false)
    {
    }
    ~cSequenceObject() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod >= PARAMETER_BASE)
        {
            mSequence.push_back(std::to_string(message->GetUWORD(0)));
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    void ActionTick() override { mSequence.push_back("tick"); }
    std::vector<std::string> mSequence;
};

void ExpectEachPostersOrder(const std::vector<cKivNetMessage>& received, UWORD posters, UWORD each)
{
    ASSERT_EQ(received.size(), static_cast<size_t>(posters) * each);
    std::vector<UWORD> next(posters, 0);
    for (const cKivNetMessage& message : received)
    {
        const UWORD poster = message.GetUWORD(2);
        ASSERT_LT(poster, posters);
        ASSERT_EQ(message.GetUWORD(0), next[poster]) << poster;
        ++next[poster];
    }
}
} // namespace

// More threads post than there are lanes, small and now and then large messages, while the dispatch thread
// delivers: the threads beyond the lanes share the common queue, and every message arrives once, each thread's
// in the order it posted them; afterwards every pooled message is free.
TEST_F(cRouterLanesTest, MorePostersThanLanesKeepEachPostersOrder)
{
    constexpr UWORD kPosters = static_cast<UWORD>(cRegistryRouter::kLanes + 8);
    constexpr UWORD kEach = 400;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    {
        cSyscallThread dispatcher;
        dispatcher.Start();
        std::vector<std::thread> posters;
        for (UWORD p = 0; p < kPosters; ++p)
        {
            posters.emplace_back([&, p] {
                for (UWORD i = 0; i < kEach; ++i)
                {
                    const cKivNetMessage message = Numbered(0, handle, p, i, i % 100 == 7 ? 600 : 4);
                    while (!Router()->AddMessageToMessageBuffer(&message))
                    {
                        std::this_thread::yield();
                    }
                    WakeDispatchThread();
                }
            });
        }
        for (std::thread& poster : posters)
        {
            poster.join();
        }
        ASSERT_TRUE(WaitUntil([&] { return Router()->GetQueuedCount() == 0; }, 20000));
        dispatcher.Stop();
    }
    ExpectEachPostersOrder(target.mReceived, kPosters, kEach);
    EXPECT_EQ(Router()->SmallPoolFree(), cKivNetMessagePool::kSmallCount);
    EXPECT_EQ(Router()->LargePoolFree(), cKivNetMessagePool::kLargeCount);
}

// A thread that has ended leaves its lane to the next new thread: what the first one queued is still delivered
// before what the second one queues, and both count as queued until delivered.
TEST_F(cRouterLanesTest, ALaneOutlivesItsThreadAndKeepsItsOrder)
{
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    for (UWORD t = 0; t < 3; ++t)
    {
        std::thread([&, t] {
            for (UWORD i = 0; i < 100; ++i)
            {
                const cKivNetMessage message = Numbered(0, handle, 0, static_cast<UWORD>(t * 100 + i));
                ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&message));
            }
        }).join();
    }
    EXPECT_EQ(Router()->GetLocalQueuedCount(), 300u);
    Drain();
    ExpectEachPostersOrder(target.mReceived, 1, 300);
    EXPECT_EQ(Router()->GetLocalQueuedCount(), 0u);
}

// A tick posted by one thread after another thread has queued changes reaches its objects only after those
// changes, although the two threads' lanes are served in turn and the changes fill more than one turn; what the
// tick's own thread queued after it stays behind it.
TEST_F(cRouterLanesTest, ATickWaitsForTheChangesOtherThreadsQueuedBeforeIt)
{
    cSequenceObject object;
    const UWORD handle = object.GetHandle();
    constexpr UWORD kChanges = 3 * cRegistryRouter::kBatchSize;
    // The changing thread stays until the tick is posted, so that the two have lanes of their own.
    std::atomic<bool> changed{false};
    std::atomic<bool> ticked{false};
    std::thread changer([&] {
        for (UWORD i = 0; i < kChanges; ++i)
        {
            const cKivNetMessage change = Numbered(0, handle, 0, i);
            ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&change));
        }
        changed.store(true, std::memory_order_release);
        while (!ticked.load(std::memory_order_acquire))
        {
            std::this_thread::yield();
        }
    });
    std::thread ticker([&] {
        while (!changed.load(std::memory_order_acquire))
        {
            std::this_thread::yield();
        }
        cKivNetMessage tick;
        tick.mConnectionId = 0;
        tick.mDestination = 0;
        tick.mMethod = M_REG_TICK;
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&tick));
        const cKivNetMessage after = Numbered(0, handle, 0, 9999);
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&after));
        ticked.store(true, std::memory_order_release);
    });
    ticker.join();
    changer.join();
    Drain();
    std::vector<std::string> expected;
    for (UWORD i = 0; i < kChanges; ++i)
    {
        expected.push_back(std::to_string(i));
    }
    expected.push_back("tick");
    expected.push_back("9999");
    EXPECT_EQ(object.mSequence, expected);
}

// A connection's stream hands over a batch at a time: the router takes what fits its share, in order, tells the
// stream to wait and leaves the rest to it; a message too long for the pools is refused with a log line and
// the messages after it are still taken. Offered again once the queue has drained, the rest follows in order.
TEST_F(cRouterLanesTest, AStreamsBatchIsTakenUpToItsShareAndTheRestWaits)
{
    cLogCapture log;
    cTestObject target("target");
    const UWORD handle = target.GetHandle();
    constexpr ULONG kTotal = cRegistryRouter::kConnectionShare + 300;
    std::vector<cKivNetMessage> messages;
    for (ULONG i = 0; i < kTotal; ++i)
    {
        messages.push_back(Numbered(2, handle, 0, static_cast<UWORD>(i)));
    }
    cKivNetMessage tooLong = Numbered(2, handle, 0, 0, cKivNetMessagePool::kLargeCapacity + 1);
    std::vector<const cKivNetMessage*> stream;
    for (ULONG i = 0; i < kTotal; ++i)
    {
        stream.push_back(&messages[i]);
        if (i == 10)
        {
            stream.push_back(&tooLong);
        }
    }
    ULONG offered = 0;
    bool mustWait = false;
    while (!mustWait)
    {
        const ULONG batch = std::min<ULONG>(cRegistryRouter::kStreamBatch, static_cast<ULONG>(stream.size()) - offered);
        const ULONG dealt = Router()->OfferStreamMessages(stream.data() + offered, batch, mustWait);
        ASSERT_TRUE(mustWait || dealt == batch);
        offered += dealt;
    }
    // Everything up to the share (and the refused one) was dealt with; the rest waits with the stream.
    EXPECT_EQ(offered, cRegistryRouter::kConnectionShare + 1);
    EXPECT_EQ(Router()->GetQueuedCountOf(2), cRegistryRouter::kConnectionShare);
    EXPECT_TRUE(Router()->IsStreamWaiting(2));
    EXPECT_EQ(log.Count("Message too big for pools"), 1);
    Drain();
    while (offered < stream.size())
    {
        const ULONG batch = std::min<ULONG>(cRegistryRouter::kStreamBatch, static_cast<ULONG>(stream.size()) - offered);
        offered += Router()->OfferStreamMessages(stream.data() + offered, batch, mustWait);
        ASSERT_FALSE(mustWait);
    }
    Drain();
    ExpectEachPostersOrder(target.mReceived, 1, static_cast<UWORD>(kTotal));
    EXPECT_EQ(Router()->SmallPoolFree(), cKivNetMessagePool::kSmallCount);
}
