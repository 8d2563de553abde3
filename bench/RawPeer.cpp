/*
 * Plays one end of the link over plain blocking sockets, with the frames built by the link's own
 * cConnectionBase. Connect gives a descriptor that the caller owns until Close; Hello follows,
 * then frames built here go out through WriteAll and answers come in through ReadAll. No state is
 * kept between calls. RunEventsUntil uses no socket: it keeps the calling thread's events running
 * until a flag is set.
 */
#include "RawPeer.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/QT/ConnectionBase.h"

#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace
{
constexpr UWORD kPeerHandle = 0x0042;

std::vector<UBYTE> Frame(const cKivNetMessage& message)
{
    std::vector<UBYTE> frame(cConnectionBase::NetworkFrameLength(message));
    cConnectionBase::BuildNetworkFrame(message, frame.data());
    return frame;
}
} // namespace

int RawPeer::Connect(quint16 port, int receiveBuffer)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
    {
        return -1;
    }
    timeval timeout{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (receiveBuffer > 0)
    {
        // Set before connect, because TCP settles its window scaling in the handshake.
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RawPeer::WriteAll(int fd, const UBYTE* data, size_t length)
{
    while (length > 0)
    {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the peer into a false return instead of a SIGPIPE that would end the process.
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

bool RawPeer::ReadAll(int fd, UBYTE* data, size_t length)
{
    while (length > 0)
    {
        // Zero means the peer closed, negative an error or the receive time-out. Bytes read before
        // that stay in data, but their count is lost to the caller.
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

bool RawPeer::Hello(int fd, quint16 udpPort)
{
    // The port goes high byte first: 5000 (0x1388) becomes 0x13, 0x88.
    const UBYTE hello[4] = {cConnectionBase::kUtilHello, 3, static_cast<UBYTE>(udpPort >> 8),
                            static_cast<UBYTE>(udpPort)};
    std::vector<UBYTE> frame(cConnectionBase::UtilFrameLength(sizeof hello));
    cConnectionBase::BuildUtilFrame(hello, sizeof hello, frame.data());
    UBYTE ack[8] = {};
    return WriteAll(fd, frame.data(), frame.size()) && ReadAll(fd, ack, sizeof ack) &&
           ack[3] == cConnectionBase::kUtilHelloAck;
}

std::vector<UBYTE> RawPeer::FindFrame(const char* objectName)
{
    cKivNetMessage find;
    find.mConnectionId = 1;
    find.mDestination = 0;
    find.mSource = kPeerHandle;
    find.mMethod = M_REG_FIND_OBJECT;
    // The length counts the terminating zero, so "abc" takes 4 bytes.
    find.SetLength(static_cast<UWORD>(strlen(objectName) + 1));
    find.SetString(objectName, 0);
    return Frame(find);
}

std::vector<UBYTE> RawPeer::ParameterFrame(UWORD destination, UWORD value)
{
    cKivNetMessage message;
    message.mConnectionId = 1;
    message.mDestination = destination;
    message.mSource = kPeerHandle;
    message.mMethod = PARAMETER_BASE;
    message.SetLength(2);
    message.SetUWORD(value, 0);
    return Frame(message);
}

// Needs at least 13 readable bytes. The handle is high byte first: 0x01, 0x2C gives 300.
UWORD RawPeer::HandleOfReply(const UBYTE* reply)
{
    // Start byte, five header words, then the handle.
    return static_cast<UWORD>((reply[11] << 8) | reply[12]);
}

void RawPeer::Close(int fd, bool reset)
{
    if (reset)
    {
        // Closing with a zero linger time resets the connection.
        linger zero{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &zero, sizeof zero);
    }
    ::close(fd);
}

void RawPeer::RunEventsUntil(const std::atomic<bool>& done, const std::function<void()>& each)
{
    QEventLoop loop;
    QTimer poll;
    // each runs before the flag is tested, so it is called once more on the tick that ends the
    // loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (each)
        {
            each();
        }
        if (done.load(std::memory_order_acquire))
        {
            loop.quit();
        }
    });
    poll.start(10);
    loop.exec();
}
