// The scene manager's passes: a store of every scene object, a list of object requests, and a recall.

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstring>

namespace
{
// Action ticks a second, for the crossfade.
constexpr int kTicksPerSecond = 25;
// The crossfade is kept in 1/256 s.
constexpr int kCrossfadeUnitsPerSecond = 256;
} // namespace

// Parses the message into requests at the end of mPending and starts nothing itself. Scene 3, name
// "Mix", one selector and the flag take 2 + 4 + 1 + 1 + 1 = 9 bytes. The first bad item ends the
// parsing, because the start of the next one is then unknown; items already appended stay queued.
void cPatchManager::AppendRequests(const cKivNetMessage* message)
{
    // Items: UWORD scene, name and NUL, selector count, selectors, send-stored-status flag.
    SLONG offset = 0;
    const SLONG length = message->GetLength();
    while (offset + 2 < length)
    {
        sRequest request;
        // Each request carries its sender, so that it can be answered on its own once its object
        // has replied or failed.
        request.mConnectionId = message->mConnectionId;
        request.mHandle = message->mSource;
        request.mScene = message->GetUWORD(offset);
        offset += 2;
        const char* text = reinterpret_cast<const char*>(message->GetDataPointer(offset));
        const SLONG room = length - offset;
        // The search is limited to the bytes left in the message, so a name without its NUL is
        // refused and not read past the end.
        const void* end = text ? memchr(text, 0, static_cast<size_t>(room)) : nullptr;
        if (!end)
        {
            LOG_ERROR("Patch request without a name end");
            return;
        }
        request.mName.assign(text, static_cast<size_t>(static_cast<const char*>(end) - text));
        offset += static_cast<SLONG>(request.mName.size()) + 1;
        request.mSelectorCount = message->GetUBYTE(offset);
        offset += 1;
        // The selector limit protects the fixed array filled below, and the length test covers the
        // selectors and the flag byte after them.
        if (request.mSelectorCount > cPatch::kMaximumSelectors || offset + request.mSelectorCount + 1 > length ||
            request.mName.empty() || request.mName.size() > static_cast<size_t>(cPatch::kMaximumObjectNameLength) ||
            request.mScene > cSceneFiles::kLastScene)
        {
            LOG_ERROR("Patch request refused: %s", request.mName.c_str());
            return;
        }
        for (UBYTE i = 0; i < request.mSelectorCount; ++i)
        {
            request.mSelectors[i] = message->GetUBYTE(offset + i);
        }
        offset += request.mSelectorCount;
        request.mSendStoredStatus = message->GetUBYTE(offset) != 0;
        offset += 1;
        mPending.push_back(request);
    }
}

// Items are a UWORD scene and a name with its NUL. Consecutive items of one scene work on the same
// buffer; moving to another scene stores the edited one through MakeCurrent, so only the last
// scene is left to store at the end.
void cPatchManager::RemoveObjectsFromScenes(const cKivNetMessage* message)
{
    SLONG offset = 0;
    const SLONG length = message->GetLength();
    while (offset + 2 < length)
    {
        const UWORD scene = message->GetUWORD(offset);
        offset += 2;
        const char* text = reinterpret_cast<const char*>(message->GetDataPointer(offset));
        const void* end = text ? memchr(text, 0, static_cast<size_t>(length - offset)) : nullptr;
        if (!end)
        {
            break;
        }
        const std::string name(text, static_cast<size_t>(static_cast<const char*>(end) - text));
        offset += static_cast<SLONG>(name.size()) + 1;
        // An item with a scene past the last is passed over, and the items after it are still
        // served.
        if (scene <= cSceneFiles::kLastScene)
        {
            MakeCurrent(scene, false);
            RemoveEntries(name.c_str());
        }
    }
    // A scene emptied by the removals has already been deleted; storing it here would enter it in
    // the table again.
    if (mBuffer->GetLength() != 0)
    {
        StoreCurrentScene();
    }
    ReplyTo(message, M_REPLY_OK);
}

