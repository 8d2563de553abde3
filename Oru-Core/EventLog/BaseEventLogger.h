#pragma once

#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/ThreadController.h"
#include "Oru-Core/EventLog/TraceEvent.h"
#include "Platform/HandOver.h"

#include <QList>

#include <atomic>
#include <mutex>
#include <vector>

// The event logger without files: it keeps the events in memory and answers for lists of them. It lives on a
// thread of its own. Any thread may log: the three log operations build an event, put it into the logger's
// waiting list under a mutex and emit signals; the logger's thread takes the waiting events into its list
// (AddEventSlot, queued) in the order they were made. The list and counters are touched on the logger's thread
// alone, reached through queued request signals.
class cBaseEventLogger : public cThreadWorker, public cEventLogger
{
    Q_OBJECT

public:
    cBaseEventLogger();
    ~cBaseEventLogger() override;

    void LogEvent(const char* text) override;
    void LogEventAlias(const char* text) override;
    void LogErrorEvent(const char* text) override;

    // Ask for the events of this run (recent) or those read from the log files (historic); the answer comes
    // as RecentEventList or HistoricEventList with the three numbers unchanged.
    virtual void RequestRecentEventList(UWORD connectionId, UWORD destination, UWORD method);
    virtual void RequestHistoricEventList(UWORD connectionId, UWORD destination, UWORD method);

    bool HasErrorEvent() override;
    void PermanentlyRemoveAllLogs() override;

    // The logger has finished its start on its thread.
    bool IsInitialised() const { return mInitialised.load(std::memory_order_acquire); }

    // The latest answer of each kind is also kept for receivers on other threads, which take them (historic
    // first) after EventListAnswersWaiting: a list handed over under the mutex instead of in a queued signal's
    // copy, which Qt's queue carries with its own locks. An answer not taken is replaced by the next one.
    struct sEventListAnswer
    {
        bool mHistoric = false;
        QList<sTraceEvent> mEvents;
    };
    std::vector<sEventListAnswer> TakeEventListAnswers();

signals:
    void EventOccurred(sTraceEvent event);
    void ErrorEventOccurred(sTraceEvent event);
    void EventLogsCleared();
    void RecentEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD destination, UWORD method);
    void HistoricEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD destination, UWORD method);
    // Answers wait in TakeEventListAnswers (emitted once per answer).
    void EventListAnswersWaiting();

    // Events are waiting to be added (emitted once until the logger's thread has taken them).
    void AddEventSignal();
    void PermanentlyRemoveAllLogsSignal();
    void RequestRecentEventListSignal(UWORD connectionId, UWORD destination, UWORD method);
    void RequestHistoricEventListSignal(UWORD connectionId, UWORD destination, UWORD method);

public slots:
    virtual void PermanentlyRemoveAllLogsSlot();

protected slots:
    void InitOnThread() override;
    // Appends the waiting events to the list (logger's thread); the file logger also calls it directly when
    // it releases its file.
    void AddEventSlot();

private slots:
    void RequestRecentEventListSlot(UWORD connectionId, UWORD destination, UWORD method);
    void RequestHistoricEventListSlot(UWORD connectionId, UWORD destination, UWORD method);

protected:
    // Every event the logger handles on its thread (queued requests, the timer) comes after what the
    // requesting threads did before they handed their requests over.
    bool event(QEvent* event) override;
    // Called by every request just before its queued signal.
    void HandOverRequest() { mRequests.Release(); }

    void SetInitialised() { mInitialised.store(true, std::memory_order_release); }
    // Where the recent events begin in the list.
    int RecentStart() const;

    QList<sTraceEvent> mEvents;
    bool mUnflushed = false;
    std::atomic<bool> mErrorLogged{false};
    int mTimerId = 0;
    SLONG mRecentCount = 0;

private:
    // Makes the event and puts it into the waiting list.
    sTraceEvent QueueEvent(const char* text);
    // Keeps an answer for TakeEventListAnswers and says so.
    void KeepAnswer(bool historic, const QList<sTraceEvent>& events);

    std::atomic<bool> mInitialised{false};
    cHandOver mRequests;
    // Events made by the logging threads that the logger's thread has not taken yet. Time stamps are taken
    // under the mutex too, so the list is in time order.
    std::mutex mWaitingMutex;
    std::vector<sTraceEvent> mWaiting;
    // Answers not yet taken by TakeEventListAnswers: [0] historic, [1] recent.
    std::mutex mAnswersMutex;
    sEventListAnswer mAnswers[2];
    bool mAnswerWaiting[2] = {false, false};
    bool mAddRequested = false;
};
