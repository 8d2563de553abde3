/*
 * Sends text requests to a cBoardControlEndpoint and compares its replies with the state of the
 * cBoardSimulator behind it. The table runs single requests through HandleFrame(), the way a
 * packet arrives, against a few memory words set beforehand. The other tests call Answer() for the
 * bare reply and run whole sequences, in which later requests depend on earlier ones: a link is
 * brought up, a box is added, and the box is then addressed by the index that the reply gave. Some
 * checks read the simulator directly, so that a reply cannot vouch for itself.
 */
#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardSimulator.h"

#include <gtest/gtest.h>

namespace
{
struct sControlCase
{
    const char* mRequest;
    const char* mReply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// sControlCase; a failing case is then shown by its request instead of by raw bytes.
void PrintTo(const sControlCase& c, std::ostream* os)
{
    *os << '"' << c.mRequest << '"';
}

class BoardControlEndpointTable : public ::testing::TestWithParam<sControlCase>
{
protected:
    void SetUp() override
    {
        // The three words differ in DSP, memory and address, so a request that mixes any of these
        // up reads something else. They are set anew for each case, since each case gets its own
        // fixture.
        mBoard.SetDSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y, 0x0480, 0x7FFFFF);
        mBoard.SetDSPMemory(15, cBoardSimulator::eMemory::MEMORY_P, 0xFFFF, 0x00ABCD);
        mBoard.SetDSPMemory(3, cBoardSimulator::eMemory::MEMORY_X, 12, 5);
    }

    cBoardSimulator mBoard;
    // Declared after mBoard, whose address it takes, so the board is built before it and destroyed
    // after it.
    cBoardControlEndpoint mControl{&mBoard};
};

constexpr const char* kUsage = "error: expected read <dsp 0-15> <x|y|p> <address 0-65535>";
constexpr const char* kWriteUsage = "error: expected write <dsp 0-15> <x|y|p> <address 0-65535> <word 0-0xFFFFFF>";
} // namespace

TEST_P(BoardControlEndpointTable, AnswersEachRequestInOnePacket)
{
    const sBoardAnswer answer = mControl.HandleFrame(QByteArray(GetParam().mRequest));
    EXPECT_FALSE(answer.mWriteFailed);
    EXPECT_TRUE(answer.mHasReply);
    EXPECT_EQ(QByteArray(GetParam().mReply), answer.mReply);
}

// The accepted cases cover both ends of the ranges, DSP 0 and 15 and address 65535, hexadecimal
// and decimal (0x0480 is 1152), a capital memory letter and a trailing newline. The refused ones
// lie one step outside: DSP -1 and 16, address 65536, word 0x1000000. A known verb with bad
// arguments gets that verb's usage text; an unknown verb or an empty request gets the general
// error.
INSTANTIATE_TEST_SUITE_P(
    Requests, BoardControlEndpointTable,
    ::testing::Values(sControlCase{"read 0 y 0x0480", "0x7FFFFF"}, sControlCase{"read 0 Y 1152", "0x7FFFFF"},
                      sControlCase{"read 15 p 65535", "0x00ABCD"}, sControlCase{"read 3 x 12\n", "0x000005"},
                      sControlCase{"read 3 y 12", "0x000000"}, sControlCase{"read 16 y 0", kUsage},
                      sControlCase{"read -1 y 0", kUsage}, sControlCase{"read 0 y 65536", kUsage},
                      sControlCase{"read 0 q 0", kUsage}, sControlCase{"read 0 y", kUsage},
                      sControlCase{"read 0 y 1 2", kUsage}, sControlCase{"read 0 y one", kUsage},
                      sControlCase{"", "error: unknown request"}, sControlCase{"write 0 y 1", kWriteUsage},
                      sControlCase{"write 0 y 1 0x1000000", kWriteUsage}, sControlCase{"write 16 y 1 2", kWriteUsage},
                      sControlCase{"fly 0 y 1 2", "error: unknown request"}));

// A word written through the socket is what the DSP then holds, and what a read gives back.
TEST(BoardControlWrite, AWordWrittenIsHeldByTheDSPAndReadBack)
{
    cBoardSimulator board;
    cBoardControlEndpoint control(&board);
    EXPECT_EQ(control.Answer("write 2 x 0x0101 0xABCDEF"), "ok");
    EXPECT_EQ(board.DSPMemory(2, cBoardSimulator::eMemory::MEMORY_X, 0x0101), 0xABCDEFu);
    EXPECT_EQ(board.DSPMemory(2, cBoardSimulator::eMemory::MEMORY_Y, 0x0101), 0u) << "only the memory named";
    // 257 is 0x0101 in decimal, so this reads the word written above.
    EXPECT_EQ(control.Answer("read 2 x 257"), "0xABCDEF");
}

