/*
 * Runs each connection to another unit on a thread of its own, whether opened by this side or
 * accepted from a peer. run() makes the socket, and once a TCP connection is installed on it the
 * event loop serves it until told to quit; the TCP and UDP connections are then removed before the
 * socket goes. The two sides exchange UDP port numbers in a hello and its answer over TCP. Senders
 * on other threads reach the connections under one mutex for TCP and one for UDP. A disconnection
 * is reported once, through CallDisconnectedSlot().
 */
#include "KivNet/QT/ConnectionThreads.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/KivNetSettings.h"
#include "Platform/ThreadPriority.h"
#include "KivNet/QT/LegacyTCPConnection.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/TCPConnection.h"
#include "KivNet/QT/UDPConnection.h"
#include "Platform/NetworkPolicy.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Address text of a peer, IPv4 where the address is an IPv4 one mapped into IPv6.
std::string AddressText(const QHostAddress& address)
{
    bool isIPv4 = false;
    // A peer seen through an IPv6 socket gets the same text as through an IPv4 one.
    const quint32 v4 = address.toIPv4Address(&isIPv4);
    return (isIPv4 ? QHostAddress(v4) : address).toString().toStdString();
}
} // namespace

cConnectionThreadBase::cConnectionThreadBase(UWORD connectionId, cNetworkConnection* table)
    : mTable(table)
    , mConnectionId(connectionId)
    , mOutgoingFrames(table ? table->OutgoingFramesOf(connectionId) : nullptr)
{
    // Emitted on the connection's thread, the signal is queued so that the slot runs on the thread
    // that owns this object.
    connect(this, &cConnectionThreadBase::CallDisconnectedSignal, this, &cConnectionThreadBase::CallDisconnectedSlot,
            Qt::QueuedConnection);
}

cConnectionThreadBase::~cConnectionThreadBase()
{
    // The thread has to be over before the router and the table are told, since until then run()
    // may still use the connection id.
    EndThread();
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->ConnectionClosed(mConnectionId);
    }
    mTable->ReleaseConnectionID(mConnectionId);
}

// Call it from another thread: run() holds mRunMutex throughout, so on the connection's own thread
// the lock would wait for itself. A second call finds the thread ended and returns at once.
void cConnectionThreadBase::EndThread()
{
    quit();
    wait();
    // Taking the mutex that run() held orders everything run() did before what the caller does next,
    // also for race checkers that cannot see the framework's own thread synchronisation.
    std::lock_guard<std::mutex> ended(mRunMutex);
}

std::string cConnectionThreadBase::GetHostName() const
{
    std::lock_guard<std::mutex> lock(mNameMutex);
    return mHostName;
}

void cConnectionThreadBase::SetHostName(const std::string& hostName)
{
    std::lock_guard<std::mutex> lock(mNameMutex);
    mHostName = hostName;
}

std::string cConnectionThreadBase::GetName() const
{
    return GetHostName();
}

void cConnectionThreadBase::WaitForLegacyFinished(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (mLegacyActive.load() && std::chrono::steady_clock::now() < end)
    {
        SleepMs(10);
    }
}

bool cConnectionThreadBase::GetRemoteAddress(QHostAddress& address)
{
    std::lock_guard<std::mutex> lock(mTCPMutex);
    if (!mTCPConnection)
    {
        LOG_ERROR("TCP Connection must exist before GetRemoteAddress");
        return false;
    }
    address = mRemoteAddress;
    return true;
}

bool cConnectionThreadBase::SendByTCP(const cKivNetMessage* message)
{
    // Held through the send, because the connection's thread deletes the object under the same
    // mutex. True means the message was handed over, not that it arrived.
    std::lock_guard<std::mutex> lock(mTCPMutex);
    if (!mTCPConnection)
    {
        return false;
    }
    mTCPConnection->SendKivNetMessage(message);
    return true;
}

