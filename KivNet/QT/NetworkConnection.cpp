/*
 * Holds the connection table: an id, a slot and a thread for each connection. Opening or accepting
 * takes an id, starts a thread and fills the slot. DisconnectAtIndex empties the slot, waits for
 * the thread and retires it, and the id is freed only when the thread object is deleted, so an id
 * outlives its slot. A recursive mutex guards slots, ids and the retired list, because methods
 * that hold it call others that take it. Threads are waited for outside that mutex, since they may
 * need it to finish.
 */
#include "KivNet/QT/NetworkConnection.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/ConnectionThreads.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/LostComms.h"
#include "KivNet/QT/UnitFinder.h"

#include <cstdio>
#include <unistd.h>

namespace
{
// The mutex and the pointer are function statics, so they exist from the first call on, whatever
// order static objects are built in.
std::mutex& InstanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns a reference so that callers can assign the pointer; they hold InstanceMutex while they
// use it.
cNetworkConnection*& InstancePointer()
{
    static cNetworkConnection* instance = nullptr;
    return instance;
}

bool ValidId(UWORD connectionId)
{
    return connectionId >= 1 && connectionId <= cNetworkConnection::kMaximumConnections;
}
} // namespace

UBYTE GetNumberOfConnections()
{
    // Held during the count, so the table cannot be destroyed meanwhile: its destructor needs this
    // mutex first. The table mutex is taken inside it, so code that holds the table mutex must not
    // ask for the instance.
    std::lock_guard<std::mutex> lock(InstanceMutex());
    return InstancePointer() ? InstancePointer()->GetNumberOfConnections() : 0;
}

// The thread that makes the first call becomes the table's thread. Queued disconnects and
// deletions run there, so it needs a running event loop.
cNetworkConnection* cNetworkConnection::Instance()
{
    std::lock_guard<std::mutex> lock(InstanceMutex());
    if (!InstancePointer())
    {
        InstancePointer() = new cNetworkConnection;
    }
    return InstancePointer();
}

cNetworkConnection* cNetworkConnection::ExistingInstance()
{
    std::lock_guard<std::mutex> lock(InstanceMutex());
    return InstancePointer();
}

void cNetworkConnection::Destroy()
{
    // ExistingInstance has released the instance mutex by the time the destructor takes it.
    // Without a table this deletes null, which does nothing.
    delete ExistingInstance();
}

void cNetworkConnection::InstallAsConnectionTable()
{
    // Nothing is built here; the table comes into being when the factory is called.
    SetConnectionTableFactory([] { return static_cast<IcConnectionTable*>(Instance()); });
}

cNetworkConnection::cNetworkConnection()
{
    RegisterKivNetMetaTypes();
    // Queued even for an emit on the table's own thread, so DisconnectAtIndex, which waits for a
    // thread to end, never runs inside the emitter while that still holds the table mutex.
    connect(this, &cNetworkConnection::CallDisconnectAtIndex, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::QueuedConnection);
}

cNetworkConnection::~cNetworkConnection()
{
    {
        std::lock_guard<std::mutex> lock(InstanceMutex());
        // Cleared first, so that nobody is handed a table that is being taken down.
        if (InstancePointer() == this)
        {
            InstancePointer() = nullptr;
        }
    }
    WithdrawConnectionTable(this);
    // The heartbeat workers use the table from their own threads, so they end before the
    // connections do.
    DeleteLostCommsControllers();

    cConnectionThreadBase* threads[kMaximumConnections];
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        for (int k = 0; k < kMaximumConnections; ++k)
        {
            threads[k] = mThreads[k];
            if (threads[k])
            {
                // Kept so that GetHostName can still name the unit while its thread is being
                // deleted.
                mEndingNames[k] = threads[k]->GetHostName();
            }
            mThreads[k] = nullptr;
        }
    }
    for (cConnectionThreadBase* thread : threads)
    {
        if (thread)
        {
            // All threads are told to quit before the first is waited for, so they end side by
            // side and not one after another.
            thread->quit();
        }
    }
    for (cConnectionThreadBase* thread : threads)
    {
        if (thread)
        {
            thread->wait();
            delete thread;
        }
    }
    // Deletions still queued for this object are dropped along with it, so the retired threads are
    // deleted here.
    DeleteRetiredThreads();
}

