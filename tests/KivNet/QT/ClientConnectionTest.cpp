#include "KivNetFixture.h"

#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/NetworkConnection.h"
#include "kit/LogCapture.h"
#include "Platform/NetworkPolicy.h"
#include "kit/RecordingListener.h"
#include "kit/UnitAddress.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

// This unit opens connections on demand; the other unit is a plain server socket of the test.
class ClientConnectionTest : public cKivNetFixture
{
protected:
    void SetUp() override
    {
        cKivNetFixture::SetUp();
        ASSERT_TRUE(mPeerServer.listen(QHostAddress(QHostAddress::LocalHost), 0));
        ASSERT_TRUE(mPeerUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));
        mSettings.mTCPConnectPort = mPeerServer.serverPort();
        ApplySettings();
        mSeeker = std::make_unique<cRecordingListener>("Seeker");
    }

    void TearDown() override
    {
        mSeeker.reset();
        cKivNetFixture::TearDown();
        mPeers.clear();
    }

    // Asks the registry to find a name or path for the seeker and delivers what follows.
    void Find(const char* path)
    {
        mSeeker->Send(0, M_REG_FIND_OBJECT, std::vector<UBYTE>(path, path + strlen(path) + 1));
        Drain();
    }

    // The connection the table opened, as the peer sees it.
    QTcpSocket& Accept()
    {
        EXPECT_TRUE(WaitFor([&] { return mPeerServer.hasPendingConnections(); }));
        mPeers.emplace_back(mPeerServer.nextPendingConnection());
        return *mPeers.back();
    }

    // Reads the hello; returns the UDP port it announced.
    quint16 ReadHello(QTcpSocket& peer)
    {
        const QByteArray hello = ReadBytes(peer, 8);
        EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x04, 0x01, 0x03}), hello.left(5));
        return static_cast<quint16>((UBYTE(hello.at(5)) << 8) | UBYTE(hello.at(6)));
    }

    void Acknowledge(QTcpSocket& peer, quint16 port, int version = 3)
    {
        peer.write(ByteArrayOf({0xE0, 0x00, 0x04, 0x02, version, port >> 8, port & 0xFF, 0xE7}));
    }

    QTcpServer mPeerServer;
    QUdpSocket mPeerUdp;
    std::vector<std::unique_ptr<QTcpSocket>> mPeers;
    std::unique_ptr<cRecordingListener> mSeeker;
};

TEST_F(ClientConnectionTest, FindOfUnitPathOpensOneConnectionAndTheRemoteRegistryAnswers)
{
    Find("127.0.0.1/Remote Object");
    QTcpSocket& peer = Accept();
    EXPECT_TRUE(mEvents->Contains("Connection made to 127.0.0.1 (KivNet)"));
    ReadHello(peer);
    // This side's socket sends small messages without waiting.
    EXPECT_EQ(1, NoDelayOfSocket(peer.peerPort(), peer.localPort()));

    // The request goes on with the unit part taken off; the remote registry answers the seeker directly.
    const UWORD seeker = mSeeker->GetHandle();
    EXPECT_EQ(NetworkFrameBytes(1, 0, seeker, M_REG_FIND_OBJECT, QByteArray("Remote Object", 14)), ReadBytes(peer, 26));
    peer.write(NetworkFrameBytes(9, seeker, 0, M_REPLY_OK, ByteArrayOf({0x00, 0x07})));
    ASSERT_TRUE(WaitFor([&] { return mSeeker->Count(M_REPLY_OK) == 1; }));
    const cKivNetMessage reply = mSeeker->WithMethod(M_REPLY_OK)[0];
    EXPECT_EQ(1, reply.mConnectionId);
    EXPECT_EQ(7, reply.GetUWORD(0));

    // A second path on the same unit uses the same connection.
    Find("127.0.0.1/Other Object");
    EXPECT_EQ(NetworkFrameBytes(1, 0, seeker, M_REG_FIND_OBJECT, QByteArray("Other Object", 13)), ReadBytes(peer, 25));
    EXPECT_FALSE(mPeerServer.hasPendingConnections());
    EXPECT_EQ(1, Table()->GetNumberOfConnections());

    // Ending it from this side says goodbye, after what was sent before.
    std::string disconnectedHost;
    QObject::connect(Table(), &cNetworkConnection::ConnectionDisconnected,
                     [&](UWORD, std::string host, bool, QAbstractSocket::SocketError) { disconnectedHost = host; });
    mSeeker->Send(0x0021, 0x1000, {0x12, 0x34}, 1);
    Table()->DisconnectFromHost("127.0.0.1");
    EXPECT_EQ(NetworkFrameBytes(1, 0x0021, seeker, 0x1000, ByteArrayOf({0x12, 0x34})) +
                  ByteArrayOf({0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7}),
              ReadBytes(peer, 21));
    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    EXPECT_EQ("127.0.0.1", disconnectedHost);
    EXPECT_TRUE(mEvents->Contains("127.0.0.1 Disconnected (KivNet)"));
}

