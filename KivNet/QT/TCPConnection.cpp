#include "KivNet/QT/TCPConnection.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QTcpSocket>

#include <cstring>

#include <sys/socket.h>

bool PrepareReceivedKivNetMessage(cKivNetMessage* message, UWORD connectionId)
{
    // A reply addressed to the registry itself answers the connection's own probe of a silent peer
    // (ProbePeer); its arrival is all that counts.
    if (message->mDestination == 0 && (message->mMethod == M_REPLY_OK || message->mMethod == M_REPLY_FAIL))
    {
        return false;
    }
    message->mConnectionId = connectionId;
    if ((message->mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message->mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST) &&
        message->HasBytes(2))
    {
        // A shorter request is left as it came; the object refuses it as too short.
        message->SetUWORD(connectionId, 0);
    }
    return true;
}

cRegistryRouter::eStreamOffer DeliverReceivedKivNetMessage(cKivNetMessage* message, UWORD connectionId, bool stream)
{
    if (!PrepareReceivedKivNetMessage(message, connectionId))
    {
        return cRegistryRouter::STREAM_QUEUED;
    }
    cRegistryRouter* router = GetRegistryRouter();
    if (!router)
    {
        return cRegistryRouter::STREAM_REFUSED;
    }
    if (stream)
    {
        return router->OfferStreamMessage(message);
    }
    router->PostAndWake(message);
    return cRegistryRouter::STREAM_QUEUED;
}

// Hands the dispatch thread's wake-up to the connection's own thread; the connection forgets it before it
// goes, so a late wake-up reaches nobody.
class cTCPReadWaker : public cStreamWaker
{
public:
    explicit cTCPReadWaker(cTCPConnection* connection)
        : mConnection(connection)
    {
    }

    void Wake() override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mConnection)
        {
            emit mConnection->ResumeWanted();
        }
    }

    void Forget()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mConnection = nullptr;
    }

private:
    std::mutex mMutex;
    cTCPConnection* mConnection;
};

cTCPConnection::cTCPConnection(QTcpSocket* socket, UWORD connectionId)
    : mSocket(socket)
{
    mConnectionId = connectionId;
    connect(mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
    // Automatic: a Send on another thread runs Transmit on the connection's thread, one on the
    // connection's own thread runs it at once.
    connect(this, &cTCPConnection::Send, this, &cTCPConnection::Transmit);
    // What waited while the socket was busy goes out once the socket has written its bytes.
    connect(mSocket, &QTcpSocket::bytesWritten, this, &cTCPConnection::Transmit);
    connect(this, &cTCPConnection::Overflow, this, &cTCPConnection::CloseOverflowed, Qt::QueuedConnection);
    connect(this, &cTCPConnection::ResumeWanted, this, &cTCPConnection::ResumeReading, Qt::QueuedConnection);
    // A peer that closes or resets its end, or a socket that fails, ends the connection at once.
    connect(mSocket, &QAbstractSocket::errorOccurred, this, &cTCPConnection::SocketEnded);
    connect(mSocket, &QAbstractSocket::disconnected, this,
            [this] { SocketEnded(QAbstractSocket::RemoteHostClosedError); });
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // While reading is paused the peer's bytes wait in the kernel, not in an ever larger buffer here.
    mSocket->setReadBufferSize(kReadBufferSize);
    mReceived.resize(cRegistryRouter::kStreamBatch);
    mReceivedPointers.resize(cRegistryRouter::kStreamBatch);
    for (ULONG i = 0; i < cRegistryRouter::kStreamBatch; ++i)
    {
        mReceivedPointers[i] = &mReceived[i];
    }
    mWaker = std::make_shared<cTCPReadWaker>(this);
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->SetStreamWaker(connectionId, mWaker);
    }
}

cTCPConnection::~cTCPConnection()
{
    mStopSending.store(true);
    mWaker->Forget();
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->ClearStreamWaker(mConnectionId, mWaker.get());
    }
}

