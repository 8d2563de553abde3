/*
 * Checks the crash handler from outside: a separate program is started with a temporary root,
 * crashes in the way its argument names, and leaves a dump in the event log folder. The tests then
 * look at how the program ended, and read the dump with the project's own reader and stack tool or
 * with an LLVM tool. Only the test of installing and removing the handler changes signal actions
 * in the test process itself. The last crash test feeds the reader shortened and damaged copies of
 * a real dump.
 */
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/CrashDump/CrashHandler.h"
#include "kit/TestFiles.h"
#include "kit/TempSystemRoot.h"
#include "tools/dump-stack/MinidumpReader.h"
#include "tools/dump-stack/StackWalker.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

using namespace TestFiles;

namespace
{
// How the crashing program ended.
struct sChildEnd
{
    bool mSignalled = false;
    int mSignal = 0;
    // Stays -1 unless the program exited by itself, just as mSignal stays 0 unless a signal ended
    // it.
    int mExitCode = -1;
    QByteArray mOutput;
};

// Runs the crashing program for the root and waits for it (at most 30 s; then it is killed and the test fails).
sChildEnd RunCrashingProgram(const QString& root, const char* how)
{
    sChildEnd end;
    const QByteArray outputFile = QFile::encodeName(root + "/crash-output.txt");
    // Kept in a variable because the argument list below points into its bytes until the program
    // has been started.
    const QByteArray rootBytes = QFile::encodeName(root);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to a file, so what it printed before dying can be read
    // afterwards without a pipe that might fill up.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    char program[] = CRASHING_PROGRAM;
    char* arguments[] = {program, const_cast<char*>(rootBytes.constData()), const_cast<char*>(how), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, so any value but 0
    // means that nothing was started.
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        ADD_FAILURE() << "cannot start " << CRASHING_PROGRAM;
        return end;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With WNOHANG the result is 0 as long as the child is running, which lets the loop watch the
    // deadline.
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            // Waits once more after the kill, so that the ended child is collected and does not
            // stay behind as a zombie.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the crashing program did not end";
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.mSignalled = WIFSIGNALED(status);
    // WTERMSIG has a meaning only for a child ended by a signal, and WEXITSTATUS only for one that
    // exited, so each is asked after its own check.
    end.mSignal = end.mSignalled ? WTERMSIG(status) : 0;
    end.mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.mOutput = Read(QString::fromLocal8Bit(outputFile));
    return end;
}

#ifdef ORU_TESTS_WITH_DEBUG_INFO
// The 1-based number of the first line of a source file that holds the text (0 when none does).
int LineOf(const char* file, const QByteArray& text)
{
    const QList<QByteArray> lines = Read(QString::fromLocal8Bit(file)).split('\n');
    for (int i = 0; i < lines.size(); ++i)
    {
        if (lines[i].contains(text))
        {
            return i + 1;
        }
    }
    return 0;
}
#endif

QStringList Dumps()
{
    // Gives bare file names, which callers append straight to the folder's path. A folder that
    // does not exist gives an empty list.
    return QDir(GetEventLogsDirectory()).entryList({QStringLiteral("*.dmp")}, QDir::Files);
}

class CrashHandlerTest : public ::testing::Test
{
protected:
    // A new root for each test starts without dumps, which is why the tests can expect exactly
    // one.
    cTempSystemRoot mRoot;
};

TEST_F(CrashHandlerTest, AFaultLeavesOneDumpThatNamesTheCrashingFunction)
{
    const sChildEnd end = RunCrashingProgram(mRoot.Root(), "write");
    // The exit status tells the truth: the process died of the fault.
    EXPECT_TRUE(end.mSignalled);
    EXPECT_EQ(end.mSignal, SIGSEGV);
    EXPECT_FALSE(end.mOutput.contains("still running"));
    const QStringList dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1) << dumps.join(' ').toStdString();
    const QString dumpFile = GetEventLogsDirectory() + dumps.first();

    cMinidumpReader dump;
    QString error;
    ASSERT_TRUE(dump.Read(Read(dumpFile), &error)) << error.toStdString();
    EXPECT_EQ(dump.Comment(), QStringLiteral("V1.63 - Rev. 93018"));
    ASSERT_TRUE(dump.HasException());
    EXPECT_EQ(dump.Exception().mSignal, static_cast<uint32_t>(SIGSEGV));
    // "fault address " has 14 characters, so the hexadecimal number starts 14 after the place
    // where it is found. The number has to be the last thing the program prints.
    const QByteArray printed = end.mOutput.mid(end.mOutput.indexOf("fault address ") + 14).trimmed();
    EXPECT_EQ(dump.Exception().mAddress, printed.toULongLong(nullptr, 16));
    // The crashing thread first, with its registers and the stack from its stack pointer; the sleeping thread too.
    ASSERT_GE(dump.Threads().size(), 2);
    const sDumpThread* crashed = dump.CrashingThread();
    ASSERT_NE(crashed, nullptr);
    EXPECT_EQ(crashed, &dump.Threads().first());
    ASSERT_TRUE(crashed->mHasContext);
    // The saved stack must contain the stack pointer: its start is at or below it and its end lies
    // above it. Otherwise the walk would have no memory to begin from.
    EXPECT_LE(crashed->mStackStart, crashed->mContext.mRsp);
    EXPECT_GT(crashed->mStackStart + static_cast<uint64_t>(crashed->mStack.size()), crashed->mContext.mRsp);
    const sDumpModule* program = dump.ModuleOf(crashed->mContext.mRip);
    ASSERT_NE(program, nullptr);
    // Both paths are made canonical, so that a symbolic link or a relative path does not make the
    // same file look different.
    EXPECT_EQ(QFileInfo(program->mPath).canonicalFilePath(), QFileInfo(CRASHING_PROGRAM).canonicalFilePath());

    // The tool reads it back: the faulting function first, its caller through the frame pointer.
    QByteArray stack;
    ASSERT_EQ(RunTool(DUMP_STACK_TOOL, {dumpFile}, &stack), 0);
    const QList<QByteArray> lines = stack.split('\n');
    const auto frame = [&lines](const QByteArray& number) {
        for (const QByteArray& line : lines)
        {
            // The callers pass the number with its trailing space, so that "#1 " does not match
            // "#10".
            if (line.startsWith(number))
            {
                return line;
            }
        }
        return QByteArray();
    };
    EXPECT_TRUE(frame("#0 ").contains("CrashByWriting")) << stack.toStdString();
    EXPECT_TRUE(frame("#0 ").contains("[registers]")) << stack.toStdString();
#ifdef ORU_TESTS_WITH_DEBUG_INFO
    // With debug info the faulting frame names the line of the faulting write.
    EXPECT_TRUE(frame("#0 ").contains(QByteArray("CrashingProgram.cpp:") +
                                      QByteArray::number(LineOf(CRASHING_PROGRAM_SOURCE, "*gTarget = 42;"))))
        << stack.toStdString();
#endif
    // The mark in brackets tells how a frame was found: the first comes from the registers, its
    // caller from the saved frame pointer.
    EXPECT_TRUE(frame("#1 ").contains("[frame pointer]")) << stack.toStdString();
    const bool mainReached = std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.contains("  main at ") && line.contains("[frame pointer]");
    });
    EXPECT_TRUE(mainReached) << stack.toStdString();
}

