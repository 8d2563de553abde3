/*
 * Measures how long the creating thread takes to run a queued slot. A low-priority thread emits a
 * signal about once a second, unless the previous one is still unanswered. The sender records
 * mSentTime and mPingPending; the slot stores mCaughtTime and then raises mPingAnswered, and the
 * next check consumes that answer and may report it. The loop must have ended before the receiver
 * object is deleted.
 */
#include "Oru-Core/Support/DiagnosticsWatcher.h"

#include "Common/Qt/HeavyProfile.h"

#include <QDateTime>
#include <QLocale>

#include <cstdio>

namespace
{
constexpr int kCheckIntervalMs = 1000;
constexpr int kSleepSliceMs = 10;
constexpr int kFinishPollMs = 100;
constexpr qint64 kSlowPingMs = 499;
// The two message-pool sizes.
constexpr int kPoolSizes[2] = {256, 15000};

QTime TimeOf(qint64 millisecondsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch).time();
}
} // namespace

cEventWatcher::cEventWatcher(cDiagnosticsWatcher* watcher)
    : mWatcher(watcher)
{
    // The signal is emitted on the watcher thread, so the queued connection is what moves
    // CatchPing to the thread this object belongs to; a direct call would measure nothing.
    connect(this, &cEventWatcher::EventPing, this, &cEventWatcher::CatchPing, Qt::QueuedConnection);
}

void cEventWatcher::CatchPing()
{
    mWatcher->PingCaught();
}

cDiagnosticsWatcher::cDiagnosticsWatcher(bool watchEventThread, bool fileOption)
    : mWatchEventThread(watchEventThread)
    , mFileOption(fileOption)
    , mEventWatcher(new cEventWatcher(this))
{
    setObjectName(QStringLiteral("MessPoolUsageWatcherThread"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    mSentTime.store(now);
    mCaughtTime.store(now);
    if (mFileOption && mWatchEventThread)
    {
        const QDateTime started = QDateTime::fromMSecsSinceEpoch(now);
        const QString stamp = QLocale::c().toString(started.date(), QStringLiteral("ddd MMM d yyyy")) +
                              QLatin1Char(':') + TimeOfDayText(started.time());
        for (int pool = 0; pool < 2; ++pool)
        {
            mPoolLogFileNames[pool] = QStringLiteral("MessPoolLog:Pool:%1:%2.txt").arg(kPoolSizes[pool]).arg(stamp);
        }
    }
    // Started last because run reads the members set above.
    start(QThread::LowestPriority);
}

cDiagnosticsWatcher::~cDiagnosticsWatcher()
{
    // The loop never waits for an answer, so this ends even when the destroying thread is the one
    // being pinged.
    mRunning.store(false);
    while (!mFinished.load())
    {
        QThread::msleep(kFinishPollMs);
    }
    wait();
    delete mEventWatcher;
}

void cDiagnosticsWatcher::PingCaught()
{
    mCaughtTime.store(QDateTime::currentMSecsSinceEpoch(), std::memory_order_relaxed);
    // The release store pairs with the acquire load in CheckEventThreadPing, so whoever sees the
    // flag also sees the caught time stored before it.
    mPingAnswered.store(true, std::memory_order_release);
}

QString cDiagnosticsWatcher::TimeOfDayText(const QTime& time)
{
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3-%4")
        .arg(time.hour(), 2, 10, zero)
        .arg(time.minute(), 2, 10, zero)
        .arg(time.second(), 2, 10, zero)
        .arg(time.msec(), 3, 10, zero);
}

QString cDiagnosticsWatcher::PingReport(qint64 delayMs, const QTime& sentTime)
{
    if (delayMs <= kSlowPingMs)
    {
        return QString();
    }
    return QStringLiteral("EventThread ping took: %1  ping called at %2")
        .arg(FormatDuration(static_cast<SLONG>(delayMs)), TimeOfDayText(sentTime));
}

void cDiagnosticsWatcher::run()
{
    while (mRunning.load())
    {
        if (mWatchEventThread)
        {
            CheckEventThreadPing();
        }
        // Sleeping in 10 ms slices lets a cleared mRunning end the thread quickly instead of after
        // a full second.
        for (int slept = 0; slept < kCheckIntervalMs && mRunning.load(); slept += kSleepSliceMs)
        {
            QThread::msleep(kSleepSliceMs);
        }
    }
    mFinished.store(true);
}

void cDiagnosticsWatcher::CheckEventThreadPing()
{
    // With an event thread blocked for 3200 ms, the checks at about 1, 2 and 3 seconds find no
    // answer and send nothing; the one at about 4 seconds reports 3200 ms and pings again.
    if (mPingAnswered.load(std::memory_order_acquire))
    {
        mPingAnswered.store(false, std::memory_order_relaxed);
        mPingPending.store(false, std::memory_order_relaxed);
        const qint64 sent = mSentTime.load(std::memory_order_relaxed);
        const QString report = PingReport(mCaughtTime.load(std::memory_order_relaxed) - sent, TimeOf(sent));
        if (!report.isEmpty())
        {
            Report(report);
        }
    }
    if (!mPingPending.load(std::memory_order_relaxed))
    {
        SendEventThreadPing();
    }
}

void cDiagnosticsWatcher::SendEventThreadPing()
{
    mSentTime.store(QDateTime::currentMSecsSinceEpoch(), std::memory_order_relaxed);
    mPingPending.store(true, std::memory_order_release);
    emit mEventWatcher->EventPing();
}

void cDiagnosticsWatcher::Report(const QString& message)
{
    const QString report =
        QStringLiteral("\r\n%1  --  %2\r\n").arg(TimeOfDayText(QTime::currentTime()), message);
    if (!mFileOption)
    {
        printf("LogEvent report snipit\n%s\r\nLogEvent report snipit end\r\n\n", report.toLocal8Bit().constData());
        fflush(stdout);
    }
    // Emitted on the watcher thread, with or without the file option.
    emit Reported(report);
}
