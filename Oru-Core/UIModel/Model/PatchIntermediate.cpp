/*
 * Keeps local copies of the scene manager's tables and turns calls from the screens into messages
 * to it. The constructor starts a seek; FoundObject stores the manager's address and links the
 * parameters, and until then SendToManager posts nothing. Requests that wait for an answer set
 * mState, and EntrypointMessage passes the manager's replies to HandleReply, which uses mState to
 * tell what was answered. A refresh walks names, descriptions and crossfades with one request
 * outstanding at a time, and mCounter is the scene being read. Changes the manager reports by
 * itself arrive through ParameterMessage, which also queues the surface keys so that they wait
 * while a recall is running.
 */
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <QMetaType>

#include <algorithm>

namespace
{
// The links made once the scene manager is found: its parameter, this object's, both ways, at once.
struct sManagerLink
{
    UWORD mManagerParameter;
    UWORD mOwnParameter;
    bool mBothWays;
    bool mInformNow;
};
// The current scene and the has-data flags are asked for at once. The has-data message can itself
// start a refresh (see HasDataMessage), and that refresh is what fills the texts and crossfades,
// so their links need no first value.
const sManagerLink kManagerLinks[] = {
    {cPatchManager::P_CURRENT_SCENE, cPatchIntermediate::P_CURRENT_SCENE, true, true},
    {cPatchManager::P_NAME, cPatchIntermediate::P_NAME, true, false},
    {cPatchManager::P_DESCRIPTION, cPatchIntermediate::P_DESCRIPTION, true, false},
    {cPatchManager::P_CROSSFADE, cPatchIntermediate::P_SCENE_CROSSFADE, true, false},
    {cPatchManager::P_HAS_DATA, cPatchIntermediate::P_HAS_DATA, false, true},
    {cPatchManager::P_RECALL_COMPLETE, cPatchIntermediate::P_RECALL_COMPLETE, false, false},
};
// The surface's four scene keys: go, next, previous, next stored.
const UWORD kSurfaceKeys[][2] = {
    {PARAMETER_BASE + 0, cPatchIntermediate::P_SURFACE_GO},
    {PARAMETER_BASE + 1, cPatchIntermediate::P_SURFACE_NEXT},
    {PARAMETER_BASE + 2, cPatchIntermediate::P_SURFACE_PREVIOUS},
    {PARAMETER_BASE + 3, cPatchIntermediate::P_SURFACE_NEXT_STORED},
};

// Text up to its first NUL within the field.
QByteArray FieldText(const UBYTE* bytes, int size)
{
    // qstrnlen stops at size, so a field that is full and has no NUL is still read within its
    // bounds. "Act 1" followed by NULs gives 5 characters.
    const char* text = reinterpret_cast<const char*>(bytes);
    return QByteArray(text, static_cast<int>(qstrnlen(text, static_cast<uint>(size))));
}
} // namespace

cPatchIntermediate::cPatchIntermediate(const QByteArray& unitPathPrefix, QObject* cueListManager,
                                       tCueListReader readCueList)
    : QObject(nullptr)
    , cSeekObject(kObjectName, kParameters, true, 0)
    , mManagerPath(unitPathPrefix + ObjectName(OBJECT_PATCH_MANAGER))
    , mCueListManager(cueListManager)
    , mReadCueList(std::move(readCueList))
{
    // Queued connections copy their arguments by type name, so UWORD has to be registered before a
    // form can receive these signals on another thread.
    qRegisterMetaType<UWORD>("UWORD");
    // Position counts from 0 and scene from 1: position 0 holds scene 1 and position 499 holds
    // scene 500.
    mPlaylists[PLAYLIST_ALL_SCENES].resize(kScenes);
    for (UWORD i = 0; i < kScenes; ++i)
    {
        mPlaylists[PLAYLIST_ALL_SCENES][i] = static_cast<UWORD>(i + 1);
    }
    ReadCueList();
    if (mCueListManager)
    {
        // Queued, so the slot runs from the event loop of this object's thread and not inside the
        // cue list manager's emit.
        connect(mCueListManager, SIGNAL(PlaylistChanged()), this, SLOT(PlaylistChanged()), Qt::QueuedConnection);
    }
    // Last, when the playlists are filled, because the answer comes back through FoundObject. The
    // path is a member, so the pointer stays valid after the constructor returns.
    Seek(mManagerPath.constData());
}

