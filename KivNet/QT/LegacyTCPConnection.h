#pragma once

#include "KivNet/QT/TCPConnection.h"

#include <QHostAddress>

class QUdpSocket;
class cClientConnectionThread;

// The opening a protocol-version-2 peer needs: a hello without UDP port, and on the peer's hello
// acknowledge one datagram carrying the port it announced, sent to the peer's fixed legacy UDP port.
// Everything else (framing, sending, receiving, goodbye) is the ordinary TCP connection's.
class cLegacyTCPConnection : public cTCPConnection
{
    Q_OBJECT

public:
    static constexpr UBYTE kLegacyVersion = 2;

    // Sends the legacy hello at once. frames: as for cTCPConnection.
    cLegacyTCPConnection(QTcpSocket* socket, UWORD connectionId, const QHostAddress& peerAddress,
                         cOutgoingFrames* frames = nullptr);
    ~cLegacyTCPConnection() override;

signals:
    void FinishedLegacyMessages();

protected:
    void UtilMessageReceived(const UBYTE* data, UWORD length) override;

private:
    QUdpSocket* mUdpSocket;
    QHostAddress mPeerAddress;
};

// Puts a legacy connection in place of a client connection's TCP connection object, on the
// connection's own thread. Each client connection thread makes one when it starts.
class cLegacyConnectionLauncher : public QObject
{
    Q_OBJECT

public:
    explicit cLegacyConnectionLauncher(cClientConnectionThread* thread);

public slots:
    void CreateLegacyConnection();

private:
    cClientConnectionThread* mThread;
};
