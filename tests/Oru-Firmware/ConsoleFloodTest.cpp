// The console program against a misbehaving unit in another process: a flood of parameter messages on one
// connection must not stop the console answering another, nor lose any of the flood, and a peer that asks for
// statuses without reading the replies must not make the console grow.

#include "kit/ConsoleSandbox.h"
#include "kit/TestUnitProcess.h"

#include <QElapsedTimer>
#include <QThread>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under a sanitizer the console's resident memory is mostly the checker's shadow and quarantine.
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

class ConsoleFloodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mSandbox.StartBoards());
        mSandbox.StartConsole();
        ASSERT_TRUE(mSandbox.WaitForBoot());
    }

    void TearDown() override
    {
        EXPECT_TRUE(mSandbox.StopConsole());
        EXPECT_EQ(0, mSandbox.Console().ExitCode()) << mSandbox.Console().Lines().join('\n').toStdString();
    }

    // A unit in a process of its own that opens a raw connection to the console with a hello of that version.
    std::unique_ptr<cTestUnitProcess> StartPeer(const QString& name)
    {
        auto unit = std::make_unique<cTestUnitProcess>(QStringLiteral(KIVNET_TEST_UNIT), name,
                                                       QStringList{"--tcp-port", "0", "--discovery-port",
                                                                   QString::number(FreeUdpPort())});
        EXPECT_FALSE(unit->WaitForLine("ready (\\d+)").isNull());
        const QString open = QStringLiteral("peer-open %1|2|%2").arg(mSandbox.TCPPort()).arg(mSandbox.Address());
        EXPECT_EQ("0", unit->Ask(open, "peer (\\d+|failed)"));
        return unit;
    }

    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
};
} // namespace

// Fader moves written as fast as the socket takes them, three times what a connection may have queued. The console reads them no faster than it
// handles them (the flooder's socket waits meanwhile) and answers every lookup of another connection within
// 40 ms on an idle machine (a second is allowed here). Nothing is refused: a lookup the flooder sends after
// its flood is answered only once every fader move ahead of it on its connection has been handled, and no
// refusal is logged.
TEST_F(ConsoleFloodTest, AFloodOnOneConnectionIsThrottledNotRefusedAndTheOthersAreAnswered)
{
    auto flooder = StartPeer(QStringLiteral("Flooder"));
    auto prober = StartPeer(QStringLiteral("Prober"));
    flooder->Send("peer-flood 0|Input Mixer|1600|6000");
    const QString lookups = prober->Ask("peer-lookups 0|Input Mixer|2000", "lookups (\\d+ .*)");
    const QStringList figures = lookups.split(' ');
    ASSERT_EQ(3, figures.size()) << lookups.toStdString() << ": a lookup was left unanswered";
    EXPECT_GT(figures[0].toInt(), 10);
    EXPECT_LT(figures[2].toInt(), 1000) << "worst lookup during the flood, ms";
    std::cout << "[ figures  ] lookups during the flood: " << figures[0].toStdString() << ", worst "
              << figures[2].toStdString() << " ms" << std::endl;
    ASSERT_FALSE(flooder->WaitForLine("flooded 6000 (\\d+)", 60000).isNull());

    // Behind the whole flood on the same connection.
    QElapsedTimer timer;
    timer.start();
    flooder->Send("peer-lookups 0|Input Mixer|1|60000");
    const QString last = flooder->WaitForLine("lookups (\\d+ .*)", 65000);
    // Finds go on for a millisecond: at least the first is answered, none is left unanswered.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9]\\d* worst")).match(last).hasMatch())
        << last.toStdString() << "\n"
        << mSandbox.Console().Lines().filter(QStringLiteral("ERROR")).join('\n').toStdString();
    std::cout << "[ figures  ] the rest of the flood handled " << timer.elapsed() << " ms after the lookups"
              << std::endl;
    EXPECT_EQ("open", flooder->Ask("peer-state 0", "peer-state 0 (\\w+)"));
    const QStringList lines = mSandbox.Console().Lines();
    EXPECT_TRUE(lines.filter(QStringLiteral("messages refused")).isEmpty())
        << lines.filter(QStringLiteral("messages refused")).join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Message Pools Full")).isEmpty());
    EXPECT_EQ(0, prober->Quit());
    EXPECT_EQ(0, flooder->Quit());
}