cPatchIntermediate::~cPatchIntermediate()
{
    // The tables and the key queue still exist here, since members are destroyed only after this
    // body has run.
    Unregister();
}

QByteArray cPatchIntermediate::SceneWord(UWORD scene)
{
    // High byte first: scene 300 (0x012C) becomes the bytes 0x01, 0x2C.
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(scene >> 8);
    bytes[1] = static_cast<char>(scene & 0xFF);
    return bytes;
}

void cPatchIntermediate::SendToManager(UWORD method, const QByteArray& data)
{
    if (mManagerHandle == INVALID_HANDLE)
    {
        return;
    }
    cKivNetMessage message;
    message.mConnectionId = mManagerConnection;
    message.mDestination = mManagerHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.SetLength(static_cast<UWORD>(data.size()));
    for (int i = 0; i < data.size(); ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(data[i]), i);
    }
    PostNetMessage(&message);
}

void cPatchIntermediate::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    // A failed search leaves the stored handle as it was and adds no links.
    if (handle == INVALID_HANDLE)
    {
        LOG_ERROR("Failed To Find %s", path);
        return;
    }
    // From here on SendToManager posts, and EntrypointMessage can recognise the manager's replies
    // by this connection and handle.
    mManagerConnection = connectionId;
    mManagerHandle = handle;
    mCounter = 1;
    for (const sManagerLink& link : kManagerLinks)
    {
        AddParameterLink(mManagerPath.constData(), link.mManagerParameter, kObjectName, link.mOwnParameter,
                         link.mBothWays, false, link.mInformNow);
    }
    for (const UWORD(&key)[2] : kSurfaceKeys)
    {
        // One way: the keys drive this object and nothing is sent back to them.
        AddParameterLink(kSurfaceSceneSelect, key[0], kObjectName, key[1], false, false, false);
    }
}

// Requests.

bool cPatchIntermediate::IsRequestedScene(UWORD scene)
{
    // Scene 0 passes this check although IsScene rejects it, so callers must not use an accepted
    // number as a table index without asking IsScene too.
    if (scene == kNone)
    {
        return false;
    }
    if (scene > kScenes)
    {
        LOG_ERROR("Patch %d is not a valid patch number", scene);
        return false;
    }
    return true;
}

void cPatchIntermediate::RecallPatch(UWORD scene)
{
    if (!IsRequestedScene(scene))
    {
        return;
    }
    // GetPatchName below takes this lock again, so the code relies on the same thread being able
    // to take it twice.
    cRegistryLocker lock;
    // Holds back the queued surface keys until P_RECALL_COMPLETE arrives. PatchRecalled goes out
    // before the manager has answered; it announces the request, not its completion.
    mRecallInProgress = true;
    mRecalledScene = scene;
    emit PatchRecalled(GetPatchName(scene), scene);
    SendToManager(cPatchManager::P_CURRENT_SCENE, SceneWord(scene));
}

void cPatchIntermediate::StorePatch(UWORD scene)
{
    cRegistryLocker lock;
    // While another exchange is running the store is dropped, with no PatchStored signal.
    if (mState != STATE_IDLE)
    {
        return;
    }
    mState = STATE_STORE_SENT;
    // Remembers the scene for the PatchStored signal, as HandleReply takes it from here. A refresh
    // counts in the same field, which is why HasDataMessage puts its refresh off while the state
    // is not idle.
    mCounter = scene;
    SendToManager(cPatchManager::M_STORE, SceneWord(scene));
}

void cPatchIntermediate::DeletePatch(UWORD scene)
{
    cRegistryLocker lock;
    // mHasData is not changed here; HasDataMessage updates it when the manager sends new flags.
    SendToManager(cPatchManager::M_DELETE_SCENE, SceneWord(scene));
}

void cPatchIntermediate::CopyPatch(UWORD scene)
{
    cRegistryLocker lock;
    SendToManager(cPatchManager::M_COPY, SceneWord(scene));
}

void cPatchIntermediate::PastePatch(UWORD scene)
{
    cRegistryLocker lock;
    SendToManager(cPatchManager::M_PASTE, SceneWord(scene));
}

void cPatchIntermediate::RecallFilterPageForceLoadFilter(UWORD scene)
{
    if (!IsRequestedScene(scene))
    {
        return;
    }
    cRegistryLocker lock;
    // Dropped quietly while a refresh or another request is waiting for its reply.
    if (mState == STATE_IDLE)
    {
        SendToManager(cPatchManager::M_FILTER_PAGE, SceneWord(scene));
    }
}