TEST(BoardControlStageBoxes, AStageBoxIsPluggedShownAndUnplugged)
{
    cBoardSimulator board;
    cBoardControlEndpoint control(&board);
    EXPECT_EQ(control.Answer("link 1 up"), "ok");
    EXPECT_EQ(control.Answer("link 3 up"), "error: expected link <port 1-2> <up|down>");
    // The number after "ok" is the index of the new box, counted from 0, and is what the later
    // stagebox requests take. It is not the board id: the second box has index 1 and board id 17.
    EXPECT_EQ(control.Answer("stagebox add 0 1 0x11"), "ok 0");
    EXPECT_EQ(control.Answer("stagebox add 17 2 0x12 2 40"), "ok 1");
    EXPECT_EQ(board.StageBoxLink().Box(1).mBoardId, 17);
    EXPECT_EQ(board.StageBoxLink().Box(1).mVersionMinor, 40);
    // The id is still -1 because no console has assigned one, and 1.41 is the version of a box
    // added without one.
    EXPECT_EQ(control.Answer("stagebox show 0"), "id=-1 version=1.41 configured=0 chunks=0 updating=0 status=0x40");
    EXPECT_EQ(control.Answer("stagebox unplug 0"), "ok");
    EXPECT_FALSE(board.StageBoxLink().Box(0).mAnswers);
    // Each request breaks one rule, such as port 3, a missing or surplus argument, a box index not
    // yet added (2), a lock value other than 0 or 1, or an input just out of range (0 and 49).
    // Only the start of the reply is compared, so the rest of the usage text may change freely.
    for (const char* bad : {"stagebox add 0 3 1", "stagebox add 0 1", "stagebox show 2", "stagebox unplug x",
                            "stagebox fly 0", "stagebox add 0 1 1 2", "stagebox lock 0 2", "stagebox status 0 128",
                            "stagebox qos", "stagebox preamp 0 0", "stagebox preamp 0 49", "stagebox names 0 1"})
    {
        EXPECT_TRUE(control.Answer(bad).startsWith("error: expected stagebox")) << bad;
    }
}

// A box's lock, status and errors are set through the socket, and what it received is read back: each input's
// gain as the whole dB of its code (a range where gains share a code), pad and phantom power, and the names.
TEST(BoardControlStageBoxes, ABoxIsDrivenAndWhatItReceivedIsReadBack)
{
    cBoardSimulator board;
    cBoardControlEndpoint control(&board);
    ASSERT_EQ(control.Answer("link 1 up"), "ok");
    ASSERT_EQ(control.Answer("stagebox add 0 1 0x11"), "ok 0");
    EXPECT_EQ(control.Answer("stagebox lock 0 0"), "ok");
    EXPECT_EQ(board.StageBoxLink().Box(0).mStatus, 0x00);
    EXPECT_EQ(control.Answer("stagebox status 0 0x08"), "ok");
    EXPECT_EQ(control.Answer("stagebox lock 0 1"), "ok");
    // The lock is bit 0x40 and leaves the other bits alone: status 0x08 followed by lock 1 gives
    // 0x08 + 0x40 = 0x48.
    EXPECT_EQ(board.StageBoxLink().Box(0).mStatus, 0x48);
    EXPECT_EQ(control.Answer("stagebox qos 0"), "ok");
    EXPECT_EQ(board.StageBoxLink().Box(0).mQOSErrorsToReport, 1);
    EXPECT_EQ(control.Answer("stagebox preamp 0 1"), "error: no pre-amp settings received for input 1");
    EXPECT_EQ(control.Answer("stagebox names 0"), "none");

    // The console gives the box its id, then the Mic Pre Settings of block 0 (inputs 8 down to 1) and a name, each
    // link message followed by its trailer byte.
    const auto send = [&board](const char* hex, const QByteArray& more = QByteArray()) {
        board.StageBoxLink().Exchange(QByteArray::fromHex(hex) + more + QByteArray(1, '\xAA'));
    };
    send("0aff0003" "11223344c100" "00");
    // The ten zero bytes are the two-byte words of inputs 8 down to 4; the last three words belong
    // to inputs 3, 2 and 1.
    send("14ff010900", QByteArray::fromHex("00000000000000000000" "1022" "0816" "82a8"));
    // The explicit length of 8 keeps the zero bytes that pad the name; without it the array would
    // end after "Kick".
    send("0fff020a00", QByteArray("Kick\0\0\0\0", 8) + QByteArray::fromHex("000300"));
    ASSERT_EQ(board.StageBoxLink().Box(0).mId, 0);

    struct sCase
    {
        const char* mRequest;
        const char* mReply;
    };
    // 0x82A8 is 60 dB; 0x0816 is 27 dB with pad and phantom power; 0x1022 is 11 and 12 dB alike, with phantom power.
    const sCase cases[] = {
        {"stagebox preamp 0 1", "gain=60 pad=0 phantom=0 word=0x82a8"},
        {"stagebox preamp 0 2", "gain=27 pad=1 phantom=1 word=0x0816"},
        {"stagebox preamp 0 3", "gain=11-12 pad=0 phantom=1 word=0x1022"},
        {"stagebox preamp 0 8", "gain=0-6 pad=0 phantom=0 word=0x0000"},
        {"stagebox preamp 0 9", "error: no pre-amp settings received for input 9"},
        {"stagebox names 0", "1 0 3 0 Kick"},
    };
    // Input 8 was sent as zero and so has a reading, while input 9 lies outside block 0 and still
    // gives the error.
    for (const sCase& c : cases)
    {
        EXPECT_EQ(control.Answer(c.mRequest), c.mReply) << c.mRequest;
    }
}
