#pragma once

#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/QT/OutgoingFrames.h"
#include "KivNet/QT/UnitFinder.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class cConnectionThreadBase;
class cClientConnectionThread;
class cLostCommsSenderController;
class cLostCommsReceiverController;
class cMultiUnitFinder;

// The one table of connections to other units (at most 20, ids 1 to 20; 0 is this unit). It opens a
// connection on demand when an object seeks "Unit/Object", takes the connections that the TCP server
// accepts, sends posted messages on the right connection, and tears connections down, after which
// every network object forgets that connection. Each connection runs on a thread of its own; the
// table's slots run on the thread that created the table (the application thread).
//
// Locks, outermost first: the table mutex, a connection thread's TCP or UDP mutex, the UDP send mutex.
// Senders by UDP hold the table mutex while they use a connection, so a connection is never deleted under a
// sender. Senders by TCP take no lock: each slot keeps its outgoing frames for the table's life, and the
// connection that holds the slot opens and releases them (cOutgoingFrames).

class cNetworkConnection : public QObject, public IcConnectionTable
{
    Q_OBJECT

public:
    static constexpr int kMaximumConnections = 20;

    // The table, created on first use.
    static cNetworkConnection* Instance();
    // The table when it exists, else null (never creates it).
    static cNetworkConnection* ExistingInstance();
    // Ends every connection and deletes the table.
    static void Destroy();
    // Makes CreateRegistry create this table as the bus's connection table.
    static void InstallAsConnectionTable();

    ~cNetworkConnection() override;

    // What the bus uses: posted messages for other units, remote finds, unit names.
    bool SendByTCP(const cKivNetMessage* message) override;
    bool SendByUDP(const cKivNetMessage* message) override;
    UWORD FindOrOpenConnection(const char* unitName) override;
    bool GetHostName(UWORD connectionId, char* name, int size) override;

    void CreateLostCommsControllers();
    void DeleteLostCommsControllers();
    cLostCommsReceiverController* GetLostCommsReceiver();

    // The finder whose units give the addresses of unit names (null: only address texts connect). The
    // finder must outlive its use here: set null before deleting it.
    void SetMultiUnitFinder(cMultiUnitFinder* finder);
    cMultiUnitFinder* GetMultiUnitFinder();
    // A copy of the units the finder has found (none without a finder); safe from any thread.
    QList<sUnit> GetFoundUnits();
    // The IPv4 address of the first found unit of that name, or a null address.
    QHostAddress ResolveUnitAddress(const std::string& unitName);

    UWORD AcquireNextAvaiableConnectionID();
    void ReleaseConnectionID(UWORD connectionId);
    UWORD GetConnectionIdOfHost(const std::string& hostName);
    std::string GetHostName(UWORD connectionId);
    std::string GetConnectionName(UWORD connectionId);
    QHostAddress GetRemoteAddressOfHost(const std::string& hostName);
    UBYTE GetNumberOfConnections() override;

    // Opens a client connection and waits for the attempt (at most the configured time); the id, or
    // 0xFFFF when it failed or took too long.
    UWORD OpenConnection(const std::string& hostName);
    // The same without waiting; the connection enters the table when it is made.
    void OpenConnectionAsync(const std::string& hostName);
    // A connection accepted by the TCP server; refused (closed) when every id is taken.
    void AcceptConnection(qintptr socketDescriptor);

    // Sends a utility message on a connection's UDP socket (heartbeats).
    bool SendUtilByUDP(const UBYTE* data, UWORD length, UWORD connectionId);
    // A UDP connection has learnt its peer's port.
    void NewUDPConnection(UWORD connectionId);
    // A utility message arrived on a connection's UDP socket.
    void UtilityMessageReceived(const UBYTE* data, int length, UWORD connectionId);
    // The lost-communication watch gave up on a connection.
    void ConnectionLost(UWORD connectionId);
    // The connections outside the heartbeat watch (bit k - 1 of watched set: id k is watched) from
    // whose peer nothing has arrived for timeoutMs, to be ended like lost ones; those silent for a third
    // of that are probed meanwhile (a live peer answers, whatever its protocol version). Runs on the
    // lost-communication watch's thread, once per watch tick.
    std::vector<UWORD> SilentConnections(quint32 watched, long long timeoutMs);
    // The time-out of the lost-communication watch in the settings in force, in milliseconds.
    static long long SilenceTimeoutMs();

    void DisconnectFromHost(const std::string& hostName);
    void SetHostIsLegacy(const std::string& hostName);

    // Complete network messages received on a connection, by TCP or by UDP (diagnostics).
    ULONG GetMessagesReceived(UWORD connectionId, bool byUDP);
    // The outgoing frames of a connection id's slot (null for an id no connection can have).
    cOutgoingFrames* OutgoingFramesOf(UWORD connectionId);

signals:
    void LostComms(UWORD connectionId, std::string hostName);
    void ConnectionDisconnected(UWORD connectionId, std::string hostName, bool errorOccurred,
                                QAbstractSocket::SocketError socketError);
    void CallDisconnectAtIndex(UWORD index);
    void NumberOfConnectionsChanged(UBYTE count);

public slots:
    void ConnectionThreadHasDisconnected(UWORD connectionId);
    void DisconnectAtIndex(UWORD index);
    void ClientThreadFinishedAttemptingConnectionSlot();

private:
    cNetworkConnection();

    cConnectionThreadBase* ThreadOf(UWORD connectionId);
    cConnectionThreadBase* ThreadOfHost(const std::string& hostName);
    // Hears the thread's disconnection on the table's thread.
    void WatchThreadDisconnection(cConnectionThreadBase* thread);
    cClientConnectionThread* CreateClientThread(UWORD connectionId, const std::string& hostName);
    // Enters a connected client thread in the table, or retires it.
    bool EnterClientThread(cClientConnectionThread* thread);
    // Ends a thread that is not (or no longer) in the table and deletes it on the table's thread.
    void RetireThread(cConnectionThreadBase* thread);
    void DeleteRetiredThreads();
    // Ends a thread of the table that reported its end: as lost communication when its socket ended under
    // it, else as an ordinary disconnect (under the table mutex).
    void EndEnteredConnection(cConnectionThreadBase* thread);
    // With every id taken, ends the connection whose peer has been silent longest, when that is at
    // least a third of the silence time-out, so that stalled peers cannot keep a new unit out (the
    // table's thread). True when an id was freed.
    bool DropMostSilentConnection();

    std::recursive_mutex mTableMutex;
    // For the table's life; the connections' threads have ended before they go.
    cOutgoingFrames mOutgoingFrames[kMaximumConnections];
    cConnectionThreadBase* mThreads[kMaximumConnections] = {};
    bool mIdsInUse[kMaximumConnections] = {};
    // Names of connections that are ending, readable until their id is freed.
    std::string mEndingNames[kMaximumConnections];
    cLostCommsSenderController* mSender = nullptr;
    cLostCommsReceiverController* mReceiver = nullptr;
    UBYTE mNumberOfConnections = 0;
    cMultiUnitFinder* mFinder = nullptr;
    std::vector<cConnectionThreadBase*> mRetiredThreads;
};

// Connections in use; 0 when there is no table.
UBYTE GetNumberOfConnections();
