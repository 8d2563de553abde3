/*
 * Copies the scenes as a chain of requests and answers. mStep names the answer being waited for;
 * EntrypointMessage checks that a reply comes from the manager asked and hands it to the step's
 * handler, which sends the next request. Start fills mSource and mDestination by direction, so
 * that the later steps need not know which of the two is this console. Success, refusal, timeout
 * and lost connection all end in Finish, which undoes what Begin announced and publishes the
 * result.
 */
#include "Oru-Core/UIModel/Storage/OnlinePatchTransferManager.h"

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <algorithm>

namespace
{
constexpr const char* kManagerName = "Patch Manager";
// The recall-filter file's announcement: the scene number and the size.
constexpr UWORD kFilterAnnouncementSize = 6;
} // namespace

cOnlinePatchTransferManager::cOnlinePatchTransferManager(const QString& localPrefix)
    : cSeekObject(kObjectName, 0, true, 0)
    , mLocalPrefix(localPrefix)
    , mPatch(std::make_unique<cPatch>())
{
}

cOnlinePatchTransferManager::~cOnlinePatchTransferManager()
{
    // A transfer cut short still lets both scene managers go back to normal.
    if (mStep != STEP_IDLE)
    {
        LOG_ERROR("Online scene transfer: stopped at scene %d", mScene);
        Finish(false);
    }
    Unregister();
}

// Fails without touching the running transfer when one is under way. With an empty local prefix, a
// peer prefix "B/" and FROM_PEER, the source becomes "B/Patch Manager" and the destination "Patch
// Manager"; TO_PEER swaps them.
bool cOnlinePatchTransferManager::Start(const QString& peerPrefix, eDirection direction)
{
    // Held over the check and the set-up, so that two callers cannot both find the manager idle.
    cRegistryLocker lock;
    if (mStep != STEP_IDLE || IsSeekInProgress())
    {
        return false;
    }
    const QByteArray local = (mLocalPrefix + QLatin1String(kManagerName)).toLatin1();
    const QByteArray peer = (peerPrefix + QLatin1String(kManagerName)).toLatin1();
    mDirection = direction;
    // Assigning a whole new sManager also puts connection and handle back to invalid, so nothing
    // from an earlier transfer is addressed.
    mSource = sManager{direction == FROM_PEER ? peer : local};
    mDestination = sManager{direction == FROM_PEER ? local : peer};
    mIgnoreSent = false;
    mDeleteSent = false;
    mScenesCopied = 0;
    mResult = RESULT_NONE;
    mRunning = true;
    // The step is set before the seek goes out, because FoundObject ignores results outside the
    // two seek steps.
    Await(STEP_SEEK_SOURCE);
    Seek(mSource.mPath.constData());
    return true;
}

// Serves both seeks in turn, the step telling which manager was found. The destination is sought
// after the source, and the copy begins once both have a connection and a handle.
void cOnlinePatchTransferManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    // A result that comes after the timeout has ended the transfer is dropped here.
    if (mStep != STEP_SEEK_SOURCE && mStep != STEP_SEEK_DESTINATION)
    {
        return;
    }
    if (handle == INVALID_HANDLE || connectionId == INVALID_CONNECTION)
    {
        LOG_ERROR("Online scene transfer: %s not found", path);
        Finish(false);
        return;
    }
    sManager& manager = mStep == STEP_SEEK_SOURCE ? mSource : mDestination;
    manager.mConnectionId = connectionId;
    manager.mHandle = handle;
    if (mStep == STEP_SEEK_SOURCE)
    {
        Await(STEP_SEEK_DESTINATION);
        Seek(mDestination.mPath.constData());
        return;
    }
    Begin();
}

// The payload must already be in mControlMessage; the length has to match what the caller put
// there.
void cOnlinePatchTransferManager::Send(const sManager& manager, UWORD method, UWORD length)
{
    SendControlMessage(manager.mConnectionId, manager.mHandle, method, length);
}

void cOnlinePatchTransferManager::SendWord(const sManager& manager, UWORD method, UWORD value)
{
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(value, 0);
    Send(manager, method, 2);
}

// Called before the request is sent, so that the answer meets the right step. At 25 ticks a
// second, 125 ticks give each answer 5 seconds.
void cOnlinePatchTransferManager::Await(eStep step)
{
    mStep = step;
    mWaitTicks = kReplyTimeoutTicks;
}

// Neither message is waited for: the step goes straight to fetching from the source, so a reply
// from the destination is ignored. The two flags tell Finish what it has to follow up.
void cOnlinePatchTransferManager::Begin()
{
    SendWord(Local(), cPatchManager::M_IGNORE_CONNECTION, Peer().mConnectionId);
    mIgnoreSent = true;
    mControlMessage.SetLength(0);
    Send(mDestination, cPatchManager::M_DELETE_ALL, 0);
    mDeleteSent = true;
    mScene = cSceneFiles::kFirstScene;
    FetchScene();
}

