/*
 * Checks the application's start-up and shutdown helpers: loading fonts, registering Qt meta
 * types, running trace commands and the orderly system shutdown. External programs go through the
 * process-wide command runner, which the tests swap for a sandbox runner that records each
 * command, so that no real addr2line or sync has to run. Log output is read back through a capture
 * object that has to exist before the call under test. The shutdown test combines these with a
 * temporary system root, where the runner looks at the disk at the moment of the sync. Fonts,
 * shutdown steps and the runner are global state, so the tests put them back when they finish.
 */
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/EventLogger.h"
#include "Oru-Core/EventLog/EventLoggerController.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Platform/CommandRunner.h"
#include "kit/CommandResults.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMetaType>
#include <QSet>

#include <memory>
#include <string>
#include <vector>

using namespace TestFiles;

namespace
{
// Puts a recording command runner in place while it lives.
class cRecordingRunnerScope
{
public:
    // The scope has to be declared after its runner: locals are destroyed in reverse order, so the
    // global pointer is cleared before the runner it points to goes away.
    explicit cRecordingRunnerScope(cCommandRunner* runner) { cCommandRunner::SetInstance(runner); }
    // Puts nullptr in place, not the runner that was set before, so two of these scopes must not
    // be nested.
    ~cRecordingRunnerScope() { cCommandRunner::SetInstance(nullptr); }
};

TEST(ApplicationFontsTest, EveryResourceLoadsAndHoldsTheFamiliesTheFormsAreMappedTo)
{
    // Has to start before the fonts are loaded, since a clean load is recognised by an empty log.
    cLogCapture log;
    cApplicationUtility::LoadApplicationFonts();
    // The first log line is only taken when there is one, because front() of an empty vector is
    // undefined.
    EXPECT_EQ(log.Size(), 0u) << (log.Size() ? log.Lines().front() : std::string());
    for (const sFontSubstitution& substitution : kFontSubstitutions)
    {
        // The font system keeps substitutes in lower case.
        EXPECT_EQ(QFont::substitute(QLatin1String(substitution.mFamily)),
                  QString::fromLatin1(substitution.mInstalledFamily).toLower());
    }
    // Removing the fonts takes their substitutions with them: a family asked for afterwards resolves as it did
    // before the fonts were loaded, not to a family that is gone.
    cApplicationUtility::RemoveApplicationFonts();
    // With no substitution left, QFont::substitute returns the family it was asked for, so the
    // comparison is with the requested name in its own case.
    for (const sFontSubstitution& substitution : kFontSubstitutions)
    {
        EXPECT_EQ(QFont::substitute(QLatin1String(substitution.mFamily)), QLatin1String(substitution.mFamily));
    }

    // The fonts are now loaded one by one, because the ids are needed to ask Qt which families
    // each file really holds.
    QSet<QString> families;
    std::vector<int> ids;
    for (const char* font : cApplicationUtility::kApplicationFonts)
    {
        const int id = cApplicationUtility::LoadFont(QString::fromLatin1(font));
        EXPECT_GE(id, 0) << font;
        ids.push_back(id);
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
        {
            families.insert(family);
        }
    }
    // A family the forms ask for resolves to a family that the program's own files hold.
    for (const sFontSubstitution& substitution : kFontSubstitutions)
    {
        EXPECT_TRUE(families.contains(QLatin1String(substitution.mInstalledFamily)))
            << substitution.mFamily << " -> " << substitution.mInstalledFamily;
    }
    // Also cleans up for the tests that follow, as application fonts belong to the whole process.
    // Removal is proved by the first id no longer giving any families.
    cApplicationUtility::RemoveApplicationFonts();
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(ids.front()).isEmpty());
}

TEST(ApplicationFontsTest, AFontThatCannotBeLoadedIsReportedAndTheRestGoOn)
{
    cLogCapture log;
    EXPECT_EQ(cApplicationUtility::LoadFont(QStringLiteral(":/missing.ttf")), -1);
    ASSERT_EQ(log.Size(), 1u);
    // rfind with position 0 can only match at the start, so this is a prefix test. What the logger
    // adds after the tab is left out of the comparison.
    EXPECT_EQ(log.Lines().front().rfind("ERROR: Font could not be loaded. Path: \":/missing.ttf\"\t", 0), 0u)
        << log.Lines().front();
    // A good font still loads after the failed one, so one missing resource does not block the
    // others.
    EXPECT_GE(cApplicationUtility::LoadFont(QStringLiteral(":/arial.ttf")), 0);
    cApplicationUtility::RemoveApplicationFonts();
}

