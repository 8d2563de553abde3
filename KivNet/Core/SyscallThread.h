#pragma once

#include <QThread>

#include <atomic>

// The message-dispatch thread: delivers every queued message, then sleeps on its wait condition until the next
// post wakes it; it never spins waiting for work. The sleep is race-free: a message queued between the end of
// dispatching and the start of sleeping is always delivered without waiting for a further post, also one whose
// place was taken before the sleep and filled after it.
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

// Wakes the dispatch thread when it sleeps (called by every post).
void WakeDispatchThread();
// Wakes it whether or not it says that it sleeps: for a post whose place it had marked awaited, and when dispatch
// is enabled again.
void WakeAwaitingDispatchThread();
// Ends the dispatch thread's nap in a stream at once (or its next nap, while it delivers): a connection's queue holds
// a whole batch, or its stream must stop reading until the queue drains.
void CutDispatchThreadNap();
// How often the dispatch thread has waited for work since the program started, its naps in a stream included
// (diagnostics).
unsigned long DispatchThreadWaits();
