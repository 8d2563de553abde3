// The scene manager's messages and its state machine; the passes are in PatchManagerPasses.cpp and the scene
// files in PatchManagerFiles.cpp.

#include "Common/Audio/Scenes/PatchManager.h"

#include "Common/Audio/Scenes/SceneFiles.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"

#include <QBuffer>

namespace
{
enum eAction : UBYTE
{
    ACTION_ERROR,
    ACTION_APPEND_REQUESTS,
    ACTION_REMOVE_ENTRIES,
    ACTION_NEXT_REQUEST,
    ACTION_OBJECT_NOT_FOUND,
    ACTION_ASK_STATUS,
    ACTION_ADD_STATUS,
    ACTION_STATUS_REFUSED,
    ACTION_SEEK_FIRST_ENTRY,
    ACTION_SKIP_ENTRY,
    ACTION_SEND_ENTRY,
    ACTION_RECALL_ENDED,
    ACTION_NONE,
};

struct sTransition
{
    UBYTE mNextState;
    UBYTE mAction;
};

// Indexed by state x 6 + event; the state is taken before the action runs.
constexpr sTransition kTransitions[4 * cPatchManager::EVENT_COUNT] = {
    // Idle.
    {0, ACTION_ERROR}, {0, ACTION_ERROR}, {0, ACTION_APPEND_REQUESTS}, {0, ACTION_REMOVE_ENTRIES},
    {3, ACTION_SEEK_FIRST_ENTRY}, {0, ACTION_NEXT_REQUEST},
    // Seeking the object of the first request.
    {0, ACTION_OBJECT_NOT_FOUND}, {2, ACTION_ASK_STATUS}, {1, ACTION_APPEND_REQUESTS}, {1, ACTION_ERROR},
    {1, ACTION_ERROR}, {1, ACTION_NONE},
    // Waiting for that object's status; an object that refuses it is left out and the pass goes on.
    {0, ACTION_STATUS_REFUSED}, {0, ACTION_ADD_STATUS}, {2, ACTION_APPEND_REQUESTS}, {2, ACTION_ERROR}, {2, ACTION_ERROR},
    {2, ACTION_NONE},
    // Recalling.
    {3, ACTION_SKIP_ENTRY}, {3, ACTION_SEND_ENTRY}, {3, ACTION_ERROR}, {3, ACTION_ERROR}, {3, ACTION_ERROR},
    {0, ACTION_RECALL_ENDED},
};

// A message to a parameter the manager takes goes on to the other listeners as it came, refused or taken; one too
// short for its parameter is logged and dropped, so no listener reads past its end.
constexpr UBYTE kTaken = PARAMETER_PASSED_ON;
} // namespace

static_assert(sPatchManagerParameters::kLastScene == cSceneFiles::kLastScene, "the address book's last scene");
static_assert(sPatchManagerParameters::kNameBytes == cPatch::kNameSize, "the address book's name bytes");
static_assert(sPatchManagerParameters::kDescriptionBytes == cPatch::kDescriptionSize,
              "the address book's description bytes");
static_assert(sPatchManagerParameters::kHasDataBytes == cPatchAllocationTable::kEntries + 1,
              "a flag of each scene and the refresh byte");

bool cPatchManager::TakeRecall(cPatchManager& manager, UWORD, const cKivNetMessage& message)
{
    manager.RecallRequested(message);
    return true;
}

bool cPatchManager::TakeEdit(cPatchManager& manager, UWORD, const cKivNetMessage& message)
{
    manager.EditScene(&message);
    return true;
}

// Parameters 3, 7, 10 and 11 are told as they happen and 4, 5, 6, 8 and 9 only taken: a new listener of them hears
// nothing, as it never has.
const cPatchManager::tRow cPatchManager::kParameterRows[] = {
    tRow::Told<&cPatchManager::mCurrentScene>(kCurrentScene, kTaken).Taking(&TakeRecall),
    tRow::Bytes(kHasData, 0, nullptr,
                [](const cPatchManager& manager, UWORD, cKivNetMessage& message) {
                    manager.WriteHasData(message, 1);
                }),
    tRow::Of(kAllDeleted, 0, nullptr),
    tRow::Bytes(kName, kTaken, &TakeEdit),
    tRow::Bytes(kDescription, kTaken, &TakeEdit),
    tRow::Bytes(kCrossfade, kTaken, &TakeEdit),
    tRow::Of(kRecallComplete, 0, nullptr),
    tRow::Bytes(kRecallLocal, kTaken, &TakeRecall),
    tRow::Bytes(kRecallRemote, kTaken, &TakeRecall),
    tRow::Of(kContentsChanged, 0, nullptr),
    tRow::Of(kFilterChanged, 0, nullptr),
};
const cParameterTable<cPatchManager> cPatchManager::kParameters(cPatchManager::kParameterRows);

