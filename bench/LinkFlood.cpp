/*
 * Puts a unit under two kinds of load from plain sockets and records how it copes. In the first
 * phase one thread floods parameter frames while another times finds, until a timer thread sets
 * the stop flag; in the second a peer sends finds and reads no answers while resident memory is
 * sampled. The calling thread runs the event loop in both phases, and each phase has its own stop
 * and done flags. The threads share one result without a lock because each writes different
 * fields, and they are joined before it is returned.
 */
#include "LinkFlood.h"

#include "RawPeer.h"

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
typedef std::chrono::steady_clock tClock;

double ResidentMB()
{
    FILE* status = fopen("/proc/self/status", "r");
    if (!status)
    {
        return 0.0;
    }
    char line[256];
    double kilobytes = 0.0;
    while (fgets(line, sizeof line, status))
    {
        if (strncmp(line, "VmRSS:", 6) == 0)
        {
            // The figure is in kB and atof stops at the unit, so 51200 kB becomes 50.0 on return.
            kilobytes = atof(line + 6);
        }
    }
    fclose(status);
    return kilobytes / 1024.0;
}

// Finds the object once; its handle, or 0.
UWORD FindHandle(int fd, const char* objectName)
{
    const std::vector<UBYTE> find = RawPeer::FindFrame(objectName);
    UBYTE reply[RawPeer::kFindReplyLength] = {};
    if (!RawPeer::WriteAll(fd, find.data(), find.size()) || !RawPeer::ReadAll(fd, reply, sizeof reply))
    {
        return 0;
    }
    return RawPeer::HandleOfReply(reply);
}

void Flood(quint16 port, const char* objectName, const std::atomic<bool>& stop, sFloodResult& result)
{
    const int fd = RawPeer::Connect(port);
    UWORD handle = 0;
    // The order matters: the handle is asked for only on a connection that has passed Hello, and a
    // handle of 0 means there is nothing to flood.
    if (fd < 0 || !RawPeer::Hello(fd, 0) || (handle = FindHandle(fd, objectName)) == 0)
    {
        RawPeer::Close(fd, false);
        return;
    }
    // Whatever the unit answers is read and thrown away on a thread of its own.
    std::thread reader([&] {
        UBYTE buffer[4096];
        while (!stop.load(std::memory_order_acquire) && ::recv(fd, buffer, sizeof buffer, 0) != 0)
        {
        }
    });
    std::vector<UBYTE> burst;
    // The frames are built once, with values 0 to 999, so that the sending loop spends its time on
    // writing and not on building.
    for (int i = 0; i < 1000; ++i)
    {
        const std::vector<UBYTE> frame = RawPeer::ParameterFrame(handle, static_cast<UWORD>(i));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    while (!stop.load(std::memory_order_acquire) && RawPeer::WriteAll(fd, burst.data(), burst.size()))
    {
        // Counted only after the whole burst was written; a burst that fails part way adds
        // nothing.
        result.mFloodMessages += 1000;
    }
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown ends a recv that is still blocked, so the join can finish. The descriptor is
    // closed only afterwards, while no other thread uses it.
    reader.join();
    RawPeer::Close(fd, false);
}

void FindEvery10Ms(quint16 port, const char* objectName, const std::atomic<bool>& stop, sFloodResult& result)
{
    const int fd = RawPeer::Connect(port);
    if (fd < 0 || !RawPeer::Hello(fd, 0))
    {
        RawPeer::Close(fd, false);
        return;
    }
    const std::vector<UBYTE> find = RawPeer::FindFrame(objectName);
    while (!stop.load(std::memory_order_acquire))
    {
        const tClock::time_point start = tClock::now();
        UBYTE reply[RawPeer::kFindReplyLength] = {};
        // Counted before the attempt, so finds that fail show as the difference between mFinds and
        // mFindsAnswered.
        ++result.mFinds;
        if (RawPeer::WriteAll(fd, find.data(), find.size()) && RawPeer::ReadAll(fd, reply, sizeof reply))
        {
            ++result.mFindsAnswered;
            const double ms = std::chrono::duration<double, std::milli>(tClock::now() - start).count();
            // Only answered finds enter the maximum; a failed one leaves no time here.
            result.mSlowestFindMs = std::max(result.mSlowestFindMs, ms);
        }
        // The pace is taken from the start of the find: one that took 3 ms is followed by a 7 ms
        // pause, one that took 25 ms by the next find at once.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10));
    }
    RawPeer::Close(fd, false);
}

// Asks for finds without reading any answer, until the unit closes the connection or the time is up.
void AskWithoutReading(quint16 port, const char* objectName, const std::atomic<bool>& stop, sFloodResult& result)
{
    const int fd = RawPeer::Connect(port, 4096);
    if (fd < 0 || !RawPeer::Hello(fd, 0))
    {
        RawPeer::Close(fd, false);
        return;
    }
    std::vector<UBYTE> burst;
    const std::vector<UBYTE> find = RawPeer::FindFrame(objectName);
    for (int i = 0; i < 1000; ++i)
    {
        burst.insert(burst.end(), find.begin(), find.end());
    }
    // A send blocked on a full connection gives up after 100 ms, so that the loop can look at the
    // stop flag again.
    timeval timeout{0, 100000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    while (!stop.load(std::memory_order_acquire))
    {
        const ssize_t written = ::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL);
        // EAGAIN and EWOULDBLOCK are just that timeout, with the connection still up; any other
        // error is taken as the unit having closed it.
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        {
            result.mNonReaderClosed = true;
            break;
        }
    }
    RawPeer::Close(fd, false);
}
} // namespace

sFloodResult RunLinkFlood(quint16 port, const char* objectName, int floodSeconds)
{
    sFloodResult result;
    {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::thread flooder([&] { Flood(port, objectName, stop, result); });
        std::thread finder([&] {
            // The flood first gets going.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            FindEvery10Ms(port, objectName, stop, result);
            // The finder ends the event loop, so the unit is still being served while the last
            // find waits for its answer.
            done.store(true, std::memory_order_release);
        });
        std::thread timer([&] {
            std::this_thread::sleep_for(std::chrono::seconds(floodSeconds));
            stop.store(true, std::memory_order_release);
        });
        RawPeer::RunEventsUntil(done);
        timer.join();
        finder.join();
        flooder.join();
    }
    {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        // Sampled after the flood has ended, so memory the flood left in use does not count as
        // growth.
        const double before = ResidentMB();
        double largest = before;
        std::thread asker([&] {
            AskWithoutReading(port, objectName, stop, result);
            done.store(true, std::memory_order_release);
        });
        const tClock::time_point end = tClock::now() + std::chrono::seconds(10);
        // The callback both tracks the peak and enforces the ten-second limit; the loop itself
        // ends when the asker sets done, after a close or after stop.
        RawPeer::RunEventsUntil(done, [&] {
            largest = std::max(largest, ResidentMB());
            if (tClock::now() > end)
            {
                stop.store(true, std::memory_order_release);
            }
        });
        asker.join();
        // The peak starts at the first sample, so growth is never negative: 80 MB before and 95 MB
        // at the peak give 15.
        result.mNonReaderGrowthMB = largest - before;
    }
    return result;
}