void cPatchIntermediate::SetPatchName(UWORD scene, const QString& name)
{
    if (!IsScene(scene))
    {
        return;
    }
    // Cut to the field size. A name that fills the field is sent without a NUL, which FieldText
    // allows for when reading.
    const QByteArray text = name.toLatin1().left(kNameSize);
    cRegistryLocker lock;
    QByteArray data = SceneWord(scene) + text;
    // Padded so that the message always has the scene word plus the whole field, the same layout
    // TextMessage expects.
    data.append(QByteArray(kNameSize - text.size(), '\0'));
    SendToManager(cPatchManager::P_NAME, data);
    // The message is sent even for an unchanged name, but the signal follows only a change. As the
    // copy is updated here, the same name coming back from the manager finds no difference in
    // StoreText and emits nothing more.
    if (mNames[scene - 1] != text)
    {
        mNames[scene - 1] = text;
        emit PatchNameChanged(scene);
    }
}

void cPatchIntermediate::SetPatchDescription(UWORD scene, const QString& description)
{
    if (!IsScene(scene))
    {
        return;
    }
    // One byte is kept for the terminator: with a 300-byte field, a text of 299 characters gets
    // one NUL and the message is 302 bytes long.
    const QByteArray text = description.toLatin1().left(kDescriptionSize - 1);
    cRegistryLocker lock;
    QByteArray data = SceneWord(scene) + text;
    data.append(QByteArray(kDescriptionSize - text.size(), '\0'));
    SendToManager(cPatchManager::P_DESCRIPTION, data);
    if (mDescriptions[scene - 1] != text)
    {
        mDescriptions[scene - 1] = text;
        emit PatchDescriptionChanged(scene);
    }
}

void cPatchIntermediate::PreShowRecall()
{
    cRegistryLocker lock;
    if (mState != STATE_IDLE)
    {
        // The refusal is emitted inside the call, on the caller's thread; an accepted request
        // reports later, from HandleReply.
        emit PreShowRecallComplete(false);
        return;
    }
    mState = STATE_PRE_SHOW_RECALL_SENT;
    SendToManager(cPatchManager::M_PRE_SHOW_RECALL, QByteArray());
}

void cPatchIntermediate::PostShowRecall(UBYTE showVersion)
{
    cRegistryLocker lock;
    if (mState != STATE_IDLE)
    {
        emit PostShowRecallComplete(false);
        return;
    }
    // The reply to this request does not end it: HandleReply keeps the result, reads all scenes
    // again, and RefreshComplete then emits it. Forms therefore find the new show's tables filled
    // when PostShowRecallComplete arrives.
    mState = STATE_POST_SHOW_RECALL_SENT;
    SendToManager(cPatchManager::M_POST_SHOW_RECALL, QByteArray(1, static_cast<char>(showVersion)));
}

void cPatchIntermediate::RefreshAllPatches()
{
    cRegistryLocker lock;
    // Set without a look at the old state, because HandleReply calls this while the state is still
    // STATE_POST_SHOW_RECALL_SENT. HasDataMessage and ActionTick check for idle themselves.
    mState = STATE_READING_NAMES;
    mCounter = 1;
    // AskNextField sends mCounter, so the counter has to be set first.
    AskNextField(cPatchManager::M_SCENE_NAME);
}

void cPatchIntermediate::AskNextField(UWORD method)
{
    SendToManager(method, SceneWord(mCounter));
}

// Queries.

QString cPatchIntermediate::GetPatchName(UWORD scene) const
{
    cRegistryLocker lock;
    return IsScene(scene) ? QString::fromLatin1(mNames[scene - 1]) : QString();
}

QString cPatchIntermediate::GetPatchDescription(UWORD scene) const
{
    cRegistryLocker lock;
    return IsScene(scene) ? QString::fromLatin1(mDescriptions[scene - 1]) : QString();
}

bool cPatchIntermediate::HasPatchData(UWORD scene) const
{
    cRegistryLocker lock;
    return IsScene(scene) && mHasData[scene - 1];
}

UWORD cPatchIntermediate::GetPatchCrossfade(UWORD scene) const
{
    cRegistryLocker lock;
    // 0 stands both for a number outside the table and for a scene whose crossfade is 0.
    return IsScene(scene) ? mCrossfades[scene - 1] : 0;
}

