/*
 * Runs external commands through one exchangeable runner. The console build starts real processes
 * with QProcess; other builds use a sandbox runner that records each command and answers from
 * scripted results. Callers reach the runner through Instance, then choose between waiting for the
 * result, starting detached, or keeping a handle to the running command. In the sandbox that
 * handle and the runner share one process record, so either side sees what the other changes.
 */
#include "Platform/CommandRunner.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>

#include <atomic>

namespace
{
// Not owned: whoever sets a runner must keep it alive while it is in use. Null selects the default
// runner.
std::atomic<cCommandRunner*> gOverride{nullptr};

#ifndef ORU_CONSOLE_BUILD
// The sandbox's runner, answering as the console's computer would where the programs depend on the answer:
// "lsusb" lists the USB audio codec, so the engine finds its USB audio link.
bool ScriptSandboxAnswers(cSandboxCommandRunner& runner)
{
    runner.SetScriptedResult(QStringLiteral("lsusb"), cSandboxCommandRunner::CodecPresentLsusb());
    return true;
}
#endif

cCommandRunner& DefaultRunner()
{
#ifdef ORU_CONSOLE_BUILD
    static cProcessCommandRunner runner;
#else
    static cSandboxCommandRunner runner(cSystemRoot::Path(QStringLiteral("/var/log/oru-commands.log")));
    // A static's initialiser runs once, even with several threads, so the scripted answer is in
    // place before any caller gets the runner. This is the only use of the returned bool.
    static const bool scripted = ScriptSandboxAnswers(runner);
    (void)scripted;
#endif
    return runner;
}
} // namespace

cCommandRunner::~cCommandRunner() = default;

sCommandResult cSandboxCommandRunner::CodecPresentLsusb()
{
    sCommandResult lsusb;
    lsusb.mStarted = true;
    lsusb.mExitCode = 0;
    lsusb.mOutput = QByteArrayLiteral("Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub\n"
                                      "Bus 002 Device 003: ID 08bb:2900 Texas Instruments Japan PCM2900 Audio Codec\n");
    return lsusb;
}

cCommandRunner& cCommandRunner::Instance()
{
    cCommandRunner* runner = gOverride.load(std::memory_order_acquire);
    return runner ? *runner : DefaultRunner();
}

void cCommandRunner::SetInstance(cCommandRunner* runner)
{
    // Release here pairs with acquire in Instance, so a thread that sees the new pointer also sees
    // the runner fully built.
    gOverride.store(runner, std::memory_order_release);
}

// The timeout counts separately for starting and for finishing, so 5000 ms can take nearly 10 s in
// all, plus up to 1 s after a kill. A negative value waits without limit.
sCommandResult cProcessCommandRunner::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    sCommandResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs < 0 ? -1 : timeoutMs))
    {
        return result;
    }
    result.mStarted = true;
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs))
    {
        result.mTimedOut = true;
        process.kill();
        // Waiting briefly after the kill lets the process end, so that the output it wrote before
        // can still be collected.
        process.waitForFinished(1000);
        result.mOutput = process.readAllStandardOutput();
        return result;
    }
    result.mOutput = process.readAllStandardOutput();
    // After a crash the exit code has no meaning, so -1 stands in for it.
    result.mExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool cProcessCommandRunner::StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

cStartedCommand::~cStartedCommand() = default;

namespace
{
// Owns the QProcess, whose destructor kills a process that is still running. The handle must
// therefore live as long as the command should.
class cProcessStartedCommand : public cStartedCommand
{
public:
    bool Start(const QString& program, const QStringList& arguments)
    {
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.start(program, arguments, QIODevice::ReadWrite);
        return mProcess.waitForStarted();
    }
    bool IsRunning() const override { return mProcess.state() != QProcess::NotRunning; }
    QByteArray ReadStandardError() override { return mProcess.readAllStandardError(); }
    void Terminate(int waitMs) override
    {
        mProcess.terminate();
        // Terminating is only a request. If the process has not ended after waitMs, it goes on and
        // IsRunning stays true.
        mProcess.waitForFinished(waitMs);
    }

private:
    QProcess mProcess;
};

// Stands for a command without running one. Its state lies in a shared sSandboxProcess that
// StartedProcesses also hands out, so it outlives this handle.
class cSandboxStartedCommand : public cStartedCommand
{
public:
    explicit cSandboxStartedCommand(std::shared_ptr<sSandboxProcess> process)
        : mProcess(std::move(process))
    {
    }
    bool IsRunning() const override { return mProcess->mRunning; }
    QByteArray ReadStandardError() override
    {
        QByteArray text;
        // Swapping with an empty array hands out each piece of text once, as reading from a real
        // process does.
        text.swap(mProcess->mStandardError);
        return text;
    }
    void Terminate(int) override
    {
        mProcess->mTerminated = true;
        mProcess->mRunning = false;
    }

private:
    std::shared_ptr<sSandboxProcess> mProcess;
};
} // namespace

