/*
 * Runs the logger as the program does, on its own thread, owned by a cEventLoggerController.
 * Creating the controller sets the global cEventLogger::Instance(), and deleting it writes what is
 * pending and clears that pointer. Requests go to the logger's thread and the answers come back as
 * signals, so the tests poll with WaitUntil instead of reading results at once. A log file that
 * should be read back must be written before the controller is created.
 */
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/EventLog/EventLoggerController.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "Platform/CommandRunner.h"
#include "kit/TestFiles.h"
#include "kit/TempSystemRoot.h"
#include "kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace TestFiles;

namespace
{
QString LogFile(const QString& suffix = QString())
{
    return GetEventLogsDirectory() + "EventLog.log" + suffix;
}

// How long a test waits for the logger's thread before it gives up; a passing test never waits that long.
constexpr int kPatienceMs = 30000;

// One answer of the logger (RecentEventList or HistoricEventList), taken on the logger's thread and handed to
// the test under a mutex.
class cListAnswer
{
public:
    // Without a receiver object the lambda runs directly on the thread that sends the signal,
    // hence the mutex. It keeps a pointer to this object and is not disconnected, so the object
    // must outlive any answer still to come.
    template <typename Signal>
    cListAnswer(cBaseEventLogger* logger, Signal answer)
    {
        QObject::connect(logger, answer, [this](QList<sTraceEvent> events, UWORD connection, UWORD destination,
                                                UWORD method) {
            std::lock_guard<std::mutex> lock(mMutex);
            // Events, numbers and flag change under one lock, so a test that sees Arrived() also
            // sees the matching list. A later answer replaces the earlier one.
            mEvents = events;
            mNumbers = {connection, destination, method};
            mArrived = true;
        });
    }

    // Stays true after the first answer, so it cannot tell whether a second request has been
    // answered.
    bool Arrived()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mArrived;
    }

    QList<sTraceEvent> Events()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEvents;
    }

    std::vector<UWORD> Numbers()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mNumbers;
    }

private:
    std::mutex mMutex;
    QList<sTraceEvent> mEvents;
    std::vector<UWORD> mNumbers;
    bool mArrived = false;
};

// The logger's texts in a file, line by line.
QStringList FileTexts(const QString& path)
{
    QStringList texts;
    for (const QByteArray& line : Read(path).split('\n'))
    {
        // Only the first delimiter is looked for, and it is 4 characters long. A piece without
        // one, such as the empty piece after the last newline, is skipped. Escapes are left as
        // they stand in the file.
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
    // Rotation raises the suffix of older files, so counting down from 10 gives the order of
    // writing.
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
    // The controller goes first, since deleting it still makes the logger work; only then is the
    // runner taken away.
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
    // The log file is already there when the creating call returns, without waiting.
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

    cListAnswer answer(logger, &cBaseEventLogger::HistoricEventList);
    logger->RequestHistoricEventList(1, 2, 3);
    ASSERT_TRUE(WaitUntil([&] { return answer.Arrived(); }, kPatienceMs));
    // The three numbers of the request come back unchanged, which lets a caller match an answer to
    // its request.
    EXPECT_EQ(answer.Numbers(), (std::vector<UWORD>{1, 2, 3}));
    const QList<sTraceEvent> historic = answer.Events();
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
                // Five events of each thread, numbers 49, 99, 149, 199 and 249, go in as errors.
                // They must keep their place among the ordinary ones.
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
    // All threads must have ended before the files are released, because events logged after that
    // are not written.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_TRUE(logger->HasErrorEvent());
    logger->ReleaseFiles();

    // Each line takes at least 44 bytes, so 1000 of them far exceed the 25000 at which a file is
    // rotated. The events are spread over several files and all have to be read.
    const QStringList texts = AllFileTexts();
    ASSERT_EQ(texts.size(), 1 + kThreads * kEventsPerThread);
    EXPECT_EQ(texts[0], "from last run");
    // Threads may mix freely, but each one's own events must stay in order. For "thread 2 event
    // 17", words[1] picks the counter and words[3] must equal its value, 17, which then moves on
    // to 18.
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
    // The application object as receiver and the queued connection bring the lambda to the test's
    // thread, so the plain bool needs no lock.
    QObject::connect(mController->Logger(), &cBaseEventLogger::ErrorEventOccurred, QCoreApplication::instance(),
                     [&](sTraceEvent event) { occurred = QByteArray(event.mText).startsWith("ERROR: Lost"); },
                     Qt::QueuedConnection);
    LOG_EVENT("System %s", "Started");
    LOG_ERROR("Lost %d", 7);
    EXPECT_TRUE(WaitUntil([&] { return occurred; }, kPatienceMs));
    // The once-a-second timer writes both events, however late it runs.
    QStringList written;
    // The assignment inside the condition keeps the texts of the last read for the checks below.
    ASSERT_TRUE(WaitUntil([&] { return (written = FileTexts(LogFile())).size() == 2; }, kPatienceMs)) << written.size();
    EXPECT_EQ(written[0], "System Started");
    // LOG_ERROR puts "ERROR: " in front and adds a tab and the place of the call, whereas
    // LOG_EVENT leaves its text as it is.
    EXPECT_TRUE(written[1].startsWith("ERROR: Lost 7\t(EventLoggerTest.cpp:")) << written[1].toStdString();

    for (const char* text : {"one", "two", "three"})
    {
        cEventLogger::Instance()->LogEvent(text);
    }
    cListAnswer answer(mController->Logger(), &cBaseEventLogger::RecentEventList);
    mController->Logger()->RequestRecentEventList(0, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return answer.Arrived(); }, kPatienceMs));
    const QList<sTraceEvent> recent = answer.Events();
    // The two events already written to the file still count as recent, together with the three
    // new ones.
    ASSERT_EQ(recent.size(), 5);
    EXPECT_STREQ(recent[4].mText, "three");

    // Deleting the controller at once still writes the three events.
    mController.reset();
    // The error's text is taken from the earlier read, so the expectation does not depend on a
    // line number in this file.
    EXPECT_EQ(FileTexts(LogFile()), (QStringList{"System Started", written[1], "one", "two", "three"}));
}

