#include "ConnectionChurn.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/QT/ConnectionBase.h"

#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
enum eEnding
{
    ENDING_CLOSE,
    ENDING_ABORT,
    ENDING_CLOSE_WITH_UDP,
    ENDINGS
};

bool WriteAll(int fd, const UBYTE* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::send(fd, data, length, MSG_NOSIGNAL);
        if (written <= 0)
        {
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, UBYTE* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t count = ::recv(fd, data, length, 0);
        if (count <= 0)
        {
            return false;
        }
        data += count;
        length -= static_cast<size_t>(count);
    }
    return true;
}

// One unit's visit: hello, the hello acknowledge, a find and its answer, then the ending.
void Visit(quint16 port, quint16 udpPort, const char* objectName, eEnding ending, sChurnResult& result)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
    {
        return;
    }
    timeval timeout{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ++result.mConnections;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    {
        const quint16 announced = ending == ENDING_CLOSE_WITH_UDP ? udpPort : 0;
        const UBYTE hello[4] = {cConnectionBase::kUtilHello, 3, static_cast<UBYTE>(announced >> 8),
                                static_cast<UBYTE>(announced)};
        std::vector<UBYTE> frame(cConnectionBase::UtilFrameLength(sizeof hello));
        cConnectionBase::BuildUtilFrame(hello, sizeof hello, frame.data());
        UBYTE ack[8] = {};
        if (WriteAll(fd, frame.data(), frame.size()) && ReadAll(fd, ack, sizeof ack) && ack[3] == cConnectionBase::kUtilHelloAck)
        {
            ++result.mHellosAnswered;
            cKivNetMessage find;
            find.mConnectionId = 1;
            find.mDestination = 0;
            find.mSource = 0x0042;
            find.mMethod = M_REG_FIND_OBJECT;
            find.SetLength(static_cast<UWORD>(strlen(objectName) + 1));
            find.SetString(objectName, 0);
            frame.resize(cConnectionBase::NetworkFrameLength(find));
            cConnectionBase::BuildNetworkFrame(find, frame.data());
            // The answer: a network frame of 12 bytes with the two bytes of the handle.
            UBYTE reply[14] = {};
            if (WriteAll(fd, frame.data(), frame.size()) && ReadAll(fd, reply, sizeof reply))
            {
                ++result.mFindsAnswered;
            }
        }
    }
    if (ending == ENDING_ABORT)
    {
        // Closing with a zero linger time resets the connection.
        linger reset{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    ::close(fd);
}
} // namespace

sChurnResult RunConnectionChurn(quint16 port, const char* objectName, int seconds, int intervalMs)
{
    sChurnResult result;
    // The port a hello gives: a socket that exists, so that the unit's heartbeats reach somebody.
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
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
            next += std::chrono::milliseconds(intervalMs);
        }
        done.store(true, std::memory_order_release);
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done.load(std::memory_order_acquire))
        {
            loop.quit();
        }
    });
    poll.start(10);
    loop.exec();
    visitors.join();
    ::close(udp);
    return result;
}
