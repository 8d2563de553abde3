#pragma once

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/OutgoingFrames.h"

#include <QAbstractSocket>
#include <QObject>

#include <memory>
#include <vector>

class QTcpSocket;
class cTCPReadWaker;

// The messages of one connection to another unit over its TCP socket: outgoing network and utility
// messages are framed and written, incoming bytes are parsed and every network message goes to this
// unit's registry router; the hello, hello acknowledge and goodbye of the connection layer are handled
// here. Lives on the connection's thread; any thread may send, without a lock: frames are appended to the
// connection's outgoing frames (cOutgoingFrames, those of its slot in the connection table when it has one) and
// the connection's thread writes whatever has gathered when it next runs, straight from where the frames lie, so
// the socket is only touched by its own thread and a burst of messages goes out in few writes. The socket is
// handed more only once it has written what it had; a peer that does not read lets the outgoing frames grow to
// kOutgoingLimit at most, and is then disconnected.
//
// Reading pushes back: when this connection's queue in the registry router reaches its share, the
// connection stops reading its socket (Qt keeps at most kReadBufferSize bytes, the rest stays in the
// kernel and the peer's window fills, so the peer waits) and reads on once the dispatch thread has
// drained the queue to half its share and woken it. Nothing the peer sends is lost, and the time spent
// paused does not count as the peer's silence.
//
// A socket that ends under the connection (the peer closed it or reset it, or it failed) is reported with
// TCPConnectionLost once what the peer sent before has been read and handed on; a close begun on this side or by
// a goodbye is not reported so. Both ends of every connection send without delay: a small message (a reply, a
// count) goes out at once rather than waiting for the acknowledgement of what went before.
class cTCPConnection : public QObject, public cConnectionBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kProtocolVersion = 3;
    static constexpr int kGoodbyeWaitMs = 30000;
    // Bytes taken from the socket at a time; the messages parsed from them go to the router together, up to
    // cRegistryRouter::kStreamBatch at a time.
    static constexpr int kReadChunk = 16 * 1024;
    // Most bytes waiting in the outgoing frames for a peer that does not read; more closes the connection.
    static constexpr size_t kOutgoingLimit = cOutgoingFrames::kCapacity;
    // What the system does not take at once is handed to the socket's own buffer at most this much at a time; the
    // rest waits in the outgoing frames until the socket has written it.
    static constexpr size_t kSocketBacklog = 64 * 1024;
    // Most received bytes Qt holds for the connection while it does not read.
    static constexpr qint64 kReadBufferSize = 64 * 1024;

    // The socket stays owned by the connection thread. frames: the outgoing frames of the connection's slot in
    // the connection table (null: the connection has frames of its own).
    cTCPConnection(QTcpSocket* socket, UWORD connectionId, cOutgoingFrames* frames = nullptr);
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
    // Reading stopped because the connection's queue is at its share (any thread).
    bool ReadingPaused() const { return mReadingPaused.load(std::memory_order_acquire); }

signals:
    // Frames were added while the connection waited for them (any thread); written on the connection's thread.
    void Send();
    void TCPConnectionDisconnected();
    // The socket ended under the connection (see above); the error the socket gave.
    void TCPConnectionLost(QAbstractSocket::SocketError error);
    void HelloReceived(quint16 udpPort);
    void HelloAckReceived(quint16 udpPort);
    // The outgoing buffer overflowed (any thread); the close follows on the connection's thread.
    void Overflow();
    // The queue has drained while reading was paused (the dispatch thread); reading resumes on the
    // connection's thread.
    void ResumeWanted();

