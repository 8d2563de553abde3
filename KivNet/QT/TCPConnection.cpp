#include "KivNet/QT/TCPConnection.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QTcpSocket>

#include <cstring>

void DeliverReceivedKivNetMessage(cKivNetMessage* message, UWORD connectionId)
{
    message->mConnectionId = connectionId;
    if ((message->mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message->mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST) &&
        message->HasBytes(2))
    {
        // A shorter request is left as it came; the object refuses it as too short.
        message->SetUWORD(connectionId, 0);
    }
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->PostAndWake(message);
    }
}

cTCPConnection::cTCPConnection(QTcpSocket* socket, UWORD connectionId)
    : mSocket(socket)
{
    mConnectionId = connectionId;
    connect(mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
    connect(this, &cTCPConnection::Send, this, &cTCPConnection::Transmit);
}

cTCPConnection::~cTCPConnection()
{
    mStopSending.store(true);
}

void cTCPConnection::SendKivNetMessage(const cKivNetMessage* message)
{
    if (mStopSending.load(std::memory_order_acquire))
    {
        return;
    }
    const ULONG length = NetworkFrameLength(*message);
    if (length == 0)
    {
        LOG_ERROR("Message too long to frame: Length %d, Method 0x%X", message->GetLength(), message->mMethod);
        return;
    }
    QByteArray frame(static_cast<int>(length), Qt::Uninitialized);
    BuildNetworkFrame(*message, reinterpret_cast<UBYTE*>(frame.data()));
    emit Send(frame);
}

void cTCPConnection::SendUtilMessage(const UBYTE* data, UWORD length)
{
    if (mStopSending.load(std::memory_order_acquire))
    {
        return;
    }
    QByteArray frame(static_cast<int>(UtilFrameLength(length)), Qt::Uninitialized);
    BuildUtilFrame(data, length, reinterpret_cast<UBYTE*>(frame.data()));
    emit Send(frame);
}

void cTCPConnection::SendHandshake(UBYTE kind, quint16 udpPort)
{
    const UBYTE data[4] = {kind, kProtocolVersion, static_cast<UBYTE>(udpPort >> 8), static_cast<UBYTE>(udpPort)};
    SendUtilMessage(data, sizeof data);
}

void cTCPConnection::SendHello(quint16 udpPort)
{
    SendHandshake(kUtilHello, udpPort);
}

void cTCPConnection::SendHelloAck(quint16 udpPort)
{
    SendHandshake(kUtilHelloAck, udpPort);
}

void cTCPConnection::Transmit(QByteArray frame)
{
    // Frames queued before the close still arrive here afterwards; they are dropped.
    if (mStopSending.load(std::memory_order_acquire) || mSocket->state() != QAbstractSocket::ConnectedState)
    {
        return;
    }
    mSocket->write(frame);
    CountMessageSent();
}

void cTCPConnection::Receive()
{
    UBYTE chunk[kReadChunk];
    while (!mGoodbyeReceived.load(std::memory_order_acquire))
    {
        const qint64 count = mSocket->read(reinterpret_cast<char*>(chunk), sizeof chunk);
        if (count <= 0)
        {
            return;
        }
        MessageReceived(chunk, static_cast<ULONG>(count));
    }
}

void cTCPConnection::KivNetMessageReceived(cKivNetMessage* message)
{
    DeliverReceivedKivNetMessage(message, mConnectionId);
}

void cTCPConnection::UtilDataReceived(const UBYTE* data, UWORD length)
{
    if (length == 3 && memcmp(data, "BYE", 3) == 0)
    {
        mGoodbyeReceived.store(true, std::memory_order_release);
        if (!mStopSending.load(std::memory_order_acquire))
        {
            CloseConnection(false);
        }
        return;
    }
    UtilMessageReceived(data, length);
}

void cTCPConnection::UtilMessageReceived(const UBYTE* data, UWORD length)
{
    if (length < 4)
    {
        return;
    }
    const UBYTE version = data[1];
    const quint16 port = static_cast<quint16>((data[2] << 8) | data[3]);
    switch (data[0])
    {
    case kUtilHello:
        mHelloSeen.store(true, std::memory_order_release);
        if (version == kProtocolVersion)
        {
            emit HelloReceived(port);
        }
        else
        {
            LOG_EVENT("Connection attmepted from unit using protocol version %d, no UDP connection established", version);
        }
        break;
    case kUtilHelloAck:
        if (version == kProtocolVersion)
        {
            emit HelloAckReceived(port);
        }
        else
        {
            LOG_ERROR("CONNECTION HELLO received with version: %d should be %d", version, kProtocolVersion);
        }
        break;
    default:
        break;
    }
}

void cTCPConnection::CloseConnection(bool immediate)
{
    if (mClosing.exchange(true))
    {
        return;
    }
    if (immediate)
    {
        mStopSending.store(true, std::memory_order_release);
        if (mSocket->isOpen())
        {
            mSocket->abort();
        }
    }
    else
    {
        if (mSocket->state() == QAbstractSocket::ConnectedState)
        {
            static const char kGoodbye[] = {'\xE0', '\x00', '\x03', 'B', 'Y', 'E', '\xE7'};
            mSocket->write(kGoodbye, sizeof kGoodbye);
            mSocket->waitForBytesWritten(kGoodbyeWaitMs);
        }
        mStopSending.store(true, std::memory_order_release);
    }
    mClosed.store(true);
    emit TCPConnectionDisconnected();
}