// Queues one request for each object that GetNextObject names, then hands over to the state
// machine. All of them carry the pass's own requester, by which ReplyToRequester knows to stay
// silent until the pass ends.
void cPatchManager::BeginStore(UWORD scene, UWORD connectionId, UWORD handle)
{
    mPassConnection = connectionId;
    mPassHandle = handle;
    // Scene 0 starts empty with no crossfade, and its old file is not read. A numbered scene is
    // loaded first, so that its name, description and crossfade survive the store.
    if (scene == 0 && mCurrentScene != 0)
    {
        if (mDirty)
        {
            StoreCurrentScene();
        }
        mCurrentScene = 0;
        mBuffer->Clear();
        mBuffer->SetCrossfade(0);
    }
    else
    {
        MakeCurrent(scene, false);
    }
    // A scene keeps its recalls of other units' scenes across stores, at the start of its data.
    FilterEmbeddedRecallEntries(*mBuffer, true);

    std::string name;
    UBYTE selectors[cPatch::kMaximumSelectors] = {};
    UBYTE selectorCount = 0;
    bool restart = true;
    while (GetNextObject(restart, name, selectors, selectorCount))
    {
        restart = false;
        sRequest request;
        request.mConnectionId = connectionId;
        request.mHandle = handle;
        request.mScene = scene;
        request.mName = name;
        // A count above the limit becomes 0, so the object is asked without selectors and the copy
        // below stays within the array.
        request.mSelectorCount = selectorCount <= cPatch::kMaximumSelectors ? selectorCount : 0;
        memcpy(request.mSelectors, selectors, request.mSelectorCount);
        mPending.push_back(request);
        mStorePass = true;
    }
    ProcessEvent(EVENT_CONTINUE, nullptr);
}

// Takes one step of a pass: seeks the object of the first request or, when none is left, finishes
// the scene in the buffer. The request stays at the front while its seek and status are
// outstanding; the methods that handle the outcome remove it and come back here.
void cPatchManager::ProcessNextRequest()
{
    if (!mPending.empty())
    {
        // When the request names another scene than the one before, this also stores the finished
        // scene.
        MakeCurrent(mPending.front().mScene, true);
        // State and timer are set before the seek goes out, so that even an immediate answer finds
        // the pass waiting for it.
        mState = STATE_SEEKING;
        StartWaiting();
        Seek(mPending.front().mName.c_str());
        return;
    }
    if (mCurrentScene == 0)
    {
        WriteSceneZero();
        mDirty = false;
        mStorePass = false;
        Reply(mPassConnection, mPassHandle, M_REPLY_OK);
        // The queue is served only while the state is idle, so the state is set first. The queue
        // is checked here because ServeRecallQueue announces a completed recall when it finds
        // nothing waiting.
        mState = STATE_IDLE;
        // Recalls that came meanwhile are not left waiting for the next pass.
        if (GetQueuedRecalls() != 0)
        {
            ServeRecallQueue();
        }
        return;
    }
    if (cSceneFiles::IsSceneNumber(mCurrentScene))
    {
        // A scene without a name gets one from its number, such as "Scene 7", and is marked dirty
        // so that the name reaches the file.
        if (mBuffer->GetName().isEmpty())
        {
            mBuffer->SetName(QByteArray("Scene ") + QByteArray::number(mCurrentScene));
            mDirty = true;
        }
        InformName(mCurrentScene);
        if (mDirty)
        {
            StoreCurrentScene();
        }
        // The requester and the listeners hear of the store only after the scene has been written.
        if (mStorePass)
        {
            Reply(mPassConnection, mPassHandle, M_REPLY_OK);
            mStorePass = false;
            InformScene(P_CONTENTS_CHANGED, mCurrentScene);
        }
    }
    mState = STATE_IDLE;
    ServeRecallQueue();
}

