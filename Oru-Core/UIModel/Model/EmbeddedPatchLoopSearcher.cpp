/*
 * Searches for a recall loop by downloading a scene and following the embedded recalls in it to
 * the units and scenes they name. The constructor starts the seek, FoundObject sends the download
 * request, and EntrypointMessage gathers the header and the data until Complete wakes the thread
 * in WaitForPatch. Once the scene is complete, ProcessPatch scans its entries and CheckUnitScene
 * builds a nested searcher for the next scene, so the chain is followed by recursion. The
 * searchers of one search share mSearch, and a result other than EMBEDDED_LOOP_NONE stops the
 * scans at every level.
 */
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

namespace
{
constexpr UWORD kSceneDownload = 260;
constexpr UWORD kMixRackSceneDownload = 0x4005;
constexpr const char* kEmbeddedRecallEntry = "Embedded Scene Recall";
constexpr const char* kMixRackRecallPrefix = "Patch Recall";
constexpr UBYTE kKnownVersion = 1;
// version, scene (UWORD), a UWORD not used here, then the unit name, NUL-terminated within 17 bytes: the status
// "Embedded Scene Recall" gives ends with the name's NUL (a recall added on a console), one kept by a scene file
// may hold all 17 bytes
constexpr ULONG kUnitNameOffset = 5;
// Five fixed bytes and at least one byte of name, which is the NUL when the name is empty: 6.
constexpr ULONG kShortestRecallStatus = kUnitNameOffset + 1;
constexpr int kUnitNameLength = 16;
constexpr int kMixRackNameLimit = 66;

std::atomic<int> gLiveSearchers{0};
std::atomic<int> gWaitMs{cEmbeddedPatchLoopSearcher::kWaitMs};
cEmbeddedPatchLoopSearcher::tOwnUnitName gOwnName;
cEmbeddedPatchLoopSearcher::tFoundUnitType gFoundUnitType;
// Guards gOwnName and gFoundUnitType, which are also called while it is held.
std::mutex gDirectoryMutex;

bool IsLocalAlias(const QString& name)
{
    return name == QLatin1String("Local Unit") || name == QLatin1String("My Tarvo");
}
} // namespace

cEmbeddedPatchLoopSearcher::cEmbeddedPatchLoopSearcher(const char* name, const QString& originUnit,
                                                       UWORD originScene, const QString& targetUnit,
                                                       ULONG targetType, UWORD targetScene,
                                                       sEmbeddedLoopSearch& search)
    : cSeekObject(name, 0, false, 4)
    , mOriginUnit(originUnit)
    , mOriginScene(originScene)
    , mTargetUnit(targetUnit)
    , mTargetType(targetType)
    , mTargetScene(targetScene)
    , mSearch(search)
    , mPatch(std::make_unique<cPatch>())
{
    ++gLiveSearchers;
    // Comes last, when the members are initialised, since the answer to the seek arrives on
    // another thread.
    ConnectToUnit();
}

cEmbeddedPatchLoopSearcher::~cEmbeddedPatchLoopSearcher()
{
    // Unregisters while the mutex, the patch and the other members still exist; they are destroyed
    // after this body.
    Unregister();
    --gLiveSearchers;
}

int cEmbeddedPatchLoopSearcher::LiveSearchers()
{
    return gLiveSearchers.load();
}

void cEmbeddedPatchLoopSearcher::SetWaitMs(int milliseconds)
{
    gWaitMs.store(milliseconds);
}

void cEmbeddedPatchLoopSearcher::SetUnitDirectory(tOwnUnitName ownName, tFoundUnitType foundUnitType)
{
    std::lock_guard<std::mutex> lock(gDirectoryMutex);
    gOwnName = std::move(ownName);
    gFoundUnitType = std::move(foundUnitType);
}

ULONG cEmbeddedPatchLoopSearcher::GetUnitTypeFromName(const QString& name)
{
    if (IsLocalAlias(name))
    {
        return EMBEDDED_BOX_THIS_CONSOLE;
    }
    std::lock_guard<std::mutex> lock(gDirectoryMutex);
    // Both functions run under the lock, so neither may call SetUnitDirectory or look up a name
    // that is not an alias here: std::mutex is not recursive. Until they are set, such a name is
    // not found.
    if (gOwnName && !name.isEmpty() && gOwnName() == name)
    {
        return EMBEDDED_BOX_THIS_CONSOLE;
    }
    return gFoundUnitType ? gFoundUnitType(name) : static_cast<ULONG>(EMBEDDED_BOX_NOT_FOUND);
}

