#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// What a command gave back.
struct sCommandResult
{
    bool mStarted = false;   // the program could be started
    bool mTimedOut = false;  // it did not end within the time allowed (and was killed)
    int mExitCode = -1;      // its exit status when it ended normally
    QByteArray mOutput;      // what it wrote to standard output

    bool Succeeded() const { return mStarted && !mTimedOut && mExitCode == 0; }
};

// One recorded command: the program and its arguments, exactly as they were asked for.
struct sRecordedCommand
{
    QString mProgram;
    QStringList mArguments;
    bool mDetached = false;
};

// A program started and left running: its error output is read as it comes and it is ended on request.
class cStartedCommand
{
public:
    virtual ~cStartedCommand();

    virtual bool IsRunning() const = 0;
    // What it wrote to its error output since the last call.
    virtual QByteArray ReadStandardError() = 0;
    // Sends it the termination signal and waits at most waitMs for it to end.
    virtual void Terminate(int waitMs) = 0;
};

// Every program the console runs goes through the one command runner: a program and a list of
// arguments, never a shell line built from input. The console runner executes; the sandbox runner
// records each command and answers with scripted output, so a run on a developer machine never
// reboots it, changes its clock or touches its configuration.
class cCommandRunner
{
public:
    virtual ~cCommandRunner();

    // Runs the program and waits at most timeoutMs (negative: no limit) for it to end.
    virtual sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) = 0;

    // Starts the program and does not wait for it.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;

    // Starts the program and keeps hold of it; null when it could not be started.
    virtual std::unique_ptr<cStartedCommand> Start(const QString& program, const QStringList& arguments) = 0;

    // The program-wide runner: the console runner in the console build, a sandbox runner otherwise.
    static cCommandRunner& Instance();

    // Replaces the program-wide runner (tests); the runner is not owned. Null restores the default.
    static void SetInstance(cCommandRunner* runner);
};

// Executes commands with QProcess.
class cProcessCommandRunner : public cCommandRunner
{
public:
    sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    std::unique_ptr<cStartedCommand> Start(const QString& program, const QStringList& arguments) override;
};

// What the sandbox keeps of a started program: a test writes its error output and ends it, and sees whether the
// caller ended it.
struct sSandboxProcess
{
    bool mRunning = true;
    bool mTerminated = false;
    QByteArray mStandardError;
};

// Records commands instead of running them. Each command is appended to a log file (one line: the
// program and its arguments separated by blanks) and kept in memory; the answer is the scripted
// result for that program, or a successful empty result.
class cSandboxCommandRunner : public cCommandRunner
{
public:
    // logFile empty: record in memory only.
    explicit cSandboxCommandRunner(const QString& logFile = QString());

    sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    // Recorded like a run; the program "runs" until it is terminated. Not started when its scripted result says so.
    std::unique_ptr<cStartedCommand> Start(const QString& program, const QStringList& arguments) override;
    // Every program started so far, in order.
    QList<std::shared_ptr<sSandboxProcess>> StartedProcesses() const;

    // The answer for every later run of the program (matched on the program text).
    void SetScriptedResult(const QString& program, const sCommandResult& result);

    // What "lsusb" prints on a console whose USB audio codec is on the bus: the sandbox's own answer, which
    // tests and benchmarks script too.
    static sCommandResult CodecPresentLsusb();

    QList<sRecordedCommand> Commands() const;
    void Clear();

private:
    void Record(const sRecordedCommand& command);

    mutable QMutex mMutex;
    QString mLogFile;
    QList<sRecordedCommand> mCommands;
    QList<std::shared_ptr<sSandboxProcess>> mStarted;
    QHash<QString, sCommandResult> mScripted;
};
