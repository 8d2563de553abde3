// Fuzz target: the UDP side of the bus and the legacy peer's opening, as another unit's bytes reach them.
//
// Every run makes a connection's UDP side (connection 1) whose peer is a loopback socket of the run, whose
// utility messages go to the process's connection table, a stranger's socket on another loopback address, and
// a legacy connection on a TCP socket connected to a peer socket of the run over loopback (its peer's fixed UDP
// port is a loopback socket of the process), which reads what the peer writes as a connection does: the read
// loop, the hold-back while the connection's queue in the registry is at its share, and the resumption once the
// bus has drained. A heartbeat watch on this thread watches the connection and hears every heartbeat the table
// passes on to its watch.
//
// The input is a list of steps; a step's first byte (modulo 8) says what it is:
//   0-2  a datagram from the peer (length-counted bytes), read by the connection;
//   3    the same from the stranger, whose datagrams the connection must not read;
//   4    a heartbeat datagram from the peer (the utility message of one byte 3);
//   5    a tick of the heartbeat watch;
//   6    a message this unit sends on the connection (a kind byte: even a network message with header
//        words, else a utility message; then length-counted data): the peer must receive it as one datagram
//        that parses back to the same message;
//   7    bytes from the legacy peer over TCP (a chunk-size byte, then length-counted bytes), written to the
//        peer socket chunk by chunk and read until the connection has taken them all (or said goodbye);
//        after a hello acknowledge of version 2 the legacy port datagram must carry the port it announced.
// fuzz/make-seeds writes seeds in this layout.
//
// Besides the sanitizers, the run checks those answers, that the bus drains after every step and that the
// watch's countdown stays within its start.

#include "FuzzMessages.h"
#include "FuzzNetwork.h"
#include "FuzzTarget.h"

#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/LegacyTCPConnection.h"
#include "KivNet/QT/LostComms.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UDPConnection.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <memory>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr UWORD kConnectionId = 1;
// A datagram this unit sends stays well inside what one UDP datagram carries.
constexpr int kMaximumSentData = 1024;
// Loopback datagrams arrive at once; the waits are only a bound.
constexpr int kArrivalWaitMs = 200;
// The longest the legacy connection may take to read what its peer wrote (loopback bytes arrive at once).
constexpr int kReadingWaitMs = 2000;

// Bytes a socket's kernel side holds: received and not read (FIONREAD), or written and not yet sent (SIOCOUTQ).
int KernelBytes(const QTcpSocket& socket, unsigned long request)
{
    int count = 0;
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0 || ioctl(static_cast<int>(descriptor), request, &count) != 0)
    {
        return 0;
    }
    return count;
}

using FuzzSupport::Fail;

// A heartbeat watch run on this thread: the heartbeats the table passes on to its watch thread come here
// instead (nothing is handed between threads, so every run frees what it allocates).
class cWatch
{
public:
    explicit cWatch(cNetworkConnection* table)
        : mWorker(table)
    {
        cLostCommsReceiverController* receiver = table->GetLostCommsReceiver();
        QObject::disconnect(receiver, &cLostCommsReceiverController::ReceivedMessageSignal, nullptr, nullptr);
        QObject::connect(receiver, &cLostCommsReceiverController::ReceivedMessageSignal, &mWorker,
                         &cLostCommsReceiverWorker::ReceivedMessageSlot, Qt::DirectConnection);
    }

    cLostCommsReceiverWorker mWorker;
};

// A connection's UDP side whose utility messages go to the table, as they do on a connection of the table's;
// the table is not told of each run's connection, which would wake its heartbeat threads.
class cTableUDPConnection : public cUDPConnection
{
public:
    cTableUDPConnection(UWORD connectionId, const QHostAddress& remoteAddress)
        : cUDPConnection(connectionId, remoteAddress, nullptr)
    {
    }

protected:
    void UtilMessageReceived(const UBYTE* data, UWORD length) override
    {
        cNetworkConnection::Instance()->UtilityMessageReceived(data, length, GetConnectionId());
    }
};