template <typename tBuild> void cTCPConnection::Queue(ULONG frameLength, tBuild build)
{
    bool wasEmpty;
    size_t waiting = 0;
    {
        std::lock_guard<std::mutex> lock(mOutgoingMutex);
        if (mOverflowed.load(std::memory_order_relaxed))
        {
            return;
        }
        wasEmpty = mOutgoing.empty();
        const size_t start = mOutgoing.size();
        if (start + frameLength > kOutgoingLimit)
        {
            // The peer does not read what it is sent: the connection ends rather than let it grow.
            mOverflowed.store(true, std::memory_order_release);
            mStopSending.store(true, std::memory_order_release);
            waiting = start;
            std::vector<char>().swap(mOutgoing);
            mOutgoingFrames = 0;
        }
        else
        {
            mOutgoing.resize(start + frameLength);
            build(reinterpret_cast<UBYTE*>(mOutgoing.data() + start));
            ++mOutgoingFrames;
        }
    }
    if (waiting != 0)
    {
        LOG_ERROR("Connection %d does not read what it is sent: %lu bytes wait, connection closed", mConnectionId,
                  static_cast<unsigned long>(waiting));
        emit Overflow();
        return;
    }
    if (wasEmpty)
    {
        emit Send();
    }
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
    Queue(length, [message](UBYTE* out) { BuildNetworkFrame(*message, out); });
}

