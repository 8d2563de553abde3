/*
 * Drives DSP memory writes, reads and a code load through the command driver into a simulated
 * board, and checks the packets sent as well as the memories that result. Writes wait in the
 * driver, in a ring for each DSP, until USBStart or a read sends them. A packet has one word for
 * each of the 16 DSPs, so commands for different DSPs travel side by side while the commands of
 * one DSP follow each other. Where a test looks at packets, it clears the recorded frames first,
 * so that it sees its own traffic.
 */
#include "BoardTestSupport.h"
#include "Common/Audio/BoardLink/DSPBoardImages.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "kit/DSPWrites.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedBoard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace
{
using eMemory = cSimulatedDSPChain::eMemory;

// A simulated DSP board with its manager, the DSP command driver and the 16 DSP objects.
class DSPCommandPath : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The board is a member and exists before this runs, so the manager finds it when it opens
        // the path. The driver needs the manager and each DSP object needs the driver, which fixes
        // the order of the steps.
        mManager = std::make_unique<cUSBManager>("/dev/kiv_usb_dsp");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a manager
        // that failed.
        ASSERT_FALSE(mManager->IsFailed());
        mDriver = std::make_unique<cUSBDriverDSP>(mManager.get());
        for (int d = 0; d < 16; ++d)
        {
            mDSPs.push_back(std::make_unique<cDSPM5637x>(static_cast<UBYTE>(d), mDriver.get()));
        }
        mBoard.SetRecordFrames(true);
        mBoard.ClearFrames();
    }

    cDSPM5637x& DSP(int d) { return *mDSPs[static_cast<size_t>(d)]; }
    std::vector<QByteArray> Packets() const { return DSPPackets(mBoard.Frames()); }

    // Members are destroyed from the last to the first: the DSP objects go before the driver they
    // point to, the driver before the manager and the manager before the board. Keep this order.
    cSimulatedBoard mBoard;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cUSBDriverDSP> mDriver;
    std::vector<std::unique_ptr<cDSPM5637x>> mDSPs;
};

// What one packet must hold: its transfer mode and the words of the DSPs named (0 for every other).
struct sExpectedPacket
{
    int mMode;
    std::map<int, ULONG> mWords;
};

// Compares the packets by position, the header first and then all 16 words. The count is a fatal
// check because the loop uses the packet number as an index into expected. A DSP without an entry
// in mWords must carry 0, which catches a command that lands in the word of another DSP.
void ExpectPackets(const std::vector<QByteArray>& packets, const std::vector<sExpectedPacket>& expected)
{
    ASSERT_EQ(packets.size(), expected.size());
    for (size_t p = 0; p < packets.size(); ++p)
    {
        SCOPED_TRACE(testing::Message() << "packet " << p);
        // These 10 bytes and 16 words of 3 bytes make up the 58 bytes of a packet. Byte 8, the
        // mode, is the one header byte that differs between the expected packets.
        EXPECT_EQ(packets[p].left(10), Bytes({0x00, 0x3A, 0x02, 0x00, 0x00, 0x00, 0x30, 0x02, expected[p].mMode, 0x00}));
        for (int d = 0; d < 16; ++d)
        {
            const auto word = expected[p].mWords.find(d);
            EXPECT_EQ(PacketWord(packets[p], d), word == expected[p].mWords.end() ? 0u : word->second) << "DSP " << d;
        }
    }
}
} // namespace

