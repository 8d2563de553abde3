/*
 * Checks the reader and writer of status records, which walk a message or a plain buffer field by
 * field, high byte first. Each keeps a position and an ok state, and a field that does not fit is
 * refused whole. A reader that has failed stays failed, so a caller can read a record through and
 * ask once at the end. The writer's Complete is stricter than Ok: the record must also be filled
 * to its exact length.
 */
#include "Common/Audio/Engine/StatusRecord.h"

#include "KivNet/Core/KivNetMessage.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(StatusRecordTest, ReadsFieldsInOrderBigEndian)
{
    // The twelve bytes split as 1 + 2 + 2 + 2 + 4 + 1. 0xFB2E is 64302, and less 65536 that gives
    // -1234; 0x8001 read as signed is -32767, which GAIN_OFF has to equal.
    const cKivNetMessage message = MessageOf({7, 0xFB, 0x2E, 0x12, 0x34, 0x80, 0x01, 0xDE, 0xAD, 0xBE, 0xEF, 2});
    cStatusReader reader(message);
    EXPECT_EQ(reader.Byte(), 7);
    EXPECT_EQ(reader.SignedWord(), -1234);
    EXPECT_EQ(reader.Word(), 0x1234);
    EXPECT_EQ(reader.SignedWord(), GAIN_OFF);
    EXPECT_EQ(reader.Long(), 0xDEADBEEFu);
    EXPECT_TRUE(reader.Flag());
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_TRUE(reader.Ok());
}

TEST(StatusRecordTest, AReadPastTheEndGivesZeroAndFailsForGood)
{
    const cKivNetMessage message = MessageOf({1, 0x80});
    cStatusReader reader(message);
    EXPECT_EQ(reader.Byte(), 1);
    EXPECT_EQ(reader.Word(), 0) << "one byte left: the word is refused whole";
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.Byte(), 0) << "nothing more is read once failed";
    EXPECT_FALSE(reader.Ok());

    // A null source counts as empty whatever length comes with it.
    cStatusReader empty(nullptr, 5);
    EXPECT_EQ(empty.Remaining(), 0u);
    EXPECT_EQ(empty.SignedLong(), 0);
    EXPECT_FALSE(empty.Ok());
}

TEST(StatusRecordTest, TakeAndSkipMovePastBlocksOfAnnouncedSize)
{
    const cKivNetMessage message = MessageOf({1, 2, 3, 4, 5, 6, 7});
    cStatusReader reader(message);
    EXPECT_TRUE(reader.Has(7));
    EXPECT_FALSE(reader.Has(8));
    cStatusReader block = reader.Take(3);
    EXPECT_EQ(block.Byte(), 1) << "a block read in part";
    EXPECT_EQ(reader.Byte(), 4) << "the outer reader is past the whole block";
    reader.Skip(1);
    EXPECT_EQ(reader.Position(), 5u);
    // Position 5 of 7 leaves two bytes, so a block of four is cut to those two. The failure stays
    // with the outer reader; the block starts with a good state of its own.
    cStatusReader tail = reader.Take(4);
    EXPECT_FALSE(reader.Ok()) << "the block ran past the end";
    EXPECT_EQ(tail.Remaining(), 2u);
    EXPECT_EQ(tail.Word(), 0x0607);
    EXPECT_TRUE(tail.Ok());
}

TEST(StatusRecordTest, WritesFieldsInOrderAndRefusesAWritePastTheLength)
{
    cKivNetMessage message;
    // The length is the exact record size: 1 + 2 + 2 + 4 = 9.
    cStatusWriter writer(message, 9);
    writer.Byte(4);
    writer.SignedWord(-1234);
    writer.Word(0x8001);
    writer.Long(0x01020304);
    EXPECT_TRUE(writer.Complete("Test"));
    EXPECT_EQ(MessageBytes(message), (std::vector<UBYTE>{4, 0xFB, 0x2E, 0x80, 0x01, 1, 2, 3, 4}));

    cLogCapture log;
    cStatusWriter shortWriter(message, 3);
    shortWriter.Byte(1);
    shortWriter.Word(0x0203);
    shortWriter.Byte(9);
    EXPECT_FALSE(shortWriter.Ok());
    EXPECT_EQ(MessageBytes(message), (std::vector<UBYTE>{1, 2, 3}));
    EXPECT_FALSE(shortWriter.Complete("Test"));
    cStatusWriter unfinished(message, 3);
    // One byte of three is no failed write, so Ok still holds, but Complete refuses the unfilled
    // record.
    unfinished.Byte(1);
    EXPECT_TRUE(unfinished.Ok());
    EXPECT_FALSE(unfinished.Complete("Test"));
    EXPECT_EQ(log.Count("Test - Status record written wrong"), 2);
}

TEST(StatusRecordTest, ByteRunsAreCopiedWholeOrZeroedAndBuffersOfTheCallerAreWritten)
{
    UBYTE buffer[6] = {};
    cStatusWriter writer(buffer, sizeof buffer);
    const UBYTE text[] = {'A', 'B', 'C'};
    writer.Byte(9);
    writer.Bytes(text, sizeof text);
    writer.Word(0x0102);
    EXPECT_TRUE(writer.Complete("Test"));
    writer.Bytes(text, 1);
    EXPECT_FALSE(writer.Ok()) << "a run past the buffer is refused";
    EXPECT_EQ(std::vector<UBYTE>(buffer, buffer + 6), (std::vector<UBYTE>{9, 'A', 'B', 'C', 1, 2}));

    cStatusReader reader(buffer, sizeof buffer);
    // A non-zero pattern, so that the zeroing done by a refused run shows.
    UBYTE out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    reader.Bytes(nullptr, 0); // an empty run into no buffer at all (an empty array's data) reads nothing
    EXPECT_TRUE(reader.Ok());
    reader.Skip(1);
    reader.Bytes(out, 3);
    EXPECT_EQ(std::vector<UBYTE>(out, out + 3), (std::vector<UBYTE>{'A', 'B', 'C'}));
    reader.Bytes(out, 4);
    EXPECT_EQ(std::vector<UBYTE>(out, out + 4), (std::vector<UBYTE>{0, 0, 0, 0})) << "two bytes left: none is copied";
    EXPECT_FALSE(reader.Ok());
}
} // namespace
