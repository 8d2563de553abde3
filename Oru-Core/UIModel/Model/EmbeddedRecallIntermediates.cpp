/*
 * Carries the embedded recall form's requests to units on the network and posts the answers back
 * to the form. cEmbeddedPatchRecallInt seeks the recall object and then the scene manager,
 * downloads the scene being edited, and adds or removes recalls in it.
 * cEmbeddedPatchRecallPatchNameInt gets the remote scene's name from a download's header or, for a
 * stage box, from linked name and order lists. In both, ActionTick polls the form and acts when
 * the scene differs from the last one handled, while EntrypointMessage takes the replies.
 * Resetting that remembered scene is how the other methods ask for a new fetch.
 */
#include "Oru-Core/UIModel/Model/EmbeddedRecallIntermediates.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"

#include <cstring>
#include <utility>

namespace
{
constexpr UWORD kStore = 256;
// The same number as kStore, but sent to the recall object's handle, not to the scene manager's;
// the receiver decides what 256 means.
constexpr UWORD kSetRecall = 256;
constexpr UWORD kSceneDownload = 260;
constexpr UWORD kRemoveEmbeddedRecall = 275;
constexpr UWORD kMixRackSceneDownload = 0x4005;
constexpr const char* kEmbeddedRecallObject = "Embedded Scene Recall";
constexpr UWORD kStoreRequestLength = 26;
constexpr int kConsoleScenes = 500;
constexpr UWORD kNamesParameter = 0x1000;
constexpr UWORD kOrderParameter = 0x1001;

// Reads a NUL-terminated text from the reader (within its message); false when no NUL came before the end.
bool ReadText(cStatusReader& reader, QByteArray& text)
{
    text.clear();
    // Has is asked before each byte, so a text without its NUL ends with the message. On false,
    // text holds the part read so far.
    while (reader.Has(1))
    {
        const UBYTE byte = reader.Byte();
        if (byte == 0)
        {
            return true;
        }
        text.append(static_cast<char>(byte));
    }
    return false;
}
} // namespace

cEmbeddedPatchRecallInt::cEmbeddedPatchRecallInt(cEmbeddedRecallForm* form, const QString& unitPathPrefix)
    : cSeekObject(kObjectName, 0, true, 4)
    , mForm(form)
    , mPrefix(unitPathPrefix)
    , mPatch(std::make_unique<cPatch>())
{
    // Starts the first of two seeks; FoundObject starts the second when this one is answered.
    Seek((mPrefix + QLatin1String(kEmbeddedRecallObject)).toLatin1().constData());
}

cEmbeddedPatchRecallInt::~cEmbeddedPatchRecallInt()
{
    Unregister();
}

void cEmbeddedPatchRecallInt::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    // The first answer belongs to the recall object, the second to the scene manager. The second
    // seek starts even when the first failed: scenes can then still be downloaded and recalls
    // removed, but AddRecallToScene does nothing.
    if (!mSeekingManager)
    {
        mRecallHandle = handle;
        mRecallConnection = connectionId;
        mRecallFound = handle != 0xFFFF;
        mSeekingManager = true;
        Seek((mPrefix + QLatin1String("Patch Manager")).toLatin1().constData());
        return;
    }
    mManagerHandle = handle;
    mManagerConnection = connectionId;
    mManagerFound = handle != 0xFFFF;
}

void cEmbeddedPatchRecallInt::ActionTick()
{
    // One request at a time: replies carry no scene number that is checked here, so a second
    // download or an add under way would mix up whose reply it is.
    if (!mManagerFound || mAwaitingScene || mWaitingForAddObjectToPatch)
    {
        return;
    }
    const UWORD scene = mForm->GetSceneBeingEdited();
    // 0 means that no scene is being edited. A scene already requested is not fetched on every
    // tick, only after a change or a reset of mLastRequested.
    if (scene == 0 || scene == mLastRequested)
    {
        return;
    }
    // The flag and the download state are set before the request goes out, ready for its first
    // reply.
    mAwaitingScene = true;
    mDownload.Start();
    mLastRequested = scene;
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(scene, 0);
    SendControlMessage(mManagerConnection, mManagerHandle, kSceneDownload, 2);
}

void cEmbeddedPatchRecallInt::HandOver()
{
    // Lets ActionTick request again; a scene chosen during the download is picked up then, as it
    // differs from mLastRequested.
    mAwaitingScene = false;
    mForm->PostNewPatch(*mPatch);
}