// Returns null for an id out of range or an empty slot. The mutex is released on return, so a
// caller on another thread must hold it around both this call and its use of the pointer.
cConnectionThreadBase* cNetworkConnection::ThreadOf(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    return ValidId(connectionId) ? mThreads[connectionId - 1] : nullptr;
}

cConnectionThreadBase* cNetworkConnection::ThreadOfHost(const std::string& hostName)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    const UWORD id = GetConnectionIdOfHost(hostName);
    return id == INVALID_CONNECTION ? nullptr : mThreads[id - 1];
}

bool cNetworkConnection::SendByTCP(const cKivNetMessage* message)
{
    cOutgoingFrames* frames = OutgoingFramesOf(message->mConnectionId);
    // Does not need the table mutex or the thread: the frame goes to the slot's outgoing frames,
    // which belong to the table. True means that they were open, not that the peer has the
    // message.
    return frames && frames->AppendNetworkFrame(*message) != cOutgoingFrames::NOT_OPEN;
}

cOutgoingFrames* cNetworkConnection::OutgoingFramesOf(UWORD connectionId)
{
    return ValidId(connectionId) ? &mOutgoingFrames[connectionId - 1] : nullptr;
}

bool cNetworkConnection::SendByUDP(const cKivNetMessage* message)
{
    // Held through the send, because a thread must leave its slot under this mutex before it can
    // be deleted.
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* thread = ThreadOf(message->mConnectionId);
    return thread && thread->SendByUDP(message);
}

bool cNetworkConnection::SendUtilByUDP(const UBYTE* data, UWORD length, UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* thread = ThreadOf(connectionId);
    return thread && thread->SendUtilByUDP(data, length);
}

// Blocks for up to the configured open time when no connection has this name. A null name is
// treated as an empty one.
UWORD cNetworkConnection::FindOrOpenConnection(const char* unitName)
{
    const std::string name(unitName ? unitName : "");
    const UWORD id = GetConnectionIdOfHost(name);
    return id != INVALID_CONNECTION ? id : OpenConnection(name);
}

bool cNetworkConnection::GetHostName(UWORD connectionId, char* name, int size)
{
    const std::string hostName = GetHostName(connectionId);
    if (hostName.empty() || size <= 0)
    {
        return false;
    }
    // A long name is cut to fit and the result is still true: with size 8, "CONSOLE-12" becomes
    // "CONSOLE" and the closing zero.
    snprintf(name, static_cast<size_t>(size), "%s", hostName.c_str());
    return true;
}

std::string cNetworkConnection::GetHostName(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    if (!ValidId(connectionId))
    {
        return std::string();
    }
    if (cConnectionThreadBase* thread = mThreads[connectionId - 1])
    {
        return thread->GetHostName();
    }
    // A connection that is ending keeps its name until its id is freed, so that whoever forgets the
    // connection can still tell which unit it was.
    return mIdsInUse[connectionId - 1] ? mEndingNames[connectionId - 1] : std::string();
}

std::string cNetworkConnection::GetConnectionName(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* thread = ThreadOf(connectionId);
    return thread ? thread->GetName() : std::string();
}

QHostAddress cNetworkConnection::GetRemoteAddressOfHost(const std::string& hostName)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    QHostAddress address;
    cConnectionThreadBase* thread = ThreadOfHost(hostName);
    // An unknown host and a connection without a TCP link both give a null address.
    if (!thread || !thread->GetRemoteAddress(address))
    {
        return QHostAddress();
    }
    return address;
}

UBYTE cNetworkConnection::GetNumberOfConnections()
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    return mNumberOfConnections;
}

ULONG cNetworkConnection::GetMessagesReceived(UWORD connectionId, bool byUDP)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* thread = ThreadOf(connectionId);
    return thread ? thread->GetMessagesReceived(byUDP) : 0;
}

void cNetworkConnection::CreateLostCommsControllers()
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    if (!mSender)
    {
        mSender = new cLostCommsSenderController(this);
    }
    if (!mReceiver)
    {
        mReceiver = new cLostCommsReceiverController(this);
    }
}

