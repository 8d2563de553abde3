/*
 * Drives a cFileEventLogger without a thread of its own, against real files below a temporary
 * system root, and compares the resulting files, signals and event lists. A test usually writes
 * log files first, calls Start() so that the logger picks them up, logs events, and then calls
 * Deliver() to run the requests that logging has queued. Flush() or ReleaseFiles() must follow
 * before a test reads the events from disk, since no timer runs here. Other tests cover rotation,
 * the text format, clearing, and the copy to a USB stick.
 */
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Platform/CommandRunner.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace TestFiles;

namespace
{
// Minute and second are below ten, so zero padding shows in the expected strings: "13:05:09" in a
// log line and "130509" in a bundle name.
const QDateTime kCopyTime(QDate(2026, 3, 16), QTime(13, 5, 9));

// Builds a log line without WriteTraceEvent, so the expected format does not depend on the code
// under test. It escapes nothing: a text holding " :: " or "&" would not be a valid line.
QByteArray Line(const QDateTime& time, const char* text)
{
    return QLocale::c().toString(time, "ddd MMM d HH:mm:ss yyyy").toLatin1() + " :: " + text + "\n";
}

QStringList Texts(const QList<sTraceEvent>& events)
{
    QStringList texts;
    for (const sTraceEvent& event : events)
    {
        texts.append(QString::fromLatin1(event.mText));
    }
    return texts;
}

// The file logger driven on the test thread: queued requests are delivered by Deliver().
class EventLogFilesTest : public ::testing::Test
{
protected:
    // The directory has to exist before a test puts its own log files there, which happens before
    // the logger is started.
    void SetUp() override
    {
        cCommandRunner::SetInstance(&mRunner);
        QDir().mkpath(GetEventLogsDirectory());
    }

    // The logger goes first, while the file manager and the command runner are still in place. The
    // runner pointer is cleared last, because mRunner is a member and dies with the fixture.
    void TearDown() override
    {
        mLogger.reset();
        cFileManager::DeleteInstance();
        cCommandRunner::SetInstance(nullptr);
    }

    static QString LogFile(const QString& suffix = QString())
    {
        return GetEventLogsDirectory() + "EventLog.log" + suffix;
    }

    // The direct connection runs InitOnThread inside this call, so the logger is ready on return.
    // The new logger is created before reset() deletes the old one; a test that starts twice
    // therefore resets the old logger or releases its files first.
    cFileEventLogger& Start()
    {
        mLogger.reset(CreateFileEventLogger());
        QMetaObject::invokeMethod(mLogger.get(), "InitOnThread", Qt::DirectConnection);
        EXPECT_TRUE(mLogger->IsInitialised());
        return *mLogger;
    }

    // Handles only what is posted to the logger, on the calling thread. No event loop turns, so an
    // event logged but not delivered stays queued.
    void Deliver() { QCoreApplication::sendPostedEvents(mLogger.get()); }

    QList<sTraceEvent> Historic()
    {
        return AskForList(&cBaseEventLogger::HistoricEventList, &cBaseEventLogger::RequestHistoricEventList);
    }

    QList<sTraceEvent> Recent()
    {
        return AskForList(&cBaseEventLogger::RecentEventList, &cBaseEventLogger::RequestRecentEventList);
    }

    // Asks for a list and delivers the queued request, so the answer comes back at once.
    template <typename Answer, typename Request>
    QList<sTraceEvent> AskForList(Answer answer, Request request)
    {
        QList<sTraceEvent> events;
        // The lambda writes into a local variable, so the connection must be cut before returning;
        // a later answer would otherwise write to a list that is gone. The three numbers of the
        // answer are ignored here.
        auto connection = QObject::connect(mLogger.get(), answer,
                                           [&](QList<sTraceEvent> list, UWORD, UWORD, UWORD) { events = list; });
        (mLogger.get()->*request)(0, 0, 0);
        Deliver();
        QObject::disconnect(connection);
        return events;
    }

