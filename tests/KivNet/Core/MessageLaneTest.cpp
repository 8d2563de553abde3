#include "KivNet/Core/MessageLane.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// The lane holds kSize entries: one more is refused until the consumer is done with some, and the ring goes on
// round past its end in the order of the pushes. Popped entries count as queued until they are done with.
TEST(MessageLane, BoundsOrderAndWrapAround)
{
    cMessageLane lane;
    UWORD entry = 0;
    EXPECT_FALSE(lane.Pop(entry));
    EXPECT_FALSE(lane.HasPublished());
    for (ULONG i = 0; i < cMessageLane::kSize; ++i)
    {
        ASSERT_TRUE(lane.Push(static_cast<UWORD>(i * 7)));
    }
    EXPECT_FALSE(lane.Push(1));
    EXPECT_EQ(lane.Queued(), cMessageLane::kSize);
    EXPECT_TRUE(lane.Peek(3, entry));
    EXPECT_EQ(entry, 21);
    ASSERT_TRUE(lane.Pop(entry));
    EXPECT_EQ(entry, 0);
    EXPECT_FALSE(lane.Push(1)) << "popped but not done with";
    lane.Done(1);
    EXPECT_EQ(lane.Queued(), cMessageLane::kSize - 1);
    ASSERT_TRUE(lane.Push(1));
    EXPECT_FALSE(lane.Peek(cMessageLane::kSize, entry));

    // Three laps more, in uneven steps, each entry in its place: position p holds 7 p on the first lap (1 at the
    // place the first entry left), p itself after it.
    const auto valueAt = [](ULONG p) {
        return p < cMessageLane::kSize ? static_cast<UWORD>(p * 7) : static_cast<UWORD>(p == cMessageLane::kSize ? 1 : p);
    };
    ULONG expected = 1;
    ULONG pushed = cMessageLane::kSize + 1;
    while (expected < pushed)
    {
        ULONG done = 0;
        for (; done < 1000 && lane.Pop(entry); ++done)
        {
            ASSERT_EQ(entry, valueAt(expected)) << expected;
            ++expected;
        }
        lane.Done(done);
        for (ULONG i = 0; i < 999 && pushed < 4 * cMessageLane::kSize; ++i, ++pushed)
        {
            ASSERT_TRUE(lane.Push(static_cast<UWORD>(pushed)));
        }
    }
    EXPECT_EQ(expected, 4 * cMessageLane::kSize);
    EXPECT_EQ(lane.Queued(), 0u);
    EXPECT_FALSE(lane.HasPublished());
}

// Entries handed back reach the producer in order; the return ring refuses what it has no room for.
TEST(MessageLane, ReturnRingIsBoundedAndKeepsOrder)
{
    cMessageLane lane;
    UWORD entry = 0;
    EXPECT_FALSE(lane.TakeReturned(entry));
    for (ULONG i = 0; i < cMessageLane::kReturnSize; ++i)
    {
        ASSERT_TRUE(lane.Return(static_cast<UWORD>(i)));
    }
    EXPECT_FALSE(lane.Return(9999));
    for (ULONG lap = 0; lap < 3; ++lap)
    {
        for (ULONG i = 0; i < cMessageLane::kReturnSize; ++i)
        {
            ASSERT_TRUE(lane.TakeReturned(entry));
            ASSERT_EQ(entry, static_cast<UWORD>(lap * cMessageLane::kReturnSize + i));
            if (i + 1 < cMessageLane::kReturnSize)
            {
                ASSERT_TRUE(lane.PeekReturned(0, entry));
                EXPECT_EQ(entry, static_cast<UWORD>(lap * cMessageLane::kReturnSize + i + 1));
            }
            ASSERT_TRUE(lane.Return(static_cast<UWORD>((lap + 1) * cMessageLane::kReturnSize + i)));
        }
    }
}

// A producer and a consumer on two threads, the consumer handing entries back as it goes: every entry arrives
// once and in order, laps after laps of both rings.
TEST(MessageLane, ProducerAndConsumerOnTwoThreads)
{
    cMessageLane lane;
    constexpr ULONG kCount = 4 * cMessageLane::kSize + 123;
    std::thread consumer([&] {
        ULONG expected = 0;
        while (expected < kCount)
        {
            UWORD entry;
            ULONG popped = 0;
            for (; popped < 64 && lane.Pop(entry); ++popped)
            {
                ASSERT_EQ(entry, static_cast<UWORD>(expected));
                ++expected;
                lane.Return(entry);
            }
            lane.Done(popped);
            if (popped == 0)
            {
                std::this_thread::yield();
            }
        }
    });
    // What comes back is what was popped, in order, less what found the return ring full (any number of entries
    // when the consumer ran far ahead): the value an entry stands for is the first one after the last taken back
    // with the entry's 16 bits, and it must have been pushed already.
    ULONG returned = 0;
    ULONG last = 0;
    bool inOrder = true;
    for (ULONG i = 0; i < kCount; ++i)
    {
        while (!lane.Push(static_cast<UWORD>(i)))
        {
            std::this_thread::yield();
        }
        UWORD entry;
        if (lane.TakeReturned(entry))
        {
            const ULONG value =
                returned == 0 ? entry : last + 1 + static_cast<UWORD>(entry - static_cast<UWORD>(last + 1));
            if (value > i && inOrder)
            {
                inOrder = false;
                ADD_FAILURE() << "entry " << entry << " came back after " << last << " before it was pushed";
            }
            last = value;
            ++returned;
        }
    }
    EXPECT_TRUE(inOrder);
    EXPECT_GT(returned, 0u);
    consumer.join();
    EXPECT_EQ(lane.Queued(), 0u);
}