// Sends the found object one of two messages: a request for its current status, with the selectors
// as data, or the status stored in the scene, with the request's selectors at its end.
// ProcessNextRequest has made the request's scene current, so the buffer is the right place to
// look the entry up.
void cPatchManager::GetObjectStatus()
{
    const sRequest& request = mPending.front();
    mSendMessage.mConnectionId = mFoundConnection;
    mSendMessage.mDestination = mFoundHandle;
    mSendMessage.mSource = GetHandle();
    if (!request.mSendStoredStatus)
    {
        mSendMessage.mMethod = M_ALL_GET_CURRENT_STORE;
        mSendMessage.SetLength(request.mSelectorCount);
        for (UBYTE i = 0; i < request.mSelectorCount; ++i)
        {
            mSendMessage.SetUBYTE(request.mSelectors[i], i);
        }
    }
    else
    {
        sPatchEntry entry;
        if (!mBuffer->FindEntry(request.mName.c_str(), entry))
        {
            // The request cannot be served: it is left out so that it does not hold up every later one.
            LOG_ERROR("Could not Find %s in Patch %d", request.mName.c_str(), mCurrentScene);
            mPending.pop_front();
            mState = STATE_IDLE;
            ProcessNextRequest();
            return;
        }
        mSendMessage.mMethod = M_ALL_UPDATE_CURRENT_STORE;
        FillStoredStatus(mSendMessage, entry, request.mSelectors, request.mSelectorCount);
    }
    // The count starts afresh, so the status has its own 50 ticks (2 seconds) however long the
    // seek took.
    StartWaiting();
    PostNetMessage(&mSendMessage);
}

void cPatchManager::AddStatusToPatch(const cKivNetMessage* message)
{
    StopWaiting();
    // Copied, because the reference from front() would no longer be valid after the pop.
    const sRequest request = mPending.front();
    mPending.pop_front();
    // An entry of another unit's scene recall is added beside those the scene holds already.
    const ULONG entryLength = 2 + static_cast<ULONG>(request.mName.size()) + 1 + 1 + request.mSelectorCount +
                              message->GetLength();
    // The sum is the size of the new entry: with the name "Mix", two selectors and ten status
    // bytes it is 2 + 3 + 1 + 1 + 2 + 10 = 19. A status that does not fit is dropped and the pass
    // goes on, since a shorter one may still fit.
    if (mBuffer->GetLength() + entryLength > cPatch::kMaximumEntriesLength)
    {
        LOG_ERROR("Patch exceeds maximum size");
    }
    else if (mBuffer->AppendEntry(request.mName.c_str(), request.mSelectors, request.mSelectorCount,
                                  message->GetDataPointer(0), message->GetLength()))
    {
        mDirty = true;
        ReplyToRequester(request, M_REPLY_OK);
    }
    ProcessNextRequest();
}

void cPatchManager::StatusRefused()
{
    LeaveOutRequest("Object refused its status");
}

// The name and the requester are needed after the pop, so the request is copied first. The pass
// then continues with the next request, and one silent object costs only its own entry.
void cPatchManager::LeaveOutRequest(const char* reason)
{
    StopWaiting();
    const sRequest request = mPending.front();
    mPending.pop_front();
    LOG_ERROR("%s - %s", reason, request.mName.c_str());
    ReplyToRequester(request, M_REPLY_FAIL);
    mState = STATE_IDLE;
    ProcessNextRequest();
}

void cPatchManager::ReplyToRequester(const sRequest& request, UWORD method)
{
    // The store pass's own requester hears of the pass once, when it ends.
    if (mStorePass && request.mConnectionId == mPassConnection && request.mHandle == mPassHandle)
    {
        return;
    }
    Reply(request.mConnectionId, request.mHandle, method);
}

// A store pass only logs the missing object, and the scene is stored without it; the requester of
// a single request is told of the failure.
void cPatchManager::ObjectNotFound()
{
    const sRequest request = mPending.front();
    mPending.pop_front();
    if (mStorePass)
    {
        LOG_ERROR("Object could not be found - %s", request.mName.c_str());
    }
    else
    {
        Reply(request.mConnectionId, request.mHandle, M_REPLY_FAIL);
    }
    ProcessNextRequest();
}