    // Members are destroyed in reverse order, so the temporary root outlasts both the runner and
    // the logger.
    cTempSystemRoot mRoot;
    cSandboxCommandRunner mRunner;
    std::unique_ptr<cFileEventLogger> mLogger;
};
} // namespace

TEST_F(EventLogFilesTest, RotatesOnlyPastTheLimit)
{
    // The expected result is worked out from kMaximumFileSize, so the two sizes have to lie on
    // either side of it: a file exactly at the limit stays, one byte more moves it to ".1".
    for (qint64 size : {qint64(25000), qint64(25001)})
    {
        // Each round starts without old files, so a ".1" found after Start() was made in that
        // round.
        QDir(GetEventLogsDirectory()).removeRecursively();
        Write(LogFile(), QByteArray(static_cast<int>(size), 'x'));
        Start();
        const bool rotated = size > cFileEventLogger::kMaximumFileSize;
        EXPECT_EQ(QFileInfo::exists(LogFile(".1")), rotated) << size;
        EXPECT_EQ(QFileInfo(LogFile()).size(), rotated ? 0 : size) << size;
        mLogger.reset();
    }
}

TEST_F(EventLogFilesTest, ElevenRotationsKeepTheNewestTen)
{
    // Rotation needs no InitOnThread; this logger is only given its directory and file name.
    cFileEventLogger logger(GetEventLogsDirectory(), "EventLog.log");
    for (int generation = 1; generation <= 11; ++generation)
    {
        Write(LogFile(), "generation " + QByteArray::number(generation));
        // With 0 as the first argument even these short files are rotated. The returned path is
        // the current file's, which has just been moved away and is free for the next round.
        EXPECT_EQ(logger.RotateFile(0, cFileEventLogger::kRotationLimit), LogFile());
    }
    for (int suffix = 1; suffix <= 10; ++suffix)
    {
        // Each rotation moves a file up by one suffix. After eleven, ".1" holds generation 11 and
        // ".10" holds generation 2, hence 12 - suffix; generation 1 has dropped off the end.
        EXPECT_EQ(Read(LogFile("." + QString::number(suffix))), "generation " + QByteArray::number(12 - suffix)) << suffix;
    }
    EXPECT_FALSE(QFileInfo::exists(LogFile(".11")));
    EXPECT_FALSE(QFileInfo::exists(LogFile()));
    // The order is descending by text, not by number: ".10" sorts between ".2" and ".1". The
    // newest rotated file, ".1", therefore comes last.
    EXPECT_EQ(logger.FindLogFiles(), (QStringList{"EventLog.log.9", "EventLog.log.8", "EventLog.log.7", "EventLog.log.6",
                                                  "EventLog.log.5", "EventLog.log.4", "EventLog.log.3", "EventLog.log.2",
                                                  "EventLog.log.10", "EventLog.log.1"}));
}

TEST_F(EventLogFilesTest, ReadBackTakesTheNewestOlderFileAndTheCurrentOne)
{
    // The lines are one second apart and cross the year: "previous 2" is at 23:59:59 and "current"
    // at midnight on 1 January 2026.
    const QDateTime then(QDate(2025, 12, 31), QTime(23, 59, 58));
    Write(LogFile(".10"), Line(then, "oldest"));
    Write(LogFile(".2"), Line(then, "older"));
    Write(LogFile(".1"), Line(then, "previous 1") + Line(then.addSecs(1), "previous 2"));
    Write(LogFile(), Line(then.addSecs(2), "current"));
    // A file in the same directory that is not a log must not be taken for the newest older one.
    Write(GetEventLogsDirectory() + "crash.dmp", "dump");
    Start();
    const QList<sTraceEvent> historic = Historic();
    EXPECT_EQ(Texts(historic), (QStringList{"previous 1", "previous 2", "current"}));
    ASSERT_EQ(historic.size(), 3);
    EXPECT_EQ(historic[1].mTime, then.addSecs(1));
    // Events read back from files count as historic only; the recent list starts empty on each
    // start.
    EXPECT_TRUE(Recent().isEmpty());

    for (const char* text : {"one", "two", "three"})
    {
        mLogger->LogEvent(text);
    }
    Deliver();
    EXPECT_EQ(Texts(Recent()), (QStringList{"one", "two", "three"}));
    // New events go to the recent list and leave the historic one as it was read at the start.
    EXPECT_EQ(Historic().size(), 3);
}

