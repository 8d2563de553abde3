/*
 * Implements the board links: a character device, a SOCK_SEQPACKET socket and a direct call into
 * an in-process board. The first two share a descriptor, mFd, where a negative value means closed,
 * and wait for replies against a steady-clock deadline. The character device gathers a reply from
 * several reads, while the socket takes one packet as one reply. The in-process link gets its
 * answer during Write and holds it until Read.
 */
#include "Platform/BoardDeviceLinks.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
using tClock = std::chrono::steady_clock;

// Waits until the descriptor has data or the time is up: 1 ready, 0 timed out, -1 error (errno set).
int WaitReadable(int fd, tClock::time_point deadline)
{
    for (;;)
    {
        // The time left is worked out anew on each pass, so interrupting signals do not lengthen
        // the wait. A passed deadline becomes 0, since a negative time-out would make poll wait
        // without end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - tClock::now()).count();
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready < 0 && errno == EINTR)
        {
            continue;
        }
        // A hang-up with data still queued also sets POLLIN and counts as ready, so the last reply
        // can be read before the loss is reported.
        if (ready > 0 && (entry.revents & POLLIN) == 0)
        {
            // Hang-up or error without data: the other side is gone.
            errno = ECONNRESET;
            return -1;
        }
        return ready;
    }
}

