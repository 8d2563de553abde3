#pragma once

// What the fuzz targets of the network side share: ports of the process's own for the connection layer, and
// peers on loopback addresses that send a target's datagrams and catch its answers. Nothing leaves the machine:
// every socket here binds a 127.x.x.x address.

#include "FuzzSupport.h"

#include "KivNet/QT/ConnectionBase.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include <functional>
#include <vector>

namespace FuzzNetwork
{
// Gives the connection layer a free discovery port, a free legacy peer port and an ephemeral TCP server port,
// so that fuzz processes running side by side (and tests) never meet on a port.
void UseOwnPorts();
// One of four loopback addresses, 127.0.0.1 to 127.0.0.4, chosen by a byte of the input.
QHostAddress LoopbackAddress(std::uint8_t choice);
// Runs the process's posted events until the condition holds or limitMs has passed; the condition's last
// value.
bool PumpUntil(const std::function<bool()>& condition, int limitMs);
} // namespace FuzzNetwork

// A UDP socket on a loopback address (port given, or any free one) that sends datagrams and reads what comes
// back.
class cLoopbackPeer
{
public:
    explicit cLoopbackPeer(const QHostAddress& address, quint16 port = 0);

    quint16 Port() const { return mSocket.localPort(); }
    QHostAddress Address() const { return mSocket.localAddress(); }
    // Sends one datagram; false when the socket refused it.
    bool Send(const QByteArray& datagram, const QHostAddress& to, quint16 port);
    // The next datagram that arrives within waitMs (its sender's port in *senderPort), or a null array.
    QByteArray Receive(int waitMs, quint16* senderPort = nullptr);
    // Throws away whatever has arrived.
    void Discard();

private:
    QUdpSocket mSocket;
};

// A framing parser without sockets that keeps every message it parses, in order: network messages with their
// header and data, utility messages with their data.
class cFrameCollector : public cConnectionBase
{
public:
    struct sFrame
    {
        bool mNetwork;
        UWORD mConnectionId;
        UWORD mDestination;
        UWORD mSource;
        UWORD mMethod;
        QByteArray mData;

        bool operator==(const sFrame& other) const
        {
            return mNetwork == other.mNetwork && mConnectionId == other.mConnectionId &&
                   mDestination == other.mDestination && mSource == other.mSource && mMethod == other.mMethod &&
                   mData == other.mData;
        }
        bool operator!=(const sFrame& other) const { return !(*this == other); }
    };

    // The frame a network message makes.
    static sFrame Of(const cKivNetMessage& message);

    void SendKivNetMessage(const cKivNetMessage*) override {}
    void SendUtilMessage(const UBYTE*, UWORD) override {}
    void Feed(const QByteArray& bytes)
    {
        MessageReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), static_cast<ULONG>(bytes.size()));
    }

    std::vector<sFrame> mFrames;

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override { mFrames.push_back(Of(*message)); }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilDataReceived(const UBYTE* data, UWORD length) override
    {
        mFrames.push_back({false, 0, 0, 0, 0, QByteArray(reinterpret_cast<const char*>(data), length)});
    }
};