TEST(ApplicationUtilityTest, TypesAreRegisteredUnderTheirNames)
{
    // Has to come before the lookups: QMetaType::type gives UnknownType for a name that nobody
    // registered.
    cApplicationUtility::RegisterMetaTypes();
    for (const char* name : {"sTraceEvent", "QList<sTraceEvent>", "sChannelStripKey", "QList<QList<sChannelStripKey> >",
                             "sKivCCFormat", "cUserProfile", "eCompressType", "std::string", "QList<UBYTE>"})
    {
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
    }
    // The integer names are other names of the framework's own types.
    EXPECT_EQ(QMetaType::type("UBYTE"), QMetaType::UChar);
    EXPECT_EQ(QMetaType::type("UWORD"), QMetaType::UShort);
    EXPECT_EQ(QMetaType::type("ULONG"), QMetaType::UInt);
}

TEST(ApplicationUtilityTest, TraceCommandRunsAProgramWithItsArgumentsAndReportsItsOutput)
{
    cSandboxCommandRunner runner;
    cRecordingRunnerScope scope(&runner);
    // The length is given because the data holds a NUL: 11 characters, the NUL and 4 more make 16
    // bytes. Without it QByteArray would stop at the NUL by itself, and the cut that TraceCommand
    // makes there would go untested.
    runner.SetScriptedResult(QStringLiteral("addr2line"), FinishedCommand(0, QByteArray("main.cpp:12\0rest", 16)));
    cLogCapture log;

    // The last argument holds a space and a semicolon. It must arrive as one list element, which
    // shows that the command line is not joined and split again on the way to the runner.
    EXPECT_EQ(cApplicationUtility::TraceCommand(QStringLiteral("addr2line"), {"0x10", "-e", "a b; rm -rf x"}, true),
              QByteArray("main.cpp:12"));
    ASSERT_EQ(runner.Commands().size(), 1);
    EXPECT_EQ(runner.Commands().front().mProgram, QStringLiteral("addr2line"));
    EXPECT_EQ(runner.Commands().front().mArguments, QStringList({"0x10", "-e", "a b; rm -rf x"}));
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines().front().rfind("ERROR: main.cpp:12\t", 0), 0u);

    // With the last parameter false the command still runs but nothing is logged, so the count
    // stays at the 1 from the call before.
    cApplicationUtility::TraceCommand(QStringLiteral("addr2line"), {}, false);
    EXPECT_EQ(log.Size(), 1u);
}

TEST(ApplicationUtilityTest, TraceStackAsksForEachFrameInsideTheFileItsCodeLiesIn)
{
    cSandboxCommandRunner runner;
    cRecordingRunnerScope scope(&runner);
    cLogCapture log;
    cApplicationUtility::TraceStack(true);

    const QList<sRecordedCommand> commands = runner.Commands();
    // The number of frames depends on the build and the test runner, so only a range is checked.
    // At least two are needed for a stack worth tracing, and 16 is the upper limit.
    ASSERT_GE(commands.size(), 2);
    ASSERT_LE(commands.size(), 16);
    EXPECT_EQ(log.Count("[TraceStack] #0 "), 1);
    // Canonical paths are compared because the same program file can be named through symbolic
    // links.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    bool sawSelf = false;
    for (const sRecordedCommand& command : commands)
    {
        EXPECT_EQ(command.mProgram, QStringLiteral("addr2line"));
        ASSERT_EQ(command.mArguments.size(), 3);
        EXPECT_TRUE(command.mArguments[0].startsWith("0x"));
        EXPECT_EQ(command.mArguments[1], QStringLiteral("-e"));
        const QFileInfo file(command.mArguments[2]);
        EXPECT_TRUE(file.isAbsolute() && file.exists()) << command.mArguments[2].toStdString();
        if (file.canonicalFilePath() == self)
        {
            // The program is position-independent: the address is one inside its file, not where it was loaded.
            sawSelf = true;
            // mid(2) drops the "0x" before the hexadecimal digits are read: "0x1a2b" becomes 6699.
            // An offset has to be smaller than the file, while a load address would normally lie
            // far above its size.
            EXPECT_LT(command.mArguments[0].mid(2).toULongLong(nullptr, 16), static_cast<qulonglong>(file.size()));
        }
    }
    // Without this the offset check above could be skipped for all frames and the test would still
    // pass.
    EXPECT_TRUE(sawSelf);
}

