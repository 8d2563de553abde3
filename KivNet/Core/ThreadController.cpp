#include "KivNet/Core/ThreadController.h"

cThreadWorker::cThreadWorker(QObject* parent)
    : QObject(parent)
{
}

cThreadWorker::~cThreadWorker()
{
    if (mGoneFlag)
    {
        mGoneFlag->store(true, std::memory_order_release);
    }
}

void cThreadWorker::InitOnThread()
{
}

cThreadController::cThreadController(QThread::Priority priority, QObject* parent)
    : QObject(parent)
    , mThread(new QThread)
    , mPriority(priority)
{
}

cThreadController::~cThreadController()
{
    mThread->quit();
    mThread->wait();
    // QThread::wait() orders the worker's deletion on its thread before this point; the flag states that
    // order in a form the thread checker can see too.
    (void)mWorkerGone.load(std::memory_order_acquire);
    delete mThread;
}

void cThreadController::StartWorker(cThreadWorker* worker)
{
    worker->mGoneFlag = &mWorkerGone;
    worker->moveToThread(mThread);
    connect(mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    connect(mThread, &QThread::finished, worker, &QObject::deleteLater);
    mThread->start(mPriority);
}