cPatchManager::cPatchManager(const char* name, cSceneSafeManager* recallFilters, cSceneSafeManager* filterPage)
    : cSeekObject(name, kParameters.NumberOfParameters(), true, kSeekCacheSize)
    , mBuffer(std::make_unique<cPatch>())
    , mRecallFilters(recallFilters)
    , mFilterPage(filterPage)
    , mUpload(std::make_unique<cPatch>())
{
    UseParameterTable(kParameters);
    mBuffer->SetName(QByteArrayLiteral("Empty   "));
    cSceneFiles::MakeFolder(GetPatchesDirectory());
    cSceneFiles::RemoveLeftoversOfStores();
    ReadPatchAllocationTable();
}

cPatchManager::~cPatchManager()
{
    Unregister();
    mTable.Close();
}

bool cPatchManager::HasData(UWORD scene) const
{
    return cSceneFiles::IsSceneNumber(scene) && mHasData[scene - 1];
}

size_t cPatchManager::GetQueuedRecalls() const
{
    return static_cast<size_t>((mRecallWrite + kRecallQueueSlots - mRecallRead) % kRecallQueueSlots);
}

void cPatchManager::EntrypointMessage(cKivNetMessage* message)
{
    // The commands are one-off requests answered to the asker (or passes that answer it when they end), not
    // values a listener follows: they stay out of the parameter table.
    switch (message->mMethod)
    {
    case M_REPLY_OK:
    case M_REPLY_FAIL:
        ReplyReceived(message);
        return;
    case M_REQUEST_LIST:
        ProcessEvent(EVENT_REQUEST_LIST, message);
        InformScene(P_CONTENTS_CHANGED, message->GetUWORD(0));
        return;
    case M_REMOVAL_LIST:
        ProcessEvent(EVENT_REMOVAL_LIST, message);
        InformScene(P_CONTENTS_CHANGED, message->GetUWORD(0));
        return;
    case M_DELETE_SCENE:
        if (RequireLength(message, 2) && cSceneFiles::IsSceneNumber(message->GetUWORD(0)))
        {
            DeleteScene(message->GetUWORD(0));
        }
        return;
    case M_DOWNLOAD:
        DownloadRequested(message);
        return;
    case M_STORE:
        StoreRequested(message);
        return;
    case M_FILTER_PAGE:
        if (RequireLength(message, 2) && cSceneFiles::IsSceneNumber(message->GetUWORD(0)))
        {
            OpenFilterPage(message->GetUWORD(0));
        }
        return;
    case M_REFRESH:
        BroadcastHasData(1);
        return;
    case M_IGNORE_CONNECTION:
        if (RequireLength(message, 2))
        {
            mIgnoredConnection = message->GetUWORD(0);
        }
        return;
    default:
        break;
    }
    if (ReceiveParameter(message) || ServiceMessage(message))
    {
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cPatchManager::ReplyReceived(cKivNetMessage* message)
{
    if (IsSeekInProgress())
    {
        cSeekObject::EntrypointMessage(message);
    }
    else if (mState == STATE_AWAITING_STATUS && message->mSource == mFoundHandle &&
             message->mConnectionId == mFoundConnection)
    {
        ProcessEvent(message->mMethod == M_REPLY_OK ? EVENT_SUCCEEDED : EVENT_FAILED, message);
    }
    // Anything else is the late answer of an object whose wait has ended: it is ignored.
}

void cPatchManager::DownloadRequested(cKivNetMessage* message)
{
    if (!RequireLength(message, 2))
    {
        return;
    }
    if (message->GetUWORD(0) != 0)
    {
        ServiceMessage(message);
    }
    else if (mState != STATE_IDLE)
    {
        LOG_ERROR("Trying to save current settings whilst patch manager busy");
        ReplyTo(message, M_REPLY_FAIL);
    }
    else
    {
        BeginStore(0, message->mConnectionId, message->mSource);
    }
}

void cPatchManager::StoreRequested(cKivNetMessage* message)
{
    // Scene 0 too: the screens keep the settings there while the mixer configuration changes.
    if (mState == STATE_IDLE && RequireLength(message, 2) &&
        (message->GetUWORD(0) == 0 || cSceneFiles::IsSceneNumber(message->GetUWORD(0))))
    {
        BeginStore(message->GetUWORD(0), message->mConnectionId, message->mSource);
    }
    else
    {
        ReplyTo(message, M_REPLY_FAIL);
    }
}

void cPatchManager::RecallRequested(const cKivNetMessage& message)
{
    if (message.mConnectionId == mIgnoredConnection)
    {
        return;
    }
    const UWORD scene = message.GetUWORD(0);
    PatchRecall(scene);
    // A recall through 8 or 9 (an embedded recall, of this console or of another unit) is a recall like one
    // through 0: the screens, the surface and MIDI, which follow 0, show the scene as the current one.
    if (message.mMethod != P_CURRENT_SCENE && scene <= cSceneFiles::kLastScene)
    {
        InformScene(P_CURRENT_SCENE, scene);
    }
}

void cPatchManager::ProcessEvent(UBYTE event, const cKivNetMessage* message)
{
    if (event >= EVENT_COUNT)
    {
        LOG_ERROR("Unknown Patch Manager Event");
        return;
    }
    const sTransition& transition = kTransitions[mState * EVENT_COUNT + event];
    mState = transition.mNextState;
    switch (transition.mAction)
    {
    case ACTION_ERROR:
        StateError(event);
        return;
    case ACTION_APPEND_REQUESTS:
        AppendRequests(message);
        ProcessEvent(EVENT_CONTINUE, nullptr);
        return;
    case ACTION_REMOVE_ENTRIES:
        RemoveObjectsFromScenes(message);
        return;
    case ACTION_NEXT_REQUEST:
        ProcessNextRequest();
        return;
    case ACTION_OBJECT_NOT_FOUND:
        ObjectNotFound();
        return;
    case ACTION_ASK_STATUS:
        GetObjectStatus();
        return;
    case ACTION_ADD_STATUS:
        AddStatusToPatch(message);
        return;
    case ACTION_STATUS_REFUSED:
        StatusRefused();
        return;
    case ACTION_SEEK_FIRST_ENTRY:
        SeekNextEntry();
        return;
    case ACTION_SKIP_ENTRY:
        // The object of the entry is gone (a mixer configuration without it): on to the next entry.
        SkipEntry();
        return;
    case ACTION_SEND_ENTRY:
        SendStoredStatus();
        return;
    case ACTION_RECALL_ENDED:
        ServeRecallQueue();
        return;
    case ACTION_NONE:
        return;
    default:
        LOG_ERROR("Unknown Patch Manager Action");
        return;
    }
}

void cPatchManager::StateError(UBYTE event)
{
    LOG_ERROR("cPatchManager Error - Cannot do this operation, mState = %d, Event = %d", mState, event);
    Reply(mPassConnection, mPassHandle, M_REPLY_FAIL);
}

void cPatchManager::Reply(UWORD connectionId, UWORD handle, UWORD method)
{
    if (handle == INVALID_HANDLE)
    {
        return;
    }
    SendControlMessage(connectionId, handle, method, 0);
}

void cPatchManager::InformScene(UWORD parameter, UWORD scene)
{
    InformOwnUWORD(parameter, scene);
}

void cPatchManager::InformEmpty(UWORD parameter)
{
    StartOwnChange(parameter, 0);
    InformListeners(&mControlMessage);
}

void cPatchManager::InformName(UWORD scene)
{
    cKivNetMessage& message = StartOwnChange(P_NAME, 2 + cPatch::kNameSize);
    message.SetUWORD(scene, 0);
    for (int i = 0; i < cPatch::kNameSize; ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(mBuffer->GetNameField()[i]), 2 + i);
    }
    InformListeners(&message);
}

void cPatchManager::ActionTick()
{
    if (mWaitTicks > 0 && --mWaitTicks == 0)
    {
        RequestTimedOut();
    }
}

void cPatchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // While the scene table is closed (a show replacing the scenes) there are no has-data flags to hear.
    if (parameter == P_HAS_DATA && !mTable.IsOpen())
    {
        return;
    }
    if (!kParameters.Reply(*this, connectionId, handle, method, parameter))
    {
        LOG_ERROR("Method undefined at this level");
    }
}