// A recording runner that notes, when "sync" runs, what is on disk by then.
class cSyncWitness : public cSandboxCommandRunner
{
public:
    sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        // The disk is looked at before the call is passed on, so the values show what had been
        // written by the time sync was asked for.
        if (program == QLatin1String("sync"))
        {
            mMarkerBeforeSync = QFileInfo::exists(GetShutdownMarkerFile());
            mLogBeforeSync = Read(GetEventLogsDirectory() + "EventLog.log");
        }
        return cSandboxCommandRunner::Run(program, arguments, timeoutMs);
    }

    // Stays false when sync is never run, so a missing sync fails the test as a late marker does.
    bool mMarkerBeforeSync = false;
    QByteArray mLogBeforeSync;
};

// The step lambdas below capture nothing, so they report through these globals.
std::vector<std::string> gSteps;
bool gMarkerBeforeDestroy = false;

TEST(SystemShutdownTest, StopsEverythingInOrderAndLeavesTheMarkerAndTheLogOnDisk)
{
    cTempSystemRoot root;
    cSyncWitness runner;
    cRecordingRunnerScope scope(&runner);
    std::unique_ptr<cEventLoggerController> logger(CreateEventLoggerController());
    SetApplicationRunning(true);
    // The globals outlive a single run of the test, so steps of an earlier run have to be dropped
    // when it is repeated.
    gSteps.clear();
    sApplicationShutdownSteps steps;
    steps.mStopApplication = [] {
        // The flag is set to true before the shutdown, and the test expects plain "stop": the
        // running flag has to be cleared before this step is called.
        gSteps.push_back(IsApplicationRunning() ? "stop while running" : "stop");
    };
    steps.mDestroyApplication = [](bool deleteWindows) {
        // The expected "destroy" means that the shutdown passes false and leaves the windows
        // alone.
        gSteps.push_back(deleteWindows ? "destroy windows" : "destroy");
        gMarkerBeforeDestroy = QFileInfo::exists(GetShutdownMarkerFile());
    };
    cApplicationUtility::SetApplicationShutdownSteps(steps);

    cApplicationUtility::SystemShutdown();
    EXPECT_EQ(gSteps, (std::vector<std::string>{"stop", "destroy"}));
    EXPECT_FALSE(gMarkerBeforeDestroy) << "the application goes before the marker is written";
    EXPECT_TRUE(runner.mMarkerBeforeSync);
    EXPECT_TRUE(runner.mLogBeforeSync.endsWith(" :: System Shutdown\n")) << runner.mLogBeforeSync.toStdString();
    ASSERT_EQ(runner.Commands().size(), 1);
    EXPECT_EQ(runner.Commands().front().mProgram, QStringLiteral("sync"));
    EXPECT_TRUE(runner.Commands().front().mArguments.isEmpty());

    // The log file is closed: later events stay in memory. A second shutdown finds nothing left to stop.
    cEventLogger::Instance()->LogEvent("Later");
    // Both steps are called again here, so a step has to cope with being run when its work is
    // already done.
    cApplicationUtility::SystemShutdown();
    EXPECT_EQ(gSteps, (std::vector<std::string>{"stop", "destroy", "stop", "destroy"}));
    EXPECT_FALSE(Read(GetEventLogsDirectory() + "EventLog.log").contains("Later"));
    EXPECT_TRUE(QFileInfo::exists(GetShutdownMarkerFile()));
    // The steps are kept beyond this test, so an empty set replaces the lambdas.
    cApplicationUtility::SetApplicationShutdownSteps(sApplicationShutdownSteps());
    // Destroying the controller must not write the event held in memory to the closed log either.
    logger.reset();
    EXPECT_FALSE(Read(GetEventLogsDirectory() + "EventLog.log").contains("Later"));
}
} // namespace