public slots:
    // Writes the outgoing buffer to the socket (the connection's thread).
    void Transmit();
    void Receive();
    // The queue has drained: the held message is offered again and reading goes on.
    void ResumeReading();
    // Ends a connection whose peer does not read, at once and without goodbye.
    void CloseOverflowed();
    // The socket was closed by the peer or failed: what it holds is read, then the loss is reported.
    void SocketEnded(QAbstractSocket::SocketError error);

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override;
    void UtilMessageReceived(const UBYTE* data, UWORD length) override;
    void UtilDataReceived(const UBYTE* data, UWORD length) override;
    bool ReadyForUtilFrame() override;
    cKivNetMessage* NextAssemblyRecord() override;

    void SendHandshake(UBYTE kind, quint16 udpPort);
    // Writes the outgoing frames: as long as the system takes them, then a piece through the socket's own buffer
    // (everything, with all) while the rest waits; with nothing left it waits for the next frame.
    void TransmitWaiting(bool all);
    // No more frames are taken (frames added before and not written are dropped).
    void StopSending();
    // Writes what the system takes at once straight to the socket's descriptor, without the copy into the
    // socket's buffer and the write notifier's round that a write through the socket costs; how many bytes.
    qint64 SendDirect(const char* data, qint64 size);
    QTcpSocket* Socket() const { return mSocket; }
    // Reports a socket that ended once everything it held has been read.
    void ReportLossWhenRead();
    // Offers the parsed messages not handed over yet to the router; false when reading must pause (what the
    // router did not take stays for ResumeReading).
    bool HandOverReceived();

    std::atomic<bool> mHelloSeen{false};

private:
    // Passes on what the outgoing frames tell (any thread). A member of its own, not a base, so that it stays whole
    // while a derived connection's destructor runs and the frames may still call it.
    class cFramesReader : public cOutgoingFramesReader
    {
    public:
        explicit cFramesReader(cTCPConnection* connection)
            : mConnection(connection)
        {
        }
        void FramesWaiting() override;
        void FramesOverflowed() override;

    private:
        cTCPConnection* mConnection;
    };

    // Drops the frames visible now without writing them.
    void DropVisibleFrames();

    cFramesReader mFramesReader{this};
    QTcpSocket* mSocket;
    std::unique_ptr<cOutgoingFrames> mOwnFrames;
    cOutgoingFrames* mFrames;
    std::atomic<bool> mStopSending{false};
    std::atomic<bool> mGoodbyeReceived{false};
    std::atomic<bool> mOverflowed{false};
    // Reading paused: the router has not taken the received messages from mReceivedFirst on yet, and the bytes
    // of the chunk after them wait in mUnparsed.
    std::atomic<bool> mReadingPaused{false};
    // Messages parsed and not yet handed to the router (from mReceivedFirst to mReceivedCount), kept in records
    // that are reused so that receiving allocates nothing.
    std::vector<cKivNetMessage> mReceived;
    std::vector<const cKivNetMessage*> mReceivedPointers;
    ULONG mReceivedFirst = 0;
    ULONG mReceivedCount = 0;
    std::vector<UBYTE> mUnparsed;
    std::shared_ptr<cTCPReadWaker> mWaker;
    // The socket has ended (this thread only), with that error; the loss has been reported.
    bool mSocketEnded = false;
    bool mLossReported = false;
    QAbstractSocket::SocketError mEndError = QAbstractSocket::UnknownSocketError;
};

// Passes a network message received from another unit to this unit's registry: the connection id
// becomes the local id of the connection it came on, and in link and unlink requests the listener's
// connection id (which the peer wrote from its own point of view) becomes that id too. Replies to the
// registry itself (destination 0) answer a probe of the connection and go no further.
// Messages on a stream (stream set) are offered so that the stream can wait (see
// cRegistryRouter::OfferStreamMessage); what the router made of the message is returned.
cRegistryRouter::eStreamOffer DeliverReceivedKivNetMessage(cKivNetMessage* message, UWORD connectionId,
                                                           bool stream = false);
// The part of DeliverReceivedKivNetMessage before the router: false for a probe's answer (it goes no further),
// otherwise the message is made this unit's view of it.
bool PrepareReceivedKivNetMessage(cKivNetMessage* message, UWORD connectionId);
