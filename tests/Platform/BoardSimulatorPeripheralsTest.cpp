/*
 * Sends raw host frames to a fresh simulated board in each test, then checks the reply bytes and
 * what the board recorded. The first two bytes of a frame give its whole length, high byte first,
 * and the third its command. A transfer (0x02) goes on with a four-byte data length, the device,
 * the operation and one more byte, so its data starts at byte 10.
 */
#include "Platform/BoardSimulator.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

namespace
{
QByteArray IdentityRead()
{
    return ByteArrayOf({0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x16, 0x0C, 0x00, 0x00});
}
} // namespace

TEST(BoardSimulatorPeripherals, MeterBlockIsLittleEndianWordsDSPByDSP)
{
    cBoardSimulator board;
    board.SetMeterWord(0, 0, 0x04030201);
    board.SetMeterWord(15, 0, 0x11223344);
    board.SetMeterWord(1, 87, 0xAABBCCDD);
    board.SetMeterWord(16, 0, 1); // no such DSP: ignored
    const sBoardAnswer answer = board.HandleFrame(ByteArrayOf({0x00, 0x03, 0x08}));
    ASSERT_TRUE(answer.mHasReply);
    // 16 DSPs times 88 words times 4 bytes is 5632.
    ASSERT_EQ(answer.mReply.size(), 5632);
    EXPECT_EQ(answer.mReply.left(4), ByteArrayOf({0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(answer.mReply.mid(4 * 15, 4), ByteArrayOf({0x44, 0x33, 0x22, 0x11}));
    // The reply holds word 0 of all 16 DSPs, then word 1, and so on. Word 87 of DSP 1 therefore
    // starts at byte 4 * 1393 = 5572.
    EXPECT_EQ(answer.mReply.mid(4 * (16 * 87 + 1), 4), ByteArrayOf({0xDD, 0xCC, 0xBB, 0xAA}));
    EXPECT_EQ(board.FrameCount(0x08), 1u);
}

TEST(BoardSimulatorPeripherals, PreampClockAndDigitalOutputFramesAreKept)
{
    cBoardSimulator board;
    // The eight data bytes are the words 4, 3, 2, 1, high byte first; the board keeps them in
    // reverse order.
    EXPECT_FALSE(board.HandleFrame(ByteArrayOf({0x00, 0x12, 0x02, 0x00, 0x00, 0x00, 0x08, 0x0B, 0x11, 0x00, 0x00, 0x04,
                                          0x00, 0x03, 0x00, 0x02, 0x00, 0x01}))
                     .mHasReply);
    ASSERT_EQ(board.PreampFrames().size(), 1u);
    EXPECT_EQ(board.PreampFrames()[0], (cBoardSimulator::tPreampWords{1, 2, 3, 4})); // input 1 first

    board.HandleFrame(ByteArrayOf({0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x10, 0x15, 0x01, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(board.ClockCodes(), std::vector<std::uint8_t>{3});

    // The frames are kept by device number: 0x0D is 13, so device 12 stays empty.
    board.HandleFrame(ByteArrayOf({0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x0D, 0x11, 0x00, 0xE0, 0x8B}));
    EXPECT_TRUE(board.DigitalOutputFrames(12).empty());
    EXPECT_EQ(board.DigitalOutputFrames(13), std::vector<QByteArray>{ByteArrayOf({0xE0, 0x8B})});

    // A pre-amp frame of the wrong size is malformed.
    board.HandleFrame(ByteArrayOf({0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x0B, 0x11, 0x00, 0x00, 0x00}));
    // The two lengths in that frame agree. It is refused because it has two data bytes where a
    // pre-amp frame has eight.
    EXPECT_EQ(board.PreampFrames().size(), 1u);
    EXPECT_EQ(board.MalformedFrameCount(), 1u);
}

TEST(BoardSimulatorPeripherals, OptionCardSlot)
{
    cBoardSimulator board;
    EXPECT_EQ(board.HandleFrame(ByteArrayOf({0x00, 0x04, 0x0A, 16})).mReply, ByteArrayOf({0}));
    EXPECT_EQ(board.HandleFrame(IdentityRead()).mReply, ByteArrayOf({0})); // an empty slot

    board.SetOptionCard(0x2A, 2);
    EXPECT_EQ(board.HandleFrame(ByteArrayOf({0x00, 0x04, 0x0A, 16})).mReply, ByteArrayOf({1}));
    // With the second argument at 2, two reads give 0 before the third gives the identity.
    EXPECT_EQ(board.HandleFrame(IdentityRead()).mReply, ByteArrayOf({0}));
    EXPECT_EQ(board.HandleFrame(IdentityRead()).mReply, ByteArrayOf({0}));
    EXPECT_EQ(board.HandleFrame(IdentityRead()).mReply, ByteArrayOf({0x2A}));
    EXPECT_EQ(board.OptionCardIdentityReads(), 3);

    // The card's FPGA: PROG low raises INIT, the whole image raises DONE.
    const QByteArray readRegister = ByteArrayOf({0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x16, 0x10, 0x00, 0x00, 0xFF});
    EXPECT_EQ(board.HandleFrame(readRegister).mReply, ByteArrayOf({0x00, 0x00}));
    // The low bit of 0xFE is 0, which is PROG low; INIT then reads back as bit 0 and DONE later as
    // bit 1.
    board.HandleFrame(ByteArrayOf({0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x16, 0x11, 0x00, 0x00, 0xFE}));
    EXPECT_EQ(board.HandleFrame(readRegister).mReply, ByteArrayOf({0x00, 0x01}));
    // Five bytes are announced and three sent, so the image stays open until the continuation
    // (0x03) brings 4 and 5.
    board.HandleFrame(ByteArrayOf({0x00, 0x0D, 0x02, 0x00, 0x00, 0x00, 0x05, 0x19, 0x25, 0x00, 1, 2, 3}));
    EXPECT_FALSE(board.OptionCardFPGAConfigured());
    board.HandleFrame(ByteArrayOf({0x00, 0x05, 0x03, 4, 5}));
    EXPECT_TRUE(board.OptionCardFPGAConfigured());
    EXPECT_EQ(board.HandleFrame(readRegister).mReply, ByteArrayOf({0x00, 0x03}));
    EXPECT_EQ(board.OptionCardFPGAImage(), ByteArrayOf({1, 2, 3, 4, 5}));

    board.RemoveOptionCard();
    EXPECT_EQ(board.HandleFrame(ByteArrayOf({0x00, 0x04, 0x0A, 16})).mReply, ByteArrayOf({0}));
}
