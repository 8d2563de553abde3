/*
 * Moves the connection layer onto ports of this process, exchanges raw datagrams with it over
 * loopback sockets, and turns network messages into comparable frames. Ports have to be set before
 * anything reads them from the settings. A peer waits on its own socket, while PumpUntil runs the
 * application's events, so code driven by the event loop advances only through the latter.
 */
#include "FuzzNetwork.h"

#include "KivNet/QT/KivNetSettings.h"
#include "kit/LineProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void FuzzNetwork::UseOwnPorts()
{
    sKivNetSettings settings = GetKivNetSettings();
    settings.mTCPServerPort = 0;
    settings.mDiscoveryPort = FreeUdpPort();
    settings.mLegacyPeerPort = FreeUdpPort();
    SetKivNetSettings(settings);
}

QHostAddress FuzzNetwork::LoopbackAddress(std::uint8_t choice)
{
    return QHostAddress(static_cast<quint32>(0x7F000001u + choice % 4));
}

bool FuzzNetwork::PumpUntil(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() >= limitMs)
        {
            // Asked once more, since the condition may have come true after the loop's test; a
            // limit of 0 thus runs no events.
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

cLoopbackPeer::cLoopbackPeer(const QHostAddress& address, quint16 port)
{
    if (!mSocket.bind(address, port))
    {
        FuzzSupport::Fail("a loopback peer could not bind its address");
    }
}

bool cLoopbackPeer::Send(const QByteArray& datagram, const QHostAddress& to, quint16 port)
{
    return mSocket.writeDatagram(datagram, to, port) == datagram.size();
}

QByteArray cLoopbackPeer::Receive(int waitMs, quint16* senderPort)
{
    // Pending datagrams are looked for first, because the wait is for new arrivals.
    if (!mSocket.hasPendingDatagrams() && !mSocket.waitForReadyRead(waitMs))
    {
        return QByteArray();
    }
    if (!mSocket.hasPendingDatagrams())
    {
        return QByteArray();
    }
    QByteArray datagram(static_cast<int>(qMax<qint64>(mSocket.pendingDatagramSize(), 0)), '\0');
    QHostAddress sender;
    quint16 port = 0;
    const qint64 count = mSocket.readDatagram(datagram.data(), datagram.size(), &sender, &port);
    datagram.resize(static_cast<int>(qMax<qint64>(count, 0)));
    if (senderPort)
    {
        *senderPort = port;
    }
    // An empty datagram comes back empty but not null; null means that nothing arrived.
    return datagram.isNull() ? QByteArray("", 0) : datagram;
}

void cLoopbackPeer::Discard()
{
    while (mSocket.hasPendingDatagrams())
    {
        // A read of zero bytes still takes the whole datagram off the queue, so the loop ends.
        mSocket.readDatagram(nullptr, 0);
    }
}

cFrameCollector::sFrame cFrameCollector::Of(const cKivNetMessage& message)
{
    const UBYTE* data = message.GetDataPointer(0);
    const UWORD length = message.GetLength();
    if (length != 0 && !data)
    {
        FuzzSupport::Fail("a network message has a length but no data");
    }
    // The bytes are copied, so the frame outlives the message; null and empty data compare equal.
    return {true, message.mConnectionId, message.mDestination, message.mSource, message.mMethod,
            data ? QByteArray(reinterpret_cast<const char*>(data), length) : QByteArray()};
}