// A receiver on another thread takes the answers from the logger after its notice: historic first, the latest
// answer of each kind only, each taken once.
TEST_F(EventLoggerTest, AnswersWaitForAReceiverOnAnotherThreadLatestOfEachKindHistoricFirst)
{
    const QDateTime then(QDate(2026, 1, 2), QTime(3, 4, 5));
    Write(LogFile(), QLocale::c().toString(then, "ddd MMM d HH:mm:ss yyyy").toLatin1() + " :: from last run\n");
    mController.reset(CreateEventLoggerController());
    cFileEventLogger* logger = mController->Logger();
    cListAnswer historicAnswer(logger, &cBaseEventLogger::HistoricEventList);
    cListAnswer recentAnswer(logger, &cBaseEventLogger::RecentEventList);

    // The recent list is asked for first and once more at the end, so the order checked below is
    // not the order of the requests.
    logger->RequestRecentEventList(0, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return recentAnswer.Arrived(); }, kPatienceMs));
    cEventLogger::Instance()->LogEvent("later");
    logger->RequestHistoricEventList(0, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return historicAnswer.Arrived(); }, kPatienceMs));
    logger->RequestRecentEventList(0, 0, 0);
    // Arrived() has been true since the first recent answer, so this waits for the content of the
    // second one.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QList<sTraceEvent> events = recentAnswer.Events();
            return !events.isEmpty() && QByteArray(events.last().mText) == "later";
        },
        kPatienceMs));

    const std::vector<cBaseEventLogger::sEventListAnswer> answers = logger->TakeEventListAnswers();
    // Three answers were given but two are kept: the second recent one has replaced the first. The
    // assertion also guards the indexing that follows.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].mHistoric);
    ASSERT_EQ(answers[0].mEvents.size(), 1);
    EXPECT_STREQ(answers[0].mEvents[0].mText, "from last run");
    EXPECT_FALSE(answers[1].mHistoric);
    ASSERT_FALSE(answers[1].mEvents.isEmpty());
    EXPECT_STREQ(answers[1].mEvents.last().mText, "later");
    // Taking the answers empties the store, so none is handled twice.
    EXPECT_TRUE(logger->TakeEventListAnswers().empty());
}
