/*
 * Measures how many frames a second loopback TCP carries between two processes. Rate opens a
 * listening socket, starts the given program with the port and sizes as arguments, then accepts
 * one connection and counts bytes until the total is in or the stream ends. RunSender is the other
 * end: it connects to that port, writes the same total and closes. Both sides must work from the
 * same frames and frameLength, and frameLength must not be zero, since both divide by it.
 */
#include "RawTcpStream.h"

#include "KivNet/QT/TCPConnection.h"

#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
typedef std::chrono::steady_clock tClock;

int Listen(quint16& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still zero here, so the system picks a free one at bind; getsockname
    // reads it back for the caller.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits for the sending process's connection (at most 10 s).
int Accept(int listening)
{
    pollfd wait{listening, POLLIN, 0};
    // A time-out gives 0 and an error -1; both count as no connection, so a sender that never
    // starts cannot block the benchmark.
    if (::poll(&wait, 1, 10000) != 1)
    {
        return -1;
    }
    return ::accept(listening, nullptr, nullptr);
}

void NoDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}
} // namespace

RawTcpStream::sResult RawTcpStream::Rate(const QString& program, unsigned long frames, size_t frameLength,
                                         size_t sendBytes)
{
    sResult result;
    quint16 port = 0;
    // Listening comes before the start of the sender, whose single connect attempt would otherwise
    // be refused.
    const int listening = Listen(port);
    if (listening < 0)
    {
        return result;
    }
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    sender.start(program, {QStringLiteral("--raw-tcp-sender"), QString::number(port), QString::number(frames),
                           QString::number(frameLength), QString::number(sendBytes)});
    const int fd = Accept(listening);
    ::close(listening);
    if (fd < 0)
    {
        sender.kill();
        sender.waitForFinished(5000);
        return result;
    }
    NoDelay(fd);
    // Widened before multiplying, so the product is not limited to unsigned long.
    const unsigned long long total = static_cast<unsigned long long>(frames) * frameLength;
    unsigned long long received = 0;
    unsigned long long firstRead = 0;
    std::vector<char> chunk(cTCPConnection::kReadChunk);
    tClock::time_point first;
    tClock::time_point last;
    while (received < total)
    {
        const ssize_t count = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (count <= 0)
        {
            break;
        }
        last = tClock::now();
        // The clock starts when the first read returns, which leaves process start and connection
        // set-up out of the span.
        if (received == 0)
        {
            first = last;
            firstRead = static_cast<unsigned long long>(count);
        }
        received += static_cast<unsigned long long>(count);
    }
    ::close(fd);
    sender.waitForFinished(10000);
    // Whole frames only: 205 bytes of 20-byte frames count as 10. For the rate, 20000 bytes with
    // 4000 in the first read and a span of 0.01 s give 16000 / 20 / 0.01 = 80000 frames a second.
    // A single read leaves no span and the rate 0.
    result.mReceived = static_cast<unsigned long>(received / frameLength);
    const double span = std::chrono::duration<double>(last - first).count();
    // The first read's bytes arrived before the span began.
    result.mRate = span > 0 ? static_cast<double>(received - firstRead) / static_cast<double>(frameLength) / span : 0.0;
    return result;
}

int RawTcpStream::RunSender(quint16 port, unsigned long frames, size_t frameLength, size_t sendBytes)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        fprintf(stderr, "raw TCP sender: no connection to port %d\n", port);
        return 1;
    }
    NoDelay(fd);
    if (sendBytes == 0)
    {
        sendBytes = frameLength;
    }
    // Frames one after another, the first byte of each a start byte: what the link's sends hold.
    std::vector<char> buffer(sendBytes + frameLength);
    for (size_t i = 0; i < buffer.size(); ++i)
    {
        buffer[i] = static_cast<char>(i % frameLength == 0 ? 0xF0 : i);
    }
    unsigned long long remaining = static_cast<unsigned long long>(frames) * frameLength;
    size_t offset = 0;
    while (remaining != 0)
    {
        // The last send is cut to what remains, so the total is exact.
        const size_t size = static_cast<size_t>(std::min<unsigned long long>(remaining, sendBytes));
        const ssize_t sent = ::send(fd, buffer.data() + offset, size, MSG_NOSIGNAL);
        if (sent <= 0)
        {
            ::close(fd);
            return 1;
        }
        remaining -= static_cast<unsigned long long>(sent);
        // After a send that ends inside a frame, the next starts at the same place in the pattern.
        // With frames of 10 and sends of 25, the offset becomes 5 and the stream goes on with a
        // frame's sixth byte. The offset stays below frameLength, so the extra frameLength bytes
        // in the buffer keep offset + size within it.
        offset = (offset + static_cast<size_t>(sent)) % frameLength;
    }
    ::close(fd);
    return 0;
}
