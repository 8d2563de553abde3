/*
 * Plays the host against a simulated board: the tests build frames byte by byte, pass them to
 * HandleFrame and compare the reply, the pins, the DSP memories and the frame counters. Several
 * behaviours span frames, so order matters: a DSP address comes one packet before its data, a read
 * value one packet after its request, and a reset or PROG pulse before the code or image. The last
 * test also asks a control endpoint, which reports on the same board in text, under a clock moved
 * by hand.
 */
#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardSimulator.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

namespace
{
// A DSP chain packet (device 2) with the given words, 0 for every DSP not named.
QByteArray DSPPacket(std::initializer_list<std::pair<int, std::uint32_t>> words, bool wantReply)
{
    // 0x3A is 58 bytes: ten of header and 0x30 = 48 of data, three for each of the 16 DSPs.
    // Operation 0x40 asks for the reply, 0x41 does without it.
    QByteArray packet = ByteArrayOf({0x00, 0x3A, 0x02, 0x00, 0x00, 0x00, 0x30, 0x02, wantReply ? 0x40 : 0x41, 0x00});
    packet.append(QByteArray(48, '\0'));
    for (const auto& word : words)
    {
        // Words go out as 24 bits, high byte first, and the top byte of the 32-bit value is
        // dropped. The word of DSP 5 fills bytes 25 to 27.
        packet[10 + 3 * word.first] = static_cast<char>(word.second >> 16);
        packet[11 + 3 * word.first] = static_cast<char>(word.second >> 8);
        packet[12 + 3 * word.first] = static_cast<char>(word.second);
    }
    return packet;
}

// Puts a DSP's 24-bit word together from the reply, which has no header, so DSP 3 starts at byte
// 9. The bytes go through uint8_t first, since a negative char would otherwise fill the upper bits
// with ones. The reply must hold all 48 bytes.
std::uint32_t ReplyWord(const sBoardAnswer& answer, int dsp)
{
    const QByteArray& r = answer.mReply;
    return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(r[3 * dsp])) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(r[3 * dsp + 1])) << 8) |
           static_cast<std::uint8_t>(r[3 * dsp + 2]);
}

// Only builds the frame; nothing changes until the caller hands it to HandleFrame.
QByteArray SetPin(int pin, int level)
{
    return ByteArrayOf({0x00, 0x05, 0x0B, pin, level});
}

// Sends the read at once; the level is the single byte of the reply.
sBoardAnswer ReadPin(cBoardSimulator& board, int pin)
{
    return board.HandleFrame(ByteArrayOf({0x00, 0x04, 0x0A, pin}));
}
} // namespace

TEST(BoardSimulator, AnswersVersionAndPortPins)
{
    cBoardSimulator board;
    sBoardAnswer version = board.HandleFrame(ByteArrayOf({0x00, 0x03, 0x01}));
    ASSERT_TRUE(version.mHasReply);
    EXPECT_EQ(version.mReply, QByteArray("Version2.05"));

    EXPECT_EQ(ReadPin(board, 21).mReply, ByteArrayOf({1}));
    EXPECT_EQ(ReadPin(board, 7).mReply, ByteArrayOf({1})); // the PLL has locked
    EXPECT_EQ(ReadPin(board, 12).mReply, ByteArrayOf({0}));
    EXPECT_FALSE(board.HandleFrame(SetPin(12, 1)).mHasReply);
    EXPECT_EQ(ReadPin(board, 12).mReply, ByteArrayOf({1}));
    board.SetPortPin(16, true);
    EXPECT_EQ(ReadPin(board, 16).mReply, ByteArrayOf({1}));
    // Only the pin written by a frame is listed: pin 16 was set from the test's side and leaves no
    // entry.
    EXPECT_EQ(board.PinChanges(), (std::vector<cBoardSimulator::sPinChange>{{12, true}}));

    EXPECT_FALSE(board.HandleFrame(ByteArrayOf({0x00, 0x04, 0x06, 0x01})).mHasReply);
    EXPECT_TRUE(board.OutputEnabled());
    board.HandleFrame(ByteArrayOf({0x00, 0x04, 0x06, 0x00}));
    EXPECT_FALSE(board.OutputEnabled());
}

TEST(BoardSimulator, IgnoresMalformedAndUnknownFrames)
{
    cBoardSimulator board;
    EXPECT_FALSE(board.HandleFrame(ByteArrayOf({0x00, 0x09, 0x01})).mHasReply); // length field says 9
    EXPECT_FALSE(board.HandleFrame(ByteArrayOf({0x00, 0x03, 0x7F})).mHasReply);
    EXPECT_FALSE(board.HandleFrame(DSPPacket({}, true).left(20)).mHasReply);
    // The two malformed frames are those whose length field disagrees with their size: 9 against 3
    // bytes, and 58 against 20. The 0x7F frame has a correct length but an unknown command, so it
    // counts as unhandled.
    EXPECT_EQ(board.MalformedFrameCount(), 2u);
    EXPECT_EQ(board.UnhandledFrameCount(), 1u);
    EXPECT_EQ(board.DSPPacketCount(), 0u);
}