UWORD cPatchIntermediate::GetRecalledPatch() const
{
    cRegistryLocker lock;
    // Can be 0 or 0xFFFF, since CurrentSceneMessage keeps whatever the manager reported.
    return mRecalledScene;
}

UBYTE cPatchIntermediate::GetState() const
{
    cRegistryLocker lock;
    return mState;
}

UWORD cPatchIntermediate::GetPlaylistSceneNumber(UBYTE playlist, UWORD position) const
{
    cRegistryLocker lock;
    // The playlist number is tested first, so the length is not asked for a playlist that does not
    // exist.
    if (playlist > PLAYLIST_CUE_LIST || position >= PlaylistLength(playlist))
    {
        return kNone;
    }
    return mPlaylists[playlist][position];
}

UBYTE cPatchIntermediate::GetSelectedPlaylist() const
{
    cRegistryLocker lock;
    return mSelectedPlaylist;
}

UWORD cPatchIntermediate::GetNextPatchIndex() const
{
    cRegistryLocker lock;
    return mNextPosition;
}

// Messages.

void cPatchIntermediate::EntrypointMessage(cKivNetMessage* message)
{
    // Replies belong to a running request only when no seek is in progress and the state is not
    // idle. Otherwise they fall through to cSeekObject, which needs them for its own search.
    if ((message->mMethod == M_REPLY_OK || message->mMethod == M_REPLY_FAIL) && !IsSeekInProgress() &&
        mState != STATE_IDLE)
    {
        // Only the scene manager's answers move a request on.
        if (message->mConnectionId == mManagerConnection && message->mSource == mManagerHandle)
        {
            HandleReply(message);
        }
        return;
    }
    if (ParameterMessage(message))
    {
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cPatchIntermediate::HandleReply(const cKivNetMessage* message)
{
    const bool succeeded = message->mMethod == M_REPLY_OK;
    switch (mState)
    {
    case STATE_READING_NAMES:
    case STATE_READING_DESCRIPTIONS:
    case STATE_READING_CROSSFADES:
        RefreshReply(message);
        return;
    case STATE_STORE_SENT:
        // Idle before the emit, so a directly connected slot can start the next request at once.
        mState = STATE_IDLE;
        // Stored before PatchStored is emitted, so a slot that asks WasLastStoreSuccessful gets
        // the result of this store. It is atomic because that query takes no lock.
        mLastStoreSucceeded.store(succeeded);
        emit PatchStored(mCounter);
        return;
    case STATE_PRE_SHOW_RECALL_SENT:
        mState = STATE_IDLE;
        emit PreShowRecallComplete(succeeded);
        return;
    case STATE_POST_SHOW_RECALL_SENT:
        mPostRecallResult = succeeded;
        mPostRecallPending = true;
        // The tables are read again whether the recall succeeded or failed. This call also
        // replaces the state, so the next reply goes to RefreshReply.
        RefreshAllPatches();
        return;
    default:
        return;
    }
}

void cPatchIntermediate::RefreshReply(const cKivNetMessage* message)
{
    const bool succeeded = message->mMethod == M_REPLY_OK;
    // A reply is matched to its scene by the counter alone, which holds as long as one request is
    // outstanding at a time.
    const UWORD scene = mCounter;
    if (!IsScene(scene))
    {
        mState = STATE_IDLE;
        return;
    }
    if (mState == STATE_READING_CROSSFADES)
    {
        // A failed or short reply counts as crossfade 0 and the walk goes on, so one bad scene
        // does not stop the refresh.
        mCrossfades[scene - 1] = succeeded && message->HasBytes(2) ? message->GetUWORD(0) : 0;
    }
    else
    {
        const bool description = mState == STATE_READING_DESCRIPTIONS;
        QByteArray* table = description ? mDescriptions : mNames;
        const int size = description ? kDescriptionSize : kNameSize;
        // A failed reply passes no bytes, and StoreText then empties the entry instead of keeping
        // the old text.
        StoreText(table, size, scene, succeeded ? message->GetDataPointer(0) : nullptr,
                  succeeded ? message->GetLength() : 0, description);
    }
    // The reply for scene 499 asks for 500. The reply for 500 sets the counter back to 1 and
    // starts the next table, or ends the refresh after the crossfades.
    if (scene < kScenes)
    {
        ++mCounter;
        AskNextField(mState == STATE_READING_NAMES ? cPatchManager::M_SCENE_NAME
                     : mState == STATE_READING_DESCRIPTIONS ? cPatchManager::M_DESCRIPTION
                                                            : cPatchManager::M_CROSSFADE);
        return;
    }
    mCounter = 1;
    if (mState == STATE_READING_NAMES)
    {
        mState = STATE_READING_DESCRIPTIONS;
        AskNextField(cPatchManager::M_DESCRIPTION);
    }
    else if (mState == STATE_READING_DESCRIPTIONS)
    {
        mState = STATE_READING_CROSSFADES;
        AskNextField(cPatchManager::M_CROSSFADE);
    }
    else
    {
        RefreshComplete();
    }
}

void cPatchIntermediate::RefreshComplete()
{
    // Idle comes first, so a slot called by the signal below can already start a new request.
    mState = STATE_IDLE;
    if (mPostRecallPending)
    {
        mPostRecallPending = false;
        emit PostShowRecallComplete(mPostRecallResult);
    }
    // RefreshReply writes the crossfade table without telling listeners, so the next scene's value
    // is sent once here, at the end.
    InformNextCrossfade();
}

void cPatchIntermediate::StoreText(QByteArray* table, int size, UWORD scene, const UBYTE* bytes, UWORD length,
                                   bool description)
{
    // A field shorter than its size (or none, for a free scene) reads as far as it goes. A description keeps
    // room for its terminator: at most 299 characters, as the screens write it.
    const int limit = description ? size - 1 : size;
    // The smaller of field limit and received length bounds the read: a 300-byte description
    // without a NUL yields 299 characters, a 4-byte reply at most 4.
    const QByteArray text = bytes ? FieldText(bytes, std::min<int>(limit, length)) : QByteArray();
    // An unchanged text emits nothing, so a refresh signals only the scenes that differ.
    if (table[scene - 1] == text)
    {
        return;
    }
    table[scene - 1] = text;
    if (description)
    {
        emit PatchDescriptionChanged(scene);
    }
    else
    {
        emit PatchNameChanged(scene);
    }
}

// True means that the method is one of this object's parameters, even when the handler then
// ignores the message for its length or scene number.
bool cPatchIntermediate::ParameterMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_HAS_DATA:
        HasDataMessage(message);
        return true;
    case P_CURRENT_SCENE:
        CurrentSceneMessage(message);
        return true;
    case P_RECALL_COMPLETE:
        // Cleared before the queue is served, as ServeSurfaceCommands does nothing while it is
        // set. Waiting keys are thus handled before PatchRecallComplete goes out.
        mRecallInProgress = false;
        ServeSurfaceCommands();
        emit PatchRecallComplete();
        return true;
    case P_NAME:
    case P_DESCRIPTION:
        TextMessage(message);
        return true;
    case P_SURFACE_GO:
    case P_SURFACE_NEXT:
    case P_SURFACE_PREVIOUS:
    case P_SURFACE_NEXT_STORED:
        // Every key goes through the queue, even when no recall is running, so the keys keep the
        // order in which they were pressed.
        mSurfaceCommands.push_back(message->mMethod);
        ServeSurfaceCommands();
        return true;
    case P_NEXT_CROSSFADE:
        NextCrossfadeMessage(message);
        return true;
    case P_SCENE_CROSSFADE:
        SceneCrossfadeMessage(message);
        return true;
    default:
        return false;
    }
}