tClock::time_point DeadlineIn(int timeoutMs)
{
    // A zero or negative time-out gives a deadline of now, which makes the wait a single look.
    return tClock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// File descriptor

cDescriptorBoardDevice::~cDescriptorBoardDevice()
{
    Close();
}

bool cDescriptorBoardDevice::CheckOpen()
{
    if (mFd < 0)
    {
        SetErrorFromErrno(EBADF);
        return false;
    }
    return true;
}

bool cDescriptorBoardDevice::Flush()
{
    return mFd >= 0;
}

bool cDescriptorBoardDevice::Close()
{
    if (mFd < 0)
    {
        return true;
    }
    const int result = ::close(mFd);
    // Cleared before the result is looked at: Linux frees the descriptor even when close reports
    // an error, and a second close could hit a number reused elsewhere.
    mFd = -1;
    if (result != 0)
    {
        SetErrorFromErrno(errno);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Character device

bool cCharacterBoardDevice::OpenNode(const QString& path)
{
    Close();
    // Read and write, never created: a missing node is a missing board.
    mFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (mFd < 0)
    {
        SetErrorFromErrno(errno);
        return false;
    }
    return true;
}

long cCharacterBoardDevice::Write(const std::uint8_t* frame, std::size_t length)
{
    if (!CheckOpen())
    {
        return -1;
    }
    ssize_t written;
    do
    {
        written = ::write(mFd, frame, length);
    } while (written < 0 && errno == EINTR);
    // A short write is no error here; the caller sees it by comparing the count with the length.
    if (written < 0)
    {
        SetErrorFromErrno(errno);
    }
    return static_cast<long>(written);
}

long cCharacterBoardDevice::Read(std::uint8_t* buffer, std::size_t length, int timeoutMs)
{
    if (!CheckOpen())
    {
        return -1;
    }
    // One deadline serves all the pieces of a reply. If 64 bytes are asked for and 40 come, the
    // loop waits out the rest of the time and returns 40, so asking for more than the board sends
    // costs the full time-out.
    const auto deadline = DeadlineIn(timeoutMs);
    std::size_t got = 0;
    while (got < length)
    {
        const int ready = WaitReadable(mFd, deadline);
        if (ready < 0)
        {
            SetErrorFromErrno(errno);
            return got > 0 ? static_cast<long>(got) : -1;
        }
        if (ready == 0)
        {
            break;
        }
        const ssize_t n = ::read(mFd, buffer + got, length - got);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            if (n < 0)
            {
                SetErrorFromErrno(errno);
            }
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

// ---------------------------------------------------------------------------------------------------
// SOCK_SEQPACKET socket

bool cSeqPacketBoardDevice::Connect(const QString& socketPath)
{
    Close();
    const QByteArray encoded = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit as well. With the 108 bytes Linux gives sun_path, a path of
    // 107 bytes passes and one of 108 is refused.
    if (encoded.size() >= static_cast<int>(sizeof address.sun_path))
    {
        SetErrorFromErrno(ENAMETOOLONG);
        return false;
    }
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()) + 1);
    mFd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (mFd < 0)
    {
        SetErrorFromErrno(errno);
        return false;
    }
    if (::connect(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        // The error is recorded before the close, which may overwrite errno.
        SetErrorFromErrno(errno);
        ::close(mFd);
        mFd = -1;
        return false;
    }
    return true;
}

void cSeqPacketBoardDevice::DropStaleReplies()
{
    std::uint8_t scrap[64];
    // A reply that came after its Read timed out would otherwise pass for the answer to the next
    // request. Each recv takes a whole packet and discards what exceeds the buffer, so 64 bytes
    // suffice for longer ones.
    while (::recv(mFd, scrap, sizeof scrap, MSG_DONTWAIT) > 0)
    {
    }
}

long cSeqPacketBoardDevice::Write(const std::uint8_t* frame, std::size_t length)
{
    if (!CheckOpen())
    {
        return -1;
    }
    DropStaleReplies();
    ssize_t sent;
    do
    {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of a SIGPIPE, which by
        // default ends the process.
        sent = ::send(mFd, frame, length, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
    {
        SetErrorFromErrno(errno);
    }
    return static_cast<long>(sent);
}

long cSeqPacketBoardDevice::Read(std::uint8_t* buffer, std::size_t length, int timeoutMs)
{
    if (!CheckOpen())
    {
        return -1;
    }
    // One packet is one reply, so there is no gathering loop; bytes of it beyond `length` are
    // lost.
    const int ready = WaitReadable(mFd, DeadlineIn(timeoutMs));
    if (ready <= 0)
    {
        if (ready < 0)
        {
            SetErrorFromErrno(errno);
        }
        return ready;
    }
    ssize_t got;
    do
    {
        got = ::recv(mFd, buffer, length, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
    {
        SetErrorFromErrno(errno);
    }
    return static_cast<long>(got);
}

// ---------------------------------------------------------------------------------------------------
// In-process board

cInProcessBoardDevice::cInProcessBoardDevice(cBoardEndpoint* board)
    : mBoard(board)
{
}

long cInProcessBoardDevice::Write(const std::uint8_t* frame, std::size_t length)
{
    if (!mOpen)
    {
        SetErrorFromErrno(EBADF);
        return -1;
    }
    sBoardAnswer answer =
        mBoard->HandleFrame(QByteArray(reinterpret_cast<const char*>(frame), static_cast<int>(length)));
    // A failed write also drops an unread earlier reply, so a later Read cannot return it.
    if (answer.mWriteFailed)
    {
        SetErrorFromErrno(EIO);
        mHasReply = false;
        return -1;
    }
    // Overwritten even when the board gives no answer, so a reply never outlasts the next request.
    mHasReply = answer.mHasReply;
    mReply = answer.mReply;
    return static_cast<long>(length);
}

long cInProcessBoardDevice::Read(std::uint8_t* buffer, std::size_t length, int timeoutMs)
{
    (void)timeoutMs;
    if (!mOpen)
    {
        SetErrorFromErrno(EBADF);
        return -1;
    }
    // The board has already answered during Write or will not answer, so waiting would gain
    // nothing.
    if (!mHasReply)
    {
        return 0;
    }
    // A reply is handed out once. Reading 4 bytes of a 10-byte reply returns 4, and the other 6
    // are gone.
    mHasReply = false;
    const std::size_t count = std::min(length, static_cast<std::size_t>(mReply.size()));
    std::memcpy(buffer, mReply.constData(), count);
    return static_cast<long>(count);
}

bool cInProcessBoardDevice::Flush()
{
    return mOpen;
}

bool cInProcessBoardDevice::Close()
{
    mOpen = false;
    return true;
}