// A power cut can leave the current file's last line torn; what is logged next starts a line of its own, so
// it keeps its time and text.
TEST_F(EventLogFilesTest, EventsAfterATornLastLineStartALineOfTheirOwn)
{
    const QDateTime then(QDate(2025, 12, 31), QTime(23, 59, 58));
    // The last line has its time and delimiter but no newline. Appending straight after it would
    // join the next event to "cut sh", and that event's own time would be lost.
    Write(LogFile(), Line(then, "before the cut") + "Wed Dec 31 23:59:59 2025 :: cut sh");
    Start();
    mLogger->LogEvent("after the restart");
    Deliver();
    // Writes the pending event and lets go of the file, so that the second logger reads a complete
    // file at its start.
    mLogger->ReleaseFiles();
    Start();
    const QList<sTraceEvent> historic = Historic();
    ASSERT_FALSE(historic.isEmpty());
    EXPECT_EQ(Texts(historic), (QStringList{"before the cut", "cut sh", "after the restart"}));
    EXPECT_TRUE(historic.last().mTime.isValid());
}

// The files are Latin-1: first bytes that look like a UTF-16 byte-order mark do not change how they are read.
TEST_F(EventLogFilesTest, FilesAreReadAsLatin1WhateverTheirFirstBytes)
{
    const QDateTime then(QDate(2025, 12, 31), QTime(23, 59, 58));
    // These are the little-endian and big-endian UTF-16 marks, which a QTextStream detects by
    // default. The mark stands in front of the first line's date, so only the texts are compared.
    for (const QByteArray& mark : {QByteArray("\xff\xfe"), QByteArray("\xfe\xff")})
    {
        Write(LogFile(), mark + Line(then, "first") + Line(then, "caf\xe9"));
        Start();
        EXPECT_EQ(Texts(Historic()), (QStringList{"first", QString::fromLatin1("caf\xe9")})) << mark.toHex().constData();
        mLogger.reset();
    }
}

TEST_F(EventLogFilesTest, TextsSurviveEscapingAndDatesAreWrittenInTheCLocale)
{
    // Holds the default locale in force now, to be put back below; the default is shared by the
    // whole process, later tests included.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString buffer;
    QTextStream out(&buffer);
    sTraceEvent event(kCopyTime, "Scene :: 5 & more");
    WriteTraceEvent(out, event);
    out.flush();
    // The delimiter in the text becomes "&delim;" together with its spaces, and "&" becomes
    // "&amp;", so the only " :: " left in the line is the one after the time. In German the date
    // would have other day and month names.
    EXPECT_EQ(buffer, "Mon Mar 16 13:05:09 2026 :: Scene&delim;5 &amp; more\n");
    QLocale::setDefault(previous);

    // Texts that already look like escapes must come back unchanged. "&delim;" is written as
    // "&amp;delim;"; undoing "&amp;" before "&delim;" would turn it into " :: ". In " :: :: " the
    // two delimiters share the middle space.
    for (const char* text : {"a :: b & c", "&delim;", "&amp;", "x&delim; :: &amp;y", " :: :: ", "&", "plain", ""})
    {
        QString line;
        QTextStream stream(&line);
        WriteTraceEvent(stream, sTraceEvent(kCopyTime, text));
        stream.flush();
        QTextStream in(&line);
        sTraceEvent back;
        ReadTraceEvent(in, back);
        EXPECT_STREQ(back.mText, text);
        EXPECT_EQ(back.mTime, kCopyTime) << text;
    }

    QString broken = "no delimiter in this line\n";
    QTextStream in(&broken);
    // The event is filled beforehand, which shows that a line without a delimiter clears both text
    // and time instead of leaving old values.
    sTraceEvent back(kCopyTime, "something");
    ReadTraceEvent(in, back);
    EXPECT_STREQ(back.mText, "");
    EXPECT_FALSE(back.mTime.isValid());
}