// Reading the dump with a tool that shares no code with the project catches mistakes that the
// writer and cMinidumpReader might have in common.
TEST_F(CrashHandlerTest, AnOutsideReaderOfTheFormatFindsEveryStream)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("obj2yaml-14"));
    if (reader.isEmpty())
    {
        GTEST_SKIP() << "obj2yaml-14 (LLVM) is not installed";
    }
    RunCrashingProgram(mRoot.Root(), "write");
    ASSERT_EQ(Dumps().size(), 1);
    QByteArray yaml;
    ASSERT_EQ(RunTool(reader, {GetEventLogsDirectory() + Dumps().first()}, &yaml), 0);
    for (const char* stream : {"ThreadList", "ModuleList", "MemoryList", "Exception", "SystemInfo", "CommentA",
                               "LinuxMaps"})
    {
        // The spaces belong to the text searched for, since the tool lines up its values in a
        // column.
        EXPECT_TRUE(yaml.contains(QByteArray("Type:            ") + stream)) << stream;
    }
    // 0xB is 11, the number of SIGSEGV on Linux.
    EXPECT_TRUE(yaml.contains("Exception Code:  0xB"));
    EXPECT_TRUE(yaml.contains("Processor Arch:  AMD64"));
}

struct sSignalCase
{
    // Serves both as the argument for the crashing program and as the name of the test case, so it
    // may hold only letters, digits and underscores.
    const char* mHow;
    int mSignal;
};

class CrashSignalTest : public CrashHandlerTest, public ::testing::WithParamInterface<sSignalCase>
{
};