void cEmbeddedPatchRecallInt::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (mWaitingForAddObjectToPatch && !IsSeekInProgress())
    {
        if (method == M_REPLY_OK)
        {
            mWaitingForAddObjectToPatch = false;
            // ActionTick never requests scene 0, so this value differs from whichever scene it
            // asks for next.
            mLastRequested = 0; // the next tick fetches the changed scene
        }
        else
        {
            LOG_ERROR("Unexpected reply in mWaitingForAddObjectToPatch");
        }
        return;
    }
    if (!mAwaitingScene || (method != M_REPLY_OK && method != M_REPLY_FAIL))
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    if (method == M_REPLY_FAIL)
    {
        // A refused scene is handed over as an empty patch, so the form does not go on with the
        // data of the scene before.
        mPatch->SetLength(0);
        HandOver();
        return;
    }
    // Take gathers the replies and gives true once the patch can be handed over; until then the
    // wait goes on.
    if (mDownload.Take(message, *mPatch))
    {
        HandOver();
    }
}

void cEmbeddedPatchRecallInt::AddRecallToScene()
{
    // Both objects are needed: the recall object takes the new recall and the scene manager stores
    // that object in the scene.
    if (!mRecallFound || !mManagerFound)
    {
        return;
    }
    cRegistryLocker lock;
    // The recall the object's status will carry: remote scene, delay in 1/256 s, the unit name.
    QString unit = mForm->GetChosenUnitName();
    // Both names mean the unit that holds the scene; the recall is written with "Local Unit" only.
    if (unit == QLatin1String("My Tarvo"))
    {
        unit = QStringLiteral("Local Unit");
    }
    const QByteArray name = unit.toLatin1();
    // The delay in seconds times 256, truncated: tenths x 256 / 10 (dividing the tenths first lost the fraction).
    const UWORD delay = static_cast<UWORD>(mForm->GetDelayTenths() * 256 / 10);
    // Two UWORDs, the name and its NUL: a name of 5 characters gives 4 + 5 + 1 = 10 bytes, with
    // the NUL at offset 9.
    const UWORD length = static_cast<UWORD>(4 + name.size() + 1);
    mControlMessage.SetLength(length);
    mControlMessage.SetUWORD(mForm->GetRemoteScene(), 0);
    // 15 tenths give 15 x 256 / 10 = 384, which is 1.5 s. Up to 2559 tenths (65510) fit the UWORD.
    mControlMessage.SetUWORD(delay, 2);
    for (int i = 0; i < name.size(); ++i)
    {
        mControlMessage.SetUBYTE(static_cast<UBYTE>(name[i]), 4 + i);
    }
    mControlMessage.SetUBYTE(0, 4 + name.size());
    SendControlMessage(mRecallConnection, mRecallHandle, kSetRecall, length);

    // The store request: the scene being edited, the object's name, then a 0 byte and a 0 byte.
    mControlMessage.SetLength(kStoreRequestLength);
    // Clears the whole request first, so the bytes after the name are 0: the scene takes 2 bytes
    // and the name 21, which leaves offsets 23 to 25.
    for (UWORD i = 0; i < kStoreRequestLength; ++i)
    {
        mControlMessage.SetUBYTE(0, i);
    }
    mControlMessage.SetUWORD(mForm->GetSceneBeingEdited(), 0);
    for (size_t i = 0; i < strlen(kEmbeddedRecallObject); ++i)
    {
        mControlMessage.SetUBYTE(static_cast<UBYTE>(kEmbeddedRecallObject[i]), static_cast<SLONG>(2 + i));
    }
    // Sent after the recall itself, since the store request only names the object and carries none
    // of the recall's values.
    SendControlMessage(mManagerConnection, mManagerHandle, kStore, kStoreRequestLength);
    mWaitingForAddObjectToPatch = true;
}

void cEmbeddedPatchRecallInt::DeleteRecallFromScene(UWORD row)
{
    if (!mManagerFound)
    {
        return;
    }
    cRegistryLocker lock;
    mControlMessage.SetLength(4);
    mControlMessage.SetUWORD(mForm->GetSceneBeingEdited(), 0);
    mControlMessage.SetUWORD(row, 2);
    SendControlMessage(mManagerConnection, mManagerHandle, kRemoveEmbeddedRecall, 4);
    // Makes a later tick download the scene again, so the form gets it without the removed recall.
    // If a download is still running, that tick comes after it.
    mLastRequested = 0xFFFF;
}

void cEmbeddedPatchRecallInt::FetchAgain()
{
    cRegistryLocker lock;
    mLastRequested = 0xFFFF;
}