TEST_F(EventLogFilesTest, LongTextsAreCutTo511Characters)
{
    Start();
    const QByteArray exact(511, 'e');
    // The text has 600 characters, and the first one past the limit is an 'x', so a cut even one
    // character too late would show.
    const QByteArray tooLong = QByteArray(511, 'l') + QByteArray(89, 'x');
    mLogger->LogEvent(exact.constData());
    mLogger->LogEvent(tooLong.constData());
    Deliver();
    const QList<sTraceEvent> recent = Recent();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(QByteArray(recent[0].mText), exact);
    EXPECT_EQ(QByteArray(recent[1].mText), QByteArray(511, 'l'));
    mLogger->Flush();
    // The delimiter before and the newline after pin the length in the file to exactly 511.
    EXPECT_TRUE(Read(LogFile()).contains(":: " + QByteArray(511, 'l') + "\n"));
}

TEST_F(EventLogFilesTest, FlushAppendsAndRotatesInTheMiddleOfABurst)
{
    QByteArray existing;
    // A filler line is 35 bytes: 24 for the time, 4 for the delimiter, 6 for the text and 1 for
    // the newline. The loop stops after 714 lines at exactly 24990 bytes, so the file is not
    // rotated at the start, but the first burst line takes it past 25000.
    while (existing.size() < 24990)
    {
        existing += Line(kCopyTime, "filler");
    }
    Write(LogFile(), existing);
    Start();
    const int before = Historic().size();
    for (int i = 0; i < 25; ++i)
    {
        mLogger->LogEvent(QByteArray("burst " + QByteArray::number(i)).constData());
    }
    Deliver();
    mLogger->Flush();
    ASSERT_TRUE(QFileInfo::exists(LogFile(".1")));
    // The rotated file comes first, which puts the lines back in the order they were written.
    const QByteArray all = Read(LogFile(".1")) + Read(LogFile());
    EXPECT_EQ(all.count('\n'), before + 25);
    EXPECT_TRUE(all.startsWith(existing));
    EXPECT_TRUE(Read(LogFile()).endsWith(" :: burst 24\n"));
    // The list was read back from the two files: nothing is lost and nothing is written twice.
    EXPECT_EQ(Historic().size() + Recent().size(), before + 25);
    // With nothing new logged, a second flush must add no line.
    mLogger->Flush();
    EXPECT_EQ((Read(LogFile(".1")) + Read(LogFile())).count('\n'), before + 25);
}