bool cConnectionThreadBase::SendByUDP(const cKivNetMessage* message)
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    if (!mUDPConnection)
    {
        return false;
    }
    mUDPConnection->SendKivNetMessage(message);
    return true;
}

bool cConnectionThreadBase::SendUtilByUDP(const UBYTE* data, UWORD length)
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    if (!mUDPConnection)
    {
        return false;
    }
    mUDPConnection->SendUtilMessage(data, length);
    return true;
}

// Time since either connection last heard the peer: with now 5000, TCP 2000 and UDP 4500 the
// answer is 500. A missing TCP connection or paused reading gives 0, so neither is taken for
// silence. The result can fall below 0 if bytes arrive after nowMs was read.
long long cConnectionThreadBase::SilentForMs(long long nowMs)
{
    long long last;
    {
        std::lock_guard<std::mutex> lock(mTCPMutex);
        if (!mTCPConnection)
        {
            return 0;
        }
        // A connection that stopped reading because its queue is full has its peer's bytes waiting unread.
        if (mTCPConnection->ReadingPaused())
        {
            return 0;
        }
        last = mTCPConnection->LastReceivedMs();
    }
    {
        std::lock_guard<std::mutex> lock(mUDPMutex);
        if (mUDPConnection)
        {
            last = std::max(last, mUDPConnection->LastReceivedMs());
        }
    }
    return nowMs - last;
}

// Asks the peer for a registry object by name; whatever comes back moves LastReceivedMs() on.
// Calls within probeMs of the last probe do nothing: with 1000, a probe at 5000 blocks the next
// until 6000.
void cConnectionThreadBase::ProbePeer(long long nowMs, long long probeMs)
{
    if (nowMs - mLastProbeMs.load() < probeMs)
    {
        return;
    }
    mLastProbeMs.store(nowMs);
    cKivNetMessage probe;
    probe.mConnectionId = mConnectionId;
    probe.mDestination = 0;
    probe.mSource = 0;
    probe.mMethod = M_REG_FIND_OBJECT;
    probe.SetLength(static_cast<UWORD>(strlen(cSystemBuilder::kName) + 1));
    probe.SetString(cSystemBuilder::kName, 0);
    SendByTCP(&probe);
}

ULONG cConnectionThreadBase::GetMessagesReceived(bool byUDP)
{
    if (byUDP)
    {
        std::lock_guard<std::mutex> lock(mUDPMutex);
        return mUDPConnection ? mUDPConnection->GetMessagesReceived() : 0;
    }
    std::lock_guard<std::mutex> lock(mTCPMutex);
    return mTCPConnection ? mTCPConnection->GetMessagesReceived() : 0;
}

void cConnectionThreadBase::CallDisconnectedSlot()
{
    // A lost peer can be noticed in more than one way, such as a socket loss and a hello timeout;
    // exchange() lets just the first through.
    if (mDisconnectReported.exchange(true))
    {
        return;
    }
    emit ConnectionThreadDisconnected(mConnectionId);
}

void cConnectionThreadBase::TCPConnectionLost(QAbstractSocket::SocketError error)
{
    mErrorOccurred.store(true);
    RecordSocketError(error);
    // Set before the disconnection is reported, because RemoveTCPConnection() and
    // RemoveUDPConnection() pass IsLost() on when they close.
    SetLost();
    emit CallDisconnectedSignal();
}

void cConnectionThreadBase::FavourConnectionThread()
{
    ThreadPriority::FavourCurrentRelayThread();
}

void cConnectionThreadBase::ConnectTCPConnection(cTCPConnection* connection)
{
    // Made on the connection's thread, called on the table's and let go of when the connection is deleted on its
    // thread again: connected by name, so that the call object is the toolkit's own and the thread checker sees
    // no call object of ours shared between the threads.
    connect(connection, SIGNAL(TCPConnectionDisconnected()), this, SLOT(CallDisconnectedSlot()), Qt::QueuedConnection);
    // The thread object lives on the table's thread; the loss is taken on the connection's own thread.
    connect(connection, &cTCPConnection::TCPConnectionLost, this, &cConnectionThreadBase::TCPConnectionLost,
            Qt::DirectConnection);
}

