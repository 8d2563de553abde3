/*
 * Opens, reads and writes files through system calls that start again after EINTR. cFile gathers
 * small pieces in the caller's buffer and sends them on when it is full, while CopyMemory goes
 * past the buffer and so empties it first. The position counts accepted bytes, including those
 * still buffered. The first failure sticks, and the caller learns of it from Finish, which has to
 * come last and leaves the descriptor open.
 */
#include "Oru-Core/CrashDump/SignalSafeFile.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
constexpr uint64_t kSmallestPage = 4096;
const char kZeros[256] = {};
} // namespace

namespace SignalSafe
{
int Open(const char* path, int flags, int mode)
{
    for (;;)
    {
        const long fd = syscall(SYS_openat, AT_FDCWD, path, flags, mode);
        if (fd >= 0 || errno != EINTR)
        {
            return static_cast<int>(fd);
        }
    }
}

bool Close(int fd)
{
    // A close interrupted by a signal has still released the descriptor on Linux: it is not retried.
    return syscall(SYS_close, fd) == 0;
}

size_t ReadWholeFile(const char* path, char* buffer, size_t capacity)
{
    const int fd = Open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return 0;
    }
    size_t length = 0;
    // One read may return less than asked, as files under /proc often do, so only end of file, an
    // error or a full buffer ends the loop. No terminator is added, and a longer file is cut at
    // capacity.
    while (length < capacity)
    {
        const long got = syscall(SYS_read, fd, buffer + length, capacity - length);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            break;
        }
        length += static_cast<size_t>(got);
    }
    Close(fd);
    return length;
}

cFile::cFile(int fd, char* buffer, size_t capacity)
    : mFd(fd)
    , mBuffer(buffer)
    , mCapacity(capacity)
{
}

void cFile::Write(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && !mFailed)
    {
        if (mUsed == mCapacity)
        {
            Flush();
            continue;
        }
        const size_t n = std::min(size, mCapacity - mUsed);
        memcpy(mBuffer + mUsed, bytes, n);
        mUsed += n;
        mPosition += n;
        bytes += n;
        size -= n;
    }
}

void cFile::Zeros(size_t size)
{
    while (size > 0 && !mFailed)
    {
        const size_t n = std::min(size, sizeof kZeros);
        Write(kZeros, n);
        size -= n;
    }
}

void cFile::Pad()
{
    // At position 13, (13 + 3) & ~3 is 16, so three zeros follow; at 16 nothing is added.
    Zeros(static_cast<size_t>(((mPosition + 3) & ~uint64_t(3)) - mPosition));
}

void cFile::CopyMemory(uint64_t address, size_t size)
{
    Flush();
    while (size > 0 && !mFailed)
    {
        // The kernel can stop before an unreadable page and report the bytes it took; the next
        // round then starts at that page and gets EFAULT.
        const long written = syscall(SYS_write, mFd, address, size);
        if (written > 0)
        {
            address += static_cast<uint64_t>(written);
            size -= static_cast<size_t>(written);
            mPosition += static_cast<uint64_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written < 0 && errno == EFAULT)
        {
            // Unreadable memory: zeros up to the next page boundary, then try again.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kSmallestPage - (address % kSmallestPage), size));
            // Address 8000 is 3904 bytes into its page, so 192 zeros lead to 8192. Write already
            // counts them in mPosition.
            Zeros(n);
            // The zeros must leave the buffer before the next direct write, or they would land
            // behind the memory that follows them.
            Flush();
            address += n;
            size -= n;
            continue;
        }
        mFailed = true;
    }
}

void cFile::Expect(uint64_t position)
{
    if (mPosition != position)
    {
        mFailed = true;
    }
}

bool cFile::Finish()
{
    Flush();
    return !mFailed;
}

void cFile::Flush()
{
    if (mUsed > 0 && !mFailed && !WriteDirect(mBuffer, mUsed))
    {
        mFailed = true;
    }
    mUsed = 0;
}

bool cFile::WriteDirect(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const long written = syscall(SYS_write, mFd, bytes, size);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace SignalSafe
