#pragma once

#include "Platform/HandOver.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Work that runs on a thread of its own, followed by a completion on this object's thread (queued, so the
// completion runs from the event loop once the work has ended). The object keeps one worker thread, started with
// the first task and ended with the object, so that a completion never waits for a thread to exit: on a busy
// machine an ended thread may take a scheduler tick or two to get a processor for its exit, and a join there
// stalled the screen. The hand-over is stated in forms the thread checker sees: the worker releases a cHandOver
// just before it posts the completion and the posted call acquires it, so whatever the work wrote (a result in a
// member, files) may be read by the completion. One task at a time; the object is used from its own thread only.
class cBackgroundTask : public QObject
{
    Q_OBJECT

public:
    explicit cBackgroundTask(QObject* parent = nullptr);
    // Waits for work still running and ends the worker thread; a completion not yet run is dropped.
    ~cBackgroundTask() override;

    // Runs work on the worker thread, then done (when set) on this object's thread. A task still running is
    // waited for first and its completion, if not yet run, dropped.
    void Start(std::function<void()> work, std::function<void()> done = {});
    // The work has started and not yet ended.
    bool IsRunning() const;
    // Waits until the work has ended; what it did then comes before what the caller does next. The completion
    // still runs, later, from the event loop.
    void Wait();
    // Waits as Wait() does and drops the completion if it has not run yet.
    void Discard();

private:
    void Run();
    // Posted by the worker as a task's work ends. A call posted by a task that was dropped since may find a later
    // task still at work (and does nothing) or ended (and runs its completion, which its own call then finds done).
    Q_INVOKABLE void Complete();

    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mEndedCondition;
    // Handed to the worker under the mutex.
    std::function<void()> mWork;
    unsigned mWorkTask = 0;
    bool mHasWork = false;
    bool mStopping = false;
    std::atomic<bool> mEnded{true};
    // The number of the last task whose work has ended.
    std::atomic<unsigned> mEndedTask{0};
    // This object's thread only.
    std::function<void()> mDone;
    unsigned mTask = 0;
    bool mCompletionDue = false;
    cHandOver mHandOver;
};
