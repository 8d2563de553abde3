/*
 * Checks the message buffer with its typed big-endian fields, and the two-size pool that hands
 * such messages out. A message keeps its length and its capacity apart: reads are bounded by the
 * length, writes by the buffer. The pool picks a size from the requested length, gives null when
 * it cannot serve it, and expects messages back through ReturnKivNetMessage. Log captures are set
 * up before the calls whose refusals they count.
 */
#include "KivNet/Core/KivNetMessagePool.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

TEST(KivNetMessage, LengthGrowsTheBufferOnlyWhenNeeded)
{
    cKivNetMessage message;
    EXPECT_EQ(message.GetCapacity(), 0);
    EXPECT_EQ(message.mConnectionId, 0xFFFF);
    EXPECT_EQ(message.mDestination, 0xFFFF);
    message.SetLength(10);
    EXPECT_EQ(message.GetCapacity(), 10);
    message.SetUBYTE(0xAA, 9);
    message.SetLength(4);
    EXPECT_EQ(message.GetCapacity(), 10);
    message.SetLength(10);
    EXPECT_EQ(message.GetUBYTE(9), 0xAA); // a shorter length keeps the bytes
    message.SetLength(12);
    EXPECT_EQ(message.GetCapacity(), 12);
}

TEST(KivNetMessage, FieldsAreBigEndian)
{
    cKivNetMessage message;
    message.SetLength(8);
    message.SetUWORD(0x1234, 2);
    EXPECT_EQ(message.GetDataPointer(0)[2], 0x12);
    EXPECT_EQ(message.GetDataPointer(0)[3], 0x34);
    for (int i = 0; i < 4; ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(i + 1), 4 + i);
    }
    EXPECT_EQ(message.GetULONG(4), 0x01020304u);
    // Signed values travel as two's complement, so -2 reads back unsigned as 0xFFFE.
    message.SetSWORD(-2, 0);
    EXPECT_EQ(message.GetSWORD(0), -2);
    EXPECT_EQ(message.GetUWORD(0), 0xFFFE);
    message.SetSLONG(-5, 4);
    EXPECT_EQ(message.GetSLONG(4), -5);
}

TEST(KivNetMessage, ReadsPastTheLengthGiveZeroAndWritesPastTheBufferAreRefused)
{
    cLogCapture log;
    cKivNetMessage message;
    message.SetLength(3);
    message.SetUBYTE(0xFF, 0);
    message.SetUBYTE(0xFF, 1);
    message.SetUBYTE(0xFF, 2);
    // The field would need bytes 2 and 3 but the length is 3: the result is 0, not a partial
    // 0xFF00.
    EXPECT_EQ(message.GetUWORD(2), 0);
    EXPECT_EQ(message.GetULONG(0), 0u);
    EXPECT_EQ(message.GetUBYTE(-1), 0);
    message.SetUWORD(0x1234, 2); // would run past the three-byte buffer
    // The write is refused whole: byte 2 would fit, yet it keeps 0xFF instead of taking 0x12.
    EXPECT_EQ(message.GetUBYTE(2), 0xFF);
    EXPECT_EQ(log.Count("Message write outside its buffer"), 1);
}

TEST(KivNetMessage, CopyCarriesHeaderAndData)
{
    cKivNetMessage empty;
    empty.mConnectionId = 3;
    empty.mDestination = 4;
    empty.mSource = 5;
    empty.mMethod = 0x1001;
    cKivNetMessage copy(empty);
    EXPECT_EQ(copy.GetLength(), 0);
    EXPECT_EQ(copy.mConnectionId, 3);
    EXPECT_EQ(copy.mDestination, 4);
    EXPECT_EQ(copy.mSource, 5);
    EXPECT_EQ(copy.mMethod, 0x1001);

    empty.SetLength(2);
    empty.SetUWORD(0xBEEF, 0);
    copy = empty;
    EXPECT_EQ(copy.GetLength(), 2);
    EXPECT_EQ(copy.GetUWORD(0), 0xBEEF);

    // A shorter copy into a buffer that holds it keeps the buffer and takes the shorter length.
    empty.SetLength(1);
    copy = empty;
    EXPECT_EQ(copy.GetLength(), 1);
    EXPECT_EQ(copy.GetCapacity(), 2);
    EXPECT_EQ(copy.GetUBYTE(0), 0xBE);
}

TEST(KivNetMessagePool, TakesTheSmallestPoolThatFits)
{
    cLogCapture log;
    cKivNetMessagePool pool;
    struct Case
    {
        UWORD length;
        bool small;
        bool served;
    };
    // Both edges of each size: 256 is the last length served by a small message, 257 the first to
    // get a large one, and 15001 fits neither.
    for (const Case& c : {Case{0, true, true}, Case{256, true, true}, Case{257, false, true}, Case{15000, false, true},
                          Case{15001, false, false}})
    {
        cKivNetMessage* message = pool.GetKivNetMessage(c.length);
        ASSERT_EQ(message != nullptr, c.served) << c.length;
        if (message)
        {
            EXPECT_EQ(message->GetCapacity(), c.small ? 256 : 15000) << c.length;
            pool.ReturnKivNetMessage(message);
        }
    }
    // One line in total, so the four served lengths logged nothing.
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("ERROR: Message too big for pools 15001\r\n", 0), 0u);
}

TEST(KivNetMessagePool, EmptySmallPoolDoesNotFallBackAndReturnsAreReusedFirst)
{
    cKivNetMessagePool pool;
    std::vector<cKivNetMessage*> taken;
    for (int i = 0; i < cKivNetMessagePool::kSmallCount; ++i)
    {
        taken.push_back(pool.GetKivNetMessage(10));
        ASSERT_NE(taken.back(), nullptr);
    }
    // A large message could hold 10 bytes, but an exhausted small pool gives null and leaves the
    // large one untouched.
    EXPECT_EQ(pool.GetKivNetMessage(10), nullptr);
    EXPECT_EQ(pool.LargePool().GetNumberFree(), cKivNetMessagePool::kLargeCount);

    cKivNetMessage* returned = taken[123];
    pool.ReturnKivNetMessage(returned);
    EXPECT_EQ(pool.GetKivNetMessage(1), returned);
    // The message returned above was handed out again at once, so every pointer in the list is
    // outstanding and goes back exactly once.
    for (cKivNetMessage* message : taken)
    {
        pool.ReturnKivNetMessage(message);
    }
    EXPECT_EQ(pool.SmallPool().GetNumberFree(), cKivNetMessagePool::kSmallCount);
}