void cPatchManager::WriteHasData(cKivNetMessage& message, UBYTE refresh) const
{
    message.SetLength(kHasDataBytes);
    for (UWORD i = 0; i < cPatchAllocationTable::kEntries; ++i)
    {
        message.SetUBYTE(mHasData[i] ? 1 : 0, i);
    }
    message.SetUBYTE(refresh, cPatchAllocationTable::kEntries);
}

void cPatchManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    StopWaiting();
    mFoundConnection = connectionId;
    mFoundHandle = handle;
    const bool found = connectionId != INVALID_CONNECTION && handle != INVALID_HANDLE;
    ProcessEvent(found ? EVENT_SUCCEEDED : EVENT_FAILED, nullptr);
}

void cPatchManager::CommitFilterPageFilter()
{
    if (!mFilterPage || !cSceneFiles::IsSceneNumber(mFilterPageScene) || !mTable.IsOpen())
    {
        return;
    }
    if (!mTable.IsUsed(mFilterPageScene))
    {
        CreateEmptyScene(mFilterPageScene);
    }
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    mFilterPage->WriteFile(&image);
    cSceneFiles::WriteFile(cSceneFiles::FilterFilePath(mFilterPageScene), image.data());
    if (mSuppressFilterNotice)
    {
        mSuppressFilterNotice = false;
    }
    else
    {
        InformScene(P_FILTER_CHANGED, mFilterPageScene);
    }
}