struct sProcess
{
    cTempSystemRoot mRoot;
    cEventCapture mEvents;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cWatch> mWatch;
    std::unique_ptr<cLoopbackPeer> mLegacyPeer;
    // The legacy peer's TCP side listens here.
    std::unique_ptr<QTcpServer> mLegacyServer;
};

sProcess& Process()
{
    static sProcess process;
    return process;
}

class cBusRun
{
public:
    explicit cBusRun(sProcess& process)
        : mProcess(process)
        , mPeer(FuzzNetwork::LoopbackAddress(0))
        , mStranger(FuzzNetwork::LoopbackAddress(1))
        , mConnection(kConnectionId, mPeer.Address())
        , mLegacy(&mLegacySocket, static_cast<UWORD>(kConnectionId + 1), FuzzNetwork::LoopbackAddress(0))
    {
        process.mEvents.Clear();
        process.mLegacyPeer->Discard();
        mLegacySocket.connectToHost(process.mLegacyServer->serverAddress(), process.mLegacyServer->serverPort());
        if (!mLegacySocket.waitForConnected(kReadingWaitMs) ||
            !process.mLegacyServer->waitForNewConnection(kReadingWaitMs))
        {
            Fail("the legacy connection's socket could not connect over loopback");
        }
        mLegacyPeerSocket.reset(process.mLegacyServer->nextPendingConnection());
        mLegacyPeerSocket->setParent(nullptr);
        mConnection.SetRemotePort(mPeer.Port());
        // As the table tells its watch of a new UDP link.
        process.mWatch->mWorker.NewUDPConnectionSlot(kConnectionId);
    }

    ~cBusRun()
    {
        // As the table tells its watch when a connection ends.
        mProcess.mWatch->mWorker.ConnectionClosedSlot(kConnectionId);
        mConnection.CloseUdp(false);
        FuzzSupport::ForgetRun();
    }

    cBusRun(const cBusRun&) = delete;
    cBusRun& operator=(const cBusRun&) = delete;

    void Step(cFuzzInput& input)
    {
        switch (input.Byte() % 8)
        {
        case 3:
            mStranger.Send(input.Counted(), mPeer.Address(), mConnection.GetLocalPort());
            Read();
            break;
        case 4:
            mPeer.Send(QByteArray("\xE0\x00\x01\x03\xE7", 5), mPeer.Address(), mConnection.GetLocalPort());
            Read();
            break;
        case 5:
            mProcess.mWatch->mWorker.TimerFired();
            break;
        case 6:
            Send(input);
            break;
        case 7:
            Legacy(input);
            break;
        default:
            mPeer.Send(input.Counted(), mPeer.Address(), mConnection.GetLocalPort());
            Read();
            break;
        }
        if (mProcess.mWatch->mWorker.GetCountdown(kConnectionId) > GetKivNetSettings().mLostCommsCountdown)
        {
            Fail("the heartbeat watch counts down from more than its start");
        }
    }

private:
    void Read()
    {
        mConnection.ReadPendingDatagrams();
        FuzzSupport::Drain();
    }

    // A message of this unit goes out as one datagram that the peer parses back to the same message.
    void Send(cFuzzInput& input)
    {
        const bool network = (input.Byte() & 1) == 0;
        cKivNetMessage message;
        message.mConnectionId = input.Word();
        message.mDestination = input.Word();
        message.mSource = input.Word();
        message.mMethod = input.Word();
        const QByteArray data = input.Counted().left(kMaximumSentData);
        FuzzSupport::SetMessageData(message, data);
        cFrameCollector::sFrame expected = cFrameCollector::Of(message);
        if (network)
        {
            mConnection.SendKivNetMessage(&message);
        }
        else
        {
            expected = {false, 0, 0, 0, 0, data};
            mConnection.SendUtilMessage(reinterpret_cast<const UBYTE*>(data.constData()),
                                        static_cast<UWORD>(data.size()));
        }
        const QByteArray datagram = mPeer.Receive(kArrivalWaitMs);
        if (datagram.isNull())
        {
            return;
        }
        cFrameCollector parser;
        parser.Feed(datagram);
        if (parser.mFrames.size() != 1 || parser.mFrames.front() != expected)
        {
            Fail("a sent message does not arrive as one datagram of the same message");
        }
    }

