#include "KivNet/Core/LockFreeMessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
cKivNetMessage Numbered(UWORD producer, ULONG number)
{
    cKivNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = producer;
    message.SetLength(6);
    message.SetUWORD(producer, 0);
    message.SetULONG(number, 2);
    return message;
}

// Pops everything filled, checks and recycles it; the numbers seen in order.
std::vector<ULONG> DrainNumbers(cLockFreeMessageQueue& queue)
{
    std::vector<ULONG> numbers;
    while (cKivNetMessage* message = queue.PopFront())
    {
        numbers.push_back(message->GetULONG(2));
        if (queue.OwnsMessage(message))
        {
            queue.Recycle(&message, 1);
        }
        queue.MarkDone(1);
    }
    return numbers;
}
} // namespace

// The pool's messages bound the queue: a full queue refuses (the caller reports it) until the consumer has
// recycled what it delivered, and the order of the pushes is the order of delivery.
TEST(LockFreeMessageQueue, ThePoolBoundsTheQueueAndOrderIsKept)
{
    cKivNetMessPool pool(32, 8);
    cLockFreeMessageQueue queue(pool, 2);
    EXPECT_GE(queue.RingSize(), 10u);
    EXPECT_EQ(queue.Front(), nullptr);
    for (ULONG i = 0; i < 8; ++i)
    {
        ASSERT_TRUE(queue.PushCopy(Numbered(1, i)));
    }
    EXPECT_FALSE(queue.PushCopy(Numbered(1, 8)));
    EXPECT_EQ(queue.TakeFree(), nullptr);
    EXPECT_EQ(queue.Queued(), 8u);

    // Popped but not done with: still counted, and its message not free yet.
    cKivNetMessage* first = queue.PopFront();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetULONG(2), 0u);
    EXPECT_EQ(queue.Queued(), 8u);
    EXPECT_FALSE(queue.PushCopy(Numbered(1, 8)));
    queue.Recycle(&first, 1);
    queue.MarkDone(1);
    EXPECT_EQ(queue.Queued(), 7u);
    // The message recycled last is the next one taken.
    ASSERT_TRUE(queue.PushCopy(Numbered(1, 8)));
    EXPECT_EQ(queue.PeekAt(7), first);
    EXPECT_EQ(queue.PeekAt(8), nullptr);

    EXPECT_EQ(DrainNumbers(queue), (std::vector<ULONG>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(queue.Queued(), 0u);
    // Everything is free again, and the ring goes on round past its end.
    for (ULONG lap = 0; lap < 5; ++lap)
    {
        for (ULONG i = 0; i < 8; ++i)
        {
            ASSERT_TRUE(queue.PushCopy(Numbered(1, lap * 8 + i)));
        }
        EXPECT_FALSE(queue.PushCopy(Numbered(1, 99)));
        const std::vector<ULONG> numbers = DrainNumbers(queue);
        ASSERT_EQ(numbers.size(), 8u);
        EXPECT_EQ(numbers.front(), lap * 8);
        EXPECT_EQ(numbers.back(), lap * 8 + 7);
    }
}

// Messages of another pool and free messages taken for another queue share the one order and the one bound.
TEST(LockFreeMessageQueue, TakenMessagesKeepTheirPlaceAndFreeOnesComeBack)
{
    cKivNetMessPool pool(32, 4);
    cKivNetMessPool large(300, 2);
    cLockFreeMessageQueue queue(pool, 2);

    cKivNetMessage* elsewhere = queue.TakeFree();
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_TRUE(queue.OwnsMessage(elsewhere));
    EXPECT_EQ(queue.Queued(), 0u);
    ASSERT_TRUE(queue.PushCopy(Numbered(1, 1)));
    cKivNetMessage* big = large.Take();
    big->CopyFrom(Numbered(1, 2));
    queue.PushTaken(big);
    ASSERT_TRUE(queue.PushCopy(Numbered(1, 3)));
    ASSERT_TRUE(queue.PushCopy(Numbered(1, 4)));
    // Three of the four are queued, the fourth is held elsewhere.
    EXPECT_FALSE(queue.PushCopy(Numbered(1, 5)));
    EXPECT_EQ(queue.Queued(), 4u);

    std::vector<ULONG> numbers;
    while (cKivNetMessage* message = queue.PopFront())
    {
        numbers.push_back(message->GetULONG(2));
        EXPECT_EQ(queue.OwnsMessage(message), message != big);
        if (message != big)
        {
            queue.Recycle(&message, 1);
        }
        queue.MarkDone(1);
    }
    EXPECT_EQ(numbers, (std::vector<ULONG>{1, 2, 3, 4}));
    queue.Recycle(&elsewhere, 1);
    for (ULONG i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(queue.PushCopy(Numbered(1, 10 + i)));
    }
    EXPECT_FALSE(queue.PushCopy(Numbered(1, 14)));
}

// Producers race on a small pool while one consumer takes, checks and recycles: nothing is lost or doubled, and
// each producer's messages arrive in the order it pushed them. Run under the thread checker too.
TEST(LockFreeMessageQueue, RacingProducersLoseNothingAndKeepTheirOrder)
{
    constexpr UWORD kProducers = 4;
    constexpr ULONG kEach = 5000;
    cKivNetMessPool pool(32, 16);
    cLockFreeMessageQueue queue(pool, 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (UWORD p = 0; p < kProducers; ++p)
    {
        producers.emplace_back([&, p] {
            while (!go.load(std::memory_order_acquire))
            {
                std::this_thread::yield();
            }
            for (ULONG i = 0; i < kEach; ++i)
            {
                const cKivNetMessage message = Numbered(p, i);
                while (!queue.PushCopy(message))
                {
                    std::this_thread::yield(); // full: wait for the consumer
                }
            }
        });
    }
    go.store(true, std::memory_order_release);
    std::vector<ULONG> next(kProducers, 0);
    ULONG received = 0;
    bool inOrder = true;
    while (received < kProducers * kEach)
    {
        cKivNetMessage* batch[8];
        ULONG count = 0;
        while (count < 8 && (batch[count] = queue.PopFront()) != nullptr)
        {
            ++count;
        }
        for (ULONG i = 0; i < count; ++i)
        {
            const UWORD producer = batch[i]->GetUWORD(0);
            ASSERT_LT(producer, kProducers);
            inOrder = inOrder && batch[i]->GetULONG(2) == next[producer];
            ++next[producer];
        }
        queue.Recycle(batch, count);
        queue.MarkDone(count);
        received += count;
        if (count == 0)
        {
            std::this_thread::yield();
        }
    }
    for (std::thread& producer : producers)
    {
        producer.join();
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, std::vector<ULONG>(kProducers, kEach));
    EXPECT_EQ(queue.Queued(), 0u);
    EXPECT_EQ(queue.Front(), nullptr);
}

// Free messages taken several at once: as many as asked for while the free list has them, each one once, the most
// recently recycled first; threads taking and giving back at once never get one twice.
TEST(LockFreeMessageQueue, FreeMessagesTakenSeveralAtOnce)
{
    cKivNetMessPool pool(32, 10);
    cLockFreeMessageQueue queue(pool, 0);
    cKivNetMessage* taken[16] = {};
    ASSERT_EQ(queue.TakeFree(taken, 4), 4u);
    ASSERT_EQ(queue.TakeFree(taken + 4, 16), 6u);
    EXPECT_EQ(queue.TakeFree(taken + 10, 1), 0u);
    EXPECT_EQ(queue.TakeFree(), nullptr);
    for (ULONG i = 0; i < 10; ++i)
    {
        for (ULONG j = 0; j < i; ++j)
        {
            ASSERT_NE(taken[i], taken[j]);
        }
    }
    queue.Recycle(taken + 2, 3);
    cKivNetMessage* again[4] = {};
    ASSERT_EQ(queue.TakeFree(again, 4), 3u);
    EXPECT_EQ(again[0], taken[2]);
    EXPECT_EQ(again[2], taken[4]);
    queue.Recycle(again, 3);
    queue.Recycle(taken, 2);
    queue.Recycle(taken + 5, 5);

    constexpr int kThreads = 4;
    std::atomic<int> doubled{0};
    std::vector<std::atomic<int>> holders(10);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int round = 0; round < 20000; ++round)
            {
                cKivNetMessage* mine[3];
                const ULONG count = queue.TakeFree(mine, 3);
                for (ULONG i = 0; i < count; ++i)
                {
                    if (holders[pool.IndexOf(mine[i])].fetch_add(1) != 0)
                    {
                        doubled.fetch_add(1);
                    }
                }
                for (ULONG i = 0; i < count; ++i)
                {
                    holders[pool.IndexOf(mine[i])].fetch_sub(1);
                }
                queue.Recycle(mine, count);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(doubled.load(), 0);
    EXPECT_EQ(queue.TakeFree(taken, 16), 10u);
}

// A consumer that finds the first place empty marks it awaited and may sleep: the producer that fills that place
// (a copy or a taken message) is told, the ones after it are not; a filled place cannot be marked.
TEST(LockFreeMessageQueue, TheProducerOfAnAwaitedPlaceIsToldSoThatItWakesTheConsumer)
{
    cKivNetMessPool pool(32, 8);
    cKivNetMessPool large(300, 1);
    cLockFreeMessageQueue queue(pool, 1);
    bool awaited = false;
    EXPECT_TRUE(queue.AwaitFront());
    EXPECT_TRUE(queue.AwaitFront());
    EXPECT_FALSE(queue.HasFilled());
    EXPECT_EQ(queue.Front(), nullptr);
    ASSERT_TRUE(queue.PushCopy(Numbered(1, 1), &awaited));
    EXPECT_TRUE(awaited);
    ASSERT_TRUE(queue.PushCopy(Numbered(1, 2), &awaited));
    EXPECT_FALSE(awaited);
    EXPECT_FALSE(queue.AwaitFront());
    EXPECT_EQ(DrainNumbers(queue), (std::vector<ULONG>{1, 2}));

    EXPECT_TRUE(queue.AwaitFront());
    cKivNetMessage* big = large.Take();
    big->CopyFrom(Numbered(1, 3));
    EXPECT_TRUE(queue.PushTaken(big));
    cKivNetMessage* popped = queue.PopFront();
    EXPECT_EQ(popped, big);
    queue.MarkDone(1);
    // Round the ring several times with a mark left behind on every lap: no message is ever taken for the mark.
    for (ULONG i = 0; i < 40; ++i)
    {
        EXPECT_TRUE(queue.AwaitFront());
        ASSERT_TRUE(queue.PushCopy(Numbered(1, 10 + i), &awaited));
        EXPECT_TRUE(awaited);
        EXPECT_EQ(DrainNumbers(queue), (std::vector<ULONG>{10 + i}));
    }
}