// The patch and the download are reused for every scene and must be emptied before the request, or
// parts of the previous scene could mix with the new one.
void cOnlinePatchTransferManager::FetchScene()
{
    mPatch->Clear();
    mDownload.Start();
    Await(STEP_FETCH_SCENE);
    SendWord(mSource, cPatchManager::M_DOWNLOAD, mScene);
}

void cOnlinePatchTransferManager::NextScene()
{
    // Compared before the increment, so that the last scene is still copied and no number beyond
    // it is requested.
    if (mScene == cSceneFiles::kLastScene)
    {
        Finish(true);
        return;
    }
    ++mScene;
    FetchScene();
}

bool cOnlinePatchTransferManager::IsAnswerFrom(const cKivNetMessage* message, const sManager& manager)
{
    return (message->mMethod == M_REPLY_OK || message->mMethod == M_REPLY_FAIL) &&
           message->mConnectionId == manager.mConnectionId && message->mSource == manager.mHandle;
}

void cOnlinePatchTransferManager::EntrypointMessage(cKivNetMessage* message)
{
    // While a seek runs, the replies belong to the base class.
    if (IsSeekInProgress())
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    const sManager& asked = mStep == STEP_FETCH_SCENE || mStep == STEP_FETCH_FILTER ? mSource : mDestination;
    // Relies on the order of eStep: idle and the seeks come before STEP_FETCH_SCENE. A new step
    // that awaits a manager's answer must be placed after it. ActionTick and ForgetConnection
    // compare steps in the same way.
    const bool awaiting = mStep >= STEP_FETCH_SCENE;
    if (!awaiting || !IsAnswerFrom(message, asked))
    {
        // Another object's message, or an answer nobody asked for: only the framework's own methods count.
        if (message->mMethod != M_REPLY_OK && message->mMethod != M_REPLY_FAIL)
        {
            cSeekObject::EntrypointMessage(message);
        }
        return;
    }
    if (message->mMethod == M_REPLY_FAIL)
    {
        LOG_ERROR("Online scene transfer: scene %d refused", mScene);
        Finish(false);
        return;
    }
    switch (mStep)
    {
    case STEP_FETCH_SCENE:
        SceneReply(message);
        break;
    case STEP_UPLOAD_SCENE:
        FetchFilter();
        break;
    case STEP_FETCH_FILTER:
        FilterReply(message);
        break;
    // A scene counts once its filter is stored too; free scenes are passed over in SceneReply and
    // do not count.
    case STEP_UPLOAD_FILTER:
        ++mScenesCopied;
        NextScene();
        break;
    default:
        break;
    }
}

void cOnlinePatchTransferManager::SceneReply(const cKivNetMessage* message)
{
    // Each part of the scene restarts the timeout, so a long scene may take longer than one wait
    // as long as parts keep coming.
    mWaitTicks = kReplyTimeoutTicks;
    // False means that more parts are to come; true means that the download has ended, well or
    // badly, hence the check of Failed after it.
    if (!mDownload.Take(message, *mPatch))
    {
        return;
    }
    if (mDownload.Failed())
    {
        LOG_ERROR("Online scene transfer: scene %d arrived malformed", mScene);
        Finish(false);
        return;
    }
    // A free scene arrives as an empty record: it stays free on the destination.
    if (mPatch->GetLength() == 0 && mPatch->GetName().isEmpty())
    {
        NextScene();
        return;
    }
    UploadScene();
}

// Sends target number, header and chunks in one go, without waiting in between; the single answer
// awaited covers the whole upload and leads to FetchFilter.
void cOnlinePatchTransferManager::UploadScene()
{
    Await(STEP_UPLOAD_SCENE);
    SendWord(mDestination, cPatchManager::M_UPLOAD_TARGET, mScene);
    mSendMessage.mConnectionId = mDestination.mConnectionId;
    mSendMessage.mDestination = mDestination.mHandle;
    mSendMessage.mSource = GetHandle();
    mSendMessage.mMethod = cPatchManager::M_UPLOAD;
    mPatch->BuildHeader(&mSendMessage);
    PostNetMessage(&mSendMessage);
    ULONG position = 0;
    while (mPatch->GetDataChunk(&mSendMessage, position))
    {
        mSendMessage.mMethod = cPatchManager::M_UPLOAD;
        PostNetMessage(&mSendMessage);
    }
}

void cOnlinePatchTransferManager::FetchFilter()
{
    mFilterAnnounced = false;
    mFilterSize = 0;
    mFilterBytes.clear();
    Await(STEP_FETCH_FILTER);
    SendWord(mSource, cPatchManager::M_SEND_FILTER_FILE, mScene);
}