void cTCPConnection::SendUtilMessage(const UBYTE* data, UWORD length)
{
    if (mStopSending.load(std::memory_order_acquire))
    {
        return;
    }
    Queue(UtilFrameLength(length), [data, length](UBYTE* out) { BuildUtilFrame(data, length, out); });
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

void cTCPConnection::CloseOverflowed()
{
    if (mOverflowed.load(std::memory_order_acquire))
    {
        CloseConnection(true);
    }
}

void cTCPConnection::Transmit()
{
    TransmitWaiting(false);
}

void cTCPConnection::TransmitWaiting(bool all)
{
    // Frames queued before the close still come here afterwards; they are dropped.
    if (mStopSending.load(std::memory_order_acquire) || mSocket->state() != QAbstractSocket::ConnectedState)
    {
        std::lock_guard<std::mutex> lock(mOutgoingMutex);
        mOutgoing.clear();
        mOutgoingFrames = 0;
        return;
    }
    // While the socket still holds a backlog the frames wait here, where their size is watched.
    if (!all && mSocket->bytesToWrite() >= kSocketBacklog)
    {
        return;
    }
    ULONG count;
    mSending.clear();
    {
        std::lock_guard<std::mutex> lock(mOutgoingMutex);
        mSending.swap(mOutgoing);
        count = mOutgoingFrames;
        mOutgoingFrames = 0;
    }
    if (mSending.empty())
    {
        return;
    }
    const qint64 size = static_cast<qint64>(mSending.size());
    const qint64 sent = SendDirect(mSending.data(), size);
    if (sent < size)
    {
        mSocket->write(mSending.data() + sent, size - sent);
        // Handed to the system now rather than at the event loop's next round: the peer gets the burst sooner.
        mSocket->flush();
    }
    CountMessagesSent(count);
    // The room of an unusually large burst is not kept.
    if (mSending.capacity() > kKeptSendingBuffer)
    {
        std::vector<char>().swap(mSending);
    }
}

qint64 cTCPConnection::SendDirect(const char* data, qint64 size)
{
    // Only while the socket's own buffer is empty, so that the bytes keep their order. What the system does not
    // take now, and any failure, is left to the socket, which keeps the rest and reports the failure itself.
    if (mSocket->bytesToWrite() != 0)
    {
        return 0;
    }
    const qintptr descriptor = mSocket->socketDescriptor();
    if (descriptor < 0)
    {
        return 0;
    }
    const ssize_t sent =
        ::send(static_cast<int>(descriptor), data, static_cast<size_t>(size), MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent > 0 ? static_cast<qint64>(sent) : 0;
}

void cTCPConnection::Receive()
{
    if (mReadingPaused.load(std::memory_order_acquire))
    {
        return;
    }
    // What was left of a chunk when reading paused comes first.
    if (!mUnparsed.empty())
    {
        const ULONG taken = MessageReceived(mUnparsed.data(), static_cast<ULONG>(mUnparsed.size()));
        mUnparsed.erase(mUnparsed.begin(), mUnparsed.begin() + taken);
        if (mReadingPaused.load(std::memory_order_acquire))
        {
            return;
        }
    }
    UBYTE chunk[kReadChunk];
    while (!mGoodbyeReceived.load(std::memory_order_acquire))
    {
        // A socket that failed while writing is closed by the framework, with what it held.
        const qint64 count = mSocket->isOpen() ? mSocket->read(reinterpret_cast<char*>(chunk), sizeof chunk) : -1;
        if (count <= 0)
        {
            if (HandOverReceived())
            {
                ReportLossWhenRead();
            }
            return;
        }
        const ULONG taken = MessageReceived(chunk, static_cast<ULONG>(count));
        if (taken < static_cast<ULONG>(count))
        {
            mUnparsed.assign(chunk + taken, chunk + count);
            return;
        }
        // What the chunk held goes to the router in one hand-over.
        if (!HandOverReceived())
        {
            return;
        }
    }
    HandOverReceived();
}

bool cTCPConnection::HandOverReceived()
{
    while (mReceivedFirst < mReceivedCount)
    {
        cRegistryRouter* router = GetRegistryRouter();
        if (!router)
        {
            break;
        }
        bool mustWait = false;
        mReceivedFirst += router->OfferStreamMessages(mReceivedPointers.data() + mReceivedFirst,
                                                      mReceivedCount - mReceivedFirst, mustWait);
        if (mustWait)
        {
            if (mReceivedFirst == mReceivedCount)
            {
                mReceivedFirst = 0;
                mReceivedCount = 0;
            }
            mReadingPaused.store(true, std::memory_order_release);
            return false;
        }
    }
    mReceivedFirst = 0;
    mReceivedCount = 0;
    return true;
}

void cTCPConnection::SocketEnded(QAbstractSocket::SocketError error)
{
    // A wait for bytes to be written that ran out leaves the socket as it was; the close of this side (or
    // the answer to a goodbye) ends the socket itself.
    if (error == QAbstractSocket::SocketTimeoutError || mSocketEnded || mClosing.load())
    {
        return;
    }
    mSocketEnded = true;
    mEndError = error;
    mStopSending.store(true, std::memory_order_release);
    // What the peer sent before it closed is taken first (once its queue has room, while reading is paused).
    Receive();
}

void cTCPConnection::ReportLossWhenRead()
{
    if (!mSocketEnded || mLossReported || mClosing.load() || mReadingPaused.load(std::memory_order_acquire))
    {
        return;
    }
    mLossReported = true;
    emit TCPConnectionLost(mEndError);
}

void cTCPConnection::ResumeReading()
{
    if (!mReadingPaused.load(std::memory_order_acquire) || mClosing.load())
    {
        return;
    }
    // The peer's bytes waited on this side; the pause is not its silence.
    MarkHeard();
    // The messages the router did not take come first; while it still has no room for them, reading stays paused.
    mReadingPaused.store(false, std::memory_order_release);
    if (!HandOverReceived())
    {
        return;
    }
    Receive();
}

void cTCPConnection::KivNetMessageReceived(cKivNetMessage* message)
{
    if (!PrepareReceivedKivNetMessage(message, mConnectionId))
    {
        return;
    }
    // A frame split between two reads began in the record after those held then; the hand-over between the
    // reads may have emptied the records since.
    if (message != mReceived.data() + mReceivedCount)
    {
        mReceived[mReceivedCount].CopyFrom(*message);
    }
    ++mReceivedCount;
    if (mReceivedCount == cRegistryRouter::kStreamBatch && !HandOverReceived())
    {
        StopParsing();
    }
}

bool cTCPConnection::ReadyForUtilFrame()
{
    return HandOverReceived();
}

cKivNetMessage* cTCPConnection::NextAssemblyRecord()
{
    // A full batch is handed over (or parsing stops) before another frame begins.
    return mReceivedCount < mReceived.size() ? &mReceived[mReceivedCount] : cConnectionBase::NextAssemblyRecord();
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
        // What was sent before the close goes out ahead of the goodbye.
        TransmitWaiting(true);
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
