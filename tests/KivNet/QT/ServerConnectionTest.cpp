#include "KivNetFixture.h"

#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/ValueObject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr UWORD kPeerListener = 0x0042;

QByteArray Hello(int kind, int version, quint16 port)
{
    return ByteArrayOf({0xE0, 0x00, 0x04, kind, version, port >> 8, port & 0xFF, 0xE7});
}

QByteArray Word(UWORD value)
{
    return ByteArrayOf({value >> 8, value & 0xFF});
}
} // namespace

// This unit accepts connections; the peer is a plain socket of the test that speaks the protocol by hand.
class ServerConnectionTest : public cKivNetFixture
{
protected:
    void SetUp() override
    {
        cKivNetFixture::SetUp();
        mPort = StartServer();
        ASSERT_NE(0, mPort);
        ASSERT_TRUE(mPeerUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    }

    void TearDown() override
    {
        mPeers.clear();
        cKivNetFixture::TearDown();
    }

    // A new peer connection, accepted and entered in the table.
    QTcpSocket& Connect()
    {
        mPeers.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket& peer = *mPeers.back();
        const int before = Table()->GetNumberOfConnections();
        peer.connectToHost(QHostAddress::LocalHost, mPort);
        EXPECT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() > before; }));
        return peer;
    }

    // Says hello with the peer's UDP port and returns the UDP port the acknowledge announced.
    quint16 Handshake(QTcpSocket& peer)
    {
        peer.write(Hello(1, 3, mPeerUdp.localPort()));
        const QByteArray ack = ReadBytes(peer, 8);
        EXPECT_EQ(8, ack.size());
        EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x04, 0x02, 0x03}), ack.left(5));
        EXPECT_EQ(char(0xE7), ack.at(7));
        return static_cast<quint16>((UBYTE(ack.at(5)) << 8) | UBYTE(ack.at(6)));
    }

    QNetworkDatagram ReadDatagram(int timeoutMs = 3000)
    {
        QNetworkDatagram datagram;
        WaitFor(
            [&] {
                if (!mPeerUdp.hasPendingDatagrams())
                {
                    return false;
                }
                datagram = mPeerUdp.receiveDatagram();
                return true;
            },
            timeoutMs);
        return datagram;
    }

    // Links the peer's listener to a parameter of an object of this unit, as the peer's system builder
    // would: the listener's connection id is what the peer calls this unit.
    void LinkFromPeer(QTcpSocket& peer, UWORD handle, UWORD parameter, bool useUDP, bool informNow)
    {
        const QByteArray data = Word(0x0063) + Word(kPeerListener) + Word(0x1000 + parameter) +
                                Word(0x1000 + parameter) + ByteArrayOf({useUDP ? 1 : 0, informNow ? 1 : 0});
        peer.write(NetworkFrameBytes(0x0063, handle, kPeerListener, M_OBJECT_ADD_TO_INFORM_LIST, data));
    }

    quint16 mPort = 0;
    QUdpSocket mPeerUdp;
    std::vector<std::unique_ptr<QTcpSocket>> mPeers;
};

TEST_F(ServerConnectionTest, HelloIsAcknowledgedAndHeartbeatsFollow)
{
    Table()->CreateLostCommsControllers();
    QTcpSocket& peer = Connect();
    const quint16 udpPort = Handshake(peer);
    EXPECT_NE(0, udpPort);
    EXPECT_EQ(1, NoDelayOfSocket(peer.peerPort(), peer.localPort()));

    EXPECT_TRUE(mEvents->Contains("Connection made from 127.0.0.1 - Server Side (KivNet)"));
    EXPECT_EQ("127.0.0.1", Table()->GetHostName(1));
    EXPECT_EQ("127.0.0.1 - Server Side", Table()->GetConnectionName(1));

    const QNetworkDatagram heartbeat = ReadDatagram();
    EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x01, 0x03, 0xE7}), heartbeat.data());
    EXPECT_EQ(udpPort, heartbeat.senderPort());
}