TEST_F(DSPCommandPath, PacketsCarryTheCommandWords)
{
    // mQueue gets the fixture, so that a case can queue commands through a DSP object or straight
    // through the driver. It only queues; the loop below sends.
    struct sCase
    {
        const char* mName;
        std::function<void(DSPCommandPath&)> mQueue;
        std::vector<sExpectedPacket> mPackets;
    };
    // A write takes two packets, first the command with the address in its low 16 bits, then the
    // data: a Y write to 0x0100 gives 0x100100 and then the value. The packet after a read command
    // has mode 0x40 and can already carry the next command, so the read and the write of the last
    // case take three packets and not four.
    const std::vector<sCase> cases = {
        {"Y write on DSP 0", [](DSPCommandPath& t) { t.DSP(0).WriteULONGYMem(0x0100, 0x123456); },
         {{0x41, {{0, 0x100100}}}, {0x41, {{0, 0x123456}}}}},
        {"X write on DSP 3", [](DSPCommandPath& t) { t.DSP(3).WriteULONGXMem(0x0020, 7); },
         {{0x41, {{3, 0x500020}}}, {0x41, {{3, 7}}}}},
        {"P write keeps the low 24 bits", [](DSPCommandPath& t) { t.DSP(9).WriteULONGPMem(0xFFFF, 0xFF876543); },
         {{0x41, {{9, 0x18FFFF}}}, {0x41, {{9, 0x876543}}}}},
        {"DSPs 0 and 15 share packets",
         [](DSPCommandPath& t) {
             // Each DSP has its own word in a packet, so these two writes fill two packets
             // together and not four.
             t.DSP(0).WriteULONGXMem(1, 0x11);
             t.DSP(15).WriteULONGYMem(2, 0x22);
         },
         {{0x41, {{0, 0x500001}, {15, 0x100002}}}, {0x41, {{0, 0x11}, {15, 0x22}}}}},
        {"read of X:92", [](DSPCommandPath& t) { t.mDriver->SetDSPCommand(cUSBDriverDSP::kReadX + 92, 0, 0); },
         {{0x41, {{0, 0x70005C}}}, {0x40, {}}}},
        {"read then write on one DSP",
         [](DSPCommandPath& t) {
             t.mDriver->SetDSPCommand(cUSBDriverDSP::kReadY + 5, 0, 4);
             t.DSP(4).WriteULONGXMem(6, 0x66);
         },
         {{0x41, {{4, 0x300005}}}, {0x40, {{4, 0x500006}}}, {0x41, {{4, 0x66}}}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mBoard.ClearFrames();
        c.mQueue(*this);
        mManager->USBStart();
        ExpectPackets(Packets(), c.mPackets);
    }
}

TEST_F(DSPCommandPath, ReadsReturnTheWordTheBoardHolds)
{
    // The words are put into the board directly, so these reads are checked without relying on the
    // write path.
    mBoard.SetDSPMemory(0, cSimulatedDSPChain::MEMORY_X, 92, 57);
    mBoard.SetDSPMemory(7, cSimulatedDSPChain::MEMORY_Y, 0x1234, 0xFEDCBA);
    mBoard.SetDSPMemory(15, cSimulatedDSPChain::MEMORY_P, 0x10, 0x000001);
    EXPECT_EQ(DSP(0).ReadULONGXMem(92), 57u);
    EXPECT_EQ(DSP(7).ReadULONGYMem(0x1234), 0xFEDCBAu);
    EXPECT_EQ(DSP(15).ReadULONGPMem(0x10), 1u);
    // DSP numbers run from 0 to 15; 16 is the first one outside and gives 0.
    EXPECT_EQ(mDriver->GetReadValue(16), 0u);

    // A read queued behind writes sees them.
    DSP(2).WriteULONGYMem(0x40, 0x111111);
    DSP(2).WriteULONGYMem(0x40, 0x222222);
    // No USBStart stands before this read, so the read itself has to bring out the two queued
    // writes, in their order, before it fetches the word.
    EXPECT_EQ(DSP(2).ReadULONGYMem(0x40), 0x222222u);
}

TEST_F(DSPCommandPath, AddressesAboveSixteenBitsAreLoggedAndDropped)
{
    struct sCase
    {
        std::function<void(cDSPM5637x&, ULONG)> mWrite;
        const char* mMessage;
    };
    const sCase cases[] = {
        {[](cDSPM5637x& dsp, ULONG address) { dsp.WriteULONGXMem(address, 1); }, "ERROR: XMem - Address out-of-range, 10000\t"},
        {[](cDSPM5637x& dsp, ULONG address) { dsp.WriteULONGYMem(address, 1); }, "ERROR: YMem - Address out-of-range, 10000\t"},
        {[](cDSPM5637x& dsp, ULONG address) { dsp.WriteULONGPMem(address, 1); }, "ERROR: PMem - Address out-of-range, 10000\t"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMessage);
        cLogCapture log;
        // 0xFFFF is the last address accepted and leaves one command in the queue. The next
        // address, 0x10000, must leave the count at 1 and add one log line, which shows the
        // address in hex.
        c.mWrite(DSP(1), 0xFFFF);
        EXPECT_EQ(mDriver->GetQueuedCommands(1), 1);
        c.mWrite(DSP(1), 0x10000);
        EXPECT_EQ(mDriver->GetQueuedCommands(1), 1);
        EXPECT_EQ(log.Count(c.mMessage), 1);
        // Empties the queue, so that the next case counts from 0 again.
        mManager->USBStart();
    }

    cLogCapture log;
    mBoard.ClearFrames();
    EXPECT_EQ(DSP(1).ReadULONGYMem(0x10000), 0u);
    EXPECT_EQ(log.Count("ERROR: YMem - Address out-of-range, 10000\t"), 1);
    EXPECT_TRUE(Packets().empty());

    log.Clear();
    const ULONG values[] = {1, 2, 3, 4, 5};
    // The address is checked for each word and not for the block as a whole: of the five words
    // from 0xFFFE on, those at 0xFFFE and 0xFFFF are queued, and those at 0x10000 to 0x10002 are
    // dropped with a log line each.
    DSP(1).WriteYMemBlock(values, 0xFFFE, 5);
    EXPECT_EQ(mDriver->GetQueuedCommands(1), 2);
    EXPECT_EQ(log.Size(), 3u);
    EXPECT_EQ(log.Count("YMem - Address out-of-range, 10002"), 1);
}

// A full ring keeps what comes behind it waiting and logs once: a word written again while it waits keeps its last
// value only, a read that finds the ring full is refused, and once the table runs every word holds the last value
// written to it; a drained ring takes commands straight again.
TEST_F(DSPCommandPath, AFullRingKeepsWhatComesBehindItAndEveryWordEndsWithItsLastValue)
{
    cLogCapture log;
    // The ring takes one command fewer than kRingSize, here 4095, and the last of them still goes
    // in without a log line.
    for (ULONG i = 0; i < cUSBDriverDSP::kRingSize - 1; ++i)
    {
        DSP(5).WriteULONGXMem(i, 0x100000 + i);
    }
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(mDriver->GetQueuedCommands(5), 4095);

    // Nine writes come behind the full ring and three stay, one for each word, with the values of
    // the last pass: 0xBAD + 2 = 0xBAF, 0x200002 and 0x300002. Address 0x8000 in X and in Y counts
    // as two words. X:0x10 also has a write inside the ring, which goes out first and is then
    // replaced by the waiting one.
    for (ULONG pass = 0; pass < 3; ++pass)
    {
        DSP(5).WriteULONGXMem(0x8000, 0xBAD + pass);
        DSP(5).WriteULONGXMem(0x10, 0x200000 + pass);
        DSP(5).WriteULONGYMem(0x8000, 0x300000 + pass);
    }
    EXPECT_EQ(log.Count("ERROR: DSP CB Overflow, DSP - 5\t"), 1);
    EXPECT_EQ(mDriver->GetQueuedCommands(5), 4095 + 3) << "one waiting write a word";
    EXPECT_FALSE(mDriver->SetDSPCommand(cUSBDriverDSP::kReadX + 1, 0, 5));
    EXPECT_EQ(log.Count("ERROR: DSP CB Overflow, DSP - 5\t"), 2);

    // The drain sends 8196 packets, two for each of 4098 writes. DSPPacketCount counts them with
    // the recording off, so the frames need not be kept.
    mBoard.SetRecordFrames(false);
    mManager->USBStart();
    EXPECT_EQ(mDriver->GetQueuedCommands(5), 0);
    EXPECT_EQ(mBoard.DSPPacketCount(), 2u * (4095u + 3u));
    for (UWORD i = 0; i < cUSBDriverDSP::kRingSize - 1; ++i)
    {
        ASSERT_EQ(mBoard.DSPMemory(5, cSimulatedDSPChain::MEMORY_X, i), i == 0x10 ? 0x200002u : 0x100000u + i) << i;
    }
    EXPECT_EQ(mBoard.DSPMemory(5, cSimulatedDSPChain::MEMORY_X, 0x8000), 0xBAFu);
    EXPECT_EQ(mBoard.DSPMemory(5, cSimulatedDSPChain::MEMORY_Y, 0x8000), 0x300002u);

    // The ring takes commands again once it drained.
    DSP(5).WriteULONGXMem(0x8000, 0x600D);
    EXPECT_EQ(mDriver->GetQueuedCommands(5), 1);
    mManager->USBStart();
    EXPECT_EQ(mBoard.DSPMemory(5, cSimulatedDSPChain::MEMORY_X, 0x8000), 0x600Du);
}

// Coefficient-mailbox loads wait behind a full ring as groups: loads of other blocks all stay, in the order of
// their last load, and a block loaded again keeps its last load only; the six words of a load reach the DSP one
// after another, the mailbox word last.
TEST_F(DSPCommandPath, MailboxLoadsWaitWholeAndTheLastLoadOfEachBlockStays)
{
    // Y writes fill the ring, so that all three loads below have to wait.
    for (ULONG i = 0; i < cUSBDriverDSP::kRingSize - 1; ++i)
    {
        DSP(2).WriteULONGYMem(i, i);
    }
    constexpr ULONG kMailbox = 0x40;
    const ULONG first[5] = {1, 2, 3, 4, 5};
    const ULONG second[5] = {11, 12, 13, 14, 15};
    const ULONG again[5] = {21, 22, 23, 24, 25};
    // The block address, the last argument, tells the loads apart. All three use the same mailbox
    // and the same five data words, so keeping the last value of each word, as for plain writes,
    // would lose the load of 0x1005.
    DSP(2).LoadXMemMailbox(kMailbox, first, 0x1000);
    DSP(2).LoadXMemMailbox(kMailbox, second, 0x1005);
    DSP(2).LoadXMemMailbox(kMailbox, again, 0x1000);
    // Two loads of six words wait behind the 4095 commands: the first load of 0x1000 gave way to
    // the later one, which stands behind the load of 0x1005.
    EXPECT_EQ(mDriver->GetQueuedCommands(2), 4095 + 12);

    mBoard.ClearFrames();
    mManager->USBStart();
    const std::vector<sDSPWrite> writes = DSPWrites(mBoard.Frames(), 2);
    ASSERT_GE(writes.size(), 12u);
    // What waited is sent after the ring, so the loads are the last 12 writes. The fatal size
    // check above keeps end() - 12 inside the vector.
    const std::vector<sDSPWrite> loads(writes.end() - 12, writes.end());
    const ULONG expected[12][2] = {{0x41, 11}, {0x42, 12}, {0x43, 13}, {0x44, 14}, {0x45, 15}, {0x40, 0x1005},
                                   {0x41, 21}, {0x42, 22}, {0x43, 23}, {0x44, 24}, {0x45, 25}, {0x40, 0x1000}};
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(loads[i], (sDSPWrite{'X', expected[i][0], expected[i][1]})) << i;
    }
}

// Compares the path with a model that maps DSP, memory and address to the last value written. The
// fixed seed gives the same steps on each run, so the step number in a failure message leads back
// to the same place. With 64 addresses a memory, words are often overwritten and read back.
TEST_F(DSPCommandPath, RandomWritesAndReadsMatchTheBoardMemories)
{
    mBoard.SetRecordFrames(false);
    std::mt19937 random(20240611);
    const int dsps[] = {0, 3, 6, 11, 12, 15};
    std::map<std::tuple<int, int, ULONG>, ULONG> model;
    for (int step = 0; step < 20000; ++step)
    {
        const int d = dsps[random() % 6];
        const int memory = static_cast<int>(random() % 3);
        const ULONG address = random() % 64;
        const unsigned action = random() % 100;
        // Of 100 steps about 90 write, 7 read and 3 send what is queued, so reads often meet
        // writes that are still waiting.
        if (action < 90)
        {
            const ULONG value = static_cast<ULONG>(random()); // the top byte must not reach the DSP
            switch (memory)
            {
            case cSimulatedDSPChain::MEMORY_X:
                DSP(d).WriteULONGXMem(address, value);
                break;
            case cSimulatedDSPChain::MEMORY_Y:
                DSP(d).WriteULONGYMem(address, value);
                break;
            default:
                DSP(d).WriteULONGPMem(address, value);
                break;
            }
            model[std::make_tuple(d, memory, address)] = value & 0xFFFFFF;
        }
        else if (action < 97)
        {
            const auto known = model.find(std::make_tuple(d, memory, address));
            // A word not written yet is expected to be 0, which relies on the simulated memories
            // starting at 0.
            const ULONG expected = known == model.end() ? 0 : known->second;
            // 0 and 1 have to be the values of MEMORY_X and MEMORY_Y, as the switch above uses
            // them; otherwise the model would be asked about another memory than the one read.
            const ULONG read = memory == 0   ? DSP(d).ReadULONGXMem(address)
                               : memory == 1 ? DSP(d).ReadULONGYMem(address)
                                             : DSP(d).ReadULONGPMem(address);
            ASSERT_EQ(read, expected) << "step " << step;
        }
        else
        {
            mManager->USBStart();
        }
    }
    // Sends what the last steps left in the queues, because the comparison below looks into the
    // board directly and no read does it.
    mManager->USBStart();
    for (const auto& entry : model)
    {
        const int d = std::get<0>(entry.first);
        const auto memory = static_cast<eMemory>(std::get<1>(entry.first));
        const auto address = static_cast<std::uint16_t>(std::get<2>(entry.first));
        ASSERT_EQ(mBoard.DSPMemory(d, memory, address), entry.second);
    }
    for (int d = 0; d < 16; ++d)
    {
        EXPECT_EQ(mDriver->GetQueuedCommands(static_cast<UBYTE>(d)), 0);
    }
}

TEST_F(DSPCommandPath, CodeLoadSendsCountAddressAndBothHalves)
{
    // The low and high pulse on pin 15 resets the DSPs before the load. Its frames are then
    // cleared, so that the packets counted below belong to the load alone.
    mManager->USBSetPortPin(15, false);
    mManager->USBSetPortPin(15, true);
    mBoard.ClearFrames();

    mDriver->StartCodeLoad(0);
    std::vector<QByteArray> packets = Packets();
    // A count and an address, 0x000800 and 0, go ahead of the first 2048 code words and are the
    // same for all 16 DSPs.
    ASSERT_EQ(packets.size(), 2u + 2048u);
    for (int d = 0; d < 16; ++d)
    {
        EXPECT_EQ(PacketWord(packets[0], d), 0x000800u);
        EXPECT_EQ(PacketWord(packets[1], d), 0u);
        // Each DSP finds the code of its own group in its word of the packet, so different
        // programs load at the same time.
        EXPECT_EQ(PacketWord(packets[2], d), cDSPBoardImages::CodeImage(cDSPBoardImages::GroupOfDSP(static_cast<UBYTE>(d)))[0]);
    }
    for (const QByteArray& packet : packets)
    {
        ASSERT_EQ(static_cast<UBYTE>(packet[8]), 0x41);
    }

    mBoard.ClearFrames();
    mDriver->StartCodeLoad(1);
    packets = Packets();
    // The second half comes without count and address, so its first packet already holds code word
    // 2048.
    ASSERT_EQ(packets.size(), 2048u);
    EXPECT_EQ(PacketWord(packets[0], 11), cDSPBoardImages::CodeImage(2)[2048]);

    for (int d = 0; d < 16; ++d)
    {
        SCOPED_TRACE(d);
        EXPECT_EQ(mBoard.DSPBootCount(d), 1);
        const ULONG* image = cDSPBoardImages::CodeImage(cDSPBoardImages::GroupOfDSP(static_cast<UBYTE>(d)));
        // A step of 97 samples 43 of the 4096 words, spread over both halves.
        for (UWORD i = 0; i < 4096; i += 97)
        {
            ASSERT_EQ(mBoard.DSPMemory(d, cSimulatedDSPChain::MEMORY_P, i), image[i]);
        }
    }

    // Back in command mode.
    DSP(8).WriteULONGYMem(3, 33);
    mManager->USBStart();
    EXPECT_EQ(mBoard.DSPMemory(8, cSimulatedDSPChain::MEMORY_Y, 3), 33u);
}

TEST(DSPEquates, IndexRangeIsZeroTo334)
{
    cLogCapture log;
    EXPECT_NE(cMardoDSPs::GetEquateValue(334), 0u);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(cMardoDSPs::GetEquateValue(335), 0u);
    EXPECT_EQ(log.Count("ERROR: ERROR - GetEquateValue( EquateIndex = 335)\t"), 1);
    // Every address equate leaves room for the blocks written behind it.
    for (UWORD i = 0; i < 335; ++i)
    {
        // The largest value that passes is 0xFF40, since 0xFF40 + 191 = 0xFFFF.
        EXPECT_LE(cMardoDSPs::GetEquateValue(i) + 191, 0xFFFFu) << i;
    }
}
