#include "KivNet/Core/ThreadController.h"

#include "Platform/HandOver.h"
#include "Platform/JoinableThread.h"

#include <QPointer>

// The controller's thread: runs its event loop, then deletes the worker on this thread, before the end of
// the thread is marked for Join(). The worker's QObject base disconnects from the controller as it goes, so
// the controller must outlive that; Join() orders it before the controller's own destruction. The controller
// hands the end over before it asks the loop to end, so what it did before comes before the worker's deletion.
class cThreadController::cWorkerThread : public cJoinableThread
{
public:
    void SetWorker(cThreadWorker* worker) { mWorker = worker; }
    cHandOver& EndHandOver() { return mEndHandOver; }

protected:
    void Run() override
    {
        exec();
        mEndHandOver.Acquire();
        delete mWorker.data();
    }

private:
    QPointer<cThreadWorker> mWorker;
    cHandOver mEndHandOver;
};

cThreadWorker::cThreadWorker(QObject* parent)
    : QObject(parent)
{
}

cThreadWorker::~cThreadWorker() = default;

void cThreadWorker::InitOnThread()
{
}

void cThreadWorker::EndThread()
{
    thread()->quit();
}

cThreadController::cThreadController(QThread::Priority priority, QObject* parent)
    : QObject(parent)
    , mThread(new cWorkerThread)
    , mPriority(priority)
{
}

cThreadController::~cThreadController()
{
    mThread->EndHandOver().Release();
    mThread->quit();
    mThread->Join();
    delete mThread;
}

QThread* cThreadController::Thread() const
{
    return mThread;
}

void cThreadController::StartWorker(cThreadWorker* worker)
{
    mThread->SetWorker(worker);
    worker->moveToThread(mThread);
    connect(mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    connect(this, &cThreadController::EndRequested, worker, &cThreadWorker::EndThread);
    mThread->start(mPriority);
}

void cThreadController::EndAfterPendingWork()
{
    mThread->EndHandOver().Release();
    emit EndRequested();
    mThread->Join();
}
