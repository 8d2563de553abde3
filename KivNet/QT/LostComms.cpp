/*
 * Runs two timers on threads of their own: one sends heartbeats on the active connections, the
 * other counts down the watched connections and ends those that run out. The connection table
 * drives both workers through the controllers' signals: a new UDP connection opens a slot, a
 * received heartbeat refills the countdown, and a close clears the slot. In the same tick the
 * watch also asks the table which of the remaining connections have been silent too long. The
 * watch slots are shared between threads under a mutex.
 */
#include "KivNet/QT/LostComms.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"

#include <QTimer>

namespace
{
bool ValidId(UWORD connectionId)
{
    return connectionId >= 1 && connectionId <= cNetworkConnection::kMaximumConnections;
}
} // namespace

cLostCommsSenderWorker::cLostCommsSenderWorker(cNetworkConnection* table)
    : cLostCommsWorker(table)
{
}

void cLostCommsSenderWorker::InitOnThread()
{
    // A QTimer must be started on the thread it lives on, so it is made here and not in the
    // constructor.
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    mTimer->start(GetKivNetSettings().mHeartbeatIntervalMs);
}

bool cLostCommsSenderWorker::IsActive(UWORD connectionId) const
{
    return ValidId(connectionId) && mActive[connectionId - 1];
}

void cLostCommsSenderWorker::NewUDPConnectionSlot(UWORD connectionId)
{
    if (!ValidId(connectionId))
    {
        return;
    }
    if (mActive[connectionId - 1])
    {
        LOG_ERROR("Lost Comms Sender already active, ConnectionId %d", connectionId);
        return;
    }
    mActive[connectionId - 1] = true;
}

void cLostCommsSenderWorker::ConnectionClosedSlot(UWORD connectionId)
{
    if (ValidId(connectionId))
    {
        mActive[connectionId - 1] = false;
    }
}

void cLostCommsSenderWorker::TimerFired()
{
    for (UWORD id = 1; id <= kIds; ++id)
    {
        if (mActive[id - 1])
        {
            mTable->SendUtilByUDP(&mHeartbeat, 1, id);
        }
    }
}

cLostCommsReceiverWorker::cLostCommsReceiverWorker(cNetworkConnection* table)
    : cLostCommsWorker(table)
    , mCountdownStart(GetKivNetSettings().mLostCommsCountdown)
    , mIntervalMs(GetKivNetSettings().mHeartbeatIntervalMs)
{
    // Logging starts switched on, and each new watch switches it on again.
    for (sWatch& watch : mWatch)
    {
        watch.mLog = 1;
    }
}

void cLostCommsReceiverWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsReceiverWorker::TimerFired);
    mTimer->start(GetKivNetSettings().mHeartbeatIntervalMs);
}

void cLostCommsReceiverWorker::SetLogFlag(UWORD connectionId, bool log)
{
    if (ValidId(connectionId))
    {
        std::lock_guard<std::mutex> lock(mWatchMutex);
        mWatch[connectionId - 1].mLog = log ? 1 : 0;
    }
}

bool cLostCommsReceiverWorker::GetLogFlag(UWORD connectionId)
{
    if (!ValidId(connectionId))
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(mWatchMutex);
    return mWatch[connectionId - 1].mLog != 0;
}

UBYTE cLostCommsReceiverWorker::GetCountdown(UWORD connectionId) const
{
    if (!ValidId(connectionId))
    {
        return 0;
    }
    std::lock_guard<std::mutex> lock(mWatchMutex);
    return mWatch[connectionId - 1].mCountdown;
}

void cLostCommsReceiverWorker::NewUDPConnectionSlot(UWORD connectionId)
{
    if (!ValidId(connectionId))
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mWatchMutex);
    sWatch& watch = mWatch[connectionId - 1];
    // Zero means not watched, so any other value shows that the slot is taken; the running
    // countdown is then left as it is.
    if (watch.mCountdown != 0)
    {
        LOG_ERROR("Lost Comms Receiver Unit Already in Use, ConnectionId %d", connectionId);
        return;
    }
    watch.mCountdown = mCountdownStart;
    watch.mLog = 1;
}

