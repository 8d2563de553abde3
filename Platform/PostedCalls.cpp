/*
 * Gathers calls under a mutex and runs them in batches on the receiving object's thread; only the
 * Add that finds the queue empty queues a run.
 */
#include "Platform/PostedCalls.h"

bool cPostedCallQueue::Add(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const bool first = mCalls.empty();
    mCalls.push_back(std::move(call));
    return first;
}

void cPostedCallQueue::RunAll()
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        calls.swap(mCalls);
    }
    // The mutex is free by now, so a call may post another, which waits for a new run.
    for (std::function<void()>& call : calls)
    {
        call();
    }
}

cPostedCalls::cPostedCalls(QObject* parent)
    : QObject(parent)
{
}

void cPostedCalls::Post(std::function<void()> call)
{
    // One queued run takes every call waiting when it runs.
    if (call && mCalls.Add(std::move(call)))
    {
        QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
    }
}

void cPostedCalls::RunPosted()
{
    mCalls.RunAll();
}
