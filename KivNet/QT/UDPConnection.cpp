/*
 * Sends frames straight to the socket's descriptor with sendto, and reads incoming datagrams
 * through the Qt socket. The constructor binds and settles whether the peer may be sent to;
 * sending starts once SetRemotePort has stored a port other than zero. The threads meet at
 * mClosing, which turns senders away early, and at mSendMutex, which covers the shared send
 * buffers and the descriptor. Closing keeps one order: set mClosing, take the mutex, then give up
 * the descriptor.
 */
#include "KivNet/QT/UDPConnection.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/TCPConnection.h"
#include "Platform/NetworkPolicy.h"

#include <QUdpSocket>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

cUDPConnection::cUDPConnection(UWORD connectionId, const QHostAddress& remoteAddress, cNetworkConnection* table)
    : mSocket(new QUdpSocket(this))
    , mRemoteAddress(remoteAddress)
    , mTable(table)
{
    mConnectionId = connectionId;
    // Port 0 lets the system choose a free port, so the local port can be read only after the
    // bind.
    if (!mSocket->bind(KivNetBindAddress(), 0))
    {
        LOG_ERROR("UDP connection %d could not bind: %s", connectionId, qPrintable(mSocket->errorString()));
    }
    connect(mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    mLocalPort = mSocket->localPort();
    mDescriptor = static_cast<int>(mSocket->socketDescriptor());

    // Datagrams go only to an IPv4 peer the network policy allows.
    bool isIPv4 = false;
    // The result is in host byte order, and an IPv4-mapped IPv6 address converts too. The policy
    // is asked about the converted address because that is the one sendto will use.
    mRemoteIPv4 = remoteAddress.toIPv4Address(&isIPv4);
    mRemoteAllowed = isIPv4 && cNetworkPolicy::MaySendTo(QHostAddress(mRemoteIPv4).toString());
    if (!mRemoteAllowed)
    {
        LOG_ERROR("UDP connection %d will not send to %s", connectionId, qPrintable(remoteAddress.toString()));
    }
}

cUDPConnection::~cUDPConnection()
{
    // Set before the lock is taken, so that a sender still waiting for the mutex gives up in
    // SendDatagram. Taking the lock then waits out a sender that is already inside sendto.
    mClosing.store(true);
    std::lock_guard<std::recursive_mutex> lock(mSendMutex);
    mDescriptor = -1;
}

void cUDPConnection::SetRemotePort(quint16 port)
{
    // Stored before the table is told, so that whoever reacts to the new link can already send on
    // it.
    mRemotePort.store(port, std::memory_order_release);
    if (mTable)
    {
        mTable->NewUDPConnection(mConnectionId);
    }
}

void cUDPConnection::SendKivNetMessage(const cKivNetMessage* message)
{
    if (mClosing.load(std::memory_order_acquire) || GetRemotePort() == 0)
    {
        return;
    }
    // The frame is built in a buffer shared by all senders, so one lock has to span both building
    // and sending. A length of zero means there is no frame to send.
    std::lock_guard<std::recursive_mutex> lock(mSendMutex);
    const ULONG length = BuildNetworkFrameIntoSendBuffer(*message);
    if (length != 0)
    {
        SendDatagram(NetworkSendBuffer(), length);
    }
}

void cUDPConnection::SendUtilMessage(const UBYTE* data, UWORD length)
{
    if (mClosing.load(std::memory_order_acquire) || GetRemotePort() == 0)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mSendMutex);
    const ULONG frameLength = BuildUtilFrameIntoSendBuffer(data, length);
    if (frameLength != 0)
    {
        SendDatagram(UtilSendBuffer(), frameLength);
    }
}

void cUDPConnection::SendDatagram(const UBYTE* frame, ULONG length)
{
    // The datagram goes out on the socket's descriptor directly: senders run on other threads than the
    // socket object, which only its own thread may touch.
    if (mDescriptor < 0 || mClosing.load(std::memory_order_acquire))
    {
        return;
    }
    if (!mRemoteAllowed)
    {
        return;
    }
    sockaddr_in target;
    memset(&target, 0, sizeof target);
    target.sin_family = AF_INET;
    target.sin_port = htons(GetRemotePort());
    target.sin_addr.s_addr = htonl(mRemoteIPv4);
    const ssize_t sent =
        ::sendto(mDescriptor, frame, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent == static_cast<ssize_t>(length))
    {
        CountMessagesSent();
        return;
    }
    // A full send buffer loses this datagram only; UDP carries no guarantee and the link is still good.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS || errno == EINTR))
    {
        return;
    }
    // A datagram sent short sets no errno, so 0 is passed on instead of a stale value.
    SendFailed(sent < 0 ? errno : 0);
}

void cUDPConnection::SendFailed(int error)
{
    LOG_ERROR("UDP send failed on connection %d: %s", mConnectionId, strerror(error));
    // With mClosing already set, a later CloseUdp returns at its exchange and leaves the closing
    // to the call queued below.
    mClosing.store(true);
    mClosedOnLoss.store(true);
    // The socket itself is closed on its own thread.
    QMetaObject::invokeMethod(this, [this] { CloseSocket(); }, Qt::QueuedConnection);
}

void cUDPConnection::CloseSocket()
{
    // Keeps the descriptor from being closed under a sender. The system may hand a closed number
    // to another socket, and sendto would then write there.
    std::lock_guard<std::recursive_mutex> lock(mSendMutex);
    mSocket->disconnect(this);
    mSocket->close();
    mDescriptor = -1;
    mClosed.store(true);
}

void cUDPConnection::CloseUdp(bool onLoss)
{
    // Only the first caller gets past the exchange, so the loss flag keeps the reason of the first
    // close.
    if (mClosing.exchange(true))
    {
        return;
    }
    mClosedOnLoss.store(onLoss);
    CloseSocket();
}

void cUDPConnection::ReadPendingDatagrams()
{
    while (mSocket->hasPendingDatagrams())
    {
        const qint64 size = mSocket->pendingDatagramSize();
        if (size < 0)
        {
            return;
        }
        // An empty datagram must still be read to leave the queue, so the buffer keeps at least
        // one byte; the read then returns 0 and the loop goes on.
        mReceiveBuffer.resize(static_cast<int>(size > 0 ? size : 1));
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 count = mSocket->readDatagram(mReceiveBuffer.data(), size, &sender, &senderPort);
        if (count <= 0 || mClosing.load(std::memory_order_acquire))
        {
            continue;
        }
        const quint16 remotePort = GetRemotePort();
        // Conversion lets a sender reported in IPv4-mapped form match the plain IPv4 address of
        // the peer.
        if (remotePort == 0 || senderPort != remotePort ||
            !sender.isEqual(mRemoteAddress, QHostAddress::ConvertV4MappedToIPv4))
        {
            continue;
        }
        // The frame lies in mReceiveBuffer, which the next datagram overwrites, so the pointer
        // must not be kept after this call.
        MessageReceived(reinterpret_cast<const UBYTE*>(mReceiveBuffer.constData()), static_cast<ULONG>(count));
    }
}

void cUDPConnection::KivNetMessageReceived(cKivNetMessage* message)
{
    DeliverReceivedKivNetMessage(message, mConnectionId);
}

void cUDPConnection::UtilDataReceived(const UBYTE* data, UWORD length)
{
    UtilMessageReceived(data, length);
}

void cUDPConnection::UtilMessageReceived(const UBYTE* data, UWORD length)
{
    if (mTable)
    {
        mTable->UtilityMessageReceived(data, length, mConnectionId);
    }
}
