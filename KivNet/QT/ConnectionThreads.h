#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

class QTcpSocket;
class cNetworkConnection;
class cOutgoingFrames;
class cTCPConnection;
class cUDPConnection;

// One connection to another unit, run on a thread of its own with its own event loop: the thread owns
// the socket and the TCP and UDP connection objects, which live on it. The thread object itself lives
// on the connection table's thread, where its disconnect report and its deletion run. Deleting it (after
// the thread has ended) makes every network object forget the connection and frees the id.
class cConnectionThreadBase : public QThread
{
    Q_OBJECT

public:
    cConnectionThreadBase(UWORD connectionId, cNetworkConnection* table);
    ~cConnectionThreadBase() override;

    UWORD GetConnectionId() const { return mConnectionId; }
    // The name this side asked for (client) or the peer's address (server).
    std::string GetHostName() const;
    // The name used in the event log.
    virtual std::string GetName() const;

    virtual void MarkHostLegacy() {}
    // Waits while a legacy exchange runs, at most the given time.
    void WaitForLegacyFinished(int timeoutMs);
    bool IsLegacyActive() const { return mLegacyActive.load(); }

    // Milliseconds since anything arrived from the peer on TCP or UDP (0 without a TCP connection, and 0
    // while the TCP connection holds back from reading: the peer has sent what waits unread).
    long long SilentForMs(long long nowMs);
    // Asks a silent peer for an answer, at most once per probeMs: a find of the system builder, which
    // every unit's registry answers whatever its protocol version.
    void ProbePeer(long long nowMs, long long probeMs);

    // The TCP peer's address; false without a TCP connection.
    bool GetRemoteAddress(QHostAddress& address);

    // Send on this connection from any thread; false when it has no such connection object.
    bool SendByTCP(const cKivNetMessage* message);
    bool SendByUDP(const cKivNetMessage* message);
    bool SendUtilByUDP(const UBYTE* data, UWORD length);
    ULONG GetMessagesReceived(bool byUDP);

    // The outgoing frames of the connection's slot in the table (null without a table).
    cOutgoingFrames* OutgoingFrames() const { return mOutgoingFrames; }

    // Lost communication: the TCP socket is then closed without goodbye.
    void SetLost() { mLost.store(true); }
    bool IsLost() const { return mLost.load(); }
    bool ErrorOccurred() const { return mErrorOccurred.load(); }
    QAbstractSocket::SocketError GetSocketError() const
    {
        return static_cast<QAbstractSocket::SocketError>(mSocketError.load());
    }

    // The table saw this thread's disconnect report before the thread was in the table.
    void SetDisconnectPending() { mDisconnectPending.store(true); }
    bool IsDisconnectPending() const { return mDisconnectPending.load(); }

signals:
    void ConnectionThreadDisconnected(UWORD connectionId);
    void CallDisconnectedSignal();

public slots:
    // Runs on the table's thread: reports the disconnect once.
    void CallDisconnectedSlot();
    // Runs on this thread: the TCP connection's socket ended under it (the peer closed or reset it, or it
    // failed). The connection is lost: it ends at once, without goodbye, with the socket's error.
    void TCPConnectionLost(QAbstractSocket::SocketError error);

protected:
    void SetHostName(const std::string& hostName);
    // The connection objects; the pointers change only on this thread, under the TCP or UDP mutex.
    void InstallTCPConnection(cTCPConnection* connection, const QHostAddress& peerAddress);
    void InstallUDPConnection(cUDPConnection* connection);
    // Puts another TCP connection object in place of the current one, which is deleted (no goodbye).
    void ReplaceTCPConnection(cTCPConnection* connection);
    void RemoveTCPConnection();
    void RemoveUDPConnection();
    // The TCP connection's end reports reach this thread object.
    void ConnectTCPConnection(cTCPConnection* connection);
    cTCPConnection* TCPConnection() const { return mTCPConnection; }
    cUDPConnection* UDPConnection() const { return mUDPConnection; }
    // Creates the UDP connection toward the TCP peer and installs it.
    cUDPConnection* CreateUDPConnection(QTcpSocket* socket);
    void RecordSocketError(QAbstractSocket::SocketError error);
    // Runs the event loop, then removes both connection objects.
    void RunConnection();
    // Both kinds of connection thread run at the same favoured priority: each carries another unit's
    // messages in one direction and its answers in the other.
    static void FavourConnectionThread();

    // Quits the event loop and waits until run() has returned.
    void EndThread();

    cNetworkConnection* mTable;
    // Held by run() for as long as it runs; see EndThread.
    std::mutex mRunMutex;
    std::atomic<bool> mLegacyActive{false};
    std::atomic<bool> mErrorOccurred{false};

private:
    const UWORD mConnectionId;
    cOutgoingFrames* const mOutgoingFrames;
    std::atomic<bool> mLost{false};
    std::atomic<bool> mDisconnectReported{false};
    std::atomic<bool> mDisconnectPending{false};
    std::mutex mTCPMutex;
    std::mutex mUDPMutex;
    mutable std::mutex mNameMutex;
    std::string mHostName;
    cTCPConnection* mTCPConnection = nullptr;
    QHostAddress mRemoteAddress;
    cUDPConnection* mUDPConnection = nullptr;
    std::atomic<int> mSocketError{-1};
    std::atomic<long long> mLastProbeMs{0};
};

// A connection this unit opens to a unit given by name or address text.
class cClientConnectionThread : public cConnectionThreadBase
{
    Q_OBJECT

public:
    cClientConnectionThread(UWORD connectionId, const std::string& hostName, cNetworkConnection* table);
    ~cClientConnectionThread() override;

    // Waits until the attempt to connect is over; false when the time ran out first.
    bool WaitForAttempt(int timeoutMs);
    bool IsAttempting() const { return mAttempting.load(std::memory_order_acquire); }
    bool IsConnected() const { return mConnected.load(std::memory_order_acquire); }
    // The opener gave up waiting: the thread ends without entering the table.
    void Abandon();

    void MarkHostLegacy() override;
    // The socket, for the legacy switch (this thread only).
    QTcpSocket* Socket() const { return mSocket; }
    // Switches to the legacy variant on this thread.
    void InstallLegacyConnection(cTCPConnection* connection);

signals:
    void FinishedAttemptingConnection();
    void CreateLegacyConnectionSignal();

public slots:
    void TCPSocketConnected();
    void TCPSocketError(QAbstractSocket::SocketError error);
    void RemoteUDPPortReceived(quint16 port);
    void LegacyConnectionClosed();

protected:
    void run() override;

private:
    void ReportAttemptOver();

    QTcpSocket* mSocket = nullptr;
    std::mutex mAttemptMutex;
    std::condition_variable mAttemptCondition;
    std::atomic<bool> mAttempting{true};
    std::atomic<bool> mConnected{false};
    std::atomic<bool> mAbandoned{false};
};

// A connection that another unit opened and this unit's TCP server accepted.
class cServerConnectionThread : public cConnectionThreadBase
{
    Q_OBJECT

public:
    cServerConnectionThread(UWORD connectionId, qintptr socketDescriptor, cNetworkConnection* table);
    ~cServerConnectionThread() override;

    // The peer's address followed by " - Server Side".
    std::string GetName() const override;

public slots:
    void RemoteUDPPortReceived(quint16 port);

protected:
    void run() override;

private:
    // A peer that has not said hello when the hello time runs out is dropped.
    void HelloTimeout();

    qintptr mSocketDescriptor;
    QTcpSocket* mSocket = nullptr;
};
