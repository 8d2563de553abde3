#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QTime>

#include <atomic>

class cDiagnosticsWatcher;

// Answers the watcher's pings on the thread that created the watcher (the event thread).
class cEventWatcher : public QObject
{
    Q_OBJECT

public:
    explicit cEventWatcher(cDiagnosticsWatcher* watcher);

signals:
    void EventPing();

public slots:
    void CatchPing();

private:
    cDiagnosticsWatcher* mWatcher;
};

// A diagnostic thread ("MessPoolUsageWatcherThread") that measures how quickly the thread that created it
// answers a queued ping, and reports pings that took half a second or more. At most one ping is in flight; a
// blocked event thread shows as the absence of any report until it answers.
class cDiagnosticsWatcher : public QThread
{
    Q_OBJECT

public:
    // fileOption: the report is not printed; two message-pool log file names are prepared (nothing is
    // written to them).
    cDiagnosticsWatcher(bool watchEventThread, bool fileOption);
    ~cDiagnosticsWatcher() override;

    // The event thread caught the pending ping (called by the event watcher).
    void PingCaught();

    // "hh:mm:ss-zzz".
    static QString TimeOfDayText(const QTime& time);
    // The report of a ping answered after delayMs that was sent at sentTime; empty below 500 ms.
    static QString PingReport(qint64 delayMs, const QTime& sentTime);

    // The message-pool log file names of the file option (empty without it).
    QString PoolLogFileName(int pool) const { return pool >= 0 && pool < 2 ? mPoolLogFileNames[pool] : QString(); }

signals:
    // Every report, as it is printed.
    void Reported(const QString& report);

protected:
    void run() override;

private:
    void CheckEventThreadPing();
    void SendEventThreadPing();
    void Report(const QString& message);

    const bool mWatchEventThread;
    const bool mFileOption;
    std::atomic<bool> mFinished{false};
    std::atomic<bool> mRunning{true};
    std::atomic<bool> mPingPending{false};
    std::atomic<bool> mPingAnswered{false};
    // Milliseconds since the epoch.
    std::atomic<qint64> mSentTime{0};
    std::atomic<qint64> mCaughtTime{0};
    cEventWatcher* mEventWatcher;
    QString mPoolLogFileNames[2];
};
