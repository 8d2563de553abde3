#pragma once

#include "Platform/HandOver.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

// Work that runs on a thread of its own, followed by a completion on this object's thread (queued, so the
// completion runs from the event loop once the work has ended). The hand-over is stated in forms the thread
// checker sees: the worker releases a cHandOver just before it posts the completion, the posted call acquires it
// and joins the worker; so whatever the work wrote (a result in a member, files) may be read by the completion.
// One task at a time; the object is used from its own thread only.
class cBackgroundTask : public QObject
{
    Q_OBJECT

public:
    explicit cBackgroundTask(QObject* parent = nullptr);
    // Waits for work still running; a completion not yet run is dropped.
    ~cBackgroundTask() override;

    // Runs work on a new thread, then done (when set) on this object's thread. A task still running is waited
    // for first and its completion, if not yet run, dropped.
    void Start(std::function<void()> work, std::function<void()> done = {});
    // The work has started and not yet ended.
    bool IsRunning() const;
    // Waits until the work has ended; what it did then comes before what the caller does next. The completion
    // still runs, later, from the event loop.
    void Wait();
    // Waits as Wait() does and drops the completion if it has not run yet.
    void Discard();

private:
    Q_INVOKABLE void Complete();

    std::thread mThread;
    std::function<void()> mDone;
    bool mCompletionDue = false;
    std::atomic<bool> mEnded{true};
    cHandOver mHandOver;
};
