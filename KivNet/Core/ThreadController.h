#pragma once

#include <QObject>
#include <QThread>

// A worker object run on a thread of its own; InitOnThread() runs first thing on that thread.
class cThreadWorker : public QObject
{
    Q_OBJECT

public:
    explicit cThreadWorker(QObject* parent = nullptr);
    ~cThreadWorker() override;

protected slots:
    virtual void InitOnThread();

private slots:
    // Ends the event loop of the worker's thread (run on that thread, after what was sent before).
    void EndThread();

private:
    friend class cThreadController;
};

// Owns a thread and runs one worker on it. The worker belongs to the thread from StartWorker on and is
// deleted on that thread when its event loop ends; destroying the controller ends the loop, waits for the
// thread and so for the worker's deletion.
class cThreadController : public QObject
{
    Q_OBJECT

public:
    explicit cThreadController(QThread::Priority priority = QThread::NormalPriority, QObject* parent = nullptr);
    ~cThreadController() override;

    void StartWorker(cThreadWorker* worker);
    QThread* Thread() const;

signals:
    // Asks the worker's thread to end once it has handled what was sent to it before (see EndAfterPendingWork).
    void EndRequested();

protected:
    // Lets the worker's thread end once it has handled the events already sent to it, and waits until the
    // worker is deleted and the thread has ended. Without it the destructor ends the thread's loop at once.
    void EndAfterPendingWork();

private:
    class cWorkerThread;

    cWorkerThread* mThread;
    QThread::Priority mPriority;
};
