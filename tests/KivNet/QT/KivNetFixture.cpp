/*
 * Builds up and takes down one unit inside the test process and gives tests their ways of waiting.
 * SetUp applies the settings and installs the connection table before the base fixture starts, and
 * TearDown removes the server before the router. ReadBytes and WaitForEvent both go through
 * WaitFor, which keeps draining the message buffer, so the bus goes on working while a test waits.
 * The message and frame builders at the end are free functions, usable without the fixture.
 */
#include "KivNetFixture.h"

#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"
#include "kit/WaitUntil.h"

#include <QDir>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

void cKivNetFixture::SetUp()
{
    mSettings = sKivNetSettings();
    // Port 0 lets the system choose, so tests do not collide on a fixed port; StartServer returns
    // the real one.
    mSettings.mTCPServerPort = 0;
    mSettings.mHeartbeatIntervalMs = 50;
    mSettings.mDiscoveryIntervalMs = 50;
    mSettings.mOpenConnectionTimeoutMs = 1500;
    mSettings.mHelloTimeoutMs = 3000;
    ApplySettings();
    mEvents = std::make_unique<cEventCapture>();
    // Must come before the base SetUp, so that the fresh registry gets this connection table.
    cNetworkConnection::InstallAsConnectionTable();
    cRouterFixture::SetUp();
}

void cKivNetFixture::TearDown()
{
    // The server goes first, while the router is still there. The event capture outlives both and
    // so can still take what they log on the way down.
    mServer.reset();
    cRouterFixture::TearDown();
    // An empty factory keeps later tests with other fixtures from getting this table.
    SetConnectionTableFactory({});
    mEvents.reset();
    SetKivNetSettings(sKivNetSettings());
}

void cKivNetFixture::ApplySettings()
{
    SetKivNetSettings(mSettings);
}

cNetworkConnection* cKivNetFixture::Table() const
{
    return cNetworkConnection::ExistingInstance();
}

quint16 cKivNetFixture::StartServer()
{
    mServer = std::make_unique<cKivNetTCPServer>(nullptr);
    return mServer->serverPort();
}

bool cKivNetFixture::WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return WaitUntil(condition, timeoutMs, [this] { Drain(); });
}

QByteArray cKivNetFixture::ReadBytes(QTcpSocket& socket, int count, int timeoutMs)
{
    QByteArray bytes;
    WaitFor(
        [&] {
            // Asks only for what is still missing: with 12 wanted and 5 there, at most 7 are read,
            // and the bytes of a following frame stay in the socket.
            bytes += socket.read(count - bytes.size());
            return bytes.size() >= count;
        },
        timeoutMs);
    return bytes;
}

int cKivNetFixture::NoDelayOfSocket(quint16 localPort, quint16 peerPort)
{
    // Searches the process's open descriptors, because the socket asked about may belong to a
    // connection's own thread and be out of the test's reach.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System))
    {
        const int fd = entry.toInt();
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        // Files fail the first call and listening sockets the second. Both ends of a loopback
        // connection may be in this process, so the order of the ports picks the end. Ports come
        // in network byte order, hence ntohs.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 || local.sin_family != AF_INET ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 ||
            ntohs(local.sin_port) != localPort || ntohs(peer.sin_port) != peerPort)
        {
            continue;
        }
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length) == 0)
        {
            return noDelay != 0 ? 1 : 0;
        }
    }
    return -1;
}

bool cKivNetFixture::WaitForEvent(const std::string& text, int timeoutMs)
{
    return WaitFor([&] { return mEvents->Contains(text); }, timeoutMs);
}

cKivNetMessage MakeMessage(UWORD connectionId, UWORD destination, UWORD source, UWORD method,
                           const std::vector<UBYTE>& data)
{
    cKivNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    // The length is set first, so that the bytes are written at positions inside the data.
    message.SetLength(static_cast<UWORD>(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
    {
        message.SetUBYTE(data[i], static_cast<SLONG>(i));
    }
    return message;
}

QByteArray NetworkFrameBytes(UWORD connectionId, UWORD destination, UWORD source, UWORD method, const QByteArray& data)
{
    const cKivNetMessage message =
        MakeMessage(connectionId, destination, source, method, std::vector<UBYTE>(data.begin(), data.end()));
    // The bytes need no initial value, as the builder fills the whole length.
    QByteArray frame(static_cast<int>(cConnectionBase::NetworkFrameLength(message)), Qt::Uninitialized);
    cConnectionBase::BuildNetworkFrame(message, reinterpret_cast<UBYTE*>(frame.data()));
    return frame;
}
