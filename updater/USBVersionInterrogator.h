#pragma once

#include <QString>

#include <memory>

class cBoardDevice;

// Asks one board of the console for the version of its firmware through the board's device node: the
// 3-byte version request (length 3, command 1), then at most 11 bytes of answer, taken as text up to the
// first zero byte. The answer is not checked: whatever the board sends is its version.
//
// The node is opened for reading and writing and never created, so a missing node is a missing board and
// gives an empty version without any write. A board that does not answer within kReplyTimeoutMs gives an
// empty version too, so the window never waits without end.
class cUSBVersionInterrogator
{
public:
    static constexpr int kReplyTimeoutMs = 1000;
    static constexpr int kReplyBytes = 11;

    explicit cUSBVersionInterrogator(const QString& nodePath);
    virtual ~cUSBVersionInterrogator();

    QString GetVersion();

private:
    std::unique_ptr<cBoardDevice> mDevice;
    bool mOpened;
};