TEST_F(EventLogFilesTest, RemovingAllLogsLeavesOneEmptyFileAndNoShell)
{
    Write(LogFile(".2"), Line(kCopyTime, "two"));
    Write(LogFile(".1"), Line(kCopyTime, "one"));
    Write(LogFile(), Line(kCopyTime, "current"));
    Write(GetEventLogsDirectory() + "first.dmp", "dump");
    Write(GetEventLogsDirectory() + "second.dmp", "dump");
    Write(GetCoreDumpFile(), "core");
    // The marker is empty: what counts is whether the file exists.
    Write(GetStackTraceWarnedMarkerFile(), QByteArray());
    Start();
    int cleared = 0;
    QObject::connect(mLogger.get(), &cBaseEventLogger::EventLogsCleared, [&] { ++cleared; });
    mLogger->LogErrorEvent("ERROR: something");
    // The error flag is set by the logging call itself, before the queued request is delivered.
    EXPECT_TRUE(mLogger->HasErrorEvent());

    mLogger->PermanentlyRemoveAllLogs();
    Deliver();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(mLogger->HasErrorEvent());
    EXPECT_EQ(Tree(GetEventLogsDirectory()), QStringList{"EventLog.log"});
    // The error event logged before the removal is dropped too, not written into the new file.
    EXPECT_EQ(QFileInfo(LogFile()).size(), 0);
    EXPECT_FALSE(QFileInfo(LogFile()).permissions() & QFile::WriteOther);
    EXPECT_FALSE(QFileInfo(LogFile()).permissions() & QFile::WriteGroup);
    EXPECT_FALSE(QFileInfo::exists(GetCoreDumpFile()));
    EXPECT_FALSE(QFileInfo::exists(GetStackTraceWarnedMarkerFile()));
    EXPECT_TRUE(Historic().isEmpty());
    EXPECT_TRUE(Recent().isEmpty());
    // Commands of the logger would be recorded by this runner, so an empty list means that the
    // removal started none.
    EXPECT_TRUE(mRunner.Commands().isEmpty());

    // The fresh file takes the next events.
    mLogger->LogEvent("after clearing");
    Deliver();
    mLogger->Flush();
    EXPECT_TRUE(Read(LogFile()).endsWith(" :: after clearing\n"));
    EXPECT_EQ(Read(LogFile()).count('\n'), 1);
}

TEST_F(EventLogFilesTest, BundleNamesFollowTheDateAndTime)
{
    const QLocale previous;
    // Dates in this locale are written with Arabic-Indic digits; the bundle name must keep to
    // ASCII ones.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString base = cFileEventLogger::LogBundleBaseName(kCopyTime);
    QLocale::setDefault(previous);
    EXPECT_EQ(base, "20260316-130509");
    EXPECT_TRUE(cArchiveManager::FixExtension(GetUSBEventLogsDirectory() + base + ".tar", cArchiveManager::COMPRESSION_BZIP2)
                    .endsWith("BramlowTarvo/EventLogs/20260316-130509.tar.bz2"));
}

TEST_F(EventLogFilesTest, CopyToTheStickMakesABundleBothTarsRead)
{
    // The file manager has to know the stick's marker and root before a copy is requested.
    cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
    Write(LogFile(), Line(kCopyTime, "written before"));
    Write(GetEventLogsDirectory() + "crash.dmp", "dump bytes");
    Write(GetStackTraceWarnedMarkerFile(), QByteArray());
    Start();
    int finished = 0;
    QObject::connect(mLogger.get(), &cFileEventLogger::LogsFinishedCopyingToUSB, [&] { ++finished; });
    mLogger->LogEvent("not yet flushed");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    mLogger->RequestCopyLogsToUSB();
    Deliver();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(finished, 1);

    const QString stick = GetUSBStorageRootDirectory() + GetUSBEventLogsDirectory();
    const QStringList bundles = QDir(stick).entryList(QDir::Files);
    ASSERT_EQ(bundles.size(), 1);
    const QRegularExpressionMatch match =
        QRegularExpression("^(\\d{8}-\\d{6})\\.tar\\.bz2$").match(bundles[0]);
    ASSERT_TRUE(match.hasMatch()) << bundles[0].toStdString();
    const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd-hhmmss");
    // The name holds whole seconds only, so the milliseconds are taken off the lower bound as
    // well. If the copy starts at 10:00:01.700, the name says 10:00:01 and the bound becomes
    // 10:00:00.000.
    EXPECT_TRUE(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after) << bundles[0].toStdString();

    for (const QString& tool : {QString("tar"), QString("bsdtar")})
    {
        QByteArray listing;
        ASSERT_EQ(RunTool(tool, {"-tjf", stick + bundles[0]}, &listing), 0) << tool.toStdString();
        QStringList names = QString::fromLocal8Bit(listing).split('\n', Qt::SkipEmptyParts);
        names.sort();
        // Capitals sort before small letters. The archive holds just the two files, without an
        // entry for the folder itself.
        EXPECT_EQ(names, (QStringList{"EventLogs/EventLog.log", "EventLogs/crash.dmp"})) << tool.toStdString();
        QTemporaryDir into;
        ASSERT_EQ(RunTool(tool, {"-xjf", stick + bundles[0], "-C", into.path()}), 0) << tool.toStdString();
        EXPECT_EQ(Read(into.path() + "/EventLogs/crash.dmp"), "dump bytes");
        const QByteArray log = Read(into.path() + "/EventLogs/EventLog.log");
        EXPECT_TRUE(log.startsWith(Line(kCopyTime, "written before")));
        // The event was still pending when the copy was requested, so the request has to write it
        // out before packing.
        EXPECT_TRUE(log.endsWith(" :: not yet flushed\n"));
    }
    // Once a bundle is on the stick, the crash dump and the marker are removed.
    EXPECT_FALSE(QFileInfo::exists(GetEventLogsDirectory() + "crash.dmp"));
    EXPECT_FALSE(QFileInfo::exists(GetStackTraceWarnedMarkerFile()));
    ASSERT_EQ(mRunner.Commands().size(), 1);
    // The bundle is made without an outside program; the one command run is "sync", which has the
    // system write its cached data out to the stick.
    EXPECT_EQ(mRunner.Commands()[0].mProgram, "sync");
    EXPECT_TRUE(mRunner.Commands()[0].mArguments.isEmpty());
}

