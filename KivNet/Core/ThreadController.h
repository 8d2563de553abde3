#pragma once

#include <QObject>
#include <QThread>

#include <atomic>

// A worker object run on a thread of its own; InitOnThread() runs first thing on that thread.
class cThreadWorker : public QObject
{
    Q_OBJECT

public:
    explicit cThreadWorker(QObject* parent = nullptr);
    ~cThreadWorker() override;

protected slots:
    virtual void InitOnThread();

private:
    friend class cThreadController;
    // Set by the controller: the worker's destructor (on the worker's thread, as it ends) raises it.
    std::atomic<bool>* mGoneFlag = nullptr;
};

// Owns a thread and runs one worker on it. The worker belongs to the thread from StartWorker on and is
// deleted when the thread finishes; destroying the controller quits the thread and waits for it.
class cThreadController : public QObject
{
    Q_OBJECT

public:
    explicit cThreadController(QThread::Priority priority = QThread::NormalPriority, QObject* parent = nullptr);
    ~cThreadController() override;

    void StartWorker(cThreadWorker* worker);
    QThread* Thread() const { return mThread; }

private:
    QThread* mThread;
    QThread::Priority mPriority;
    std::atomic<bool> mWorkerGone{false};
};
