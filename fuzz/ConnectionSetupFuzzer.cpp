// Fuzz target: the set-up of a connection to another unit on its own thread, as the other unit's bytes reach it:
// an accepted connection (the server side's thread, its hello time and the hello that gives the peer's UDP port)
// and a connection this unit opens (the client side's thread, its hello and the acknowledge that gives the peer's
// UDP port).
//
// The process keeps one unit: the registry with the connection table and this unit's TCP server on a loopback
// port. Every run plays the other unit with plain sockets on loopback.
//
// Input: a flag byte (bit 0: a peer connects to this unit's server; bit 1: this unit opens a connection to a
// listening peer; bit 2: the accepted connection's hello time is short, so it may run out), then the bytes the
// connecting peer writes (a chunk-size byte, then length-counted bytes, written chunk by chunk), then the bytes the
// listening peer answers the hello with (length-counted). fuzz/make-seeds writes seeds in this layout.
//
// Checks besides the sanitizers: the client's hello is a hello frame carrying a UDP port; an acknowledge this unit
// answers a hello with is one too; every connection ends once its peer has gone, and the bus drains.

#include "FuzzMessages.h"
#include "FuzzNetwork.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/NetworkConnection.h"
#include "kit/EventCapture.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <memory>

namespace
{
// Loopback bytes arrive at once; the waits are only a bound.
constexpr int kConnectWaitMs = 2000;
constexpr int kAnswerWaitMs = 100;
constexpr int kEndWaitMs = 3000;
constexpr int kShortHelloMs = 20;
// The hello time of an accepted connection otherwise: longer than a run.
constexpr int kLongHelloMs = 10000;
// A hello or its acknowledge: the utility frame of four bytes, kind, version and the UDP port.
constexpr int kHelloFrameSize = 8;

using FuzzSupport::Fail;

cKivNetTCPServer* gServer = nullptr;

cNetworkConnection* Table()
{
    return cNetworkConnection::Instance();
}

// A hello (kind 1) or its acknowledge (kind 2) with a UDP port that is not 0.
bool IsHelloFrame(const QByteArray& frame, char kind)
{
    return frame.size() == kHelloFrameSize && static_cast<std::uint8_t>(frame[0]) == 0xE0 && frame[1] == 0 &&
           frame[2] == 4 && frame[3] == kind && static_cast<std::uint8_t>(frame[7]) == 0xE7 &&
           (frame[5] != 0 || frame[6] != 0);
}

void SetHelloTime(int milliseconds)
{
    sKivNetSettings settings = GetKivNetSettings();
    settings.mHelloTimeoutMs = milliseconds;
    SetKivNetSettings(settings);
}

bool Pump(const std::function<bool()>& condition, int limitMs)
{
    return FuzzNetwork::PumpUntil(
        [&condition] {
            FuzzSupport::Drain();
            return condition();
        },
        limitMs);
}

// The peer's socket goes, and with it the connection this unit had to it.
void EndPeer(QTcpSocket& peer, int connectionsBefore)
{
    peer.abort();
    if (!Pump([connectionsBefore] { return Table()->GetNumberOfConnections() <= connectionsBefore; }, kEndWaitMs))
    {
        Fail("a connection did not end after its peer went");
    }
}

// A peer connects to this unit's server and writes the input's bytes, chunk by chunk.
void AcceptedConnection(cFuzzInput& input, bool shortHello)
{
    SetHelloTime(shortHello ? kShortHelloMs : kLongHelloMs);
    const int chunk = 1 + input.Byte();
    const QByteArray bytes = input.Counted();
    const int before = Table()->GetNumberOfConnections();
    QTcpSocket peer;
    peer.connectToHost(QHostAddress(QHostAddress::LocalHost), gServer->serverPort());
    if (!Pump([&peer, before] {
            return peer.state() == QAbstractSocket::ConnectedState && Table()->GetNumberOfConnections() > before;
        },
              kConnectWaitMs))
    {
        Fail("the server did not take the connection");
    }
    for (int at = 0; at < bytes.size() && peer.state() == QAbstractSocket::ConnectedState; at += chunk)
    {
        peer.write(bytes.mid(at, chunk));
        peer.flush();
        Pump([] { return false; }, 1);
    }
    // What the connection answers: an acknowledge for a hello it took.
    QByteArray answer;
    Pump(
        [&peer, &answer] {
            answer += peer.readAll();
            return answer.size() >= kHelloFrameSize;
        },
        kAnswerWaitMs);
    if (answer.size() >= kHelloFrameSize && static_cast<std::uint8_t>(answer[0]) == 0xE0 && answer.at(3) == 2 &&
        !IsHelloFrame(answer.left(kHelloFrameSize), 2))
    {
        Fail("the hello acknowledge is no acknowledge frame with a UDP port");
    }
    EndPeer(peer, before);
}

// This unit opens a connection to a listening peer, which answers the hello with the input's bytes.
void OpenedConnection(const QByteArray& answer)
{
    QTcpServer listener;
    if (!listener.listen(QHostAddress(QHostAddress::LocalHost), 0))
    {
        Fail("the listening peer could not listen");
    }
    sKivNetSettings settings = GetKivNetSettings();
    settings.mTCPConnectPort = listener.serverPort();
    SetKivNetSettings(settings);
    const int before = Table()->GetNumberOfConnections();
    Table()->OpenConnectionAsync("127.0.0.1");
    if (!Pump([&listener] { return listener.hasPendingConnections(); }, kConnectWaitMs))
    {
        Fail("this unit did not connect");
    }
    std::unique_ptr<QTcpSocket> peer(listener.nextPendingConnection());
    QByteArray hello;
    Pump(
        [&peer, &hello] {
            hello += peer->readAll();
            return hello.size() >= kHelloFrameSize;
        },
        kConnectWaitMs);
    if (!IsHelloFrame(hello.left(kHelloFrameSize), 1))
    {
        Fail("the connection's first bytes are no hello with a UDP port");
    }
    peer->write(answer);
    peer->flush();
    Pump([] { return false; }, 2);
    EndPeer(*peer, before);
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    FuzzNetwork::UseOwnPorts();
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    gServer = new cKivNetTCPServer(nullptr);
    if (gServer->serverPort() == 0)
    {
        Fail("this unit's server could not listen");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const std::uint8_t flags = input.Byte();
    if (flags & 1)
    {
        AcceptedConnection(input, (flags & 4) != 0);
    }
    else
    {
        input.Byte();
        input.Counted();
    }
    if (flags & 2)
    {
        OpenedConnection(input.Counted());
    }
    FuzzSupport::Drain();
}