// A unit with an address of its own connects from it, so that the other unit knows it by that address.
TEST_F(ClientConnectionTest, AConnectionGoesOutFromThisUnitsOwnAddress)
{
    const cUnitAddress own;
    ASSERT_TRUE(cNetworkPolicy::SetUnitAddress(own.Text()));
    Find("127.0.0.1/Remote Object");
    cNetworkPolicy::SetUnitAddress(QString::fromLatin1(cNetworkPolicy::kDefaultUnitAddress));
    QTcpSocket& peer = Accept();
    EXPECT_EQ(QHostAddress(own.Text()), peer.peerAddress());
}

TEST_F(ClientConnectionTest, FindOnAUnitThatCannotBeReachedFails)
{
    Find("Nowhere/Object");
    ASSERT_TRUE(WaitFor([&] { return mSeeker->Count(M_REPLY_FAIL) == 1; }));

    mPeerServer.close();
    Find("127.0.0.1/Object");
    ASSERT_TRUE(WaitFor([&] { return mSeeker->Count(M_REPLY_FAIL) == 2; }));
    EXPECT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
}

TEST_F(ClientConnectionTest, ConnectThatHangsIsGivenUpAndTheFindFails)
{
    // A listening socket whose queue is full: further connects get no answer at all.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, listen(listener, 0));
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i)
    {
        const int filler = socket(AF_INET, SOCK_STREAM, 0);
        fcntl(filler, F_SETFL, O_NONBLOCK);
        connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    mSettings.mTCPConnectPort = ntohs(address.sin_port);
    mSettings.mOpenConnectionTimeoutMs = 500;
    ApplySettings();
    cLogCapture log;

    QElapsedTimer elapsed;
    elapsed.start();
    Find("127.0.0.1/Object");
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_TRUE(log.Contains("Connection to 127.0.0.1 not made within 500 ms"));
    ASSERT_TRUE(WaitFor([&] { return mSeeker->Count(M_REPLY_FAIL) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));

    for (int filler : fillers)
    {
        close(filler);
    }
    close(listener);
}

TEST_F(ClientConnectionTest, UDPCarriesMessagesOnlyAfterTheAcknowledgeAndOnlyFromThePeer)
{
    Table()->CreateLostCommsControllers();
    cRecordingListener listener("Listener");
    Find("127.0.0.1/Remote Object");
    QTcpSocket& peer = Accept();
    const quint16 udpPort = ReadHello(peer);

    cKivNetMessage message;
    message.mConnectionId = 1;
    message.mDestination = 0x0033;
    message.mSource = listener.GetHandle();
    message.mMethod = 0x1002;
    message.SetLength(2);
    message.SetUWORD(0xBEEF, 0);
    PostNetMessageByUDP(&message);
    EXPECT_FALSE(WaitFor([&] { return mPeerUdp.hasPendingDatagrams(); }, 200));

    Acknowledge(peer, mPeerUdp.localPort());
    // From now on heartbeats and messages come over UDP.
    QByteArray heartbeat;
    ASSERT_TRUE(WaitFor([&] {
        heartbeat = mPeerUdp.receiveDatagram().data();
        return !heartbeat.isEmpty();
    }));
    EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x01, 0x03, 0xE7}), heartbeat);
    PostNetMessageByUDP(&message);
    const QByteArray expected = NetworkFrameBytes(1, 0x0033, listener.GetHandle(), 0x1002, ByteArrayOf({0xBE, 0xEF}));
    EXPECT_TRUE(WaitFor([&] { return mPeerUdp.receiveDatagram().data() == expected; }));

    // Only the peer's UDP socket is heard.
    const QByteArray toListener = NetworkFrameBytes(0, listener.GetHandle(), 0x0044, 0x1001, ByteArrayOf({0x00, 0x01}));
    QUdpSocket stranger;
    stranger.bind(QHostAddress(QHostAddress::LocalHost), 0);
    stranger.writeDatagram(toListener, QHostAddress(QHostAddress::LocalHost), udpPort);
    mPeerUdp.writeDatagram(toListener + toListener, QHostAddress(QHostAddress::LocalHost), udpPort);
    ASSERT_TRUE(WaitFor([&] { return listener.Count(0x1001) == 2; }));
    EXPECT_FALSE(WaitFor([&] { return listener.Count(0x1001) > 2; }, 200));
    EXPECT_EQ(1, listener.WithMethod(0x1001)[0].mConnectionId);
    EXPECT_EQ(2u, Table()->GetMessagesReceived(1, true));
}

