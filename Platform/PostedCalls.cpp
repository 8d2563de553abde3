#include "Platform/PostedCalls.h"

cPostedCalls::cPostedCalls(QObject* parent)
    : QObject(parent)
{
}

void cPostedCalls::Post(std::function<void()> call)
{
    if (!call)
    {
        return;
    }
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        first = mCalls.empty();
        mCalls.push_back(std::move(call));
    }
    // One queued run takes every call waiting when it runs.
    if (first)
    {
        QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
    }
}

void cPostedCalls::RunPosted()
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        calls.swap(mCalls);
    }
    for (std::function<void()>& call : calls)
    {
        call();
    }
}
