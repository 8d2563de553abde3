#pragma once

#include <QThread>

#include <atomic>

// The message-dispatch thread: delivers every queued local message, then sleeps until the next post
// wakes it. The sleep is race-free: a message queued between the end of dispatching and the start of
// sleeping is always delivered without waiting for a further post.
class cSyscallThread : public QThread
{
    Q_OBJECT

public:
    cSyscallThread();
    ~cSyscallThread() override;

    // Starts the thread (no effect when it runs already).
    void Start();
    // Stops dispatching, wakes the thread and waits for it; messages still queued stay queued.
    void Stop();
    bool IsRunning() const { return mRunning.load(std::memory_order_acquire); }

protected:
    void run() override;

private:
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mFinished{false};
};

// Wakes the dispatch thread when it sleeps (called by every local post).
void WakeDispatchThread();
