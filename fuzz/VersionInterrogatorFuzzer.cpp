// Fuzz target: the version interrogator's reading of a board's answer. A board behind the node answers the
// version request with the input's bytes (any length, any content), fails the write or stays silent when the
// input's first byte says so. With bit 2 of that byte, the same answer also comes through the two links of the
// system that carry a board's frames: the console's character device (here a pipe opened by its path, as the
// node is) and the sandbox's SOCK_SEQPACKET socket (here served by the run itself), each read for as many bytes
// as the flag byte's bits 3-7 ask (1 to 249).
//
// The input: a flag byte (bit 0: the write fails, and on the socket a stale reply waits before the request; bit
// 1: the board does not answer; bit 2: the links too; bits 3-7: the links' read size), then the answer.
// fuzz/make-seeds writes seeds in this layout. Besides the sanitizers, the run checks that the request went out
// as its three bytes and that the version is the answer's first eleven bytes up to the first zero byte (empty
// without an answer), and that each link reads the request as written and gives the answer's first bytes, as
// many as were asked for and came (a socket's reply being the one packet that answers the request).

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Platform/BoardDevice.h"
#include "Platform/BoardDeviceLinks.h"
#include "Platform/SystemRoot.h"
#include "kit/TempSystemRoot.h"
#include "updater/USBVersionInterrogator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const char* const kNode = "/dev/kiv_usb_dsp";

class cAnsweringBoard : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        ++mFrames;
        if (frame != QByteArray("\x00\x03\x01", 3))
        {
            FuzzSupport::Fail("the version request is not its three bytes");
        }
        sBoardAnswer answer;
        answer.mWriteFailed = mWriteFails;
        answer.mHasReply = mAnswers;
        answer.mReply = mAnswer;
        return answer;
    }

    bool mWriteFails = false;
    bool mAnswers = true;
    QByteArray mAnswer;
    int mFrames = 0;
};

const QByteArray kRequest("\x00\x03\x01", 3);

// What a link's read gave against what it should have given: the answer's first bytes, no more than asked for.
void CheckRead(const std::vector<std::uint8_t>& buffer, long got, const QByteArray& answer, const char* link)
{
    const long expected = std::min<long>(static_cast<long>(buffer.size()), answer.size());
    if (got != expected || QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<int>(expected)) !=
                               answer.left(static_cast<int>(expected)))
    {
        std::fprintf(stderr, "%s: read %ld bytes, expected %ld\n", link, got, expected);
        FuzzSupport::Fail("a board link did not read the answer's first bytes");
    }
}

// The console's character device: the node is the read end of a pipe, opened by its path for reading and
// writing, so that the request written goes into the pipe (the run takes it out) and the answer comes back.
void ReadThroughCharacterDevice(const QByteArray& answer, bool answers, std::size_t size)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        FuzzSupport::Fail("no pipe for the character device");
    }
    {
        cCharacterBoardDevice device;
        if (!device.OpenNode(QStringLiteral("/proc/self/fd/%1").arg(pipeEnds[0])))
        {
            FuzzSupport::Fail("the pipe could not be opened as a node");
        }
        char request[8];
        if (device.Write(reinterpret_cast<const std::uint8_t*>(kRequest.constData()),
                         static_cast<std::size_t>(kRequest.size())) != kRequest.size() ||
            read(pipeEnds[0], request, sizeof request) != kRequest.size() ||
            QByteArray(request, kRequest.size()) != kRequest)
        {
            FuzzSupport::Fail("the character device did not write the request as it is");
        }
        QByteArray sent;
        if (answers && !answer.isEmpty())
        {
            const ssize_t written = write(pipeEnds[1], answer.constData(), static_cast<std::size_t>(answer.size()));
            sent = answer.left(written > 0 ? static_cast<int>(written) : 0);
        }
        std::vector<std::uint8_t> buffer(size);
        CheckRead(buffer, device.Read(buffer.data(), buffer.size(), 0), sent, "character device");
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// The sandbox's socket: the run is the board simulator, with one connection.
void ReadThroughSocket(const QByteArray& answer, bool answers, bool stale, std::size_t size)
{
    const QString node = cSystemRoot::Path(QStringLiteral("/dev/kiv_usb_fuzz_link"));
    QDir().mkpath(QFileInfo(node).path());
    const QByteArray path = QFile::encodeName(node);
    unlink(path.constData());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<int>(sizeof address.sun_path))
    {
        return;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    const int server = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (server < 0 || bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(server, 1) != 0)
    {
        FuzzSupport::Fail("the board's socket could not listen");
    }
    {
        cSeqPacketBoardDevice device;
        const int board = device.Connect(node) ? accept4(server, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        if (board < 0)
        {
            FuzzSupport::Fail("the socket link could not connect to the board");
        }
        if (stale)
        {
            send(board, "late", 4, MSG_NOSIGNAL);
        }
        char request[8];
        if (device.Write(reinterpret_cast<const std::uint8_t*>(kRequest.constData()),
                         static_cast<std::size_t>(kRequest.size())) != kRequest.size() ||
            recv(board, request, sizeof request, 0) != kRequest.size() ||
            QByteArray(request, kRequest.size()) != kRequest)
        {
            FuzzSupport::Fail("the socket link did not write the request as one packet");
        }
        QByteArray sent;
        if (answers && send(board, answer.constData(), static_cast<std::size_t>(answer.size()), MSG_NOSIGNAL) ==
                           answer.size())
        {
            sent = answer;
        }
        std::vector<std::uint8_t> buffer(size);
        CheckRead(buffer, device.Read(buffer.data(), buffer.size(), 0), sent, "socket");
        close(board);
    }
    close(server);
    unlink(path.constData());
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cAnsweringBoard board;
    const std::uint8_t flags = input.Byte();
    board.mWriteFails = (flags & 1) != 0;
    board.mAnswers = (flags & 2) == 0;
    board.mAnswer = input.Rest();
    cBoardAttachment attachment(QString::fromLatin1(kNode), &board);
    const QString version = cUSBVersionInterrogator(QString::fromLatin1(kNode)).GetVersion();
    if (board.mFrames != 1)
    {
        FuzzSupport::Fail("the version request was not written once");
    }
    const QByteArray answer = board.mAnswer.left(cUSBVersionInterrogator::kReplyBytes);
    const int zero = answer.indexOf('\0');
    const bool answered = board.mAnswers && !board.mWriteFails;
    const QString expected = answered ? QString::fromLatin1(zero < 0 ? answer : answer.left(zero)) : QString();
    if (version != expected)
    {
        FuzzSupport::Fail("the version is not the answer's first bytes up to the first zero");
    }
    if ((flags & 4) != 0)
    {
        const std::size_t size = 1 + 8 * static_cast<std::size_t>(flags >> 3);
        ReadThroughCharacterDevice(board.mAnswer, board.mAnswers, size);
        ReadThroughSocket(board.mAnswer, board.mAnswers, board.mWriteFails, size);
    }
}