std::unique_ptr<cStartedCommand> cProcessCommandRunner::Start(const QString& program, const QStringList& arguments)
{
    auto command = std::make_unique<cProcessStartedCommand>();
    if (!command->Start(program, arguments))
    {
        return nullptr;
    }
    return command;
}

cSandboxCommandRunner::cSandboxCommandRunner(const QString& logFile)
    : mLogFile(logFile)
{
}

// Takes mMutex itself, so callers must lock only after it returns. One lock covers list and log,
// which keeps both in the same order.
void cSandboxCommandRunner::Record(const sRecordedCommand& command)
{
    QMutexLocker lock(&mMutex);
    mCommands.append(command);
    if (mLogFile.isEmpty())
    {
        return;
    }
    QDir().mkpath(QFileInfo(mLogFile).absolutePath());
    QFile file(mLogFile);
    // If the log cannot be opened, the command still stands in mCommands.
    if (file.open(QIODevice::Append | QIODevice::Text))
    {
        QStringList words;
        // Words are joined without quoting: "aplay" with "-q" and "a.wav", detached, is logged as
        // "aplay -q a.wav &".
        words << command.mProgram << command.mArguments;
        file.write(words.join(QLatin1Char(' ')).toLocal8Bit());
        file.write(command.mDetached ? " &\n" : "\n");
    }
}

sCommandResult cSandboxCommandRunner::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    Q_UNUSED(timeoutMs);
    Record({program, arguments, false});
    QMutexLocker lock(&mMutex);
    // Only the program name selects the scripted result; the arguments play no part. A program
    // without a script succeeds with exit code 0 and no output.
    auto scripted = mScripted.constFind(program);
    if (scripted != mScripted.constEnd())
    {
        return scripted.value();
    }
    sCommandResult ok;
    ok.mStarted = true;
    ok.mExitCode = 0;
    return ok;
}

bool cSandboxCommandRunner::StartDetached(const QString& program, const QStringList& arguments)
{
    Record({program, arguments, true});
    QMutexLocker lock(&mMutex);
    auto scripted = mScripted.constFind(program);
    // Only mStarted of a scripted result counts here, so a script can make a detached start fail.
    return scripted == mScripted.constEnd() || scripted.value().mStarted;
}

std::unique_ptr<cStartedCommand> cSandboxCommandRunner::Start(const QString& program, const QStringList& arguments)
{
    Record({program, arguments, false});
    QMutexLocker lock(&mMutex);
    auto scripted = mScripted.constFind(program);
    if (scripted != mScripted.constEnd() && !scripted.value().mStarted)
    {
        return nullptr;
    }
    auto process = std::make_shared<sSandboxProcess>();
    // The runner keeps its own reference, so the record stays available after the caller drops the
    // handle.
    mStarted.append(process);
    return std::make_unique<cSandboxStartedCommand>(process);
}

// The list is a copy, but its pointers lead to the same records the handles use.
QList<std::shared_ptr<sSandboxProcess>> cSandboxCommandRunner::StartedProcesses() const
{
    QMutexLocker lock(&mMutex);
    return mStarted;
}

void cSandboxCommandRunner::SetScriptedResult(const QString& program, const sCommandResult& result)
{
    QMutexLocker lock(&mMutex);
    // A second result for the same program replaces the first.
    mScripted.insert(program, result);
}

QList<sRecordedCommand> cSandboxCommandRunner::Commands() const
{
    QMutexLocker lock(&mMutex);
    return mCommands;
}

void cSandboxCommandRunner::Clear()
{
    QMutexLocker lock(&mMutex);
    // Forgets only the recorded commands; scripted results, started processes and the log file
    // stay.
    mCommands.clear();
}