void cNetworkConnection::DeleteLostCommsControllers()
{
    cLostCommsSenderController* sender;
    cLostCommsReceiverController* receiver;
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        sender = mSender;
        receiver = mReceiver;
        // Cleared under the mutex, so from here on no other method finds a controller to signal.
        mSender = nullptr;
        mReceiver = nullptr;
    }
    // Outside the table mutex: the heartbeat thread takes it to send, and its end is waited for here.
    delete receiver;
    delete sender;
}

cLostCommsReceiverController* cNetworkConnection::GetLostCommsReceiver()
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    return mReceiver;
}

void cNetworkConnection::SetMultiUnitFinder(cMultiUnitFinder* finder)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    mFinder = finder;
}

cMultiUnitFinder* cNetworkConnection::GetMultiUnitFinder()
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    return mFinder;
}

QList<sUnit> cNetworkConnection::GetFoundUnits()
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    return mFinder ? mFinder->GetFoundUnits() : QList<sUnit>();
}

QHostAddress cNetworkConnection::ResolveUnitAddress(const std::string& unitName)
{
    const QString name = QString::fromLatin1(unitName.c_str());
    for (const sUnit& unit : GetFoundUnits())
    {
        if (unit.mName == name)
        {
            // An IPv4-mapped address becomes plain IPv4. The first unit with the name decides: if
            // it has only an IPv6 address, the answer is a null address and later units are not
            // tried.
            bool isIPv4 = false;
            const quint32 address = unit.mAddress.toIPv4Address(&isIPv4);
            return isIPv4 ? QHostAddress(address) : QHostAddress();
        }
    }
    return QHostAddress();
}

// Takes the lowest free id: with 1 and 3 in use it returns 2, which is index 1. The id counts as
// in use from here, before any thread exists, so the number of connections includes those still
// opening or ending.
UWORD cNetworkConnection::AcquireNextAvaiableConnectionID()
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    for (int k = 0; k < kMaximumConnections; ++k)
    {
        if (!mIdsInUse[k])
        {
            mIdsInUse[k] = true;
            mEndingNames[k].clear();
            ++mNumberOfConnections;
            emit NumberOfConnectionsChanged(mNumberOfConnections);
            return static_cast<UWORD>(k + 1);
        }
    }
    LOG_ERROR("All availible connections are in use");
    return INVALID_CONNECTION;
}

void cNetworkConnection::ReleaseConnectionID(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    // Releasing an id twice does nothing the second time, so the count is not lowered twice.
    if (!ValidId(connectionId) || !mIdsInUse[connectionId - 1])
    {
        return;
    }
    mIdsInUse[connectionId - 1] = false;
    mEndingNames[connectionId - 1].clear();
    --mNumberOfConnections;
    emit NumberOfConnectionsChanged(mNumberOfConnections);
}

// Compares the whole name, case included, and returns the lowest matching id. Connections that are
// still opening or already ending have no slot and are not found.
UWORD cNetworkConnection::GetConnectionIdOfHost(const std::string& hostName)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    for (int k = 0; k < kMaximumConnections; ++k)
    {
        if (mThreads[k] && mThreads[k]->GetHostName() == hostName)
        {
            return static_cast<UWORD>(k + 1);
        }
    }
    return INVALID_CONNECTION;
}

void cNetworkConnection::WatchThreadDisconnection(cConnectionThreadBase* thread)
{
    // Connected by name: the connection is let go of here, on the table's thread, and freed by the toolkit when
    // the thread object next signals, on the connection's own thread. By name, no call object of ours is shared
    // between the two threads, and the toolkit's own lock orders the two.
    connect(thread, SIGNAL(ConnectionThreadDisconnected(UWORD)), this, SLOT(ConnectionThreadHasDisconnected(UWORD)));
}

cClientConnectionThread* cNetworkConnection::CreateClientThread(UWORD connectionId, const std::string& hostName)
{
    cClientConnectionThread* thread = new cClientConnectionThread(connectionId, hostName, this);
    // Its disconnect report and its deletion run on the table's thread, whoever opened it.
    thread->moveToThread(this->thread());
    WatchThreadDisconnection(thread);
    return thread;
}