TEST_F(EventLogFilesTest, AFailedCopyKeepsTheCrashDumps)
{
    Write(GetEventLogsDirectory() + "crash.dmp", "dump bytes");
    Write(GetStackTraceWarnedMarkerFile(), QByteArray());
    Start();
    int finished = 0;
    QObject::connect(mLogger.get(), &cFileEventLogger::LogsFinishedCopyingToUSB, [&] { ++finished; });
    const QString workingFolder = QDir::currentPath();
    QTemporaryDir elsewhere;
    // Without a stick root, the target path would be relative to the working folder. An empty
    // folder takes that place, so a stray bundle would show up in it.
    QDir::setCurrent(elsewhere.path());
    // First no stick root at all, then a file where the stick's product folder should be.
    for (bool rootKnown : {false, true})
    {
        if (rootKnown)
        {
            Write(GetUSBStorageRootDirectory() + "BramlowTarvo", "in the way");
            cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
        }
        // A new capture for each round, so the message of the first failure cannot satisfy the
        // second.
        cLogCapture log;
        mLogger->RequestCopyLogsToUSB();
        Deliver();
        EXPECT_TRUE(log.Contains("Could not copy the event logs to ")) << rootKnown;
        EXPECT_TRUE(QFileInfo::exists(GetEventLogsDirectory() + "crash.dmp")) << rootKnown;
        EXPECT_TRUE(QFileInfo::exists(GetStackTraceWarnedMarkerFile())) << rootKnown;
    }
    // Goes back before the temporary folder is deleted at the end of the test.
    QDir::setCurrent(workingFolder);
    // The finished signal is sent after a failed copy too, so a receiver cannot take it as a sign
    // of success.
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(Tree(elsewhere.path()).isEmpty());
}

TEST_F(EventLogFilesTest, ReleasedFileTakesNoMoreEvents)
{
    Start();
    mLogger->LogEvent("before release");
    Deliver();
    mLogger->ReleaseFiles();
    EXPECT_TRUE(Read(LogFile()).endsWith(" :: before release\n"));
    mLogger->LogEvent("after release");
    Deliver();
    mLogger->Flush();
    EXPECT_FALSE(Read(LogFile()).contains("after release"));
    // An event logged after the release still reaches the recent list; only the file no longer
    // gets it.
    EXPECT_EQ(Texts(Recent()), (QStringList{"before release", "after release"}));
}