// 2,000 messages of 15,000 bytes, the largest the pools take, as fast as the socket takes them on one connection:
// the flooder is held to its share of the pools, and none of this unit's own messages is ever refused meanwhile.
TEST_F(ConsoleFloodTest, ALargeMessageFloodCostsTheFlooderOnly)
{
    auto flooder = StartPeer(QStringLiteral("Flooder"));
    flooder->Send("peer-flood 0|Input Mixer|1600|2000|15000");
    ASSERT_FALSE(flooder->WaitForLine("flooded 2000 (\\d+)", 120000).isNull());
    flooder->Send("peer-lookups 0|Input Mixer|1|60000");
    EXPECT_FALSE(flooder->WaitForLine("lookups (\\d+ .*)", 65000).isNull());
    const QStringList lines = mSandbox.Console().Lines();
    EXPECT_TRUE(lines.filter(QStringLiteral("Message Pools Full")).isEmpty())
        << lines.filter(QStringLiteral("refused")).join('\n').toStdString();
    EXPECT_EQ(0, flooder->Quit());
}

// 100,000 fader moves over the 48 inputs from one connection, as fast as the socket takes them: the board link's
// DSP rings overflow meanwhile, yet once the console has handled them every input's send to the main left holds
// the word its last move gives when it comes alone.
TEST_F(ConsoleFloodTest, AfterAFaderFloodEveryInputsWordIsThatOfItsLastMove)
{
    constexpr int kInputs = 48;
    constexpr int kMoves = 100000;
    auto flooder = StartPeer(QStringLiteral("Flooder"));
    const auto sweep = [&flooder](int count, int from) {
        flooder->Send(QStringLiteral("peer-sweep 0|Input Mixer|1600|%1|%2|%3").arg(kInputs).arg(count).arg(from));
        EXPECT_FALSE(flooder->WaitForLine("swept (\\d+ \\d+)", 120000).isNull());
        // Behind the moves on the same connection: answered once they have been handled.
        flooder->Send("peer-lookups 0|Input Mixer|1|60000");
        EXPECT_FALSE(flooder->WaitForLine("lookups (\\d+ .*)", 65000).isNull());
    };
    // Input c's send to the main left (bus 22 of the first-start configuration): DSP c / 8, Y 0x61B0 + c % 8.
    const auto words = [this] {
        std::vector<std::uint32_t> read(kInputs);
        for (int input = 0; input < kInputs; ++input)
        {
            mSandbox.ReadDSPWord(input / 8, 'y', static_cast<std::uint16_t>(0x61B0 + input % 8), &read[input]);
        }
        return read;
    };
    // Until the ticks have written what the moves left (gains ramp over a few ticks): three looks alike in a row,
    // so that a console kept from a processor for one look's time on a busy machine is not taken as settled.
    const auto settled = [&words] {
        std::vector<std::uint32_t> last = words();
        int alike = 0;
        for (int look = 0; look < 100 && alike < 2; ++look)
        {
            QThread::msleep(300);
            const std::vector<std::uint32_t> now = words();
            alike = now == last ? alike + 1 : 0;
            last = now;
        }
        return last;
    };
    sweep(kMoves, 0);
    const std::vector<std::uint32_t> afterFlood = settled();
    // The moves just before the last 48 set every input elsewhere; the last 48 are each input's last move.
    sweep(kInputs, kMoves - 2 * kInputs);
    settled();
    sweep(kInputs, kMoves - kInputs);
    const std::vector<std::uint32_t> alone = settled();
    for (int input = 0; input < kInputs; ++input)
    {
        EXPECT_EQ(afterFlood[input], alone[input]) << "input " << input + 1;
    }
    const QStringList lines = mSandbox.Console().Lines();
    std::cout << "[ figures  ] " << lines.filter(QStringLiteral("DSP CB Overflow")).size() << " ring overflows, "
              << lines.filter(QStringLiteral("MIDI Tx overflow")).size() << " MIDI drops logged" << std::endl;
    EXPECT_EQ(0, flooder->Quit());
}

// 100,000 status requests whose replies are never read: the console closes the connection once a few MB wait
// for it, and its memory stays within a bound (before, it grew by about 230 MB).
TEST_F(ConsoleFloodTest, APeerThatDoesNotReadItsRepliesIsDisconnectedBeforeTheConsoleSwells)
{
    const long before = mSandbox.PeakResidentKilobytes();
    ASSERT_GT(before, 0);
    auto peer = StartPeer(QStringLiteral("Reader"));
    EXPECT_EQ("100000", peer->Ask("peer-statuses 0|Input Mixer|100000", "requested (\\w+)"));
    const QString waiting = mSandbox.Console().WaitForLine(
        "ERROR: Connection \\d+ does not read what it is sent: (\\d+) bytes wait, connection closed.*", 30000);
    EXPECT_GT(waiting.toLong(), 1000000);
    EXPECT_EQ("closed", peer->Ask("peer-state 0", "peer-state 0 (\\w+)"));
    const long growth = mSandbox.PeakResidentKilobytes() - before;
    std::cout << "[ figures  ] console peak memory growth: " << growth << " kB" << std::endl;
    if (kMemoryMeasured)
    {
        EXPECT_LT(growth, 48 * 1024);
    }
    EXPECT_EQ(0, peer->Quit());
}