bool cNetworkConnection::EnterClientThread(cClientConnectionThread* thread)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    const UWORD id = thread->GetConnectionId();
    // The slot is filled and the pending flag read under one lock. ConnectionThreadHasDisconnected
    // takes the same lock, so an early end is seen either there, through the filled slot, or here,
    // through the flag.
    mThreads[id - 1] = thread;
    // It may have ended already, before it was entered.
    if (thread->IsDisconnectPending())
    {
        EndEnteredConnection(thread);
    }
    return true;
}

UWORD cNetworkConnection::OpenConnection(const std::string& hostName)
{
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == INVALID_CONNECTION)
    {
        return INVALID_CONNECTION;
    }
    cClientConnectionThread* thread = CreateClientThread(id, hostName);
    thread->start(QThread::InheritPriority);
    // The caller (the dispatch thread during a find) waits for the attempt, but never longer than the
    // configured time: a peer that does not answer must not stop this unit's messages.
    const int timeoutMs = GetKivNetSettings().mOpenConnectionTimeoutMs;
    // True only says that the attempt is over; IsConnected tells whether it succeeded.
    const bool over = thread->WaitForAttempt(timeoutMs);
    if (over && thread->IsConnected() && EnterClientThread(thread))
    {
        return id;
    }
    if (!over)
    {
        LOG_ERROR("Connection to %s not made within %d ms", hostName.c_str(), timeoutMs);
    }
    thread->Abandon();
    // The id stays taken until the retired thread has ended and been deleted.
    RetireThread(thread);
    return INVALID_CONNECTION;
}

void cNetworkConnection::OpenConnectionAsync(const std::string& hostName)
{
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == INVALID_CONNECTION)
    {
        return;
    }
    cClientConnectionThread* thread = CreateClientThread(id, hostName);
    // By name, as the disconnection: this connection too is let go of on the table's thread and freed on the
    // connection's.
    connect(thread, SIGNAL(FinishedAttemptingConnection()), this, SLOT(ClientThreadFinishedAttemptingConnectionSlot()),
            Qt::QueuedConnection);
    thread->start(QThread::InheritPriority);
}

void cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot()
{
    // The signal carries no argument, so the sender tells which thread has finished.
    cClientConnectionThread* thread = qobject_cast<cClientConnectionThread*>(sender());
    if (!thread)
    {
        LOG_ERROR("Client Thread finished attempting connection NULL sender");
        return;
    }
    // Disconnected so that another signal from this thread cannot enter or retire it a second
    // time.
    disconnect(thread, SIGNAL(FinishedAttemptingConnection()), this,
               SLOT(ClientThreadFinishedAttemptingConnectionSlot()));
    if (!thread->IsConnected() || !EnterClientThread(thread))
    {
        RetireThread(thread);
    }
}

void cNetworkConnection::AcceptConnection(qintptr socketDescriptor)
{
    // A full table gives up its most silent connection for the new one. If none has been quiet
    // long enough, no id is free below and the new connection is refused.
    if (GetNumberOfConnections() >= kMaximumConnections)
    {
        DropMostSilentConnection();
    }
    const UWORD id = AcquireNextAvaiableConnectionID();
    if (id == INVALID_CONNECTION)
    {
        // Refused: the peer sees the connection close instead of hanging on a socket nobody reads.
        ::close(static_cast<int>(socketDescriptor));
        return;
    }
    cServerConnectionThread* thread = new cServerConnectionThread(id, socketDescriptor, this);
    thread->moveToThread(this->thread());
    WatchThreadDisconnection(thread);
    {
        // Unlike a client thread, this one is entered before it starts, so even an immediate
        // disconnect finds it in its slot.
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        mThreads[id - 1] = thread;
    }
    thread->start(QThread::NormalPriority);
}

void cNetworkConnection::NewUDPConnection(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    if (mSender)
    {
        emit mSender->NewUDPConnectionSignal(connectionId);
    }
    if (mReceiver)
    {
        emit mReceiver->NewUDPConnectionSignal(connectionId);
    }
}

