/*
 * Carries out the opening exchange with a version 2 peer: a hello over TCP, then one UDP datagram
 * that returns the port bytes of the peer's acknowledge. The launcher builds this connection on
 * the client thread's existing socket when the thread signals for it, and installs it in the
 * thread. Both the end of the exchange and a socket that is not connected are reported through
 * LegacyConnectionClosed.
 */
#include "KivNet/QT/LegacyTCPConnection.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/ConnectionThreads.h"
#include "KivNet/QT/KivNetSettings.h"
#include "Platform/NetworkPolicy.h"

#include <QTcpSocket>
#include <QUdpSocket>

cLegacyTCPConnection::cLegacyTCPConnection(QTcpSocket* socket, UWORD connectionId, const QHostAddress& peerAddress,
                                           cOutgoingFrames* frames)
    : cTCPConnection(socket, connectionId, frames)
    , mUdpSocket(new QUdpSocket)
    , mPeerAddress(peerAddress)
{
    const UBYTE hello[2] = {kUtilHello, kLegacyVersion};
    SendUtilMessage(hello, sizeof hello);
}

cLegacyTCPConnection::~cLegacyTCPConnection()
{
    delete mUdpSocket;
}

void cLegacyTCPConnection::UtilMessageReceived(const UBYTE* data, UWORD length)
{
    // Four bytes are needed because bytes 2 and 3 are passed on below. Other messages are ignored
    // and leave the exchange open.
    if (length < 4 || data[0] != kUtilHelloAck || data[1] != kLegacyVersion)
    {
        return;
    }
    // A repeated acknowledge finds the socket bound and keeps its port; port 0 lets the system
    // choose one.
    if (mUdpSocket->state() != QAbstractSocket::BoundState && !mUdpSocket->bind(KivNetBindAddress(), 0))
    {
        LOG_ERROR("Legacy connection %d could not bind its UDP socket", mConnectionId);
    }
    // The port bytes keep the order they arrived in, so no byte-order conversion is needed.
    const UBYTE portMessage[4] = {kUtilHello, 1, data[2], data[3]};
    UBYTE frame[sizeof portMessage + kUtilOverhead];
    const ULONG frameLength = BuildUtilFrame(portMessage, sizeof portMessage, frame);
    if (cNetworkPolicy::MaySendTo(mPeerAddress.toString()))
    {
        mUdpSocket->writeDatagram(reinterpret_cast<const char*>(frame), static_cast<qint64>(frameLength), mPeerAddress,
                                  GetKivNetSettings().mLegacyPeerPort);
    }
    else
    {
        LOG_ERROR("Legacy port datagram to %s refused: outside the allowed network", qPrintable(mPeerAddress.toString()));
    }
    // Emitted even when the datagram was refused, so the exchange still ends.
    emit FinishedLegacyMessages();
}

cLegacyConnectionLauncher::cLegacyConnectionLauncher(cClientConnectionThread* thread)
    : mThread(thread)
{
    connect(thread, &cClientConnectionThread::CreateLegacyConnectionSignal, this,
            &cLegacyConnectionLauncher::CreateLegacyConnection);
}

void cLegacyConnectionLauncher::CreateLegacyConnection()
{
    QTcpSocket* socket = mThread->Socket();
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
    {
        LOG_ERROR("Legacy connection requested on connection %d, which is not connected", mThread->GetConnectionId());
        mThread->LegacyConnectionClosed();
        return;
    }
    cLegacyTCPConnection* connection =
        new cLegacyTCPConnection(socket, mThread->GetConnectionId(), socket->peerAddress(), mThread->OutgoingFrames());
    connect(connection, &cLegacyTCPConnection::FinishedLegacyMessages, mThread,
            &cClientConnectionThread::LegacyConnectionClosed, Qt::DirectConnection);
    mThread->InstallLegacyConnection(connection);
}