TEST_F(ClientConnectionTest, ConnectionThatEndsMidSeekReleasesTheSystemBuildersLink)
{
    cLogCapture log;
    cRecordingListener listener("Listener");
    AddParameterLink("127.0.0.1/Remote Object", 0x1000, "Listener", 0x1000, false, false, false);
    Drain();
    QTcpSocket& peer = Accept();
    ReadHello(peer);
    ReadBytes(peer, 26); // the find, which the peer never answers

    peer.abort();
    ASSERT_TRUE(WaitFor([&] { return log.Contains("Can't find = 127.0.0.1/Remote Object"); }));
    EXPECT_TRUE(WaitFor([&] { return mEvents->Contains("127.0.0.1 Disconnected (KivNet)"); }));

    // The builder seeks again and opens a new connection for it.
    Tick();
    QTcpSocket& again = Accept();
    ReadHello(again);
    EXPECT_EQ(26, ReadBytes(again, 26).size());
}

TEST_F(ClientConnectionTest, LegacyPeerGetsItsOwnOpening)
{
    QUdpSocket legacyPort;
    ASSERT_TRUE(legacyPort.bind(QHostAddress(QHostAddress::LocalHost), 0));
    mSettings.mLegacyPeerPort = legacyPort.localPort();
    ApplySettings();

    Find("127.0.0.1/Remote Object");
    QTcpSocket& peer = Accept();
    ReadHello(peer);
    ReadBytes(peer, 26);

    Table()->SetHostIsLegacy("127.0.0.1");
    EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x02, 0x01, 0x02, 0xE7}), ReadBytes(peer, 6));
    Acknowledge(peer, 0x1F40, 2);
    QNetworkDatagram datagram;
    ASSERT_TRUE(WaitFor([&] {
        datagram = legacyPort.receiveDatagram();
        return datagram.isValid();
    }));
    EXPECT_EQ(ByteArrayOf({0xE0, 0x00, 0x04, 0x01, 0x01, 0x1F, 0x40, 0xE7}), datagram.data());

    // The connection carries on as before, and ends without waiting for a legacy exchange.
    Find("127.0.0.1/Other Object");
    EXPECT_EQ(25, ReadBytes(peer, 25).size());
    QElapsedTimer elapsed;
    elapsed.start();
    Table()->DisconnectFromHost("127.0.0.1");
    ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    EXPECT_LT(elapsed.elapsed(), 900);
}

// A unit this one connected to that closes its end, or resets it, is lost at once: the connection leaves the table
// without waiting for any silence watch, and a find on that unit afterwards opens a new connection.
TEST_F(ClientConnectionTest, PeerThatClosesOrResetsIsLostAtOnce)
{
    mSettings.mLostCommsCountdown = 250;
    ApplySettings();
    Table()->CreateLostCommsControllers();
    std::vector<std::string> lost;
    std::vector<bool> errorOccurred;
    QObject::connect(Table(), &cNetworkConnection::LostComms,
                     [&](UWORD, std::string host) { lost.push_back(host); });
    QObject::connect(Table(), &cNetworkConnection::ConnectionDisconnected,
                     [&](UWORD, std::string, bool error, QAbstractSocket::SocketError) {
                         errorOccurred.push_back(error);
                     });
    for (const bool reset : {false, true})
    {
        SCOPED_TRACE(reset ? "reset" : "closed");
        Find("127.0.0.1/Remote Object");
        QTcpSocket& peer = Accept();
        Acknowledge(peer, mPeerUdp.localPort());
        ReadHello(peer);
        ReadBytes(peer, 26);
        if (reset)
        {
            const linger zero{1, 0};
            setsockopt(static_cast<int>(peer.socketDescriptor()), SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
        }
        peer.abort();
        ASSERT_TRUE(WaitFor([&] { return Table()->GetNumberOfConnections() == 0; }));
    }
    EXPECT_EQ((std::vector<std::string>{"127.0.0.1", "127.0.0.1"}), lost);
    EXPECT_EQ((std::vector<bool>{true, true}), errorOccurred);
    EXPECT_EQ(2, mEvents->Count("127.0.0.1 Disconnected (KivNet)"));
}
