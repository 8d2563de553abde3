#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/ThreadController.h"

#include <mutex>

class QTimer;
class cNetworkConnection;

// What the heartbeat sender and the heartbeat watch share: a slot for each connection id 1-20, the connection
// table they send through and end connections through, and the timer of their ticks (made on their thread).
class cLostCommsWorker : public cThreadWorker
{
protected:
    explicit cLostCommsWorker(cNetworkConnection* table)
        : mTable(table)
    {
    }

    static constexpr int kIds = 20;

    cNetworkConnection* mTable;
    QTimer* mTimer = nullptr;
};

// Sends a heartbeat (the utility message of one byte 3) on every connection with a UDP link, once per
// heartbeat interval, in id order.
class cLostCommsSenderWorker : public cLostCommsWorker
{
    Q_OBJECT

public:
    explicit cLostCommsSenderWorker(cNetworkConnection* table);

    bool IsActive(UWORD connectionId) const;

public slots:
    void NewUDPConnectionSlot(UWORD connectionId);
    void ConnectionClosedSlot(UWORD connectionId);
    void TimerFired();

protected slots:
    void InitOnThread() override;

private:
    bool mActive[kIds] = {};
    const UBYTE mHeartbeat = 3;
};

// Watches the heartbeats of every connection with a UDP link: each heartbeat sets the connection's
// countdown back to its start, each watch tick lowers it, and a connection whose countdown reaches 0 is
// logged (when its log flag is set) and ended through the connection table. Every other connection (a
// peer of another protocol version, a handshake that never finished) is watched by what arrives from its
// peer at all, with the same time-out, and is ended the same way when it falls silent.
class cLostCommsReceiverWorker : public cLostCommsWorker
{
    Q_OBJECT

public:
    explicit cLostCommsReceiverWorker(cNetworkConnection* table);

    void SetLogFlag(UWORD connectionId, bool log);
    bool GetLogFlag(UWORD connectionId);
    // Seconds (watch ticks) left before the connection counts as lost; 0 when not watched.
    UBYTE GetCountdown(UWORD connectionId) const;

public slots:
    void NewUDPConnectionSlot(UWORD connectionId);
    void ReceivedMessageSlot(UWORD connectionId);
    void ConnectionClosedSlot(UWORD connectionId);
    void TimerFired();

protected slots:
    void InitOnThread() override;

private:
    void LogLostComms(UWORD connectionId);

    struct sWatch
    {
        UBYTE mCountdown;
        UBYTE mLog;
    };

    mutable std::mutex mWatchMutex;
    sWatch mWatch[kIds] = {};
    UBYTE mCountdownStart;
    int mIntervalMs;
};

// The heartbeat sender's thread (high priority).
class cLostCommsSenderController : public cThreadController
{
    Q_OBJECT

public:
    explicit cLostCommsSenderController(cNetworkConnection* table);

signals:
    void NewUDPConnectionSignal(UWORD connectionId);
    void ConnectionClosedSignal(UWORD connectionId);
};

// The heartbeat watch's thread (lowest priority).
class cLostCommsReceiverController : public cThreadController
{
    Q_OBJECT

public:
    explicit cLostCommsReceiverController(cNetworkConnection* table);

    void SetLogFlag(UWORD connectionId, bool log) { mWorker->SetLogFlag(connectionId, log); }
    bool GetLogFlag(UWORD connectionId) { return mWorker->GetLogFlag(connectionId); }

signals:
    void ReceivedMessageSignal(UWORD connectionId);
    void NewUDPConnectionSignal(UWORD connectionId);
    void ConnectionClosedSignal(UWORD connectionId);

private:
    cLostCommsReceiverWorker* mWorker;
};
