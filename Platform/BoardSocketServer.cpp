/*
 * Runs a poll loop that passes packets from local sockets to a board and returns its answers.
 * Listen must succeed before Serve, which then waits on the stop pipe, the listening socket and
 * the connected clients together. Stop only writes to the pipe, which wakes that wait. The
 * descriptors and the client list have no lock, so Listen, Serve and the destructor must not
 * overlap.
 */
#include "Platform/BoardSocketServer.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// The largest frame the 16-bit length field allows.
constexpr std::size_t kMaximumFrame = 0xFFFF;

bool FillAddress(const QString& path, sockaddr_un* address)
{
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // The path must fit together with its terminating zero: where sun_path has 108 bytes, 107 are
    // accepted and 108 are refused.
    if (encoded.size() >= static_cast<int>(sizeof address->sun_path))
    {
        return false;
    }
    std::memcpy(address->sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()) + 1);
    return true;
}

// True when a socket file lies at the path and nobody answers on it any more.
bool IsStaleSocket(const sockaddr_un& address)
{
    struct stat status;
    // lstat does not follow symbolic links, so a link to a socket is not taken for a socket and
    // stays in place.
    if (lstat(address.sun_path, &status) != 0 || !S_ISSOCK(status.st_mode))
    {
        return false;
    }
    const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (probe < 0)
    {
        return false;
    }
    // Only a refused connection shows that nobody listens. Any other outcome counts as not stale,
    // so the file is kept.
    const bool refused =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}
} // namespace

cBoardSocketServer::cBoardSocketServer(cBoardEndpoint* board)
    : mBoard(board)
{
    // Non-blocking ends matter on both sides: Stop cannot hang on a full pipe, and the loop in
    // Serve that empties it ends when nothing is left.
    if (::pipe2(mStopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        mStopPipe[0] = mStopPipe[1] = -1;
    }
}

cBoardSocketServer::~cBoardSocketServer()
{
    CloseAll();
    for (int& fd : mStopPipe)
    {
        if (fd >= 0)
        {
            ::close(fd);
            fd = -1;
        }
    }
}

void cBoardSocketServer::CloseAll()
{
    for (int client : mClients)
    {
        ::close(client);
    }
    mClients.clear();
    // The socket file is removed only while this object is listening, so a failed Listen does not
    // delete somebody else's file.
    if (mListenFd >= 0)
    {
        ::close(mListenFd);
        mListenFd = -1;
        QFile::remove(mSocketPath);
    }
}

bool cBoardSocketServer::Listen(const QString& socketPath, QString* errorText)
{
    CloseAll();
    sockaddr_un address;
    int error = 0;
    if (!FillAddress(socketPath, &address))
    {
        error = ENAMETOOLONG;
    }
    else
    {
        if (IsStaleSocket(address))
        {
            ::unlink(address.sun_path);
        }
        mListenFd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (mListenFd < 0 || ::bind(mListenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(mListenFd, 4) != 0)
        {
            // Saved at once, because the close below may change errno.
            error = errno;
            if (mListenFd >= 0)
            {
                ::close(mListenFd);
                mListenFd = -1;
            }
        }
    }
    if (error != 0)
    {
        if (errorText)
        {
            *errorText = qt_error_string(error);
        }
        return false;
    }
    mSocketPath = socketPath;
    return true;
}

void cBoardSocketServer::Serve()
{
    std::vector<std::uint8_t> frame(kMaximumFrame);
    for (;;)
    {
        // Rebuilt on each round because clients come and go. Entry 0 is the stop pipe, entry 1 the
        // listening socket, and clients start at 2.
        std::vector<pollfd> entries;
        entries.push_back({mStopPipe[0], POLLIN, 0});
        entries.push_back({mListenFd, POLLIN, 0});
        for (int client : mClients)
        {
            entries.push_back({client, POLLIN, 0});
        }
        if (::poll(entries.data(), entries.size(), -1) < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return;
        }
        if (entries[0].revents != 0)
        {
            char scrap[16];
            // Emptying the pipe lets a later Serve run instead of returning at once on an old
            // request.
            while (::read(mStopPipe[0], scrap, sizeof scrap) > 0)
            {
            }
            return;
        }
        if (entries[1].revents & POLLIN)
        {
            const int client = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
            {
                mClients.push_back(client);
            }
        }
        // The loop walks the entries, not mClients, so erasing a client does not disturb it. A
        // client accepted just above is first polled in the next round.
        for (std::size_t i = 2; i < entries.size(); ++i)
        {
            if (entries[i].revents == 0)
            {
                continue;
            }
            const int client = entries[i].fd;
            const ssize_t got = ::recv(client, frame.data(), frame.size(), 0);
            // Zero means that the client has closed. Errors drop the client too, except an
            // interrupted call, which is tried again after the next poll.
            if (got <= 0)
            {
                if (got < 0 && errno == EINTR)
                {
                    continue;
                }
                ::close(client);
                mClients.erase(std::find(mClients.begin(), mClients.end(), client));
                continue;
            }
            const sBoardAnswer answer =
                mBoard->HandleFrame(QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<int>(got)));
            // MSG_NOSIGNAL keeps a client that left before its reply from ending the process with
            // SIGPIPE.
            if (answer.mHasReply)
            {
                ::send(client, answer.mReply.constData(), static_cast<std::size_t>(answer.mReply.size()), MSG_NOSIGNAL);
            }
        }
    }
}

void cBoardSocketServer::Stop()
{
    if (mStopPipe[1] >= 0)
    {
        const char byte = 1;
        // A failed write on a full pipe can be ignored, since the bytes already waiting there wake
        // Serve.
        [[maybe_unused]] const ssize_t written = ::write(mStopPipe[1], &byte, 1);
    }
}