TEST_F(ServerConnectionTest, ParameterLinkedFromPeerTravelsByTCPAndByUDP)
{
    cValueObject source("Source Object");
    source.SetValue(0, 0x1234);
    QTcpSocket& peer = Connect();
    const quint16 udpPort = Handshake(peer);

    // The peer finds the object by name; the answer comes back on the same connection.
    peer.write(NetworkFrameBytes(0x0063, 0, kPeerListener, M_REG_FIND_OBJECT, QByteArray("Source Object", 14)));
    const UWORD handle = source.GetHandle();
    EXPECT_EQ(NetworkFrameBytes(1, kPeerListener, 0, M_REPLY_OK, Word(handle)), ReadBytes(peer, 14));

    // Linked with inform-now: the object adds the listener under this side's id for the connection,
    // whatever the peer wrote, and answers with the delete-list request and the current value.
    LinkFromPeer(peer, handle, 0, false, true);
    EXPECT_EQ(NetworkFrameBytes(1, kPeerListener, handle, M_OBJECT_ADD_TO_DELETE_LIST, QByteArray()) +
                  NetworkFrameBytes(1, kPeerListener, handle, 0x1000, Word(0x1234)),
              ReadBytes(peer, 26));
    EXPECT_EQ(1, source.GetNumberOfInformListItems(0x1000));

    {
        cRegistryLocker lock;
        source.SetValue(0, 0x0777);
    }
    EXPECT_EQ(NetworkFrameBytes(1, kPeerListener, handle, 0x1000, Word(0x0777)), ReadBytes(peer, 14));

    LinkFromPeer(peer, handle, 1, true, false);
    ReadBytes(peer, 12); // the delete-list request
    {
        cRegistryLocker lock;
        source.SetValue(1, 0x0555);
    }
    QNetworkDatagram datagram;
    ASSERT_TRUE(WaitFor([&] {
        datagram = ReadDatagram(100);
        return datagram.data().startsWith(char(0xF0));
    }));
    EXPECT_EQ(NetworkFrameBytes(1, kPeerListener, handle, 0x1001, Word(0x0555)), datagram.data());
    EXPECT_EQ(udpPort, datagram.senderPort());
}