void cNetworkConnection::UtilityMessageReceived(const UBYTE* data, int length, UWORD connectionId)
{
    if (length < 1)
    {
        LOG_ERROR("Empty Util Message Received, ConnectionId %d", connectionId);
        return;
    }
    // 3 is the heartbeat byte that cLostCommsSenderWorker sends. Only a heartbeat refills the
    // countdown.
    if (data[0] != 3)
    {
        LOG_ERROR("Unknown Util Message Received Byte[0] %d", data[0]);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    if (mReceiver)
    {
        emit mReceiver->ReceivedMessageSignal(connectionId);
    }
}

void cNetworkConnection::ConnectionLost(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* thread = ThreadOf(connectionId);
    if (!thread)
    {
        return;
    }
    // Set before the disconnect is queued, so that the thread closes its socket without a goodbye.
    thread->SetLost();
    emit LostComms(connectionId, thread->GetHostName());
    // The signal carries a slot index, not an id: id 5 is sent as 4, and DisconnectAtIndex adds
    // the 1 again.
    emit CallDisconnectAtIndex(static_cast<UWORD>(connectionId - 1));
}

long long cNetworkConnection::SilenceTimeoutMs()
{
    const sKivNetSettings settings = GetKivNetSettings();
    return static_cast<long long>(settings.mLostCommsCountdown) * settings.mHeartbeatIntervalMs;
}

// Returns the connections outside the heartbeat watch that have reached the time-out, and probes
// those that are a third of the way there. With 30000 ms, a peer quiet for 12000 ms is probed and
// one quiet for 30000 ms is returned. Ending them is left to the caller.
std::vector<UWORD> cNetworkConnection::SilentConnections(quint32 watched, long long timeoutMs)
{
    const long long now = cConnectionBase::NowMs();
    const long long probeMs = timeoutMs / 3;
    std::vector<UWORD> silent;
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    for (int k = 0; k < kMaximumConnections; ++k)
    {
        cConnectionThreadBase* thread = mThreads[k];
        // Bit k stands for id k + 1. A connection already marked lost is on its way out and is not
        // reported again.
        if (!thread || (watched & (1u << k)) != 0 || thread->IsLost())
        {
            continue;
        }
        const long long silence = thread->SilentForMs(now);
        if (silence >= timeoutMs)
        {
            silent.push_back(static_cast<UWORD>(k + 1));
        }
        else if (silence >= probeMs)
        {
            thread->ProbePeer(now, probeMs);
        }
    }
    return silent;
}

bool cNetworkConnection::DropMostSilentConnection()
{
    const long long now = cConnectionBase::NowMs();
    int most = -1;
    // The least silence that allows a drop, 10000 ms with the defaults. It then rises to the
    // longest silence found: of 12000, 9000 and 15000 ms the third is chosen, and on a tie the
    // higher id.
    long long longest = SilenceTimeoutMs() / 3;
    std::string name;
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        for (int k = 0; k < kMaximumConnections; ++k)
        {
            cConnectionThreadBase* thread = mThreads[k];
            const long long silence = thread && !thread->IsLost() ? thread->SilentForMs(now) : 0;
            if (silence >= longest)
            {
                most = k;
                longest = silence;
            }
        }
        if (most < 0)
        {
            return false;
        }
        mThreads[most]->SetLost();
        name = mThreads[most]->GetName();
    }
    LOG_ERROR("All connections are in use: %s, silent for %lld ms, is dropped to make room", name.c_str(), longest);
    // Called directly and not through the queued signal, because AcceptConnection needs the id as
    // soon as this method returns.
    DisconnectAtIndex(static_cast<UWORD>(most));
    // Its id is free once the ended thread is deleted.
    DeleteRetiredThreads();
    return true;
}

void cNetworkConnection::ConnectionThreadHasDisconnected(UWORD connectionId)
{
    cConnectionThreadBase* thread = qobject_cast<cConnectionThreadBase*>(sender());
    if (thread)
    {
        // Each thread's end is handled once; later reports from it no longer arrive here.
        disconnect(thread, SIGNAL(ConnectionThreadDisconnected(UWORD)), this,
                   SLOT(ConnectionThreadHasDisconnected(UWORD)));
    }
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* entered = ThreadOf(connectionId);
    // The slot must hold the reporting thread itself. A client thread that ends before it is
    // entered is not there yet, so it is marked pending and EnterClientThread finishes the job.
    if (entered && (!thread || entered == thread))
    {
        EndEnteredConnection(entered);
    }
    else if (thread)
    {
        thread->SetDisconnectPending();
    }
}