void cConnectionThreadBase::InstallTCPConnection(cTCPConnection* connection, const QHostAddress& peerAddress)
{
    std::lock_guard<std::mutex> lock(mTCPMutex);
    mTCPConnection = connection;
    mRemoteAddress = peerAddress;
    ConnectTCPConnection(connection);
}

void cConnectionThreadBase::ReplaceTCPConnection(cTCPConnection* connection)
{
    cTCPConnection* previous;
    {
        std::lock_guard<std::mutex> lock(mTCPMutex);
        previous = mTCPConnection;
        mTCPConnection = connection;
        ConnectTCPConnection(connection);
    }
    // No sender can reach the previous object any more; it goes without a goodbye.
    delete previous;
}

void cConnectionThreadBase::InstallUDPConnection(cUDPConnection* connection)
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    mUDPConnection = connection;
}

// The null pointer left behind turns later sends into a false result and a second removal into
// nothing.
void cConnectionThreadBase::RemoveTCPConnection()
{
    std::lock_guard<std::mutex> lock(mTCPMutex);
    if (mTCPConnection)
    {
        mTCPConnection->CloseConnection(IsLost());
        delete mTCPConnection;
        mTCPConnection = nullptr;
    }
}

void cConnectionThreadBase::RemoveUDPConnection()
{
    std::lock_guard<std::mutex> lock(mUDPMutex);
    if (mUDPConnection)
    {
        mUDPConnection->CloseUdp(IsLost());
        delete mUDPConnection;
        mUDPConnection = nullptr;
    }
}

cUDPConnection* cConnectionThreadBase::CreateUDPConnection(QTcpSocket* socket)
{
    // Takes the peer's address from the TCP socket but not its UDP port, which comes later through
    // SetRemotePort(). RemoveUDPConnection() deletes the object.
    cUDPConnection* connection = new cUDPConnection(mConnectionId, socket->peerAddress(), mTable);
    InstallUDPConnection(connection);
    return connection;
}

void cConnectionThreadBase::RecordSocketError(QAbstractSocket::SocketError error)
{
    mSocketError.store(static_cast<int>(error));
}

void cConnectionThreadBase::RunConnection()
{
    // Blocks until quit(). Removal follows on this same thread, before the caller deletes the
    // socket under the TCP connection.
    exec();
    RemoveTCPConnection();
    RemoveUDPConnection();
}

cClientConnectionThread::cClientConnectionThread(UWORD connectionId, const std::string& hostName,
                                                 cNetworkConnection* table)
    : cConnectionThreadBase(connectionId, table)
{
    SetHostName(hostName);
}

cClientConnectionThread::~cClientConnectionThread()
{
    // The base destructor would be too late: run() uses members of this class, which are destroyed
    // before it starts.
    EndThread();
}

// Ends the attempt once, whatever its outcome; later calls return early. The flag changes under
// the mutex, so a waiter cannot miss the wake-up, and the signal goes out after unlocking, so a
// slot may call WaitForAttempt().
void cClientConnectionThread::ReportAttemptOver()
{
    {
        std::lock_guard<std::mutex> lock(mAttemptMutex);
        if (!mAttempting.load())
        {
            return;
        }
        mAttempting.store(false, std::memory_order_release);
        mAttemptCondition.notify_all();
    }
    emit FinishedAttemptingConnection();
}

// True means the attempt is over, not that it succeeded; false means it still runs after
// timeoutMs.
bool cClientConnectionThread::WaitForAttempt(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mAttemptMutex);
    return mAttemptCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !mAttempting.load(); });
}

void cClientConnectionThread::Abandon()
{
    // The flag is for a thread not yet in its event loop and for a connection that succeeds just
    // now: run() and TCPSocketConnected() both look at it.
    mAbandoned.store(true);
    quit();
}