ULONG cEmbeddedPatchLoopSearcher::GetUnitTypeOfSearch(const QString& searchText)
{
    if (searchText == QLatin1String("Tarvo Find"))
    {
        return EMBEDDED_BOX_CONSOLE;
    }
    if (searchText == QLatin1String("Lomax Find"))
    {
        return EMBEDDED_BOX_MIXRACK_EDITOR;
    }
    if (searchText == QLatin1String("Mardo Stagebox Find"))
    {
        return EMBEDDED_BOX_MIXRACK_STAGEBOX;
    }
    return EMBEDDED_BOX_NOT_FOUND;
}

ULONG cEmbeddedPatchLoopSearcher::GetUnitTypeAmong(const QList<sUnit>& units, const QString& name)
{
    for (const sUnit& unit : units)
    {
        const ULONG type = GetUnitTypeOfSearch(unit.mSearchText);
        // A unit of that name found by an unknown search is passed over, so a later one of the
        // same name can still match.
        if (unit.mName == name && type != EMBEDDED_BOX_NOT_FOUND)
        {
            return type;
        }
    }
    return EMBEDDED_BOX_NOT_FOUND;
}

void cEmbeddedPatchLoopSearcher::ConnectToUnit()
{
    QByteArray path;
    switch (mTargetType)
    {
    case EMBEDDED_BOX_THIS_CONSOLE:
        path = "Patch Manager";
        break;
    case EMBEDDED_BOX_MIXRACK_EDITOR:
    case EMBEDDED_BOX_CONSOLE:
        path = mTargetUnit.toLatin1() + "/Patch Manager";
        break;
    case EMBEDDED_BOX_MIXRACK_STAGEBOX:
        path = mTargetUnit.toLatin1() + "/Stage Box Patch Manager";
        break;
    default:
        LOG_ERROR("Unknown Box Type");
        // The result is stored before Complete, so the waiter finds the reason when it wakes.
        // Completing here also spares it the full wait for a seek that never starts.
        mSearch.mResult = EMBEDDED_LOOP_UNKNOWN_TYPE_OR_VERSION;
        Complete(false);
        return;
    }
    Seek(path.constData());
}

void cEmbeddedPatchLoopSearcher::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    // 0xFFFF stands for "not found"; no request can be sent, so the search ends here.
    if (handle == 0xFFFF)
    {
        mSearch.mResult = EMBEDDED_LOOP_UNIT_NOT_REACHED;
        Complete(false);
        return;
    }
    mHandle = handle;
    mConnectionId = connectionId;
    RequestPatch();
}

void cEmbeddedPatchLoopSearcher::RequestPatch()
{
    mReplyCount = 0;
    // Set before the request goes out: a reply that finds it false is passed to cSeekObject and is
    // lost to the download.
    mAwaiting = true;
    if (mTargetType == EMBEDDED_BOX_THIS_CONSOLE || mTargetType == EMBEDDED_BOX_CONSOLE)
    {
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(mTargetScene, 0);
        SendControlMessage(mConnectionId, mHandle, kSceneDownload, 2);
    }
    else
    {
        mControlMessage.SetLength(1);
        // Mix-rack units take the scene as one byte, so only numbers up to 255 survive the cast;
        // consoles take a UWORD.
        mControlMessage.SetUBYTE(static_cast<UBYTE>(mTargetScene), 0);
        SendControlMessage(mConnectionId, mHandle, kMixRackSceneDownload, 1);
    }
}

void cEmbeddedPatchLoopSearcher::Complete(bool received)
{
    // Both flags change under the mutex that the waiter's predicate holds. Notifying before the
    // lock is released also keeps the waiter from returning, and from destroying this searcher,
    // while notify_all still runs.
    std::lock_guard<std::mutex> lock(mMutex);
    mAwaiting = false;
    mComplete = received;
    mFinished = true;
    mWake.notify_all();
}

bool cEmbeddedPatchLoopSearcher::IsComplete() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mComplete;
}

void cEmbeddedPatchLoopSearcher::WaitForPatch()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate tests mFinished, so a reply that came before the wait is not missed and a
    // failure ends the wait early. A timeout returns in the same way; the caller tells success
    // apart by IsComplete.
    mWake.wait_for(lock, std::chrono::milliseconds(gWaitMs.load()), [this] { return mFinished; });
}

