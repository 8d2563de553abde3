#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A program a test runs in a process of its own, its standard output and error read as lines. Lines are
// waited for by pattern, each taken once; everything printed stays readable for failure messages. A process
// still running when the object goes is sent SIGTERM, then killed after ten seconds.
class cLineProcess
{
public:
    explicit cLineProcess(const QString& name);
    virtual ~cLineProcess();

    cLineProcess(const cLineProcess&) = delete;
    cLineProcess& operator=(const cLineProcess&) = delete;

    // Starts the program; an empty working folder keeps the test's own.
    void Start(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& workingFolder = QString());

    void Send(const QString& line);

    // Waits for a line matching the whole pattern that no earlier wait has taken; the first capture (empty
    // without one), or a null string (and a test failure naming everything printed) when none came in time.
    QString WaitForLine(const QString& pattern, int timeoutMs = 10000);
    // Sends a line and returns the first capture of the answer.
    QString Ask(const QString& command, const QString& answerPattern);
    // Asks until the answer is the expected one.
    bool AskUntil(const QString& command, const QString& answerPattern, const QString& expected, int timeoutMs = 10000);

    bool Printed(const QString& line);
    QStringList Lines();
    QString Name() const { return mName; }
    qint64 ProcessId() const { return mProcess.processId(); }
    bool IsRunning() const { return mProcess.state() != QProcess::NotRunning; }

    // Sends a signal to the running process.
    void Signal(int signalNumber);
    // Waits for the process to end; true when it ended in time.
    bool WaitForExit(int timeoutMs);
    // How it ended: normally with its exit code, or killed by a signal.
    bool ExitedNormally() const { return mProcess.exitStatus() == QProcess::NormalExit; }
    int ExitCode() const { return mProcess.exitCode(); }

private:
    void ReadLines();

    QString mName;
    QProcess mProcess;
    QByteArray mBuffer;
    QStringList mLines;
    QStringList mUntaken;
};

// A free loopback port at the moment of asking, claimed for this process: tests that run side by side never
// get the same one, so each unit has its own.
quint16 FreeTcpPort();
quint16 FreeUdpPort();