void cClientConnectionThread::run()
{
    std::lock_guard<std::mutex> running(mRunMutex);
    FavourConnectionThread();
    cLegacyConnectionLauncher launcher(this);

    // Made here, not in the constructor, so that it belongs to this thread. The direct connections
    // keep its handlers here too; by default they would be queued to the thread that owns this
    // object.
    mSocket = new QTcpSocket;
    connect(mSocket, &QTcpSocket::connected, this, &cClientConnectionThread::TCPSocketConnected, Qt::DirectConnection);
    connect(mSocket, &QAbstractSocket::errorOccurred, this, &cClientConnectionThread::TCPSocketError,
            Qt::DirectConnection);

    const std::string hostName = GetHostName();
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(hostName)))
    {
        address = mTable->ResolveUnitAddress(hostName);
    }
    if (!address.isNull() && !cNetworkPolicy::MaySendTo(address.toString()))
    {
        LOG_ERROR("Connection to %s refused: %s is outside the allowed network", hostName.c_str(),
                  qPrintable(address.toString()));
        address.clear();
    }
    if (!address.isNull() && !mAbandoned.load())
    {
        // From this unit's own address, by which the other unit knows it (in the sandbox, where every unit has
        // a loopback address of its own).
        if (!cNetworkPolicy::BindAddress().isEmpty())
        {
            mSocket->bind(KivNetBindAddress(), 0);
        }
        // Only starts the attempt; TCPSocketConnected() or TCPSocketError() hears the outcome, as
        // a rule from the event loop in RunConnection().
        mSocket->connectToHost(address, GetKivNetSettings().mTCPConnectPort, QIODevice::ReadWrite);
        RunConnection();
    }
    // This serves attempts that ended without either handler, such as one with no usable address;
    // otherwise the end is already reported.
    ReportAttemptOver();
    RemoveTCPConnection();
    RemoveUDPConnection();
    delete mSocket;
    mSocket = nullptr;
    if (IsConnected())
    {
        LOG_EVENT("%s Disconnected (KivNet)", GetName().c_str());
    }
}

void cClientConnectionThread::TCPSocketConnected()
{
    if (mErrorOccurred.load())
    {
        return;
    }
    if (mAbandoned.load())
    {
        quit();
        return;
    }
    // Set before ReportAttemptOver(), so a waiter that wakes finds the connection marked and in
    // place.
    mConnected.store(true, std::memory_order_release);
    LOG_EVENT("Connection made to %s (KivNet)", GetName().c_str());
    cTCPConnection* tcp = new cTCPConnection(mSocket, GetConnectionId(), OutgoingFrames());
    InstallTCPConnection(tcp, mSocket->peerAddress());
    connect(tcp, &cTCPConnection::HelloAckReceived, this, &cClientConnectionThread::RemoteUDPPortReceived,
            Qt::DirectConnection);
    // It has to exist before the hello, which carries its local port.
    cUDPConnection* udp = CreateUDPConnection(mSocket);
    tcp->SendHello(udp->GetLocalPort());
    // Only now may the opener send: the hello goes out first.
    ReportAttemptOver();
}

void cClientConnectionThread::TCPSocketError(QAbstractSocket::SocketError error)
{
    // Once connected, the TCP connection takes the socket's end: it reads what came before and reports the loss.
    if (IsConnected())
    {
        return;
    }
    mErrorOccurred.store(true);
    RecordSocketError(error);
    ReportAttemptOver();
    quit();
}

void cClientConnectionThread::RemoteUDPPortReceived(quint16 port)
{
    if (cUDPConnection* udp = UDPConnection())
    {
        udp->SetRemotePort(port);
    }
}

void cClientConnectionThread::LegacyConnectionClosed()
{
    mLegacyActive.store(false);
}