    // Whether the legacy connection has read all its peer wrote, or reads no more (goodbye, socket gone).
    bool LegacyReadAll() const
    {
        if (mLegacy.GoodbyeReceived() || mLegacySocket.state() != QAbstractSocket::ConnectedState ||
            mLegacyPeerSocket->state() != QAbstractSocket::ConnectedState)
        {
            return true;
        }
        return !mLegacy.ReadingPaused() && mLegacyPeerSocket->bytesToWrite() == 0 &&
               KernelBytes(*mLegacyPeerSocket, SIOCOUTQ) == 0 && mLegacySocket.bytesAvailable() == 0 &&
               KernelBytes(mLegacySocket, FIONREAD) == 0;
    }

    // Bytes from the legacy peer over TCP, in chunks; its port datagram carries the announced port.
    void Legacy(cFuzzInput& input)
    {
        const int chunk = 1 + input.Byte() % 16;
        const QByteArray bytes = input.Counted();
        for (int position = 0; position < bytes.size(); position += chunk)
        {
            mLegacyPeerSocket->write(bytes.mid(position, chunk));
            mLegacyPeerSocket->flush();
        }
        // The connection reads as its socket tells it; where its queue reaches its share it stops until the
        // bus has drained.
        const bool readAll = FuzzNetwork::PumpUntil(
            [this] {
                FuzzSupport::Drain();
                return LegacyReadAll();
            },
            kReadingWaitMs);
        if (!readAll)
        {
            Fail("the legacy connection did not read what its peer wrote");
        }
        mLegacyPeerSocket->readAll();
        FuzzSupport::Drain();
        // The same bytes, parsed alongside: each hello acknowledge of the legacy version sends one datagram.
        mLegacyFrames.Feed(bytes);
        for (; mLegacyChecked < mLegacyFrames.mFrames.size(); ++mLegacyChecked)
        {
            const cFrameCollector::sFrame& frame = mLegacyFrames.mFrames[mLegacyChecked];
            const QByteArray& data = frame.mData;
            if (frame.mNetwork || data.size() < 4 || data[0] != cConnectionBase::kUtilHelloAck ||
                data[1] != static_cast<char>(cLegacyTCPConnection::kLegacyVersion))
            {
                continue;
            }
            const QByteArray datagram = mProcess.mLegacyPeer->Receive(kArrivalWaitMs);
            const QByteArray expected = QByteArray("\xE0\x00\x04\x01\x01", 5) + data.mid(2, 2) + "\xE7";
            if (datagram.isNull())
            {
                // Not there in time: a later datagram cannot be matched to its acknowledge any more.
                mLegacyChecked = mLegacyFrames.mFrames.size();
                mLegacyUnmatched = true;
                break;
            }
            if (!mLegacyUnmatched && datagram != expected)
            {
                Fail("the legacy port datagram does not carry the announced port");
            }
        }
    }

    sProcess& mProcess;
    cLoopbackPeer mPeer;
    cLoopbackPeer mStranger;
    cTableUDPConnection mConnection;
    QTcpSocket mLegacySocket;
    cLegacyTCPConnection mLegacy;
    std::unique_ptr<QTcpSocket> mLegacyPeerSocket;
    cFrameCollector mLegacyFrames;
    size_t mLegacyChecked = 0;
    bool mLegacyUnmatched = false;
};

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartRegistry(argc, argv);
    FuzzNetwork::UseOwnPorts();
    sProcess& process = Process();
    process.mTable = cNetworkConnection::Instance();
    process.mTable->CreateLostCommsControllers();
    process.mWatch = std::make_unique<cWatch>(process.mTable);
    process.mLegacyPeer =
        std::make_unique<cLoopbackPeer>(FuzzNetwork::LoopbackAddress(0), GetKivNetSettings().mLegacyPeerPort);
    process.mLegacyServer = std::make_unique<QTcpServer>();
    if (!process.mLegacyServer->listen(FuzzNetwork::LoopbackAddress(0), 0))
    {
        Fail("the legacy peer's server could not listen on loopback");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cBusRun run(Process());
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        run.Step(input);
    }
}
