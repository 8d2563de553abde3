#include "Oru-Core/Support/DiagnosticsWatcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <mutex>

namespace
{
void PumpEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
} // namespace

TEST(DiagnosticsWatcher, ReportTexts)
{
    EXPECT_EQ(cDiagnosticsWatcher::TimeOfDayText(QTime(1, 2, 3, 4)), "01:02:03-004");
    EXPECT_TRUE(cDiagnosticsWatcher::PingReport(499, QTime(9, 0)).isEmpty());
    EXPECT_EQ(cDiagnosticsWatcher::PingReport(500, QTime(9, 30, 0, 5)),
              "EventThread ping took: 500ms  ping called at 09:30:00-005");
    EXPECT_EQ(cDiagnosticsWatcher::PingReport(75000, QTime(23, 59, 59, 999)),
              "EventThread ping took: 1min 15sec 0ms  ping called at 23:59:59-999");
}

TEST(DiagnosticsWatcher, ReportsOnlyASlowEventThread)
{
    std::mutex mutex;
    QStringList reports;
    cDiagnosticsWatcher watcher(true, false);
    EXPECT_EQ(watcher.objectName(), "MessPoolUsageWatcherThread");
    EXPECT_TRUE(watcher.PoolLogFileName(0).isEmpty());
    QObject::connect(&watcher, &cDiagnosticsWatcher::Reported, &watcher,
                     [&](const QString& report) {
                         std::lock_guard<std::mutex> lock(mutex);
                         reports.append(report);
                     },
                     Qt::DirectConnection);
    // A responsive event thread: pings come back at once and nothing is reported.
    PumpEvents(2200);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(reports.isEmpty());
    }
    // A blocked event thread: the pending ping is answered late and reported once it is. The block lasts several
    // of the watcher's one-second checks, so that a ping is sent early in it even when a loaded machine (or a
    // sanitizer) stretches the watcher's sleeps.
    QThread::msleep(4000);
    QElapsedTimer timer;
    timer.start();
    for (;;)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::lock_guard<std::mutex> lock(mutex);
        if (!reports.isEmpty() || timer.elapsed() > 10000)
        {
            break;
        }
    }
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("\r\n"));
    EXPECT_TRUE(reports[0].contains("  --  EventThread ping took: ")) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains("ms  ping called at ")) << reports[0].toStdString();
}

TEST(DiagnosticsWatcher, FileOptionPreparesThePoolLogNames)
{
    cDiagnosticsWatcher watcher(true, true);
    EXPECT_TRUE(watcher.PoolLogFileName(0).startsWith("MessPoolLog:Pool:256:"));
    EXPECT_TRUE(watcher.PoolLogFileName(1).startsWith("MessPoolLog:Pool:15000:"));
    EXPECT_TRUE(watcher.PoolLogFileName(1).endsWith(".txt"));
}