TEST(BoardSimulator, DSPChainDecodesWritesOfEachMemory)
{
    cBoardSimulator board;
    // The first packet selects the memory and the address, the second brings the value. The low 16
    // bits are the address, here 0x10, and the upper byte picks the memory: 0x50 writes X, 0x10
    // writes Y and 0x18 writes P.
    board.HandleFrame(DSPPacket({{0, 0x500010}, {5, 0x100010}, {15, 0x180010}}, false));
    board.HandleFrame(DSPPacket({{0, 0xABCDEF}, {5, 0x000000}, {15, 0x123456}}, false));
    EXPECT_EQ(board.DSPMemory(0, cSimulatedDSPChain::MEMORY_X, 0x10), 0xABCDEFu);
    EXPECT_EQ(board.DSPMemory(5, cSimulatedDSPChain::MEMORY_Y, 0x10), 0u);
    EXPECT_EQ(board.DSPMemory(15, cSimulatedDSPChain::MEMORY_P, 0x10), 0x123456u);
    // The same address in another memory of DSP 0 is untouched.
    EXPECT_EQ(board.DSPMemory(0, cSimulatedDSPChain::MEMORY_Y, 0x10), 0u);
    EXPECT_EQ(board.DSPPacketCount(), 2u);
}

TEST(BoardSimulator, DSPReadValueComesBackWithTheNextPacket)
{
    cBoardSimulator board;
    board.SetDSPMemory(3, cSimulatedDSPChain::MEMORY_Y, 0x200, 0x654321);
    // 0x300200 asks DSP 3 for Y memory at 0x200. The value can't be in this packet's own answer;
    // it waits for the next one.
    const sBoardAnswer first = board.HandleFrame(DSPPacket({{3, 0x300200}}, false));
    EXPECT_FALSE(first.mHasReply);
    const sBoardAnswer second = board.HandleFrame(DSPPacket({}, true));
    ASSERT_TRUE(second.mHasReply);
    ASSERT_EQ(second.mReply.size(), 48);
    EXPECT_EQ(ReplyWord(second, 3), 0x654321u);
    EXPECT_EQ(ReplyWord(second, 2), 0u);
    // The latch is shifted out once.
    EXPECT_EQ(ReplyWord(board.HandleFrame(DSPPacket({}, true)), 3), 0u);
}

TEST(BoardSimulator, DSPResetBootsTheLoadedCode)
{
    cBoardSimulator board;
    // Must come before the reset. DSP 1 then ends with 56 in its status word, where DSP 0, booting
    // normally, has 57.
    board.FailDSPBoots(1, 1);
    // Low then high on pin 15 resets the DSPs, and the words that follow go to their boot loaders:
    // first the count, then the load address, then the code.
    board.HandleFrame(SetPin(15, 0));
    board.HandleFrame(SetPin(15, 1));
    board.HandleFrame(DSPPacket({{0, 4}, {1, 4}}, false));       // count
    board.HandleFrame(DSPPacket({{0, 0x10}, {1, 0x10}}, false)); // load address
    for (std::uint32_t i = 0; i < 8; ++i)
    {
        // Checked before each word is sent, so the boot is still not counted after seven of them;
        // only the eighth completes the load.
        EXPECT_EQ(board.DSPBootCount(0), 0);
        board.HandleFrame(DSPPacket({{0, 0x100 + i}, {1, 0x200 + i}}, false));
    }
    for (std::uint16_t i = 0; i < 8; ++i)
    {
        // The code lies from the load address upwards: 0x10 holds 0x100 and 0x17 holds 0x107.
        EXPECT_EQ(board.DSPMemory(0, cSimulatedDSPChain::MEMORY_P, 0x10 + i), 0x100u + i);
    }
    EXPECT_EQ(board.DSPBootCount(0), 1);
    EXPECT_EQ(board.DSPMemory(0, cSimulatedDSPChain::MEMORY_X, 92), 57u);
    EXPECT_EQ(board.DSPMemory(1, cSimulatedDSPChain::MEMORY_X, 92), 56u);
    // A DSP that got no code stays in its boot loader.
    EXPECT_EQ(board.DSPBootCount(2), 0);

    // The running program keeps its status word even when the host writes over it.
    board.HandleFrame(DSPPacket({{0, 0x50005C}}, false));
    // 0x5C is 92, the address of the status word, so this tries to replace 57 with 1.
    board.HandleFrame(DSPPacket({{0, 0x000001}}, false));
    EXPECT_EQ(board.DSPMemory(0, cSimulatedDSPChain::MEMORY_X, 92), 57u);
}