void cPatchManager::RequestTimedOut()
{
    switch (mState)
    {
    case STATE_SEEKING:
        // The unanswered seek is marked as ended before the pass goes on to its next one.
        SetSeekInProgress(false);
        LOG_ERROR("Scene object did not answer - %s", mPending.front().mName.c_str());
        mState = STATE_IDLE;
        ObjectNotFound();
        return;
    case STATE_AWAITING_STATUS:
        LeaveOutRequest("Scene object did not answer");
        return;
    case STATE_RECALLING:
    {
        SetSeekInProgress(false);
        sPatchEntry entry;
        mBuffer->ReadEntry(mReadPosition, entry);
        LOG_ERROR("Scene object did not answer - %s", entry.mName.constData());
        // The position must move forward. If the entry could not be read and gives no later
        // position, the recall jumps to the end of the data and does not seek the same entry
        // again.
        mReadPosition = entry.mNext > mReadPosition ? entry.mNext : mBuffer->GetLength();
        SeekNextEntry();
        return;
    }
    default:
        return;
    }
}

// Starts the recall at once when no pass runs, otherwise queues it. Scene 0 is a valid target;
// kNoScene is ignored without a log line.
void cPatchManager::PatchRecall(UWORD scene)
{
    if (scene == kNoScene)
    {
        return;
    }
    if (scene > cSceneFiles::kLastScene)
    {
        LOG_ERROR("Patch %d is not a valid patch number", scene);
        return;
    }
    if (mState == STATE_IDLE)
    {
        BeginRecall(scene);
        return;
    }
    // One slot stays free, so that equal indexes can only mean an empty queue. With the read index
    // at 0 and the write index at 254, next is 255 % 255 = 0 and the queue counts as full with 254
    // recalls waiting.
    const UBYTE next = static_cast<UBYTE>((mRecallWrite + 1) % kRecallQueueSlots);
    if (next == mRecallRead)
    {
        LOG_ERROR("Patch Recall Q is full");
        return;
    }
    mRecallQueue[mRecallWrite] = scene;
    mRecallWrite = next;
}

void cPatchManager::BeginRecall(UWORD scene)
{
    if (scene != 0)
    {
        LOG_EVENT("Scene Recall: %d", scene);
    }
    // The current scene is recalled from the buffer, unsaved edits included. MakeCurrent would
    // return at once and load no filter, so the recall filter is brought up to date here.
    if (scene == mCurrentScene)
    {
        if (mTable.IsOpen())
        {
            if (mFilterPage && scene == mFilterPageScene)
            {
                mFilterPage->CommitChanges(false);
            }
            if (mTable.IsUsed(scene))
            {
                LoadFilter(mRecallFilters, scene);
            }
            else if (mRecallFilters)
            {
                mRecallFilters->SetAll(false);
            }
        }
    }
    else
    {
        MakeCurrent(scene, false);
    }
    // While a connection is ignored the scene is only loaded; no status goes out and the state
    // stays idle.
    if (mIgnoredConnection != kNoScene)
    {
        return;
    }
    // An empty scene has nothing to send, so its recall is reported complete at once without a
    // pass.
    if (mBuffer->GetLength() == 0)
    {
        InformEmpty(P_RECALL_COMPLETE);
        return;
    }
    mReadPosition = 0;
    // Truncated, as (int)(crossfade / 256 * 25).
    const UWORD ticks =
        static_cast<UWORD>(static_cast<ULONG>(mBuffer->GetCrossfade()) * kTicksPerSecond / kCrossfadeUnitsPerSecond);
    // Set before the first status goes out. A crossfade of 640, which is 2.5 seconds, gives 640 *
    // 25 / 256 = 62 ticks.
    if (cEngineContext* context = cEngineContext::Installed())
    {
        context->SetRampLengthTicks(ticks);
    }
    ProcessEvent(EVENT_RECALL_START, nullptr);
}

