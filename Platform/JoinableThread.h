#pragma once

#include <QThread>

#include <atomic>

// A thread whose owner can wait for its end and then use whatever the thread touched. Qt orders the end of a
// thread before QThread::wait() returns with its own synchronisation, which the thread checker does not see;
// this thread also marks its end with an atomic flag that Join() reads, so the order is stated to the
// checker as well. Subclasses put their work in Run() instead of run().
class cJoinableThread : public QThread
{
    Q_OBJECT

public:
    explicit cJoinableThread(QObject* parent = nullptr);
    // Like QThread, it must not be deleted while it runs.
    ~cJoinableThread() override;

    // Waits until the thread has ended (at once when it never started); everything the thread did, up to
    // the end of Run(), then comes before what the caller does next.
    void Join();

protected:
    // The thread's work. Objects that belong to the thread are best deleted here, before the end is marked.
    virtual void Run() = 0;

private:
    void run() final;

    std::atomic<bool> mEnded{false};
};
