#pragma once

#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "kit/EventCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RouterFixture.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;
class cKivNetTCPServer;
class cNetworkConnection;

// One unit in the test process: a fresh registry with the connection table, short timers, and the
// event log captured. The bus runs on the test's thread (Drain), as do the table's slots (the event
// loop); connections run on their own threads. Peers are plain sockets of the test.
class cKivNetFixture : public cRouterFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings used from SetUp on; a test changes mSettings and calls ApplySettings before it creates
    // the objects concerned.
    void ApplySettings();
    sKivNetSettings mSettings;

    cNetworkConnection* Table() const;
    // Starts this unit's TCP server on a free loopback port.
    quint16 StartServer();

    // Runs the event loop and drains the message buffer until the condition holds.
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Waits for exactly that many bytes from a peer socket (fewer when the time runs out).
    QByteArray ReadBytes(QTcpSocket& socket, int count, int timeoutMs = 5000);
    bool WaitForEvent(const std::string& text, int timeoutMs = 5000);
    // Whether this process's TCP socket between those loopback ports sends without delay: 1 or 0, -1 when
    // there is no such socket.
    static int NoDelayOfSocket(quint16 localPort, quint16 peerPort);

    std::unique_ptr<cEventCapture> mEvents;
    std::unique_ptr<cKivNetTCPServer> mServer;
};

// A message record with the given header and data.
cKivNetMessage MakeMessage(UWORD connectionId, UWORD destination, UWORD source, UWORD method,
                           const std::vector<UBYTE>& data);

// The frame of a network message with a given data.
QByteArray NetworkFrameBytes(UWORD connectionId, UWORD destination, UWORD source, UWORD method, const QByteArray& data);