TEST(BoardSimulator, FPGAConfiguresFromProgPulseAndWholeImage)
{
    cBoardSimulator board;
    // Pin 5 is PROG, pin 1 INIT and pin 3 DONE. PROG low clears both of the others, and letting it
    // go raises INIT alone.
    board.HandleFrame(SetPin(5, 0));
    EXPECT_EQ(ReadPin(board, 1).mReply, ByteArrayOf({0}));
    EXPECT_EQ(ReadPin(board, 3).mReply, ByteArrayOf({0}));
    board.HandleFrame(SetPin(5, 1));
    EXPECT_EQ(ReadPin(board, 1).mReply, ByteArrayOf({1}));

    // 600 bytes announced: 512 in the transfer, 88 in a continuation.
    QByteArray first = ByteArrayOf({0x02, 0x0A, 0x02, 0x00, 0x00, 0x02, 0x58, 0x12, 0x25, 0x00});
    // The frame length 0x020A is 522, ten header bytes and these 512. The data length 0x0258 is
    // 600, the size of the whole image, which leaves 88 bytes to come.
    first.append(QByteArray(512, 'a'));
    board.HandleFrame(first);
    EXPECT_FALSE(board.FPGAConfigured());
    // A continuation names no device, so its bytes join the transfer still open. 0x5B is 91: three
    // header bytes and 88 of image.
    QByteArray rest = ByteArrayOf({0x00, 0x5B, 0x03});
    rest.append(QByteArray(88, 'b'));
    board.HandleFrame(rest);
    EXPECT_TRUE(board.FPGAConfigured());
    EXPECT_EQ(ReadPin(board, 3).mReply, ByteArrayOf({1}));
    EXPECT_EQ(board.FPGAImage(), QByteArray(512, 'a') + QByteArray(88, 'b'));
}

TEST(BoardSimulator, ScriptedFailures)
{
    cBoardSimulator board;
    // The same PROG pulse as in a good start, but INIT stays low after it.
    board.SetFPGAInitStuck(true);
    board.HandleFrame(SetPin(5, 0));
    board.HandleFrame(SetPin(5, 1));
    EXPECT_EQ(ReadPin(board, 1).mReply, ByteArrayOf({0}));

    cBoardSimulator failing;
    failing.SetFPGAConfigurationFails(true);
    failing.HandleFrame(SetPin(5, 0));
    failing.HandleFrame(SetPin(5, 1));
    // The whole four-byte image fits in one transfer, so a missing byte can't be why the
    // configuration fails.
    QByteArray image = ByteArrayOf({0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x04, 0x12, 0x25, 0x00, 1, 2, 3, 4});
    failing.HandleFrame(image);
    EXPECT_FALSE(failing.FPGAConfigured());

    cBoardSimulator silent;
    silent.SetSilent(true);
    EXPECT_FALSE(silent.HandleFrame(ByteArrayOf({0x00, 0x03, 0x01})).mHasReply);
    silent.HandleFrame(SetPin(12, 1));
    EXPECT_TRUE(silent.PortPin(12)); // silent, yet the frame still acts

    cBoardSimulator refusing;
    refusing.SetRejectWrites(true);
    // Unlike a silent board, a refusing one reports the failed write and does not act on the
    // frame: pin 12 stays low.
    EXPECT_TRUE(refusing.HandleFrame(SetPin(12, 1)).mWriteFailed);
    EXPECT_FALSE(refusing.PortPin(12));

    cBoardSimulator other;
    other.SetVersionText("Garbage!!!!");
    EXPECT_EQ(other.HandleFrame(ByteArrayOf({0x00, 0x03, 0x01})).mReply, QByteArray("Garbage!!!!"));
}

TEST(BoardSimulator, IdentifiesTheBoardVariant)
{
    cBoardSimulator board;
    const QByteArray request = ByteArrayOf({0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x0A, 0x10, 0x00, 0x00});
    EXPECT_EQ(board.HandleFrame(request).mReply, ByteArrayOf({0x48}));
    // The variant is looked up when asked for, so the same request gives the new value.
    board.SetBoardVariant(0x49);
    EXPECT_EQ(board.HandleFrame(request).mReply, ByteArrayOf({0x49}));
}

namespace
{
// A clock the test moves by hand, so the runs of frames it builds are what it says whatever the machine does.
std::int64_t gManualNow = 0;
std::int64_t ManualClock()
{
    return gManualNow;
}
} // namespace