void cPatchIntermediate::CurrentSceneMessage(const cKivNetMessage* message)
{
    if (RequireLength(message, 2))
    {
        // Only the number is taken over; mRecallInProgress stays as it is, so a scene change
        // reported by the manager does not hold back the surface keys.
        mRecalledScene = message->GetUWORD(0);
        // 0 and 0xFFFF name no scene.
        if (IsScene(mRecalledScene))
        {
            emit PatchRecalled(GetPatchName(mRecalledScene), mRecalledScene);
        }
    }
}

void cPatchIntermediate::TextMessage(const cKivNetMessage* message)
{
    const bool description = message->mMethod == P_DESCRIPTION;
    // The message is the scene word followed by the full field, so the text starts at byte 2.
    const int size = description ? kDescriptionSize : kNameSize;
    // Numbers outside 1 to 500 never index the tables.
    if (RequireLength(message, static_cast<UWORD>(2 + size)) && IsScene(message->GetUWORD(0)))
    {
        StoreText(description ? mDescriptions : mNames, size, message->GetUWORD(0), message->GetDataPointer(2),
                  static_cast<UWORD>(size), description);
    }
}

void cPatchIntermediate::NextCrossfadeMessage(const cKivNetMessage* message)
{
    // The message carries a crossfade but no scene; the scene is the one at the next position of
    // the selected playlist. With no scene there, the message is ignored.
    const UWORD scene = SceneAt(mNextPosition);
    if (RequireLength(message, 2) && IsScene(scene))
    {
        const UWORD crossfade = message->GetUWORD(0);
        mCrossfades[scene - 1] = crossfade;
        InformListeners(message);
        // The same change is announced as scene and crossfade, the form linked both ways with the
        // manager. With scene 12 next and a value of 30, the words are 12 and 30.
        cKivNetMessage& change = StartOwnChange(P_SCENE_CROSSFADE, 4);
        change.SetUWORD(scene, 0);
        change.SetUWORD(crossfade, 2);
        InformListeners(&change);
    }
}