// A recall runs as a chain: seek the object of the entry at mReadPosition, send or skip the entry,
// move the position and come back here. At the end of the data the state machine takes over.
void cPatchManager::SeekNextEntry()
{
    sPatchEntry entry;
    if (mReadPosition >= mBuffer->GetLength())
    {
        ProcessEvent(EVENT_CONTINUE, nullptr);
        return;
    }
    // Without a readable entry the start of the next one is unknown, so the rest of the scene is
    // given up. Entries before it have already been handled.
    if (!mBuffer->ReadEntry(mReadPosition, entry))
    {
        LOG_ERROR("Scene %d has a damaged entry at %u", mCurrentScene, static_cast<unsigned>(mReadPosition));
        mReadPosition = mBuffer->GetLength();
        ProcessEvent(EVENT_CONTINUE, nullptr);
        return;
    }
    StartWaiting();
    Seek(entry.mName.constData());
}

// A recall waits for the seek only: the status is posted and the next seek follows without a reply
// to it.
void cPatchManager::SendStoredStatus()
{
    sPatchEntry entry;
    if (mBuffer->ReadEntry(mReadPosition, entry))
    {
        mSendMessage.mConnectionId = mFoundConnection;
        mSendMessage.mDestination = mFoundHandle;
        mSendMessage.mSource = GetHandle();
        // The object's recall safe is left to count for numbered scenes; scene 0 goes out with the
        // unconditional method.
        mSendMessage.mMethod = mCurrentScene == 0 ? M_ALL_SET_CURRENT_STORE : M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
        FillStoredStatus(mSendMessage, entry, nullptr, 0);
        PostNetMessage(&mSendMessage);
        mReadPosition = entry.mNext;
    }
    else
    {
        mReadPosition = mBuffer->GetLength();
    }
    SeekNextEntry();
}

// Passes over the entry without sending it. An entry that cannot be read ends the recall, as in
// SeekNextEntry.
void cPatchManager::SkipEntry()
{
    sPatchEntry entry;
    mReadPosition = mBuffer->ReadEntry(mReadPosition, entry) ? entry.mNext : mBuffer->GetLength();
    SeekNextEntry();
}

void cPatchManager::ServeRecallQueue()
{
    // An empty queue means that no recall follows, and only then is completion announced here.
    if (mRecallRead == mRecallWrite)
    {
        InformEmpty(P_RECALL_COMPLETE);
        return;
    }
    // Recalls that end at once (an empty scene, or one only loaded while a connection is ignored) do not
    // leave the later ones waiting for another pass.
    while (mRecallRead != mRecallWrite && mState == STATE_IDLE)
    {
        const UWORD scene = mRecallQueue[mRecallRead];
        // The index moves on before the recall begins, so that a recall which leads back here
        // before it returns does not start the same slot twice.
        mRecallRead = static_cast<UBYTE>((mRecallRead + 1) % kRecallQueueSlots);
        BeginRecall(scene);
    }
}

// The selectors are stored apart from the status and go back in behind its first byte. Status 2,
// 10, 11 with selector 5 and extra byte 7 becomes 2, 5, 10, 11, 7. An empty status leaves just the
// selectors and the extra bytes.
void cPatchManager::FillStoredStatus(cKivNetMessage& message, const sPatchEntry& entry, const UBYTE* extra,
                                     UBYTE extraCount)
{
    const ULONG total = entry.mStatusLength + entry.mSelectorCount + extraCount;
    message.SetLength(static_cast<UWORD>(total));
    SLONG offset = 0;
    if (entry.mStatusLength > 0)
    {
        message.SetUBYTE(entry.mStatus[0], offset++);
    }
    for (UBYTE i = 0; i < entry.mSelectorCount; ++i)
    {
        message.SetUBYTE(entry.mSelectors[i], offset++);
    }
    for (ULONG i = 1; i < entry.mStatusLength; ++i)
    {
        message.SetUBYTE(entry.mStatus[i], offset++);
    }
    for (UBYTE i = 0; i < extraCount; ++i)
    {
        message.SetUBYTE(extra[i], offset++);
    }
}
