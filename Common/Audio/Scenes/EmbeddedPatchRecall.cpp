/*
 * Turns an entry of scene, delay and unit name into a recall message for another unit or this
 * console. StoreRecall() only keeps the entry for ReplyStatus() to report; StartRecall() reads a
 * status of the same layout, uses that message's values rather than the kept ones, resolves the
 * name with FindBoxType() and adds a worker. The worker seeks its target, counts down in
 * ActionTick(), sends once and marks itself finished, after which the owner's ActionTick() deletes
 * it.
 */
#include "Common/Audio/Scenes/EmbeddedPatchRecall.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstdio>
#include "KivNet/Core/StatusMethods.h"

namespace
{
const char kLocalUnit[] = "Local Unit";
const char kStageBoxPatchManager[] = "Stage Box Patch Manager";

// The search texts that tell the kind of a unit found on the network.
struct sSearchKind
{
    const char* mSearchText;
    UBYTE mBoxType;
};
const sSearchKind kSearchKinds[] = {
    {"Mardo Stagebox Find", cEmbeddedPatchRecallWorker::BOX_STAGE_BOX},
    {"Lomax Find", cEmbeddedPatchRecallWorker::BOX_EDITOR},
    {"Tarvo Find", cEmbeddedPatchRecallWorker::BOX_CONSOLE},
};

std::string WorkerName(int number)
{
    char name[cNetObject::kNameSize];
    std::snprintf(name, sizeof name, "Embedded Scene Recall Worker %02d", number);
    return name;
}
} // namespace

// The delay is widened before multiplying, as 65535 x 25 does not fit in 16 bits; the result does,
// at most 6399. A delay of 512 gives 50 ticks, and one of 10 gives 0.
cEmbeddedPatchRecallWorker::cEmbeddedPatchRecallWorker(int number, const QByteArray& address, UBYTE boxType,
                                                       UWORD scene, UWORD delay)
    : cSeekObject(WorkerName(number).c_str(), 0, true, 0)
    , mBoxType(boxType)
    , mScene(scene)
    , mRemainingTicks(static_cast<UWORD>(static_cast<ULONG>(delay) * 25 / 256))
{
    const std::string path = TargetPath(address, boxType);
    if (path.empty())
    {
        LOG_ERROR("Unknown Box Type");
        // No seek is started; being finished already, the worker is removed on the owner's next
        // tick.
        mFinished = true;
        return;
    }
    Seek(path.c_str());
}

cEmbeddedPatchRecallWorker::~cEmbeddedPatchRecallWorker()
{
    Unregister();
}

std::string cEmbeddedPatchRecallWorker::TargetPath(const QByteArray& address, UBYTE boxType)
{
    const char* patchManager = ObjectName(OBJECT_PATCH_MANAGER);
    switch (boxType)
    {
    case BOX_LOCAL:
        return patchManager;
    case BOX_EDITOR:
    case BOX_CONSOLE:
        return address.toStdString() + "/" + patchManager;
    case BOX_STAGE_BOX:
        return address.toStdString() + "/" + kStageBoxPatchManager;
    default:
        return std::string();
    }
}

void cEmbeddedPatchRecallWorker::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    mFoundConnection = connectionId;
    mFoundHandle = handle;
    // An invalid connection or handle means there is nothing to send to, so the worker ends
    // without a recall.
    if (connectionId == INVALID_CONNECTION || handle == INVALID_HANDLE)
    {
        mFinished = true;
    }
}

void cEmbeddedPatchRecallWorker::ActionTick()
{
    if (mFinished)
    {
        return;
    }
    // The countdown runs whether or not the target has been found, so seeking time counts towards
    // the delay. With 50 ticks and an early answer, ticks 1 to 50 count down and tick 51 sends;
    // with a late answer, the first tick after it sends.
    if (mRemainingTicks != 0)
    {
        --mRemainingTicks;
        return;
    }
    if (mFoundConnection == INVALID_CONNECTION)
    {
        return;
    }
    SendRecall();
    mFinished = true;
}

void cEmbeddedPatchRecallWorker::SendRecall()
{
    mRecallMessage.mConnectionId = mFoundConnection;
    mRecallMessage.mDestination = mFoundHandle;
    mRecallMessage.mSource = GetHandle();
    switch (mBoxType)
    {
    case BOX_LOCAL:
    case BOX_CONSOLE:
        mRecallMessage.mMethod = mBoxType == BOX_LOCAL ? kMethodLocalRecall : kMethodConsoleRecall;
        mRecallMessage.SetLength(2);
        mRecallMessage.SetUWORD(mScene, 0);
        break;
    case BOX_EDITOR:
    case BOX_STAGE_BOX:
        // The earlier line's units take the scene's low byte alone.
        mRecallMessage.mMethod = mBoxType == BOX_EDITOR ? kMethodEditorRecall : kMethodStageBoxRecall;
        mRecallMessage.SetLength(1);
        // Scene 300 goes out as 44.
        mRecallMessage.SetUBYTE(static_cast<UBYTE>(mScene & 0xFF), 0);
        break;
    default:
        LOG_ERROR("Unknown Box Type");
        return;
    }
    PostNetMessage(&mRecallMessage);
}

