#pragma once

#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/ThreadController.h"
#include "Oru-Core/EventLog/TraceEvent.h"

#include <QList>

#include <atomic>

// The event logger without files: it keeps the events in memory and answers for lists of them. It lives on a
// thread of its own. Any thread may log: the three log operations only build an event and emit signals, and
// the list and counters are touched on the logger's thread alone, reached through queued request signals.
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

signals:
    void EventOccurred(sTraceEvent event);
    void ErrorEventOccurred(sTraceEvent event);
    void EventLogsCleared();
    void RecentEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD destination, UWORD method);
    void HistoricEventList(QList<sTraceEvent> events, UWORD connectionId, UWORD destination, UWORD method);

    void AddEventSignal(sTraceEvent event);
    void PermanentlyRemoveAllLogsSignal();
    void RequestRecentEventListSignal(UWORD connectionId, UWORD destination, UWORD method);
    void RequestHistoricEventListSignal(UWORD connectionId, UWORD destination, UWORD method);

public slots:
    virtual void PermanentlyRemoveAllLogsSlot();

protected slots:
    void InitOnThread() override;

private slots:
    void AddEventSlot(sTraceEvent event);
    void RequestRecentEventListSlot(UWORD connectionId, UWORD destination, UWORD method);
    void RequestHistoricEventListSlot(UWORD connectionId, UWORD destination, UWORD method);

protected:
    void SetInitialised() { mInitialised.store(true, std::memory_order_release); }
    // Where the recent events begin in the list.
    int RecentStart() const;

    QList<sTraceEvent> mEvents;
    bool mUnflushed = false;
    std::atomic<bool> mErrorLogged{false};
    int mTimerId = 0;
    SLONG mRecentCount = 0;

private:
    sTraceEvent MakeEvent(const char* text) const;

    std::atomic<bool> mInitialised{false};
};