cEmbeddedPatchRecallPatchNameInt::cEmbeddedPatchRecallPatchNameInt(cEmbeddedRecallForm* form,
                                                                   const QString& unitName, ULONG boxType)
    : cSeekObject(kObjectName, 2, true, 4)
    , mForm(form)
    , mUnitName(unitName)
    , mBoxType(boxType)
{
    switch (boxType)
    {
    case EMBEDDED_BOX_THIS_CONSOLE:
        mSeeking = true;
        Seek("Patch Manager");
        break;
    case EMBEDDED_BOX_MIXRACK_EDITOR:
    case EMBEDDED_BOX_CONSOLE:
        mSeeking = true;
        Seek((unitName + QLatin1String("/Patch Manager")).toLatin1().constData());
        break;
    case EMBEDDED_BOX_MIXRACK_STAGEBOX: {
        const QByteArray unit = unitName.toLatin1();
        // A stage box is not asked for a scene. Its order and its names are linked to this object
        // as two parameters, which reach EntrypointMessage as methods kOrderParameter and
        // kNamesParameter.
        for (const auto& link : {std::make_pair(QByteArray("/Patch Order Manager"), std::make_pair(0x8000, kOrderParameter)),
                                 std::make_pair(QByteArray("/Patch Name Description Manager"),
                                                std::make_pair(0x8001, kNamesParameter))})
        {
            sParameterLinkingCommand command =
                MakeParameterLinkingCommand((unit + link.first).constData(), static_cast<UWORD>(link.second.first),
                                            kObjectName, link.second.second, false, false, true);
            command.mNotFoundCallback = [](sParameterLinkingCommand*) { LOG_ERROR("Could not Connect to Unit"); };
            GetSystemBuilder()->AddLinkCommandToList(command, false);
        }
        // The names and the order arrive as parameters: the seek machinery is not used.
        mSeeking = false;
        break;
    }
    default:
        LOG_ERROR("Unknown Box Type");
        break;
    }
}

cEmbeddedPatchRecallPatchNameInt::~cEmbeddedPatchRecallPatchNameInt()
{
    Unregister();
}

void cEmbeddedPatchRecallPatchNameInt::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    if (handle == 0xFFFF)
    {
        // The seeking flag stays set: this intermediate handles nothing more.
        LOG_ERROR("Failed To Find %s", path);
        return;
    }
    mHandle = handle;
    mConnectionId = connectionId;
    mFound = true;
    // Until this is cleared, EntrypointMessage gives each message to cSeekObject, so it goes last,
    // after the handle and the connection are stored.
    mSeeking = false;
}

bool cEmbeddedPatchRecallPatchNameInt::IsValidScene(UWORD scene) const
{
    const int last = mBoxType == EMBEDDED_BOX_THIS_CONSOLE || mBoxType == EMBEDDED_BOX_CONSOLE ? kConsoleScenes
                                                                                               : kMixRackScenes;
    // Scenes count from 1, to 500 on a console and to 250 on a mix-rack unit. ActionTick relies on
    // this for its index into mOrder and for sending a mix-rack scene as one byte.
    return scene >= 1 && scene <= last;
}

void cEmbeddedPatchRecallPatchNameInt::FetchAgain()
{
    cRegistryLocker lock;
    // No valid scene has this number, so the next tick looks the name up again even if the form's
    // scene has not changed.
    mLastShown = 0xFFFF;
}

void cEmbeddedPatchRecallPatchNameInt::ActionTick()
{
    const UWORD scene = mForm->GetRemoteScene();
    if (!IsValidScene(scene) || scene == mLastShown)
    {
        return;
    }
    if (mBoxType == EMBEDDED_BOX_MIXRACK_STAGEBOX)
    {
        // Returns without touching mLastShown, so each tick tries again until the list is full.
        if (!mNamesComplete)
        {
            return;
        }
        // An order entry outside the name list shows no name.
        const UBYTE index = mOrder[static_cast<size_t>(scene - 1)];
        // The scene's place in the order gives an index into the names: for scene 3, mOrder[2] = 7
        // shows mNames[7].
        mForm->PostAddPatchName(index < mNames.size() ? mNames[index] : QString());
        mLastShown = scene;
        return;
    }
    // mLastShown is still the old scene here, so a scene chosen during a download is requested
    // once that download ends.
    if (!mFound || mAwaiting)
    {
        return;
    }
    mReplyCount = 0;
    mAwaiting = true;
    mLastShown = scene;
    if (mBoxType == EMBEDDED_BOX_MIXRACK_EDITOR)
    {
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(static_cast<UBYTE>(scene), 0);
        SendControlMessage(mConnectionId, mHandle, kMixRackSceneDownload, 1);
        return;
    }
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(scene, 0);
    SendControlMessage(mConnectionId, mHandle, kSceneDownload, 2);
}