void cPatchIntermediate::SceneCrossfadeMessage(const cKivNetMessage* message)
{
    if (RequireLength(message, 4) && IsScene(message->GetUWORD(0)))
    {
        const UWORD scene = message->GetUWORD(0);
        mCrossfades[scene - 1] = message->GetUWORD(2);
        // The counterpart of NextCrossfadeMessage: when the changed scene is also the next one,
        // listeners to the next crossfade have to hear of it too.
        if (scene == SceneAt(mNextPosition))
        {
            InformOwnUWORD(P_NEXT_CROSSFADE, mCrossfades[scene - 1]);
        }
        InformListeners(message);
    }
}

void cPatchIntermediate::HasDataMessage(const cKivNetMessage* message)
{
    // Bytes 0 to 499 are the flags of scenes 1 to 500; byte 500 is a separate mark that asks for a
    // full refresh when it is not 0.
    if (!RequireLength(message, kScenes + 1))
    {
        return;
    }
    for (UWORD scene = 1; scene <= kScenes; ++scene)
    {
        const bool hasData = UBYTEToBool(message->GetUBYTE(scene - 1));
        if (hasData != mHasData[scene - 1])
        {
            mHasData[scene - 1] = hasData;
            emit PatchAllocationChanged(scene);
        }
    }
    if (message->GetUBYTE(kScenes) != 0)
    {
        if (mState == STATE_IDLE)
        {
            RefreshAllPatches();
        }
        else
        {
            // Starting now would overwrite the state and counter of the running request.
            // ActionTick does it once the state is idle, and several such messages end in one
            // refresh.
            mRefreshPending = true;
        }
    }
}

void cPatchIntermediate::ServeSurfaceCommands()
{
    // The recall flag is tested before each key, so a key that arrives during a recall stays
    // queued until P_RECALL_COMPLETE.
    while (!mSurfaceCommands.empty() && !mRecallInProgress)
    {
        const UWORD command = mSurfaceCommands.front();
        mSurfaceCommands.pop_front();
        switch (command)
        {
        case P_SURFACE_GO:
            // The keys after a go wait for its recall to complete, or for the next key.
            RecallNextPatch();
            return;
        case P_SURFACE_NEXT:
            StepNextPatch();
            break;
        case P_SURFACE_PREVIOUS:
            StepPreviousPatch();
            break;
        // ParameterMessage queues just the four key methods, so what remains here is next stored.
        default:
            StepNextStoredPatch();
            break;
        }
    }
}

void cPatchIntermediate::ActionTick()
{
    if (mRefreshPending && mState == STATE_IDLE)
    {
        // Cleared before the refresh starts, so a has-data message that arrives during it can ask
        // for another.
        mRefreshPending = false;
        RefreshAllPatches();
    }
}

void cPatchIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // The next scene's crossfade is looked up in the table when a new listener needs it; the other
    // parameters are left to cSeekObject.
    if (parameter != P_NEXT_CROSSFADE)
    {
        cSeekObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    const UWORD scene = SceneAt(mNextPosition);
    // A new listener gets 0 when the next position holds no scene.
    SendOwnUWORD(connectionId, handle, method, IsScene(scene) ? mCrossfades[scene - 1] : 0);
}