TEST_F(ServerConnectionTest, GoodbyeIsAnsweredAndTheConnectionForgotten)
{
    cValueObject source("Source Object");
    QTcpSocket& peer = Connect();
    Handshake(peer);
    LinkFromPeer(peer, source.GetHandle(), 0, false, false);
    ASSERT_TRUE(WaitFor([&] { return source.GetNumberOfInformListItems(0x1000) == 1; }));

    peer.write(ByteArrayOf({0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7}));
    EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7}), ReadBytes(peer, 19).right(7));
    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    EXPECT_TRUE(mEvents->Contains("127.0.0.1 - Server Side Disconnected (KivNet)"));
    EXPECT_EQ(0, source.GetNumberOfInformListItems(0x1000));
    EXPECT_TRUE(WaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(ServerConnectionTest, HelloOfAnotherVersionLeavesTheConnectionOnTCPAlone)
{
    QTcpSocket& peer = Connect();
    peer.write(Hello(1, 2, 8000));
    ASSERT_TRUE(WaitForEvent("Connection attmepted from unit using protocol version 2, no UDP connection established"));
    EXPECT_TRUE(ReadBytes(peer, 1, 300).isEmpty());
    EXPECT_EQ(1, Table()->GetNumberOfConnections());
}

TEST_F(ServerConnectionTest, PeerThatNeverSaysHelloIsDropped)
{
    mSettings.mHelloTimeoutMs = 300;
    ApplySettings();
    cLogCapture log;
    QTcpSocket& peer = Connect();

    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    EXPECT_TRUE(log.Contains("No hello from 127.0.0.1 - Server Side within 300 ms, connection dropped"));
    EXPECT_TRUE(WaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    // Dropped at once, without goodbye.
    EXPECT_TRUE(peer.readAll().isEmpty());
}

TEST_F(ServerConnectionTest, TwentyFirstConnectionIsRefusedAndFreedIdsAreReusedLowestFirst)
{
    // A silence time-out long enough that none of the twenty counts as stalled while the test runs.
    mSettings.mLostCommsCountdown = 250;
    ApplySettings();
    cLogCapture log;
    for (int i = 0; i < 20; ++i)
    {
        Connect();
    }
    ASSERT_EQ(20, Table()->GetNumberOfConnections());

    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, mPort);
    EXPECT_TRUE(WaitFor([&] { return log.Contains("All availible connections are in use"); }));
    EXPECT_TRUE(WaitFor([&] { return refused.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(20, Table()->GetNumberOfConnections());

    mPeers[1]->write(ByteArrayOf({0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7}));
    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 19; }));
    EXPECT_EQ("", Table()->GetHostName(2));
    Connect();
    EXPECT_EQ("127.0.0.1", Table()->GetHostName(2));
}

// The peer reads nothing while this unit sends it 60 MB, far more than the kernel's buffers hold: once 4 MB wait,
// the connection is closed with one log line, and the memory goes with it.
TEST_F(ServerConnectionTest, APeerThatDoesNotReadIsDisconnectedOnceWhatWaitsPassesTheLimit)
{
    cLogCapture log;
    QTcpSocket& peer = Connect();
    peer.setReadBufferSize(1);
    peer.write(Hello(1, 2, 0));
    ASSERT_TRUE(WaitForEvent("Connection attmepted from unit using protocol version 2, no UDP connection established"));
    const cKivNetMessage reply = MakeMessage(1, kPeerListener, 0, 0x1000, std::vector<UBYTE>(1000, 7));
    for (int i = 0; i < 60000 && Table()->SendByTCP(&reply); ++i)
    {
    }
    ASSERT_TRUE(WaitFor([&] { return log.Contains("Connection 1 does not read what it is sent: "); }));
    EXPECT_EQ(1u, log.Size()) << "one line, not one per message";
    EXPECT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    EXPECT_TRUE(mEvents->Contains("127.0.0.1 - Server Side Disconnected (KivNet)"));
}

// A peer that sends faster than this unit handles is held back, not refused: its connection stops reading
// when its queue reaches its share (the rest waits in the sockets) and reads on once the queue has drained,
// so every message arrives, in order; the pause does not count as the peer's silence. Datagrams of the same
// connection cannot wait: beyond the share they are refused with a count.
TEST_F(ServerConnectionTest, AFloodOverTCPIsHeldBackAtTheShareAndTakenOnceDrainedWhileDatagramsAreRefused)
{
    cLogCapture log;
    cRecordingListener target("Target Object");
    QTcpSocket& peer = Connect();
    const quint16 udpPort = Handshake(peer);
    const UWORD handle = target.GetHandle();
    const int total = static_cast<int>(cRegistryRouter::kConnectionShare) * 3;
    QByteArray flood;
    for (int i = 0; i < total; ++i)
    {
        flood += NetworkFrameBytes(1, handle, kPeerListener, PARAMETER_BASE, Word(static_cast<UWORD>(i)));
    }
    peer.write(flood);

    // Nothing is drained yet: the connection fills its share and stops reading.
    QElapsedTimer timer;
    timer.start();
    while (!Router()->IsStreamWaiting(1) && timer.elapsed() < 5000)
    {
        peer.waitForBytesWritten(10);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(Router()->IsStreamWaiting(1));
    EXPECT_EQ(cRegistryRouter::kConnectionShare, Router()->GetQueuedCountOf(1));
    EXPECT_EQ(0u, Router()->GetRefusedCountOf(1));
    // However long it stays paused, its peer is not silent.
    while (timer.elapsed() < 200)
    {
        peer.waitForReadyRead(20);
    }
    EXPECT_TRUE(Table()->SilentConnections(0, 100).empty());

    for (int i = 0; i < 10; ++i)
    {
        mPeerUdp.writeDatagram(NetworkFrameBytes(1, handle, kPeerListener, PARAMETER_BASE + 1, Word(0)),
                               QHostAddress::LocalHost, udpPort);
    }
    timer.restart();
    while (Router()->GetRefusedCountOf(1) < 10 && timer.elapsed() < 5000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(10u, Router()->GetRefusedCountOf(1));

    // Drained, the connection reads on until the whole flood has arrived.
    ASSERT_TRUE(WaitFor([&] { return target.Count(PARAMETER_BASE) == total; }, 20000)) << target.Count(PARAMETER_BASE);
    const std::vector<cKivNetMessage> received = target.WithMethod(PARAMETER_BASE);
    for (int i = 0; i < total; ++i)
    {
        ASSERT_EQ(static_cast<UWORD>(i), received[static_cast<size_t>(i)].GetUWORD(0)) << i;
    }
    EXPECT_FALSE(Router()->IsStreamWaiting(1));
    EXPECT_EQ(1u, log.Size()) << log.Lines().front();
    EXPECT_TRUE(log.Contains("Connection 1 sends more than this unit can take: 10 messages refused"));
    EXPECT_EQ(1, Table()->GetNumberOfConnections());
}

TEST_F(ServerConnectionTest, MalformedPeerInputIsLoggedAndIgnored)
{
    cLogCapture log;
    cValueObject source("Source Object");
    QTcpSocket& peer = Connect();
    const quint16 udpPort = Handshake(peer);

    // A link request too short to hold the listener's connection id.
    peer.write(NetworkFrameBytes(1, source.GetHandle(), kPeerListener, M_OBJECT_ADD_TO_INFORM_LIST, ByteArrayOf({0x01})));
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Message too short: Method: 0x6 Length: 1, needs 10"); }));

    // A find of a path on a further unit is refused rather than followed.
    peer.write(NetworkFrameBytes(1, 0, kPeerListener, M_REG_FIND_OBJECT, QByteArray("127.0.0.1/Source Object", 24)));
    EXPECT_EQ(NetworkFrameBytes(1, kPeerListener, 0, M_REPLY_FAIL, QByteArray()), ReadBytes(peer, 12));
    EXPECT_EQ(1, Table()->GetNumberOfConnections());

    // Utility datagrams without data or of an unknown kind.
    mPeerUdp.writeDatagram(ByteArrayOf({0xE0, 0x00, 0x00, 0xE7}), QHostAddress::LocalHost, udpPort);
    mPeerUdp.writeDatagram(ByteArrayOf({0xE0, 0x00, 0x01, 0x09, 0xE7}), QHostAddress::LocalHost, udpPort);
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Empty Util Message Received, ConnectionId 1"); }));
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Unknown Util Message Received Byte[0] 9"); }));

    // A repeated hello makes no second UDP connection.
    peer.write(Hello(1, 3, mPeerUdp.localPort()));
    EXPECT_TRUE(WaitFor([&] { return log.Contains("Repeated hello on connection 1 ignored"); }));
    EXPECT_EQ(1, Table()->GetNumberOfConnections());
}

TEST_F(ServerConnectionTest, SilentPeerIsLostAndForgottenWhileAnAnsweringOneStays)
{
    mSettings.mLostCommsCountdown = 6;
    ApplySettings();
    Table()->CreateLostCommsControllers();
    cValueObject source("Source Object");

    QTcpSocket& answering = Connect();
    const quint16 answeringUdpPort = Handshake(answering);
    QTcpSocket& silent = Connect();
    QUdpSocket silentUdp;
    ASSERT_TRUE(silentUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    silent.write(Hello(1, 3, silentUdp.localPort()));
    ReadBytes(silent, 8);
    LinkFromPeer(silent, source.GetHandle(), 0, false, false);
    ASSERT_TRUE(WaitFor([&] { return source.GetNumberOfInformListItems(0x1000) == 1; }));

    // The answering peer sends a heartbeat every 50 ms; the silent one none at all.
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 lastBeat = -50;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (elapsed.elapsed() - lastBeat >= 50)
            {
                lastBeat = elapsed.elapsed();
                mPeerUdp.writeDatagram(ByteArrayOf({0xE0, 0x00, 0x01, 0x03, 0xE7}), QHostAddress::LocalHost,
                                       answeringUdpPort);
            }
            return Table()->GetNumberOfConnections() == 1 && elapsed.elapsed() > 1000;
        },
        5000));
    EXPECT_EQ(1, mEvents->Count("Communication lost to unit - 127.0.0.1 - Server Side"));
    EXPECT_EQ(0, source.GetNumberOfInformListItems(0x1000));
    EXPECT_EQ(QAbstractSocket::ConnectedState, answering.state());
    EXPECT_TRUE(WaitFor([&] { return silent.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_FALSE(silent.readAll().contains("BYE"));
}

namespace
{
enum ePeerEnding
{
    PEER_CLOSES,
    PEER_RESETS,
    PEER_CLOSES_AFTER_GIVING_A_UDP_PORT
};

// Ends a peer's connection: a close sends the peer's FIN, a close with a zero linger time resets.
void EndPeer(QTcpSocket& peer, ePeerEnding ending)
{
    if (ending == PEER_RESETS)
    {
        const linger reset{1, 0};
        setsockopt(static_cast<int>(peer.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        peer.abort();
        return;
    }
    peer.disconnectFromHost();
}
} // namespace

// Units that come and go faster than any silence watch: each says hello, finds an object and goes, by a close,
// a reset, or a close after a hello that gave a UDP port. Each leaves the table at once as a lost connection, so
// more of them than the table has ids are all answered in turn.
TEST_F(ServerConnectionTest, PeersThatCloseOrResetLeaveTheTableAtOnceSoEveryNewUnitIsAnswered)
{
    // A silence time-out far longer than the test: only the sockets' ends can free the ids.
    mSettings.mLostCommsCountdown = 250;
    ApplySettings();
    Table()->CreateLostCommsControllers();
    cValueObject source("Source Object");
    int lost = 0;
    int disconnectedWithError = 0;
    QObject::connect(Table(), &cNetworkConnection::LostComms, [&](UWORD, std::string host) {
        lost += host == "127.0.0.1" ? 1 : 0;
    });
    QObject::connect(Table(), &cNetworkConnection::ConnectionDisconnected,
                     [&](UWORD, std::string, bool errorOccurred, QAbstractSocket::SocketError) {
                         disconnectedWithError += errorOccurred ? 1 : 0;
                     });
    const ePeerEnding endings[] = {PEER_CLOSES, PEER_RESETS, PEER_CLOSES_AFTER_GIVING_A_UDP_PORT};
    const int visits = cNetworkConnection::kMaximumConnections + 7;
    for (int visit = 0; visit < visits; ++visit)
    {
        const ePeerEnding ending = endings[visit % 3];
        SCOPED_TRACE(visit);
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, mPort);
        ASSERT_TRUE(peer.waitForConnected(3000));
        peer.write(Hello(1, 3, ending == PEER_CLOSES_AFTER_GIVING_A_UDP_PORT ? mPeerUdp.localPort() : 0));
        ASSERT_EQ(ByteArrayOf({0xE0, 0x00, 0x04, 0x02, 0x03}), ReadBytes(peer, 8).left(5));
        peer.write(NetworkFrameBytes(0x0063, 0, kPeerListener, M_REG_FIND_OBJECT, QByteArray("Source Object", 14)));
        ASSERT_EQ(14, ReadBytes(peer, 14).size());
        EndPeer(peer, ending);
    }
    EXPECT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    EXPECT_EQ(visits, lost);
    EXPECT_EQ(visits, disconnectedWithError);
    EXPECT_EQ(visits, mEvents->Count("127.0.0.1 - Server Side Disconnected (KivNet)"));
}

// A peer that sends more than its connection may have queued and then closes: its connection reads on until all
// it sent has been taken, in order, and only then ends as lost.
TEST_F(ServerConnectionTest, WhatAPeerSentBeforeItClosedIsAllTakenBeforeTheConnectionEnds)
{
    cRecordingListener target("Target Object");
    int lost = 0;
    QObject::connect(Table(), &cNetworkConnection::LostComms, [&](UWORD, std::string) { ++lost; });
    QTcpSocket& peer = Connect();
    Handshake(peer);
    const int total = static_cast<int>(cRegistryRouter::kConnectionShare) * 3;
    QByteArray flood;
    for (int i = 0; i < total; ++i)
    {
        flood += NetworkFrameBytes(1, target.GetHandle(), kPeerListener, PARAMETER_BASE, Word(static_cast<UWORD>(i)));
    }
    peer.write(flood);
    peer.disconnectFromHost();
    // Nothing is drained until the peer's close has had time to arrive; the connection is paused meanwhile.
    QElapsedTimer timer;
    timer.start();
    while (peer.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < 5000)
    {
        peer.waitForDisconnected(10);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(QAbstractSocket::UnconnectedState, peer.state());
    EXPECT_EQ(1, Table()->GetNumberOfConnections());

    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }, 20000));
    const std::vector<cKivNetMessage> received = target.WithMethod(PARAMETER_BASE);
    ASSERT_EQ(static_cast<size_t>(total), received.size());
    for (int i = 0; i < total; ++i)
    {
        ASSERT_EQ(static_cast<UWORD>(i), received[static_cast<size_t>(i)].GetUWORD(0)) << i;
    }
    EXPECT_EQ(1, lost);
}

// Messages a peer writes in one go with its goodbye behind them, fewer than one hand-over to the registry holds,
// are all delivered, in order, before the goodbye ends the connection.
TEST_F(ServerConnectionTest, MessagesWrittenWithTheGoodbyeAreDeliveredBeforeItEndsTheConnection)
{
    cRecordingListener target("Target Object");
    QTcpSocket& peer = Connect();
    Handshake(peer);
    constexpr int kMessages = 100;
    QByteArray bytes;
    for (int i = 0; i < kMessages; ++i)
    {
        bytes += NetworkFrameBytes(1, target.GetHandle(), kPeerListener, PARAMETER_BASE, Word(static_cast<UWORD>(i)));
    }
    bytes += ByteArrayOf({0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7});
    peer.write(bytes);
    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    ASSERT_TRUE(WaitFor([&] { return target.WithMethod(PARAMETER_BASE).size() == kMessages; }));
    const std::vector<cKivNetMessage> received = target.WithMethod(PARAMETER_BASE);
    for (int i = 0; i < kMessages; ++i)
    {
        ASSERT_EQ(static_cast<UWORD>(i), received[static_cast<size_t>(i)].GetUWORD(0)) << i;
    }
}

// Frames of every length a small or a large message takes, written in pieces that end anywhere in a frame (in its
// header, its data or before its end byte), each piece read apart from the next: every message arrives whole, with
// its own bytes, in order, however the reads cut them and whatever was handed to the registry between two reads.
TEST_F(ServerConnectionTest, FramesCutAnywhereBetweenReadsArriveWholeAndInOrder)
{
    cRecordingListener target("Target Object");
    QTcpSocket& peer = Connect();
    Handshake(peer);
    constexpr int kMessages = 600;
    const auto dataOf = [](int i) {
        QByteArray data(i % 300, '\0');
        for (int k = 0; k < data.size(); ++k)
        {
            data[k] = static_cast<char>((i * 7 + k) & 0xFF);
        }
        return data;
    };
    QByteArray stream;
    for (int i = 0; i < kMessages; ++i)
    {
        stream += NetworkFrameBytes(1, target.GetHandle(), kPeerListener, static_cast<UWORD>(PARAMETER_BASE + i % 4),
                                    dataOf(i));
    }
    const int pieces[] = {1, 7, 19, 301, 4099, 13, 3, 2048};
    int written = 0;
    for (int p = 0; written < stream.size(); ++p)
    {
        const int size = std::min(pieces[p % 8], static_cast<int>(stream.size()) - written);
        peer.write(stream.mid(written, size));
        peer.waitForBytesWritten(1000);
        written += size;
        // The piece is read before the next one comes.
        WaitFor([] { return false; }, 1);
    }
    const auto parameters = [&] {
        std::vector<cKivNetMessage> found;
        for (const cKivNetMessage& message : target.Messages())
        {
            if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + 4)
            {
                found.push_back(message);
            }
        }
        return found;
    };
    ASSERT_TRUE(WaitFor([&] { return parameters().size() >= static_cast<size_t>(kMessages); }));
    const std::vector<cKivNetMessage> received = parameters();
    ASSERT_EQ(static_cast<size_t>(kMessages), received.size());
    for (int i = 0; i < kMessages; ++i)
    {
        const cKivNetMessage& message = received[static_cast<size_t>(i)];
        ASSERT_EQ(static_cast<UWORD>(PARAMETER_BASE + i % 4), message.mMethod) << i;
        const QByteArray data = dataOf(i);
        ASSERT_EQ(data.size(), message.GetLength()) << i;
        ASSERT_EQ(0, data.isEmpty() ? 0 : memcmp(data.constData(), message.GetDataPointer(0), data.size())) << i;
    }
}