void cEmbeddedPatchRecallPatchNameInt::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    // Comes first because the seek's own answers are replies too and must reach cSeekObject.
    if (mSeeking)
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    if (method == kNamesParameter)
    {
        NamesArrived(message);
        return;
    }
    if (method == kOrderParameter)
    {
        OrderArrived(message);
        return;
    }
    if (!mAwaiting || (method != M_REPLY_OK && method != M_REPLY_FAIL))
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    if (method == M_REPLY_FAIL)
    {
        // mLastShown keeps the refused scene, so it is not requested on every tick, only after a
        // change of scene or FetchAgain.
        mForm->PostAddPatchName(QStringLiteral("No Name"));
        mAwaiting = false;
        return;
    }
    if (mReplyCount++ == 0)
    {
        FirstReplyArrived(message);
        return;
    }
    // The name came with the first reply, so the data is only counted, not kept. The count shows
    // when the last reply is in; a request sent earlier could take leftover data for its header.
    mReceived += message->GetLength();
    if (mReceived >= mExpected)
    {
        mAwaiting = false;
    }
}

void cEmbeddedPatchRecallPatchNameInt::FirstReplyArrived(const cKivNetMessage* message)
{
    QByteArray name;
    ULONG length = 0;
    if (!ReadSceneHeader(message, name, length))
    {
        mForm->PostAddPatchName(QStringLiteral("No Name"));
        mAwaiting = false;
        return;
    }
    // Cuts the name at its first NUL; a name that fills its whole field has none and is used in
    // full.
    const int end = name.indexOf('\0');
    mForm->PostAddPatchName(QString::fromLatin1(end >= 0 ? name.left(end) : name));
    mReceived = 0;
    mExpected = length;
    // With a length of 0 no data follows, and waiting for it would block every later request.
    mAwaiting = length != 0;
}

bool cEmbeddedPatchRecallPatchNameInt::ReadSceneHeader(const cKivNetMessage* message, QByteArray& name,
                                                       ULONG& length) const
{
    // The editor sends 8 name bytes and a UWORD length. The other type that gets here is a
    // console, whose header cPatch reads; a stage box is never sent a download request.
    if (mBoxType == EMBEDDED_BOX_MIXRACK_EDITOR)
    {
        cStatusReader reader(*message);
        UBYTE bytes[8] = {};
        reader.Bytes(bytes, sizeof bytes);
        length = reader.Word();
        if (!reader.Ok())
        {
            return false;
        }
        name = QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
        return true;
    }
    // A temporary patch used only to parse the header; the name and the length are copied out of
    // it.
    cPatch header;
    if (!header.ExtractHeader(message))
    {
        return false;
    }
    name = header.GetName();
    length = header.GetLength();
    return true;
}

void cEmbeddedPatchRecallPatchNameInt::NamesArrived(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    // The message holds a count, the position of its first name, and then a name and a description
    // for each scene, both ending in NUL. The list may come in parts: a count of 50 from position
    // 200 fills 200 to 249.
    const UBYTE count = reader.Byte();
    const UBYTE first = reader.Byte();
    if (!reader.Ok())
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        QByteArray name;
        QByteArray description;
        // The description is read only to reach the next name. When the message ends early, the
        // names already inserted stay.
        if (!ReadText(reader, name) || !ReadText(reader, description))
        {
            LOG_ERROR("Scene name list from %s cut short", qPrintable(mUnitName));
            break;
        }
        // Positions come from the other unit: a position past the list appends, none passes the 250 scenes.
        const int position = first + i;
        // Count and first position are bytes, so their sum can reach 509, well past the last
        // scene.
        if (position >= kMixRackScenes)
        {
            break;
        }
        mNames.insert(qMin(position, mNames.size()), QString::fromLatin1(name));
    }
    // Inserting into a list that already has names pushes the later ones along, so whatever ends
    // up beyond 250 is dropped from the end.
    while (mNames.size() > kMixRackScenes)
    {
        mNames.removeLast();
    }
    // Worked out after each message, so a list sent in parts counts as complete only when the last
    // missing name is in.
    mNamesComplete = mNames.size() == kMixRackScenes;
}

void cEmbeddedPatchRecallPatchNameInt::OrderArrived(const cKivNetMessage* message)
{
    // A message that fails the length check leaves the previous order as it was.
    if (!RequireLength(message, kMixRackScenes))
    {
        return;
    }
    for (int i = 0; i < kMixRackScenes; ++i)
    {
        // Stored as received, one byte for each scene; ActionTick checks the value against the
        // name list before using it as an index.
        mOrder[static_cast<size_t>(i)] = message->GetUBYTE(i);
    }
}