// The first reply must be the announcement, 2 bytes of scene number and 4 of size; the later ones
// are appended as file bytes until the announced size is reached.
void cOnlinePatchTransferManager::FilterReply(const cKivNetMessage* message)
{
    mWaitTicks = kReplyTimeoutTicks;
    if (!mFilterAnnounced)
    {
        // The size is read only if the message is long enough to hold it; a shorter one is then
        // refused by the length check.
        const ULONG size = message->GetLength() >= kFilterAnnouncementSize ? message->GetULONG(2) : 0;
        if (message->GetLength() != kFilterAnnouncementSize || message->GetUWORD(0) != mScene ||
            size > static_cast<ULONG>(cSceneFiles::MaximumFilterFileSize()))
        {
            LOG_ERROR("Online scene transfer: recall filter of scene %d announced malformed", mScene);
            Finish(false);
            return;
        }
        mFilterAnnounced = true;
        mFilterSize = size;
    }
    else
    {
        // Checked before appending, so the buffer never grows beyond the announced size, which is
        // itself limited above.
        if (static_cast<ULONG>(mFilterBytes.size()) + message->GetLength() > mFilterSize)
        {
            LOG_ERROR("Online scene transfer: recall filter of scene %d longer than announced", mScene);
            Finish(false);
            return;
        }
        mFilterBytes.append(reinterpret_cast<const char*>(message->GetDataPointer(0)), message->GetLength());
    }
    // An announced size of 0 is complete at once, and the destination is then sent an announcement
    // of 0 as well.
    if (static_cast<ULONG>(mFilterBytes.size()) == mFilterSize)
    {
        UploadFilter();
    }
}

void cOnlinePatchTransferManager::UploadFilter()
{
    Await(STEP_UPLOAD_FILTER);
    mControlMessage.SetLength(kFilterAnnouncementSize);
    mControlMessage.SetUWORD(mScene, 0);
    mControlMessage.SetULONG(mFilterSize, 2);
    Send(mDestination, cPatchManager::M_RECEIVE_FILTER_FILE, kFilterAnnouncementSize);
    // A file of 32000 bytes leaves as 15000, 15000 and 2000. An empty one sends no chunk after the
    // announcement.
    for (int offset = 0; offset < mFilterBytes.size(); offset += cPatch::kChunkSize)
    {
        const UWORD length = static_cast<UWORD>(std::min<int>(cPatch::kChunkSize, mFilterBytes.size() - offset));
        mControlMessage.SetLength(length);
        for (UWORD i = 0; i < length; ++i)
        {
            mControlMessage.SetUBYTE(static_cast<UBYTE>(mFilterBytes[offset + i]), i);
        }
        Send(mDestination, cPatchManager::M_RECEIVE_FILTER_FILE, length);
    }
}

void cOnlinePatchTransferManager::ActionTick()
{
    // The order of the tests matters: the counter is lowered only while a transfer waits, and the
    // rest runs on the one tick that brings it to 0.
    if (mStep == STEP_IDLE || mWaitTicks == 0 || --mWaitTicks != 0)
    {
        return;
    }
    if (IsSeekInProgress())
    {
        // The answer to the seek will not be taken any more.
        SetSeekInProgress(false);
    }
    if (mStep <= STEP_SEEK_DESTINATION)
    {
        LOG_ERROR("Online scene transfer: no scene manager answered");
    }
    else
    {
        LOG_ERROR("Online scene transfer: no answer for scene %d", mScene);
    }
    Finish(false);
}

void cOnlinePatchTransferManager::ForgetConnection(UWORD connectionId)
{
    cSeekObject::ForgetConnection(connectionId);
    const bool ours = connectionId == mSource.mConnectionId || connectionId == mDestination.mConnectionId;
    // Losses count once the copy has begun; before that, an absent manager shows by the seek's
    // result or the timeout. Connection 0 is excluded.
    if (mStep > STEP_SEEK_DESTINATION && ours && connectionId != 0)
    {
        LOG_ERROR("Online scene transfer: connection lost at scene %d", mScene);
        Finish(false);
    }
}

void cOnlinePatchTransferManager::Finish(bool succeeded)
{
    // The destination's screens read its table again, whatever it holds now.
    if (mDeleteSent)
    {
        mControlMessage.SetLength(0);
        Send(mDestination, cPatchManager::M_REFRESH, 0);
    }
    if (mIgnoreSent)
    {
        // INVALID_CONNECTION takes the place of the peer's id given in Begin and so ends the
        // ignoring.
        SendWord(Local(), cPatchManager::M_IGNORE_CONNECTION, INVALID_CONNECTION);
    }
    mIgnoreSent = false;
    mDeleteSent = false;
    mStep = STEP_IDLE;
    mWaitTicks = 0;
    // The result is stored before mRunning is cleared, so that a thread which sees the transfer
    // ended also reads its outcome.
    mResult = succeeded ? RESULT_DONE : RESULT_FAILED;
    mRunning = false;
}