void cClientConnectionThread::MarkHostLegacy()
{
    // Set before the signal, so that WaitForLegacyFinished() called straight after waits for the
    // legacy connection.
    mLegacyActive.store(true);
    emit CreateLegacyConnectionSignal();
}

void cClientConnectionThread::InstallLegacyConnection(cTCPConnection* connection)
{
    ReplaceTCPConnection(connection);
}

cServerConnectionThread::cServerConnectionThread(UWORD connectionId, qintptr socketDescriptor,
                                                 cNetworkConnection* table)
    : cConnectionThreadBase(connectionId, table)
    , mSocketDescriptor(socketDescriptor)
{
    // Named by its peer from the start, so that the table can tell who it is before the thread runs.
    sockaddr_storage peer;
    socklen_t length = sizeof peer;
    // On failure the host name stays empty until run() sets it from the socket.
    if (getpeername(static_cast<int>(socketDescriptor), reinterpret_cast<sockaddr*>(&peer), &length) == 0)
    {
        SetHostName(AddressText(QHostAddress(reinterpret_cast<const sockaddr*>(&peer))));
    }
}

cServerConnectionThread::~cServerConnectionThread()
{
    EndThread();
}

std::string cServerConnectionThread::GetName() const
{
    return GetHostName() + " - Server Side";
}

void cServerConnectionThread::run()
{
    std::lock_guard<std::mutex> running(mRunMutex);
    FavourConnectionThread();
    mSocket = new QTcpSocket;
    if (!mSocket->setSocketDescriptor(mSocketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite))
    {
        // The socket has not taken over the descriptor, so it is closed by hand below. The event
        // loop is not entered, yet the queued signal still reaches the thread that owns this
        // object.
        mErrorOccurred.store(true);
        RecordSocketError(mSocket->error());
        ::close(static_cast<int>(mSocketDescriptor));
        delete mSocket;
        mSocket = nullptr;
        emit CallDisconnectedSignal();
        return;
    }
    SetHostName(AddressText(mSocket->peerAddress()));

    LOG_EVENT("Connection made from %s (KivNet)", GetName().c_str());
    cTCPConnection* tcp = new cTCPConnection(mSocket, GetConnectionId(), OutgoingFrames());
    InstallTCPConnection(tcp, mSocket->peerAddress());
    connect(tcp, &cTCPConnection::HelloReceived, this, &cServerConnectionThread::RemoteUDPPortReceived,
            Qt::DirectConnection);
    // With the socket as context, the timer runs on this thread and is dropped when the socket is
    // deleted.
    QTimer::singleShot(GetKivNetSettings().mHelloTimeoutMs, mSocket, [this] { HelloTimeout(); });

    RunConnection();
    delete mSocket;
    mSocket = nullptr;
    LOG_EVENT("%s Disconnected (KivNet)", GetName().c_str());
}

void cServerConnectionThread::HelloTimeout()
{
    cTCPConnection* tcp = TCPConnection();
    if (!tcp || tcp->HelloSeen())
    {
        return;
    }
    LOG_ERROR("No hello from %s within %d ms, connection dropped", GetName().c_str(),
              GetKivNetSettings().mHelloTimeoutMs);
    // The thread is not ended here: the loss is marked and reported, and the loop runs on until
    // quit().
    SetLost();
    emit CallDisconnectedSignal();
}

void cServerConnectionThread::RemoteUDPPortReceived(quint16 port)
{
    cTCPConnection* tcp = TCPConnection();
    // The UDP connection doubles as the mark that a hello was handled, so a second hello cannot
    // replace it.
    if (UDPConnection() || !tcp)
    {
        LOG_ERROR("Repeated hello on connection %d ignored", GetConnectionId());
        return;
    }
    cUDPConnection* udp = CreateUDPConnection(mSocket);
    // Done before the answer goes out, so this end can already send when the peer learns its port.
    udp->SetRemotePort(port);
    tcp->SendHelloAck(udp->GetLocalPort());
}