TEST_P(CrashSignalTest, EachCrashSignalLeavesOneDumpAndEndsTheProcess)
{
    const sChildEnd end = RunCrashingProgram(mRoot.Root(), GetParam().mHow);
    EXPECT_TRUE(end.mSignalled);
    // The process must die of the original signal even though a handler caught it first, so that
    // whoever waits for it sees the real cause.
    EXPECT_EQ(end.mSignal, GetParam().mSignal);
    ASSERT_EQ(Dumps().size(), 1);
    cMinidumpReader dump;
    ASSERT_TRUE(dump.Read(Read(GetEventLogsDirectory() + Dumps().first())));
    EXPECT_EQ(dump.Exception().mSignal, static_cast<uint32_t>(GetParam().mSignal));
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignalTest,
                         ::testing::Values(sSignalCase{"abort", SIGABRT}, sSignalCase{"bus", SIGBUS},
                                           sSignalCase{"fpe", SIGFPE}, sSignalCase{"ill", SIGILL}),
                         [](const ::testing::TestParamInfo<sSignalCase>& info) { return info.param.mHow; });

TEST_F(CrashHandlerTest, WithoutADumpTheCrashMeetsTheSignalActionsFromBefore)
{
    // The program's own handler exits with code 3: after a removed handler, and after a dump that could not be
    // written (its folder is gone).
    for (const char* how : {"removed", "unwritable"})
    {
        const sChildEnd end = RunCrashingProgram(mRoot.Root(), how);
        EXPECT_FALSE(end.mSignalled) << how;
        // Code 3 can only come from the program's own handler; a death by signal would leave -1
        // here.
        EXPECT_EQ(end.mExitCode, 3) << how;
        EXPECT_TRUE(Dumps().isEmpty()) << how;
    }
}

TEST_F(CrashHandlerTest, RemovingPutsBackWhatWasThereAndWithoutInstallingDoesNothing)
{
    struct sigaction before = {};
    // A null new action changes nothing and only reads the current one.
    sigaction(SIGSEGV, nullptr, &before);
    // Nothing has been installed yet, so this call must leave the action and its flags as they
    // were.
    RemoveCrashHandler();
    struct sigaction after = {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_EQ(after.sa_flags, before.sa_flags);

    InstallCrashHandler();
    struct sigaction installed = {};
    sigaction(SIGSEGV, nullptr, &installed);
    EXPECT_NE(installed.sa_sigaction, before.sa_sigaction);
    // With SA_ONSTACK the handler runs on the alternate signal stack, so it can still work when
    // the thread's own stack is used up.
    EXPECT_TRUE(installed.sa_flags & SA_ONSTACK);
    // Installing also creates the folder, so it is there before a crash needs it.
    EXPECT_TRUE(QFileInfo(GetEventLogsDirectory()).isDir());
    RemoveCrashHandler();
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    // A second removal has nothing left to put back and does nothing.
    RemoveCrashHandler();
    EXPECT_TRUE(Dumps().isEmpty());
}

TEST_F(CrashHandlerTest, TheReaderRefusesEveryCutDumpAndSurvivesDamagedOnes)
{
    RunCrashingProgram(mRoot.Root(), "abort");
    ASSERT_EQ(Dumps().size(), 1);
    const QByteArray whole = Read(GetEventLogsDirectory() + Dumps().first());
    cMinidumpReader dump;
    ASSERT_TRUE(dump.Read(whole));
    // The memory map is the last stream, so every shorter file leaves a stream outside it.
    for (int size = 0; size < whole.size(); size += size < 1024 ? 1 : 97)
    {
        EXPECT_FALSE(dump.Read(whole.left(size))) << size;
    }
    // Damaged bytes anywhere: read or refused, never outside the file (the sanitizer builds watch that).
    quint32 seed = 12345;
    for (int i = 0; i < 500; ++i)
    {
        QByteArray damaged = whole;
        for (int k = 0; k < 4; ++k)
        {
            seed = seed * 1664525u + 1013904223u;
            // The position comes from the higher bits, since the low bits of such a generator
            // repeat quickly. It stays within the first 8192 bytes, or within the file if that is
            // shorter.
            const int at = static_cast<int>((seed >> 8) % static_cast<quint32>(qMin(damaged.size(), 8192)));
            damaged[at] = static_cast<char>(seed >> 24);
        }
        // The result is ignored because either answer is allowed. What counts is that reading, and
        // the stack walk when a crashing thread was found, come to an end.
        dump.Read(damaged);
        if (const sDumpThread* thread = dump.CrashingThread())
        {
            WalkStack(dump, *thread);
        }
    }
}

TEST(MinidumpCallbackTest, ReturnsTheSuccessFlag)
{
    // The paths need not exist: the callback gives back the flag it is handed, true or false, even
    // with a null context.
    const sMinidumpDescriptor descriptor{"/folder", "/folder/a.dmp"};
    EXPECT_TRUE(MinidumpCallback(descriptor, nullptr, true));
    EXPECT_FALSE(MinidumpCallback(descriptor, nullptr, false));
}
} // namespace
