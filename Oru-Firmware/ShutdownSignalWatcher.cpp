/*
 * Moves a shutdown signal out of handler context, where few calls are allowed, into the Qt event
 * loop by way of a file-wide pipe. The constructor opens the pipe, listens on its read end and
 * only then installs the handlers. Handler writes one byte; PipeReadable drains the pipe and emits
 * the request. The destructor takes the handlers away before it closes the pipe.
 */
#include "Oru-Firmware/ShutdownSignalWatcher.h"

#include "KivNet/Core/LogRoutines.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The pipe of the one watcher; the handler reads only the write end.
int gPipe[2] = {-1, -1};
} // namespace

cShutdownSignalWatcher::cShutdownSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (gPipe[0] >= 0)
    {
        LOG_ERROR("Only one shutdown signal watcher can exist");
        return;
    }
    // Non-blocking on both ends: the handler must not hang on a full pipe, and the drain loop ends
    // when the pipe is empty.
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        LOG_ERROR("Shutdown signals cannot be watched: %s", std::strerror(errno));
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    mNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &cShutdownSignalWatcher::PipeReadable);

    struct sigaction action = {};
    action.sa_handler = &cShutdownSignalWatcher::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &mPreviousInterrupt);
    sigaction(SIGTERM, &action, &mPreviousTerminate);
    mWatching = true;
}

cShutdownSignalWatcher::~cShutdownSignalWatcher()
{
    if (!mWatching)
    {
        return;
    }
    // The former actions return first, so Handler cannot write to a closed descriptor.
    sigaction(SIGINT, &mPreviousInterrupt, nullptr);
    sigaction(SIGTERM, &mPreviousTerminate, nullptr);
    delete mNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void cShutdownSignalWatcher::Handler(int signalNumber)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = savedErrno;
}

void cShutdownSignalWatcher::PipeReadable()
{
    unsigned char bytes[16];
    int signalNumber = 0;
    ssize_t got;
    while ((got = ::read(gPipe[0], bytes, sizeof bytes)) > 0)
    {
        // The first byte wins: SIGINT then SIGTERM, bytes 2 and 15, reports 2.
        if (signalNumber == 0)
        {
            signalNumber = bytes[0];
        }
    }
    if (signalNumber == 0 || mRequested)
    {
        return;
    }
    mRequested = true;
    emit ShutdownRequested(signalNumber);
}
