/*
 * Forks a writer, kills it with SIGKILL and reports how far it got. One ready byte on a pipe lets
 * the parent hold back the pause until set-up is done. The status from waitpid then tells a real
 * kill from a writer that ended by itself.
 */
#include "kit/KilledWriter.h"

#include <QDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace
{
constexpr char kReady = 'r';
} // namespace

void KilledWriter::SayReady(int readyPipe)
{
    if (write(readyPipe, &kReady, 1) != 1)
    {
        _exit(2);
    }
}

void KilledWriter::SleepMicroseconds(long microseconds)
{
    // 1500000 becomes 1 s and 500000000 ns, since tv_nsec must stay below one second.
    const timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
    nanosleep(&pause, nullptr);
}

QStringList KilledWriter::FilesOtherThan(const QString& folder, const std::function<bool(const QString& name)>& isStored)
{
    QStringList others;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    {
        if (!isStored(name))
        {
            others.append(name);
        }
    }
    return others;
}

sKilledWriter ForkAndKill(const std::function<void(int readyPipe)>& writer, bool waitUntilReady,
                          long pauseMicroseconds)
{
    sKilledWriter result;
    int readyPipe[2];
    if (pipe2(readyPipe, O_CLOEXEC) != 0)
    {
        return result;
    }
    const pid_t child = fork();
    if (child < 0)
    {
        close(readyPipe[0]);
        close(readyPipe[1]);
        return result;
    }
    if (child == 0)
    {
        close(readyPipe[0]);
        alarm(30);
        writer(readyPipe[1]);
        // _exit skips the exit handlers and static destructors inherited from the test; a writer
        // that returned leaves mKilled false.
        _exit(3);
    }
    result.mForked = true;
    // With this end still open here, reading after a silent death would block instead of meeting
    // end of file.
    close(readyPipe[1]);
    char ready = 0;
    if (waitUntilReady)
    {
        result.mReadyBeforePause = read(readyPipe[0], &ready, 1) == 1 && ready == kReady;
    }
    if (!waitUntilReady || result.mReadyBeforePause)
    {
        KilledWriter::SleepMicroseconds(pauseMicroseconds);
    }
    // kill also succeeds on an ended child not yet reaped, so the status decides.
    const bool signalled = kill(child, SIGKILL) == 0;
    int status = 0;
    const bool reaped = waitpid(child, &status, 0) == child;
    result.mKilled = signalled && reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // The pipe's write end died with the writer: a byte is there only when it got ready.
    result.mWasReady = result.mReadyBeforePause || (read(readyPipe[0], &ready, 1) == 1 && ready == kReady);
    close(readyPipe[0]);
    return result;
}
