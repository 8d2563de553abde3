/*
 * Forks and executes Xvfb, reads its display number from a pipe under one deadline, and ends the
 * process in the destructor whether or not a number came.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

cXvfbServer::cXvfbServer(int timeoutMs)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        return;
    }
    mPid = fork();
    if (mPid == 0)
    {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached when execlp fails; _exit skips the exit handlers copied from the test program.
        _exit(127);
    }
    // With this copy closed, read returns 0 once Xvfb dies, and the wait ends early.
    close(fds[1]);
    if (mPid < 0)
    {
        close(fds[0]);
        return;
    }
    // The server writes its display number and a line feed once it accepts clients.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray number;
    while (!number.endsWith('\n'))
    {
        // Worked out anew for each byte, so that slow output cannot stretch the total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
        {
            break;
        }
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
        {
            break;
        }
        number.append(c);
    }
    close(fds[0]);
    if (number.endsWith('\n'))
    {
        mDisplay = ":" + number.trimmed();
    }
}

cXvfbServer::~cXvfbServer()
{
    if (mPid > 0)
    {
        kill(mPid, SIGTERM);
        int status = 0;
        // Collects the ended child, which would otherwise stay a zombie.
        waitpid(mPid, &status, 0);
    }
}