TEST(BoardSimulator, TimesTheWatchedWordsChangesAndTheExchangesForTheControlSocket)
{
    cBoardSimulator board;
    // The clock goes in before the first frame, so that the recorded times all come from
    // gManualNow.
    board.SetClock(&ManualClock);
    gManualNow = 1000000000;
    cBoardControlEndpoint control(&board);
    EXPECT_EQ(control.Answer("exchanges 0"), "0");
    EXPECT_EQ(control.Answer("watch 5 y 0x10"), "ok");
    // The answer is the watched word and the time of its last change in nanoseconds, 0 while it
    // has not changed.
    EXPECT_EQ(control.Answer("watched"), "0x000000 0");
    // DSP numbers end at 15. The refused command leaves the earlier watch in place, as the answers
    // below still follow DSP 5.
    EXPECT_EQ(control.Answer("watch 16 y 0x10"), "error: expected watch <dsp 0-15> <x|y|p> <address 0-65535>");

    board.HandleFrame(DSPPacket({{5, 0x100010}}, false));
    gManualNow += 20000;
    board.HandleFrame(DSPPacket({{5, 0x000123}}, false));
    // Taken before the clock moves on, so the check below tells the time of the write from the
    // time of the question, and from the address packet 20 µs earlier.
    const std::int64_t changedAt = gManualNow;
    gManualNow += 20000;
    const QList<QByteArray> watched = control.Answer("watched").split(' ');
    ASSERT_EQ(watched.size(), 2);
    EXPECT_EQ(watched[0], "0x000123");
    EXPECT_EQ(watched[1].toLongLong(), changedAt);
    // A write of the same value is no change: the time stays.
    board.HandleFrame(DSPPacket({{5, 0x100010}}, false));
    gManualNow += 20000;
    board.HandleFrame(DSPPacket({{5, 0x000123}}, false));
    EXPECT_EQ(control.Answer("watched").split(' ').value(1), watched[1]);

    // Exchanges of a DSP packet and a meter read 0.5 ms later, one tick (40 ms) apart: each is timed from its
    // first frame, not from its meter read. Frames closer than the gap belong to one run, so a meter read
    // exactly at the gap still counts from the packet, and one just past it starts a run of its own.
    const int exchanges = static_cast<int>(cBoardControlEndpoint::kExchangesPerReply) + 4;
    std::vector<std::int64_t> firstFrames;
    for (int i = 0; i < exchanges; ++i)
    {
        gManualNow += 40000000;
        firstFrames.push_back(gManualNow);
        board.HandleFrame(DSPPacket({{0, 0}}, false));
        // The last exchange but one puts its meter read exactly at the gap; the others use 0.5 ms.
        gManualNow += i == exchanges - 2 ? cBoardSimulator::kExchangeGapNs : 500000;
        board.HandleFrame(ByteArrayOf({0x00, 0x03, 0x08}));
    }
    const QList<QByteArray> first = control.Answer("exchanges 0").split(' ');
    // The DSP packets sent earlier for the watch had no meter read after them and add nothing to
    // this total.
    EXPECT_EQ(first.value(0).toInt(), exchanges);
    // The total comes first, then at most kExchangesPerReply times, starting with the exchange
    // asked for.
    EXPECT_EQ(first.size(), 1 + static_cast<int>(cBoardControlEndpoint::kExchangesPerReply));
    const QList<QByteArray> rest = control.Answer(QByteArray("exchanges ") + QByteArray::number(exchanges - 4)).split(' ');
    ASSERT_EQ(rest.size(), 5);
    for (int i = 1; i < rest.size(); ++i)
    {
        // Entry 0 is the total, so entry 1 is exchange number exchanges - 4 and entry 4 the last
        // one. Entry 3 is the one read exactly at the gap.
        EXPECT_EQ(rest[i].toLongLong(), firstFrames[static_cast<size_t>(exchanges - 5 + i)]);
    }

    // A meter read more than the gap after the frame before it is an exchange of its own.
    gManualNow += 40000000;
    board.HandleFrame(DSPPacket({{0, 0}}, false));
    gManualNow += cBoardSimulator::kExchangeGapNs + 1;
    const std::int64_t ownRun = gManualNow;
    board.HandleFrame(ByteArrayOf({0x00, 0x03, 0x08}));
    // Numbers start at 0, so this asks for just the newest exchange. The DSP packet before it got
    // no meter read within the gap and is not listed.
    const QList<QByteArray> last = control.Answer(QByteArray("exchanges ") + QByteArray::number(exchanges)).split(' ');
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last[1].toLongLong(), ownRun);
    EXPECT_EQ(control.Answer("exchanges"), "error: expected exchanges <first>");
}
