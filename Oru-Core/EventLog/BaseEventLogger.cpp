/*
 * Carries events and requests from the calling threads to the logger's thread and hands lists of
 * events back. Logging fills mWaiting under a mutex, and AddEventSlot later moves the whole batch
 * to mEvents, which the slots here use without a lock. mRecentCount divides that list into
 * historic events in front and recent ones behind. An answer goes out both as a signal and through
 * TakeEventListAnswers.
 */
#include "Oru-Core/EventLog/BaseEventLogger.h"

namespace
{
constexpr int kFlushIntervalMs = 1000;
}

cBaseEventLogger::cBaseEventLogger()
{
    RegisterTraceEventMetaTypes();
    // Sender and receiver are the same object, but the signal is emitted on the caller's thread.
    // The queued connection makes the slot run on the thread the logger lives on.
    connect(this, &cBaseEventLogger::AddEventSignal, this, &cBaseEventLogger::AddEventSlot, Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::PermanentlyRemoveAllLogsSignal, this,
            &cBaseEventLogger::PermanentlyRemoveAllLogsSlot, Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::RequestRecentEventListSignal, this, &cBaseEventLogger::RequestRecentEventListSlot,
            Qt::QueuedConnection);
    connect(this, &cBaseEventLogger::RequestHistoricEventListSignal, this,
            &cBaseEventLogger::RequestHistoricEventListSlot, Qt::QueuedConnection);
}

cBaseEventLogger::~cBaseEventLogger() = default;

sTraceEvent cBaseEventLogger::QueueEvent(const char* text)
{
    sTraceEvent event;
    bool requestAdd = false;
    {
        std::lock_guard<std::mutex> lock(mWaitingMutex);
        event = sTraceEvent(QDateTime::currentDateTime(), text);
        mWaiting.push_back(event);
        requestAdd = !mAddRequested;
        mAddRequested = true;
    }
    // One request is outstanding at a time; the slot takes every event that waits when it runs.
    if (requestAdd)
    {
        emit AddEventSignal();
    }
    return event;
}

void cBaseEventLogger::LogEvent(const char* text)
{
    const sTraceEvent event = QueueEvent(text);
    emit EventOccurred(event);
}

void cBaseEventLogger::LogEventAlias(const char* text)
{
    LogEvent(text);
}

void cBaseEventLogger::LogErrorEvent(const char* text)
{
    const sTraceEvent event = QueueEvent(text);
    mErrorLogged.store(true, std::memory_order_relaxed);
    emit ErrorEventOccurred(event);
}

void cBaseEventLogger::RequestRecentEventList(UWORD connectionId, UWORD destination, UWORD method)
{
    // The release has to come before the signal is queued, because event() acquires it before the
    // slot runs.
    HandOverRequest();
    emit RequestRecentEventListSignal(connectionId, destination, method);
}

void cBaseEventLogger::RequestHistoricEventList(UWORD connectionId, UWORD destination, UWORD method)
{
    HandOverRequest();
    emit RequestHistoricEventListSignal(connectionId, destination, method);
}

bool cBaseEventLogger::HasErrorEvent()
{
    return mErrorLogged.load(std::memory_order_relaxed);
}

void cBaseEventLogger::PermanentlyRemoveAllLogs()
{
    HandOverRequest();
    emit PermanentlyRemoveAllLogsSignal();
}

bool cBaseEventLogger::event(QEvent* event)
{
    mRequests.Acquire();
    return cThreadWorker::event(event);
}

void cBaseEventLogger::InitOnThread()
{
    // Qt starts a timer only from the thread its object lives on, so this cannot move to the
    // constructor.
    mTimerId = startTimer(kFlushIntervalMs);
}

void cBaseEventLogger::AddEventSlot()
{
    std::vector<sTraceEvent> waiting;
    {
        std::lock_guard<std::mutex> lock(mWaitingMutex);
        waiting.swap(mWaiting);
        // Cleared under the same lock as the swap: an event queued after it finds false and emits
        // a new request, so none is left waiting without one.
        mAddRequested = false;
    }
    for (const sTraceEvent& event : waiting)
    {
        mEvents.append(event);
        ++mRecentCount;
        mUnflushed = true;
    }
}

int cBaseEventLogger::RecentStart() const
{
    // With 10 events and a recent count of 3 the start is 7: mid(7) gives the recent three and
    // mid(0, 7) the rest. The count can exceed the size after the list was cleared, and the lower
    // bound then makes every event recent.
    return qBound(0, mEvents.size() - static_cast<int>(mRecentCount), mEvents.size());
}

void cBaseEventLogger::RequestRecentEventListSlot(UWORD connectionId, UWORD destination, UWORD method)
{
    const QList<sTraceEvent> events = mEvents.mid(RecentStart());
    emit RecentEventList(events, connectionId, destination, method);
    KeepAnswer(false, events);
}

void cBaseEventLogger::RequestHistoricEventListSlot(UWORD connectionId, UWORD destination, UWORD method)
{
    const QList<sTraceEvent> events = mEvents.mid(0, RecentStart());
    emit HistoricEventList(events, connectionId, destination, method);
    KeepAnswer(true, events);
}

void cBaseEventLogger::KeepAnswer(bool historic, const QList<sTraceEvent>& events)
{
    {
        const int kind = historic ? 0 : 1;
        std::lock_guard<std::mutex> lock(mAnswersMutex);
        mAnswers[kind].mHistoric = historic;
        mAnswers[kind].mEvents = events;
        // Its own copy of the events, so that the taker's list shares nothing with the logger's thread.
        mAnswers[kind].mEvents.detach();
        mAnswerWaiting[kind] = true;
    }
    // Emitted after the mutex is released, since a directly connected receiver may call
    // TakeEventListAnswers at once, which locks it again.
    emit EventListAnswersWaiting();
}

std::vector<cBaseEventLogger::sEventListAnswer> cBaseEventLogger::TakeEventListAnswers()
{
    std::vector<sEventListAnswer> answers;
    std::lock_guard<std::mutex> lock(mAnswersMutex);
    for (int kind = 0; kind < 2; ++kind)
    {
        if (mAnswerWaiting[kind])
        {
            answers.push_back(std::move(mAnswers[kind]));
            mAnswers[kind] = sEventListAnswer();
            mAnswerWaiting[kind] = false;
        }
    }
    return answers;
}

void cBaseEventLogger::PermanentlyRemoveAllLogsSlot()
{
    // Events still in mWaiting are not touched; the next AddEventSlot adds them to the emptied
    // list.
    mEvents.clear();
    mUnflushed = false;
    mErrorLogged.store(false, std::memory_order_relaxed);
    emit EventLogsCleared();
}
