#include "KivNet/Core/ThreadController.h"

cThreadWorker::cThreadWorker(QObject* parent)
    : QObject(parent)
{
}

cThreadWorker::~cThreadWorker() = default;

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
    delete mThread;
}

void cThreadController::StartWorker(cThreadWorker* worker)
{
    worker->moveToThread(mThread);
    connect(mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    connect(mThread, &QThread::finished, worker, &QObject::deleteLater);
    mThread->start(mPriority);
}