cEmbeddedPatchRecall::cEmbeddedPatchRecall(tUnitNameSource unitName, tFoundUnitsSource foundUnits)
    : cNetObject(ObjectName(OBJECT_EMBEDDED_SCENE_RECALL), 0, true)
    , mOwnUnitName(std::move(unitName))
    , mFoundUnits(std::move(foundUnits))
{
}

cEmbeddedPatchRecall::~cEmbeddedPatchRecall()
{
    Unregister();
    mWorkers.clear();
}

const cEmbeddedPatchRecallWorker* cEmbeddedPatchRecall::GetWorker(size_t slot) const
{
    return slot < mWorkers.size() ? mWorkers[slot].get() : nullptr;
}

void cEmbeddedPatchRecall::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool) { StartRecall(message); }, [this, message] { ReplyStatus(message); }))
    {
        return;
    }
    switch (message->mMethod)
    {
    case M_STORE_RECALL:
        StoreRecall(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

QByteArray cEmbeddedPatchRecall::ReadUnitName(const cKivNetMessage* message, SLONG offset)
{
    QByteArray name;
    for (SLONG i = offset; i < message->GetLength() && name.size() < kMaximumUnitNameLength; ++i)
    {
        const UBYTE byte = message->GetUBYTE(i);
        if (byte == 0)
        {
            break;
        }
        name.append(static_cast<char>(byte));
    }
    return name;
}

void cEmbeddedPatchRecall::StoreRecall(const cKivNetMessage* message)
{
    if (!RequireLength(message, 4))
    {
        return;
    }
    mScene = message->GetUWORD(0);
    mDelay = message->GetUWORD(2);
    mUnitName = ReadUnitName(message, 4);
}

void cEmbeddedPatchRecall::ReplyStatus(const cKivNetMessage* message)
{
    // Six bytes besides the name: version 1, scene 2, delay 2 and the closing zero 1. A
    // five-character name gives 11 bytes, with the zero at offset 10.
    const UWORD length = static_cast<UWORD>(mUnitName.size() + 6);
    mControlMessage.SetLength(length);
    mControlMessage.SetUBYTE(kStatusVersion, 0);
    mControlMessage.SetUWORD(mScene, 1);
    mControlMessage.SetUWORD(mDelay, 3);
    for (int i = 0; i < mUnitName.size(); ++i)
    {
        mControlMessage.SetUBYTE(static_cast<UBYTE>(mUnitName[i]), 5 + i);
    }
    mControlMessage.SetUBYTE(0, length - 1);
    SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, length);
}

UBYTE cEmbeddedPatchRecall::FindBoxType(const QByteArray& unitName, QByteArray& address) const
{
    // Tested before the network list, so a found unit that carries this name cannot take its
    // place.
    if (unitName == kLocalUnit)
    {
        address = QByteArrayLiteral("127.0.0.1");
        return cEmbeddedPatchRecallWorker::BOX_LOCAL;
    }
    if (!mFoundUnits)
    {
        return cEmbeddedPatchRecallWorker::BOX_NOT_FOUND;
    }
    for (const sEmbeddedRecallUnit& unit : mFoundUnits())
    {
        if (unit.mName != unitName)
        {
            continue;
        }
        // A unit with the right name but a search text outside the table is passed over, and the
        // loop goes on to later units of that name.
        for (const sSearchKind& kind : kSearchKinds)
        {
            if (unit.mSearchText == kind.mSearchText)
            {
                address = unit.mAddress;
                return kind.mBoxType;
            }
        }
    }
    return cEmbeddedPatchRecallWorker::BOX_NOT_FOUND;
}

void cEmbeddedPatchRecall::StartRecall(const cKivNetMessage* message)
{
    if (!RequireLength(message, 5))
    {
        return;
    }
    if (message->GetUBYTE(0) != kStatusVersion)
    {
        LOG_ERROR("Mismatched version numbers");
        return;
    }
    const UWORD scene = message->GetUWORD(1);
    const UWORD delay = message->GetUWORD(3);
    const QByteArray unitName = ReadUnitName(message, 5);
    // An empty name skips this test, so it is not taken for this unit's own when that is empty
    // too, and goes on to the lookup.
    if (mOwnUnitName && !unitName.isEmpty() && unitName == mOwnUnitName())
    {
        return;
    }
    QByteArray address;
    const UBYTE boxType = FindBoxType(unitName, address);
    if (boxType == cEmbeddedPatchRecallWorker::BOX_NOT_FOUND)
    {
        return;
    }
    const int number = static_cast<int>(mWorkers.size()) + 1;
    mWorkers.push_back(std::make_unique<cEmbeddedPatchRecallWorker>(number, address, boxType, scene, delay));
}

void cEmbeddedPatchRecall::ActionTick()
{
    for (std::unique_ptr<cEmbeddedPatchRecallWorker>& worker : mWorkers)
    {
        if (worker && worker->IsFinished())
        {
            worker.reset();
        }
    }
    // Emptied slots in the middle stay, because StartRecall() numbers a new worker by the list's
    // length plus one. If worker 1 of 2 ends, the list keeps its length and the next worker is 03;
    // erasing the slot would give it 02, which is still in use.
    while (!mWorkers.empty() && !mWorkers.back())
    {
        mWorkers.pop_back();
    }
}