void cEmbeddedPatchLoopSearcher::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (!mAwaiting || (method != M_REPLY_OK && method != M_REPLY_FAIL))
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    if (method == M_REPLY_FAIL)
    {
        // The unit refused the scene: it counts as not reached, and the waiter need not wait its time out.
        mSearch.mResult = EMBEDDED_LOOP_UNIT_NOT_REACHED;
        Complete(false);
        return;
    }
    // The first reply to a request is the header, which sets the length that the later data
    // replies must fill.
    if (mReplyCount++ == 0)
    {
        bool ok = true;
        if (mTargetType == EMBEDDED_BOX_THIS_CONSOLE || mTargetType == EMBEDDED_BOX_CONSOLE)
        {
            ok = mPatch->ExtractHeader(message);
        }
        else
        {
            // 8 name bytes, then the data length: a UWORD for the editor, a ULONG for the stage box.
            cStatusReader reader(*message);
            UBYTE name[8];
            reader.Bytes(name, sizeof name);
            const ULONG length = mTargetType == EMBEDDED_BOX_MIXRACK_EDITOR ? reader.Word() : reader.Long();
            ok = reader.Ok() && mPatch->SetLength(length);
            if (ok)
            {
                mPatch->SetName(QByteArray(reinterpret_cast<const char*>(name), sizeof name));
            }
        }
        if (!ok)
        {
            LOG_ERROR("Scene header from %s refused", qPrintable(mTargetUnit));
            mSearch.mResult = EMBEDDED_LOOP_UNIT_NOT_REACHED;
            Complete(false);
            return;
        }
        mReceived = 0;
        // An empty scene has no data to wait for, so it completes with its header.
        if (mPatch->GetLength() == 0)
        {
            Complete(true);
        }
        return;
    }
    if (!mPatch->AppendData(message, mReceived))
    {
        mSearch.mResult = EMBEDDED_LOOP_UNIT_NOT_REACHED;
        Complete(false);
        return;
    }
    // Data may come in several messages: with a length of 1000 and 400 bytes received, the
    // searcher goes on waiting for the other 600.
    if (mReceived == mPatch->GetLength())
    {
        Complete(true);
    }
}

void cEmbeddedPatchLoopSearcher::ProcessPatch()
{
    // Call this only when IsComplete is true. The target's type decides where a recall is read
    // from: a console keeps it in the entry's status bytes, a mix-rack unit in the text of the
    // entry's name.
    switch (mTargetType)
    {
    case EMBEDDED_BOX_THIS_CONSOLE:
    case EMBEDDED_BOX_CONSOLE:
        ExtractPatchTarvo();
        break;
    case EMBEDDED_BOX_MIXRACK_EDITOR:
    case EMBEDDED_BOX_MIXRACK_STAGEBOX:
        ExtractPatchMardo();
        break;
    default:
        LOG_ERROR("Unknown Unit Type %d in ProcessPatch", static_cast<int>(mTargetType));
        break;
    }
}

void cEmbeddedPatchLoopSearcher::ExtractPatchTarvo()
{
    ULONG position = 0;
    sPatchEntry entry;
    while (position < mPatch->GetLength() && mSearch.mResult == EMBEDDED_LOOP_NONE &&
           mPatch->ReadEntry(position, entry))
    {
        // Moves on before the name is tested, so that skipping an entry cannot read the same one
        // again.
        position = entry.mNext;
        if (entry.mName != kEmbeddedRecallEntry)
        {
            continue;
        }
        // An empty status counts as version 0 and is refused below without a byte of it being
        // read.
        const UBYTE version = entry.mStatusLength > 0 ? entry.mStatus[0] : 0;
        if (version != kKnownVersion || entry.mStatusLength < kShortestRecallStatus)
        {
            LOG_ERROR("Unknown Embedded Patch Recall Get/Set Version %d", version);
            mSearch.mResult = EMBEDDED_LOOP_UNKNOWN_TYPE_OR_VERSION;
            return;
        }
        // High byte first: 0x01 and 0x2C give scene 300.
        const UWORD scene = static_cast<UWORD>((entry.mStatus[1] << 8) | entry.mStatus[2]);
        // One byte longer than the longest copy and zeroed, so the name is terminated even when 16
        // bytes hold no NUL. A status of 9 bytes gives min(16, 9 - 5) = 4 bytes to copy.
        char unit[kUnitNameLength + 1] = {};
        memcpy(unit, entry.mStatus + kUnitNameOffset,
               std::min<size_t>(kUnitNameLength, entry.mStatusLength - kUnitNameOffset));
        CheckUnitScene(QString::fromLatin1(unit), scene);
    }
}

