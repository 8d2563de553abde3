#pragma once

#include "KivNet/QT/ConnectionBase.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;

// The messages of one connection to another unit over its TCP socket: outgoing network and utility
// messages are framed and written, incoming bytes are parsed and every network message goes to this
// unit's registry router; the hello, hello acknowledge and goodbye of the connection layer are handled
// here. Lives on the connection's thread; any thread may send (the frame is handed to that thread
// through a queued signal, so the socket is only touched by its own thread).
class cTCPConnection : public QObject, public cConnectionBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kProtocolVersion = 3;
    static constexpr int kGoodbyeWaitMs = 30000;
    static constexpr int kReadChunk = 256;

    // The socket stays owned by the connection thread.
    cTCPConnection(QTcpSocket* socket, UWORD connectionId);
    ~cTCPConnection() override;

    void SendKivNetMessage(const cKivNetMessage* message) override;
    void SendUtilMessage(const UBYTE* data, UWORD length) override;

    // Hello (kind 1) and hello acknowledge (kind 2) with protocol version 3 and this side's UDP port.
    void SendHello(quint16 udpPort);
    void SendHelloAck(quint16 udpPort);

    // Ends the connection once: immediately (socket closed, nothing sent), or with a goodbye written
    // straight to the socket. Either way, nothing is sent afterwards and TCPConnectionDisconnected() is
    // emitted.
    void CloseConnection(bool immediate);

    // A hello of any version has arrived (the peer speaks the protocol).
    bool HelloSeen() const { return mHelloSeen.load(std::memory_order_acquire); }
    bool GoodbyeReceived() const { return mGoodbyeReceived.load(std::memory_order_acquire); }

signals:
    void Send(QByteArray frame);
    void TCPConnectionDisconnected();
    void HelloReceived(quint16 udpPort);
    void HelloAckReceived(quint16 udpPort);

public slots:
    void Transmit(QByteArray frame);
    void Receive();

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override;
    void UtilMessageReceived(const UBYTE* data, UWORD length) override;
    void UtilDataReceived(const UBYTE* data, UWORD length) override;

    void SendHandshake(UBYTE kind, quint16 udpPort);
    QTcpSocket* Socket() const { return mSocket; }

    std::atomic<bool> mHelloSeen{false};

private:
    QTcpSocket* mSocket;
    std::atomic<bool> mStopSending{false};
    std::atomic<bool> mGoodbyeReceived{false};
};

// Passes a network message received from another unit to this unit's registry: the connection id
// becomes the local id of the connection it came on, and in link and unlink requests the listener's
// connection id (which the peer wrote from its own point of view) becomes that id too.
void DeliverReceivedKivNetMessage(cKivNetMessage* message, UWORD connectionId);
