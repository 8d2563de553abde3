/*
 * A visitor thread makes one blocking connection after another while the calling thread runs
 * events until that thread sets a flag. The counters are plain integers written by the visitor
 * thread alone, and the caller reads them only after the join.
 */
#include "ConnectionChurn.h"

#include "RawPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
enum eEnding
{
    ENDING_CLOSE,
    ENDING_ABORT,
    ENDING_CLOSE_WITH_UDP,
    // Not an ending but their number: visit % ENDINGS gives 0, 1, 2, 0 and so on.
    ENDINGS
};

// One unit's visit: hello, the hello acknowledge, a find and its answer, then the ending.
void Visit(quint16 port, quint16 udpPort, const char* objectName, eEnding ending, sChurnResult& result)
{
    // Counted before connecting, so a refused connection shows as a visit without an answered
    // hello.
    ++result.mConnections;
    const int fd = RawPeer::Connect(port);
    if (fd < 0)
    {
        return;
    }
    if (RawPeer::Hello(fd, ending == ENDING_CLOSE_WITH_UDP ? udpPort : 0))
    {
        ++result.mHellosAnswered;
        const std::vector<UBYTE> find = RawPeer::FindFrame(objectName);
        UBYTE reply[RawPeer::kFindReplyLength] = {};
        if (RawPeer::WriteAll(fd, find.data(), find.size()) && RawPeer::ReadAll(fd, reply, sizeof reply))
        {
            ++result.mFindsAnswered;
        }
    }
    RawPeer::Close(fd, ending == ENDING_ABORT);
}
} // namespace

sChurnResult RunConnectionChurn(quint16 port, const char* objectName, int seconds, int intervalMs)
{
    sChurnResult result;
    // The port a hello gives: a socket that exists, so that the unit's heartbeats reach somebody.
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays zero, so bind picks a free one and getsockname reads it back.
    sockaddr_in udpAddress{};
    udpAddress.sin_family = AF_INET;
    udpAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof udpAddress;
    ::bind(udp, reinterpret_cast<const sockaddr*>(&udpAddress), sizeof udpAddress);
    ::getsockname(udp, reinterpret_cast<sockaddr*>(&udpAddress), &length);
    const quint16 udpPort = ntohs(udpAddress.sin_port);

    std::atomic<bool> done{false};
    std::thread visitors([&] {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(seconds);
        auto next = start;
        for (int visit = 0; next < end; ++visit)
        {
            std::this_thread::sleep_until(next);
            Visit(port, udpPort, objectName, static_cast<eEnding>(visit % ENDINGS), result);
            // Steps from the planned time, not from now, so a slow visit doesn't shift the later
            // ones; overdue visits follow without a pause. One second at 100 ms gives ten visits,
            // at 0 to 900 ms.
            next += std::chrono::milliseconds(intervalMs);
        }
        done.store(true, std::memory_order_release);
    });
    RawPeer::RunEventsUntil(done);
    visitors.join();
    ::close(udp);
    return result;
}
