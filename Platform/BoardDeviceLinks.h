#pragma once

#include "Platform/BoardDevice.h"

// The three kinds of board link behind cBoardDevice::Open. They are public so that tests can try each
// one directly.

// A link through a file descriptor of the system: the common part of the character device and the socket.
class cDescriptorBoardDevice : public cBoardDevice
{
public:
    ~cDescriptorBoardDevice() override;

    bool Flush() override;
    bool Close() override;

protected:
    // False, with the error set, when nothing is open.
    bool CheckOpen();

    int mFd = -1;
};

// The console's character device, opened for reading and writing (never created). A reply is read as
// one block: the read goes on until the expected size arrived or the time-out passed.
class cCharacterBoardDevice : public cDescriptorBoardDevice
{
public:
    bool OpenNode(const QString& path);

    long Write(const std::uint8_t* frame, std::size_t length) override;
    long Read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override;
};

// The sandbox link: a Unix SOCK_SEQPACKET socket served by the board simulator, one frame per packet
// each way. A reply that arrives after its reader gave up is dropped before the next request goes out,
// so a late answer is never taken for the answer to a later request.
class cSeqPacketBoardDevice : public cDescriptorBoardDevice
{
public:
    bool Connect(const QString& socketPath);

    long Write(const std::uint8_t* frame, std::size_t length) override;
    long Read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override;

private:
    void DropStaleReplies();
};

// A board in the same process: every frame is handed to the board at once and its reply queued for
// the next read. A board that does not answer makes the read return 0 at once, since nothing can
// arrive later.
class cInProcessBoardDevice : public cBoardDevice
{
public:
    explicit cInProcessBoardDevice(cBoardEndpoint* board);

    long Write(const std::uint8_t* frame, std::size_t length) override;
    long Read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override;
    bool Flush() override;
    bool Close() override;

private:
    cBoardEndpoint* mBoard;
    QByteArray mReply;
    bool mHasReply = false;
    bool mOpen = true;
};