void cEmbeddedPatchLoopSearcher::ExtractPatchMardo()
{
    if (mPatch->GetLength() == 0 || mSearch.mResult != EMBEDDED_LOOP_NONE)
    {
        return;
    }
    ULONG position = 0;
    sPatchEntry entry;
    while (position < mPatch->GetLength() && mSearch.mResult == EMBEDDED_LOOP_NONE &&
           mPatch->ReadEntry(position, entry))
    {
        position = entry.mNext;
        const QByteArray name = entry.mName.left(kMixRackNameLimit);
        // The prefix alone has 12 characters; more than 15 are needed for name[15], the first
        // digit, to exist.
        if (!name.startsWith(kMixRackRecallPrefix) || name.size() <= 15)
        {
            continue;
        }
        // The scene number starts at character 15 (only its low 8 bits count); the unit at 19, or at 20
        // after a comma at 18, at most 16 characters.
        int at = 15;
        ULONG scene = 0;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9')
        {
            // The mask keeps a long run of digits from growing without changing the low 8 bits:
            // "300" builds up as 3, 30, 300 and is passed on as 44.
            scene = (scene * 10 + static_cast<ULONG>(name[at] - '0')) & 0xFFFF;
            ++at;
        }
        const int unitStart = name.size() > 18 && name[18] == ',' ? 20 : 19;
        const QByteArray unit = unitStart < name.size() ? name.mid(unitStart, kUnitNameLength) : QByteArray();
        CheckUnitScene(QString::fromLatin1(unit), static_cast<UWORD>(scene & 0xFF));
    }
}

void cEmbeddedPatchLoopSearcher::CheckUnitScene(QString unit, UWORD scene)
{
    // "Local Unit" and "My Tarvo" inside a scene mean the unit that holds the scene.
    if (IsLocalAlias(unit))
    {
        // Replaced before the comparison and the type lookup, because GetUnitTypeFromName would
        // take the alias for this console even when the scene came from another unit.
        unit = mTargetUnit;
    }
    // Tested before the unit is looked up, so a return to the origin is reported as a loop even if
    // its name is not in the directory.
    if (unit == mOriginUnit && scene == mOriginScene)
    {
        mSearch.mResult = EMBEDDED_LOOP_DETECTED;
        return;
    }
    const ULONG type = GetUnitTypeFromName(unit);
    if (type == EMBEDDED_BOX_NOT_FOUND)
    {
        mSearch.mResult = EMBEDDED_LOOP_UNIT_NOT_REACHED;
        return;
    }
    // A pair met before in this search, or a chain too deep to follow, closes a loop too: recalling it would
    // never end.
    const std::pair<std::string, UWORD> pair(unit.toStdString(), scene);
    // insert gives false for a pair already in the set. mDepth counts the nested searchers now
    // alive, so with 32 of them no further one is built.
    if (!mSearch.mVisited.insert(pair).second || mSearch.mDepth >= sEmbeddedLoopSearch::kDeepestChain)
    {
        mSearch.mResult = EMBEDDED_LOOP_DETECTED;
        return;
    }
    char name[64];
    snprintf(name, sizeof name, "Embedded Patch Loop Searcher %02d", LiveSearchers());
    // Raised for the lifetime of the nested searcher and lowered after its destructor, so recalls
    // side by side in one scene do not add to the depth.
    ++mSearch.mDepth;
    {
        cEmbeddedPatchLoopSearcher nested(name, mOriginUnit, mOriginScene, unit, type, scene, mSearch);
        if (!nested.IsComplete())
        {
            nested.WaitForPatch();
        }
        if (!nested.IsComplete())
        {
            // The failure paths store their reason before they complete, so the result is still
            // empty only after a timeout; a more exact reason is kept.
            if (mSearch.mResult == EMBEDDED_LOOP_NONE)
            {
                mSearch.mResult = EMBEDDED_LOOP_UNIT_NOT_REACHED;
            }
        }
        else
        {
            // Recurses into the nested scene's own recalls; what it finds lands in the shared
            // mSearch and ends the loop that called this method.
            nested.ProcessPatch();
        }
    }
    --mSearch.mDepth;
}
