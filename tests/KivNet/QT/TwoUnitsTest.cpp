#include "kit/TestUnitProcess.h"
#include "kit/WaitUntil.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class cUnitProcess : public cTestUnitProcess
{
public:
    cUnitProcess(const QString& name, const QStringList& options)
        : cTestUnitProcess(QStringLiteral(KIVNET_TEST_UNIT), name, options)
    {
    }
};

// Options of units that find each other quickly and watch their links with 100 ms ticks.
QStringList FastUnitOptions(const QString& discoveryPort, int lostCommsCountdown)
{
    return {"--discovery-port", discoveryPort, "--discovery-ms", "100", "--heartbeat-ms", "100", "--countdown",
            QString::number(lostCommsCountdown), "--hello-timeout-ms", "30000"};
}
} // namespace

// Unit B finds unit A by name, links to A's object across the two processes, hears its changes over TCP
// and over UDP, then goes silent and is dropped by A; A refuses a 21st connection while the 20 others are
// heard from.
TEST(TwoUnitsTest, LinkAcrossUnitsThenSilenceThenTheTwentyFirstConnection)
{
    const QString portA = QString::number(FreeTcpPort());
    const QStringList common = FastUnitOptions(QString::number(FreeUdpPort()), 30);
    cUnitProcess unitA(QStringLiteral("UnitA"), QStringList{"--tcp-port", portA} + common);
    cUnitProcess unitB(QStringLiteral("UnitB"), QStringList{"--tcp-port", "0", "--connect-port", portA} + common);
    ASSERT_EQ(portA, unitA.WaitForLine("ready (\\d+)"));
    ASSERT_FALSE(unitB.WaitForLine("ready (\\d+)").isNull());

    ASSERT_TRUE(unitB.AskUntil("found UnitA", "found UnitA (.*)", "127.0.0.1"));
    unitA.Ask("set 0|17", "(set done)");

    // B links its listener to A's parameters 0 (TCP, with the current value at once) and 1 (UDP).
    unitB.Send("link UnitA/Test Object|1000|Listener|1000|0|1");
    unitB.Send("link UnitA/Test Object|1001|Listener|1001|1|0");
    ASSERT_TRUE(unitB.AskUntil("linked", "linked (\\d)", "1"));
    EXPECT_FALSE(unitB.WaitForLine("recv 1000 conn=1 value=(17)").isNull());
    // The two link requests reach A one after the other: its counts are asked until they show both.
    EXPECT_TRUE(unitA.AskUntil("count 0", "count (\\d+)", "1"));
    EXPECT_TRUE(unitA.AskUntil("count 1", "count (\\d+)", "1"));
    EXPECT_TRUE(unitA.Printed("EVENT: Connection made from 127.0.0.1 - Server Side (KivNet)"));
    EXPECT_TRUE(unitB.Printed("EVENT: Connection made to UnitA (KivNet)"));

    unitA.Send("set 0|4660");
    EXPECT_FALSE(unitB.WaitForLine("recv 1000 conn=1 value=(4660)").isNull());
    unitA.Send("set 1|300");
    EXPECT_FALSE(unitB.WaitForLine("recv 1001 conn=1 value=(300)").isNull());
    EXPECT_EQ("1", unitB.Ask("udp-received 1", "udp-received (\\d+)"));

    // B stops its heartbeats: A gives up on it after thirty silent ticks and forgets its listeners.
    unitB.Ask("silence", "(silenced)");
    EXPECT_FALSE(unitA.WaitForLine("EVENT: (Communication lost to unit - 127.0.0.1 - Server Side)").isNull());
    EXPECT_FALSE(unitA.WaitForLine("EVENT: (127.0.0.1 - Server Side Disconnected) \\(KivNet\\)").isNull());
    // A forgets the lost connection's listeners apart from logging the disconnection: asked until they are gone.
    EXPECT_TRUE(unitA.AskUntil("count 0", "count (\\d+)", "0"));
    EXPECT_TRUE(unitA.AskUntil("count 1", "count (\\d+)", "0"));
    EXPECT_FALSE(unitB.WaitForLine("EVENT: (UnitA Disconnected) \\(KivNet\\)").isNull());

    // Twenty connections fill A's table; the next one is refused and closed.
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    for (int i = 0; i < 20; ++i)
    {
        peers.push_back(std::make_unique<QTcpSocket>());
        peers.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), portA.toUShort());
    }
    ASSERT_TRUE(unitA.AskUntil("connections", "connections (\\d+)", "20"));
    // Each peer is heard from (a byte outside any frame), so none of them counts as stalled.
    for (auto& peer : peers)
    {
        peer->write("\x00", 1);
        peer->flush();
    }
    QTcpSocket refused;
    refused.connectToHost(QHostAddress(QHostAddress::LocalHost), portA.toUShort());
    EXPECT_FALSE(unitA.WaitForLine("ERROR: (All availible connections are in use).*").isNull());
    EXPECT_TRUE(WaitUntil([&] { return refused.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(QAbstractSocket::ConnectedState, peers.back()->state());

    EXPECT_EQ(0, unitA.Quit());
    EXPECT_EQ(0, unitB.Quit());
}

// Twenty connections that said hello with an older protocol version and then stalled fill A's table. A new
// unit still gets in (A drops the most silent peer for it), and every stalled peer is dropped after the
// time-out of the lost-communication watch (here 60 ticks of 100 ms), as a current-version peer would be.
TEST(TwoUnitsTest, StalledPeersOfAnOlderVersionAreDroppedAndCannotKeepANewUnitOut)
{
    const QString portA = QString::number(FreeTcpPort());
    const QStringList common = FastUnitOptions(QString::number(FreeUdpPort()), 60);
    cUnitProcess unitA(QStringLiteral("UnitA"), QStringList{"--tcp-port", portA} + common);
    cUnitProcess stalled(QStringLiteral("Stalled"), QStringList{"--tcp-port", "0"} + common);
    cUnitProcess unitB(QStringLiteral("UnitB"), QStringList{"--tcp-port", "0", "--connect-port", portA} + common);
    ASSERT_EQ(portA, unitA.WaitForLine("ready (\\d+)"));
    ASSERT_FALSE(stalled.WaitForLine("ready (\\d+)").isNull());
    ASSERT_FALSE(unitB.WaitForLine("ready (\\d+)").isNull());
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(QString::number(i), stalled.Ask(QStringLiteral("peer-open %1|2").arg(portA), "peer (\\d+|failed)"));
    }
    QElapsedTimer silence;
    silence.start();
    ASSERT_TRUE(unitA.AskUntil("connections", "connections (\\d+)", "20"));
    EXPECT_FALSE(
        unitA.WaitForLine("EVENT: (Connection attmepted from unit using protocol version 2), no UDP.*").isNull());

    // Once the stalled peers have been silent for a third of the time-out, B links to A's object: its
    // connection is taken although the table was full.
    ASSERT_TRUE(unitB.AskUntil("found UnitA", "found UnitA (.*)", "127.0.0.1"));
    EXPECT_TRUE(WaitUntil([&] { return silence.elapsed() > 2500; }, 5000));
    unitB.Send("link UnitA/Test Object|1000|Listener|1000|0|1");
    ASSERT_TRUE(unitB.AskUntil("linked", "linked (\\d)", "1"));
    EXPECT_FALSE(
        unitA.WaitForLine("ERROR: All connections are in use: (127.0.0.1 - Server Side), silent for .*").isNull());
    EXPECT_FALSE(unitA.Printed("EVENT: Communication lost to unit - 127.0.0.1 - Server Side"))
        << "B got in before the time-out";

    // The nineteen others are dropped after the time-out; B, which sends its heartbeats, stays.
    EXPECT_TRUE(unitA.AskUntil("connections", "connections (\\d+)", "1", 20000));
    const QString lost = QStringLiteral("EVENT: Communication lost to unit - 127.0.0.1 - Server Side");
    EXPECT_EQ(19, unitA.Lines().filter(lost).size());
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ("closed", stalled.Ask(QStringLiteral("peer-state %1").arg(i), "peer-state \\d+ (\\w+)")) << i;
    }
    unitA.Send("set 0|99");
    EXPECT_FALSE(unitB.WaitForLine("recv 1000 conn=1 value=(99)").isNull());

    EXPECT_EQ(0, unitA.Quit());
    EXPECT_EQ(0, stalled.Quit());
    EXPECT_EQ(0, unitB.Quit());
}