void cLostCommsReceiverWorker::ReceivedMessageSlot(UWORD connectionId)
{
    if (!ValidId(connectionId))
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mWatchMutex);
    sWatch& watch = mWatch[connectionId - 1];
    // A heartbeat that arrives after the close must not start the watch again, so a countdown of 0
    // stays 0.
    if (watch.mCountdown != 0)
    {
        watch.mCountdown = mCountdownStart;
    }
}

void cLostCommsReceiverWorker::ConnectionClosedSlot(UWORD connectionId)
{
    if (ValidId(connectionId))
    {
        std::lock_guard<std::mutex> lock(mWatchMutex);
        mWatch[connectionId - 1].mCountdown = 0;
    }
}

void cLostCommsReceiverWorker::TimerFired()
{
    // Connections under the heartbeat watch, and those it gives up on now, are left to it.
    quint32 watched = 0;
    for (UWORD id = 1; id <= kIds; ++id)
    {
        bool lost = false;
        {
            // The lock covers only the countdown. LogLostComms takes the same mutex through
            // GetLogFlag, and a std::mutex must not be locked twice by one thread.
            std::lock_guard<std::mutex> lock(mWatchMutex);
            sWatch& watch = mWatch[id - 1];
            if (watch.mCountdown != 0)
            {
                // Id 5 sets bit 4, the value 16. The bit is set before the countdown is lowered,
                // so a connection lost in this tick is not reported a second time as silent.
                watched |= 1u << (id - 1);
                --watch.mCountdown;
                // With the default start of 30 and a tick each second, the loss comes about 29 to
                // 30 seconds after the last heartbeat.
                lost = watch.mCountdown == 0;
            }
        }
        if (lost)
        {
            // Logged before the connection is ended, because its name is looked up through the
            // table and is gone once the slot is empty.
            LogLostComms(id);
            mTable->ConnectionLost(id);
        }
    }
    // With the defaults 30 * 1000 gives 30000 ms, the same patience as the heartbeat watch.
    const long long timeoutMs = static_cast<long long>(mCountdownStart) * mIntervalMs;
    for (UWORD id : mTable->SilentConnections(watched, timeoutMs))
    {
        LogLostComms(id);
        mTable->ConnectionLost(id);
    }
}

void cLostCommsReceiverWorker::LogLostComms(UWORD connectionId)
{
    if (GetLogFlag(connectionId))
    {
        LOG_EVENT("Communication lost to unit - %s", mTable->GetConnectionName(connectionId).c_str());
    }
}

cLostCommsSenderController::cLostCommsSenderController(cNetworkConnection* table)
    : cThreadController(QThread::HighPriority)
{
    // The signals are connected before the worker starts, so no report is missed in between.
    cLostCommsSenderWorker* worker = new cLostCommsSenderWorker(table);
    connect(this, &cLostCommsSenderController::NewUDPConnectionSignal, worker,
            &cLostCommsSenderWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsSenderController::ConnectionClosedSignal, worker,
            &cLostCommsSenderWorker::ConnectionClosedSlot);
    StartWorker(worker);
}

// The worker is kept as a member because the log flag calls go straight to it from the caller's
// thread, without a signal.
cLostCommsReceiverController::cLostCommsReceiverController(cNetworkConnection* table)
    : cThreadController(QThread::LowestPriority)
    , mWorker(new cLostCommsReceiverWorker(table))
{
    connect(this, &cLostCommsReceiverController::ReceivedMessageSignal, mWorker,
            &cLostCommsReceiverWorker::ReceivedMessageSlot);
    connect(this, &cLostCommsReceiverController::NewUDPConnectionSignal, mWorker,
            &cLostCommsReceiverWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsReceiverController::ConnectionClosedSignal, mWorker,
            &cLostCommsReceiverWorker::ConnectionClosedSlot);
    StartWorker(mWorker);
}
