#pragma once

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/TickSchedule.h"

#include <QObject>
#include <QThread>

#include <atomic>

// The program-wide flag that lets the action tick post ticks.
void SetApplicationRunning(bool running);
// The flag as set, and no pause (below) alive.
bool IsApplicationRunning();

// Holds the running flag off while it lives (the scene manager writes its files without ticks in between),
// then gives back what it was. Pauses may nest and may live on any thread. A SetApplicationRunning(false)
// made meanwhile, the shutdown's, is not undone when the pause ends.
class cApplicationRunningPause
{
public:
    cApplicationRunningPause();
    ~cApplicationRunningPause();

    cApplicationRunningPause(const cApplicationRunningPause&) = delete;
    cApplicationRunningPause& operator=(const cApplicationRunningPause&) = delete;
};

// Receives the per-tick hook on the action-tick thread (the application services USB there).
class cActionTickParent
{
public:
    virtual ~cActionTickParent() = default;
    virtual void TickHook() = 0;
};

class cActionTickDriver;

// Lives on the tick thread: calls the driver every 40 ms on absolute deadlines (the first 40 ms after it is
// made). Its timer wakes the thread just short of each deadline and the rest of the wait is a precise sleep, so
// a tick neither drifts nor waits for the event loop's millisecond rounding; after a stall the missed
// deadlines are skipped (cTickSchedule).
class cActionTickObject : public QObject
{
    Q_OBJECT

public:
    explicit cActionTickObject(cActionTickDriver* driver);
    ~cActionTickObject() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Starts the timer that ends just short of the next deadline.
    void Arm();

    cActionTickDriver* mDriver;
    cTickSchedule mSchedule;
    int mTimerId = 0;
};

// The 40 ms action tick. Every timer event calls the parent's hook, then posts one M_REG_TICK to the
// registry unless the application is not running, more than 4999 messages wait, or two ticks are already
// outstanding (posted and not yet run). A slow dispatch thread makes the tick rate fall instead of the
// buffer filling up.
class cActionTickDriver : public QThread, public cNetObject
{
    Q_OBJECT

public:
    static constexpr int kTickPeriodMs = 40;
    static constexpr UWORD kMaximumQueuedForTick = 4999;

    explicit cActionTickDriver(cActionTickParent* parent);
    ~cActionTickDriver() override;

    // Runs on the dispatch thread as a tick-list object: one outstanding tick is done.
    void ActionTick() override;

    // One timer event (the tick thread).
    void TimerTick();

    int TicksOutstanding() const { return mTicksOutstanding.load(); }

protected:
    void run() override;

private:
    cKivNetMessage mTickMessage;
    cActionTickParent* mParent;
    std::atomic<int> mTicksOutstanding{0};
    std::atomic<bool> mStopping{false};
    std::atomic<bool> mFinished{false};
};
