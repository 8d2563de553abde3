#include "Platform/JoinableThread.h"

cJoinableThread::cJoinableThread(QObject* parent)
    : QThread(parent)
{
}

cJoinableThread::~cJoinableThread()
{
    // An owner that waited with QThread::wait() before deleting the thread gets the same order as with Join().
    (void)mEnded.load(std::memory_order_acquire);
}

void cJoinableThread::Join()
{
    wait();
    // After wait() the flag is set whenever the thread ran; reading it pairs with the store below.
    (void)mEnded.load(std::memory_order_acquire);
}

void cJoinableThread::run()
{
    Run();
    mEnded.store(true, std::memory_order_release);
}
