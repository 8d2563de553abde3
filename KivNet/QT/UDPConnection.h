#pragma once

#include "KivNet/QT/ConnectionBase.h"

#include <QHostAddress>
#include <QObject>

#include <mutex>

class QUdpSocket;
class cNetworkConnection;

// The UDP side of one connection to another unit: a socket of its own that exchanges datagrams (one
// frame each) with the peer's UDP socket, for heartbeats and for messages whose listener asked for UDP.
// The socket is read on the connection's thread; senders on any thread send directly, one datagram at a
// time under the send mutex. Nothing is sent until the hello exchange has delivered the peer's port, and
// only datagrams from the peer's address and port are read.
class cUDPConnection : public QObject, public cConnectionBase
{
    Q_OBJECT

public:
    // Binds a free port at once; table (may be null) hears of new links and utility messages.
    cUDPConnection(UWORD connectionId, const QHostAddress& remoteAddress, cNetworkConnection* table);
    ~cUDPConnection() override;

    quint16 GetLocalPort() const { return mLocalPort; }
    quint16 GetRemotePort() const { return mRemotePort.load(std::memory_order_acquire); }
    // Stores the peer's port and tells the connection table that a UDP link now exists.
    void SetRemotePort(quint16 port);

    void SendKivNetMessage(const cKivNetMessage* message) override;
    void SendUtilMessage(const UBYTE* data, UWORD length) override;

    // Stops the connection once (on its own thread): no more sending or reading.
    void CloseUdp(bool onLoss);
    bool IsClosedOnLoss() const { return mClosedOnLoss.load(); }

public slots:
    void ReadPendingDatagrams();

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override;
    void UtilMessageReceived(const UBYTE* data, UWORD length) override;
    void UtilDataReceived(const UBYTE* data, UWORD length) override;

private:
    // Sends one frame as one datagram (send mutex held); a failed send closes the connection.
    void SendDatagram(const UBYTE* frame, ULONG length);
    void SendFailed(int error);
    void CloseSocket();

    QUdpSocket* mSocket;
    QHostAddress mRemoteAddress;
    quint32 mRemoteIPv4 = 0;
    bool mRemoteAllowed = false;
    cNetworkConnection* mTable;
    std::recursive_mutex mSendMutex;
    quint16 mLocalPort = 0;
    std::atomic<quint16> mRemotePort{0};
    int mDescriptor = -1;
    QByteArray mReceiveBuffer;
};
