/*
 * Chooses what stands behind a node path and keeps the process-wide table of in-process boards.
 * Open looks in that table first and otherwise opens the link chosen at build time;
 * cBoardAttachment adds an entry and removes it again. One mutex guards each access to the table.
 */
#include "Platform/BoardDevice.h"

#include "Platform/BoardDeviceLinks.h"
#include "Platform/SystemRoot.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

namespace
{
QMutex& AttachedMutex()
{
    // Built on first use, so an attachment made during static initialisation finds it ready.
    static QMutex mutex;
    return mutex;
}

QHash<QString, cBoardEndpoint*>& AttachedBoards()
{
    static QHash<QString, cBoardEndpoint*> boards;
    return boards;
}
} // namespace

cBoardEndpoint::~cBoardEndpoint() = default;

sBoardAnswer cRequestReplyEndpoint::HandleFrame(const QByteArray& frame)
{
    sBoardAnswer answer;
    answer.mHasReply = true;
    answer.mReply = Answer(frame);
    return answer;
}

cBoardDevice::~cBoardDevice() = default;

void cBoardDevice::SetErrorFromErrno(int errorNumber)
{
    mErrorText = qt_error_string(errorNumber);
}

std::unique_ptr<cBoardDevice> cBoardDevice::Open(const QString& nodePath, QString* errorText)
{
    {
        // The lock covers just the lookup, so opening a node below does not hold up other threads.
        // The device keeps the bare pointer, so the board must outlive it; detaching does not
        // reach devices already opened.
        QMutexLocker lock(&AttachedMutex());
        if (cBoardEndpoint* board = AttachedBoards().value(nodePath, nullptr))
        {
            return std::make_unique<cInProcessBoardDevice>(board);
        }
    }
#ifdef ORU_CONSOLE_BUILD
    auto device = std::make_unique<cCharacterBoardDevice>();
    const bool opened = device->OpenNode(cSystemRoot::Path(nodePath));
#else
    auto device = std::make_unique<cSeqPacketBoardDevice>();
    const bool opened = device->Connect(cSystemRoot::Path(nodePath));
#endif
    if (!opened)
    {
        if (errorText)
        {
            *errorText = device->ErrorText();
        }
        return nullptr;
    }
    return device;
}

void cBoardDevice::AttachInProcessBoard(const QString& nodePath, cBoardEndpoint* board)
{
    QMutexLocker lock(&AttachedMutex());
    // A second board for the same path replaces the first.
    AttachedBoards().insert(nodePath, board);
}

void cBoardDevice::DetachInProcessBoard(const QString& nodePath)
{
    QMutexLocker lock(&AttachedMutex());
    AttachedBoards().remove(nodePath);
}

cBoardAttachment::cBoardAttachment(const QString& nodePath, cBoardEndpoint* board)
    : mNodePath(nodePath)
{
    cBoardDevice::AttachInProcessBoard(nodePath, board);
}

cBoardAttachment::~cBoardAttachment()
{
    cBoardDevice::DetachInProcessBoard(mNodePath);
}