void cNetworkConnection::EndEnteredConnection(cConnectionThreadBase* thread)
{
    const UWORD id = thread->GetConnectionId();
    // A socket that the peer closed or reset, or that failed, is communication lost.
    if (thread->IsLost() && thread->ErrorOccurred())
    {
        ConnectionLost(id);
        return;
    }
    emit CallDisconnectAtIndex(static_cast<UWORD>(id - 1));
}

// Ends one connection in a fixed order: stop the heartbeats, announce the end, empty the slot,
// wait for the thread, retire it. An index out of range is harmless, as ThreadOf then gives null:
// 65535 wraps to id 0.
void cNetworkConnection::DisconnectAtIndex(UWORD index)
{
    const UWORD id = static_cast<UWORD>(index + 1);
    cConnectionThreadBase* thread = ThreadOf(id);
    // A second request for a connection that is already ending does nothing.
    if (!thread)
    {
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        if (mReceiver)
        {
            emit mReceiver->ConnectionClosedSignal(id);
        }
        if (mSender)
        {
            emit mSender->ConnectionClosedSignal(id);
        }
    }
    // Announced while the slot is still filled, so that receivers called directly can still look
    // the connection up by its id.
    emit ConnectionDisconnected(id, thread->GetHostName(), thread->ErrorOccurred(), thread->GetSocketError());
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        mEndingNames[index] = thread->GetHostName();
        // From here on UDP sends find no thread and a second disconnect request returns early. The
        // mutex is released before the waits below, since the ending thread may need it.
        mThreads[index] = nullptr;
    }
    // Gives a running legacy exchange up to a second to finish before the event loop is told to
    // quit.
    thread->WaitForLegacyFinished(1000);
    thread->quit();
    thread->wait();
    RetireThread(thread);
}

void cNetworkConnection::DisconnectFromHost(const std::string& hostName)
{
    const UWORD id = GetConnectionIdOfHost(hostName);
    if (id == INVALID_CONNECTION)
    {
        LOG_ERROR("Cannot find connection for host: %s", hostName.c_str());
        return;
    }
    // Only asks for the end; the connection is still in the table when this returns, unless
    // something else has ended it.
    emit CallDisconnectAtIndex(static_cast<UWORD>(id - 1));
}

void cNetworkConnection::SetHostIsLegacy(const std::string& hostName)
{
    std::lock_guard<std::recursive_mutex> lock(mTableMutex);
    cConnectionThreadBase* thread = ThreadOfHost(hostName);
    if (!thread)
    {
        LOG_ERROR("Cannot find connection for host: %s", hostName.c_str());
        return;
    }
    // Has an effect on client connections only, as the server thread keeps the empty base version.
    thread->MarkHostLegacy();
}

void cNetworkConnection::RetireThread(cConnectionThreadBase* thread)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        mRetiredThreads.push_back(thread);
    }
    // The thread object lives on the table's thread, so its deletion is posted there, whichever
    // thread retired it.
    QMetaObject::invokeMethod(this, [this] { DeleteRetiredThreads(); }, Qt::QueuedConnection);
}

void cNetworkConnection::DeleteRetiredThreads()
{
    std::vector<cConnectionThreadBase*> retired;
    {
        std::lock_guard<std::recursive_mutex> lock(mTableMutex);
        // Taking the whole list under the mutex gives each thread to one caller only, and the
        // waits below run without the lock. A queued call that comes after the list was emptied
        // finds nothing to do.
        retired.swap(mRetiredThreads);
    }
    for (cConnectionThreadBase* thread : retired)
    {
        // A client thread whose attempt failed or timed out may still be running here. For a
        // thread that has already ended, quit and wait return at once.
        thread->quit();
        thread->wait();
        delete thread;
    }
}
