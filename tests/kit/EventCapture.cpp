/*
 * Collects event and error texts in two separate lists under one mutex, so threads may log while a
 * test reads. Alias events join the ordinary list; errors stay out of it, and so out of Count.
 */
#include "kit/EventCapture.h"

cEventCapture::cEventCapture()
{
    Publish(this, nullptr);
}

cEventCapture::~cEventCapture()
{
    Publish(nullptr, nullptr);
}

void cEventCapture::LogEvent(const char* text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEvents.emplace_back(text);
}

void cEventCapture::LogEventAlias(const char* text)
{
    // LogEvent takes the lock; holding it here as well would lock the non-recursive mutex twice.
    LogEvent(text);
}

void cEventCapture::LogErrorEvent(const char* text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mErrorEvents.emplace_back(text);
    mErrorSeen = true;
}

bool cEventCapture::HasErrorEvent()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mErrorSeen;
}

void cEventCapture::PermanentlyRemoveAllLogs()
{
    Clear();
}

std::vector<std::string> cEventCapture::Events() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The copy is made under the lock, so the caller can walk it while other threads log.
    return mEvents;
}

std::vector<std::string> cEventCapture::ErrorEvents() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mErrorEvents;
}

int cEventCapture::Count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    int count = 0;
    for (const std::string& event : mEvents)
    {
        count += event == text ? 1 : 0;
    }
    return count;
}

void cEventCapture::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEvents.clear();
    mErrorEvents.clear();
    mErrorSeen = false;
}
