#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/EventLog/EventLoggerController.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "Platform/CommandRunner.h"
#include "TestFiles.h"
#include "kit/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <memory>
#include <thread>
#include <vector>

using namespace TestFiles;

namespace
{
QString LogFile(const QString& suffix = QString())
{
    return GetEventLogsDirectory() + "EventLog.log" + suffix;
}

// Runs the main thread's event loop until the condition holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

// The logger's texts in a file, line by line.
QStringList FileTexts(const QString& path)
{
    QStringList texts;
    for (const QByteArray& line : Read(path).split('\n'))
    {
        const int delimiter = line.indexOf(" :: ");
        if (delimiter >= 0)
        {
            texts.append(QString::fromLatin1(line.mid(delimiter + 4)));
        }
    }
    return texts;
}

// The texts of every log file, oldest file first.
QStringList AllFileTexts()
{
    QStringList texts;
    for (int suffix = 10; suffix >= 1; --suffix)
    {
        texts += FileTexts(LogFile("." + QString::number(suffix)));
    }
    return texts + FileTexts(LogFile());
}

class EventLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override { cCommandRunner::SetInstance(&mRunner); }
    void TearDown() override
    {
        mController.reset();
        cCommandRunner::SetInstance(nullptr);
    }

    cTempSystemRoot mRoot;
    cSandboxCommandRunner mRunner;
    std::unique_ptr<cEventLoggerController> mController;
};
} // namespace

TEST_F(EventLoggerTest, NoLoggerBeforeTheControllerNorAfterIt)
{
    EXPECT_EQ(cEventLogger::Instance(), nullptr);
    EXPECT_EQ(cEventLogger::InstanceObject(), nullptr);
    mController.reset(CreateEventLoggerController());
    EXPECT_EQ(cEventLogger::Instance(), mController->Logger());
    EXPECT_EQ(cEventLogger::InstanceObject(), mController->Logger());
    EXPECT_TRUE(QFileInfo::exists(LogFile()));
    mController.reset();
    EXPECT_EQ(cEventLogger::Instance(), nullptr);
}

TEST_F(EventLoggerTest, EventsOfManyThreadsReachTheFileInOrder)
{
    const QDateTime then(QDate(2026, 1, 2), QTime(3, 4, 5));
    Write(LogFile(), QLocale::c().toString(then, "ddd MMM d HH:mm:ss yyyy").toLatin1() + " :: from last run\n");
    mController.reset(CreateEventLoggerController());
    cFileEventLogger* logger = mController->Logger();

    QList<sTraceEvent> historic;
    bool historicArrived = false;
    QObject::connect(logger, &cBaseEventLogger::HistoricEventList, QCoreApplication::instance(),
                     [&](QList<sTraceEvent> events, UWORD connection, UWORD destination, UWORD method) {
                         historic = events;
                         historicArrived = connection == 1 && destination == 2 && method == 3;
                     },
                     Qt::QueuedConnection);
    logger->RequestHistoricEventList(1, 2, 3);
    ASSERT_TRUE(WaitFor([&] { return historicArrived; }));
    ASSERT_EQ(historic.size(), 1);
    EXPECT_STREQ(historic[0].mText, "from last run");
    EXPECT_EQ(historic[0].mTime, then);

    constexpr int kThreads = 4;
    constexpr int kEventsPerThread = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t] {
            for (int i = 0; i < kEventsPerThread; ++i)
            {
                const QByteArray text = "thread " + QByteArray::number(t) + " event " + QByteArray::number(i);
                if (i % 50 == 49)
                {
                    cEventLogger::Instance()->LogErrorEvent(text.constData());
                }
                else
                {
                    cEventLogger::Instance()->LogEvent(text.constData());
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_TRUE(logger->HasErrorEvent());
    logger->ReleaseFiles();

    const QStringList texts = AllFileTexts();
    ASSERT_EQ(texts.size(), 1 + kThreads * kEventsPerThread);
    EXPECT_EQ(texts[0], "from last run");
    std::vector<int> next(kThreads, 0);
    for (int i = 1; i < texts.size(); ++i)
    {
        const QStringList words = texts[i].split(' ');
        ASSERT_EQ(words.size(), 4) << texts[i].toStdString();
        const int thread = words[1].toInt();
        EXPECT_EQ(words[3].toInt(), next[thread]++) << texts[i].toStdString();
    }
}

TEST_F(EventLoggerTest, TheTimerWritesAndTheControllerFlushesWhatIsLeft)
{
    mController.reset(CreateEventLoggerController());
    bool occurred = false;
    QObject::connect(mController->Logger(), &cBaseEventLogger::ErrorEventOccurred, QCoreApplication::instance(),
                     [&](sTraceEvent event) { occurred = QByteArray(event.mText).startsWith("ERROR: Lost"); },
                     Qt::QueuedConnection);
    LOG_EVENT("System %s", "Started");
    LOG_ERROR("Lost %d", 7);
    EXPECT_TRUE(WaitFor([&] { return occurred; }));
    // Within a second and a half the timer has written both events.
    EXPECT_TRUE(WaitFor([] { return FileTexts(LogFile()).size() == 2; }, 2500));
    EXPECT_EQ(FileTexts(LogFile())[0], "System Started");
    EXPECT_TRUE(FileTexts(LogFile())[1].startsWith("ERROR: Lost 7\t(EventLoggerTest.cpp:"));

    for (const char* text : {"one", "two", "three"})
    {
        cEventLogger::Instance()->LogEvent(text);
    }
    QList<sTraceEvent> recent;
    QObject::connect(mController->Logger(), &cBaseEventLogger::RecentEventList, QCoreApplication::instance(),
                     [&](QList<sTraceEvent> events, UWORD, UWORD, UWORD) { recent = events; }, Qt::QueuedConnection);
    mController->Logger()->RequestRecentEventList(0, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return recent.size() == 5; }));
    EXPECT_STREQ(recent[4].mText, "three");

    // Deleting the controller at once still writes the three events.
    mController.reset();
    EXPECT_EQ(FileTexts(LogFile()), (QStringList{"System Started", FileTexts(LogFile())[1], "one", "two", "three"}));
}
