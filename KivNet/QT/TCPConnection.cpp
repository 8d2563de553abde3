#include "KivNet/QT/TCPConnection.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <QTcpSocket>

#include <algorithm>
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

cTCPConnection::cTCPConnection(QTcpSocket* socket, UWORD connectionId, cOutgoingFrames* frames)
    : mSocket(socket)
    , mOwnFrames(frames ? nullptr : new cOutgoingFrames)
    , mFrames(frames ? frames : mOwnFrames.get())
{
    mConnectionId = connectionId;
    connect(mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
    // Queued also from the connection's own thread: a Send comes from an appender that holds the frames' own
    // mutex, and the frames are written at the event loop's next round.
    connect(this, &cTCPConnection::Send, this, &cTCPConnection::Transmit, Qt::QueuedConnection);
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
    if (!mFrames->Open(&mFramesReader, connectionId))
    {
        mStopSending.store(true);
    }
}

cTCPConnection::~cTCPConnection()
{
    mStopSending.store(true);
    mFrames->Release(&mFramesReader);
    mWaker->Forget();
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->ClearStreamWaker(mConnectionId, mWaker.get());
    }
}

void cTCPConnection::cFramesReader::FramesWaiting()
{
    emit mConnection->Send();
}

void cTCPConnection::cFramesReader::FramesOverflowed()
{
    // The peer does not read what it is sent: the connection ends rather than let the frames grow.
    mConnection->mOverflowed.store(true, std::memory_order_release);
    emit mConnection->Overflow();
}

void cTCPConnection::SendKivNetMessage(const cKivNetMessage* message)
{
    if (!mStopSending.load(std::memory_order_acquire))
    {
        mFrames->AppendNetworkFrame(*message);
    }
}

void cTCPConnection::SendUtilMessage(const UBYTE* data, UWORD length)
{
    if (!mStopSending.load(std::memory_order_acquire))
    {
        mFrames->AppendUtilFrame(data, length);
    }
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

void cTCPConnection::StopSending()
{
    mStopSending.store(true, std::memory_order_release);
    mFrames->Close();
}

void cTCPConnection::DropVisibleFrames()
{
    const UBYTE* data;
    ULONG frames;
    while (const size_t visible = mFrames->Visible(&data, &frames))
    {
        mFrames->Taken(visible);
    }
}

void cTCPConnection::TransmitWaiting(bool all)
{
    for (;;)
    {
        // Frames added before the close still come here afterwards; they are dropped.
        if (mStopSending.load(std::memory_order_acquire) || mSocket->state() != QAbstractSocket::ConnectedState)
        {
            DropVisibleFrames();
            return;
        }
        // While the socket still holds bytes of its own the frames wait where they are, and their size is
        // watched; the socket's report of bytes written brings the thread back.
        if (!all && mSocket->bytesToWrite() != 0)
        {
            return;
        }
        const UBYTE* data;
        ULONG frames;
        const size_t visible = mFrames->Visible(&data, &frames);
        CountMessagesSent(frames);
        if (visible == 0)
        {
            // Closing, every frame is visible; otherwise the next frame wakes the thread.
            if (all || mFrames->Wait())
            {
                return;
            }
            continue;
        }
        const char* bytes = reinterpret_cast<const char*>(data);
        const qint64 sent = SendDirect(bytes, static_cast<qint64>(visible));
        if (sent > 0)
        {
            mFrames->CountWrite(static_cast<size_t>(sent));
            mFrames->Taken(static_cast<size_t>(sent));
        }
        if (static_cast<size_t>(sent) == visible)
        {
            continue;
        }
        // The system took less: a piece goes to the socket's own buffer, which writes it once the system takes
        // more (and everything when closing).
        const size_t rest = visible - static_cast<size_t>(sent);
        const size_t piece = all ? rest : std::min(rest, kSocketBacklog);
        mSocket->write(bytes + sent, static_cast<qint64>(piece));
        mFrames->CountWrite(piece);
        mFrames->Taken(piece);
        // Handed to the system now rather than at the event loop's next round: the peer gets the burst sooner. (The
        // socket may report bytes written from here, which runs this again on frames as they are now.)
        mSocket->flush();
        if (!all)
        {
            return;
        }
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
    StopSending();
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
        StopSending();
        if (mSocket->isOpen())
        {
            mSocket->abort();
        }
    }
    else
    {
        // What was sent before the close goes out ahead of the goodbye.
        mFrames->Close();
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
