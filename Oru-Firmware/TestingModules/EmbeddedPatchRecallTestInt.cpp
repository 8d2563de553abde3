/*
 * Moves forward on search answers, a periodic tick and replies. The constructor seeks the recall
 * object, and its answer starts the search for the scene manager; until the manager is known, the
 * tick does nothing. From then on the tick compares the dialog's store scene with mLastRequested
 * and asks for a download when they differ. Storing and deleting post their messages and then
 * reset mLastRequested, so the next tick fetches the changed scene again.
 */
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestInt.h"

#include "Common/Audio/Scenes/Patch.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kRecallObject = "Embedded Scene Recall";
constexpr UWORD kStoreLength = 26;
} // namespace

cEmbeddedPatchRecallTestInt::cEmbeddedPatchRecallTestInt(cEmbeddedPatchRecallTestDialog* dialog,
                                                         const char* enginePrefix)
    : cSeekObject(kObjectName, 0, true, 0)
    , mDialog(dialog)
    , mEnginePrefix(enginePrefix ? enginePrefix : "")
    , mPatch(std::make_unique<cPatch>())
{
    SeekPrefixed(kRecallObject);
}

cEmbeddedPatchRecallTestInt::~cEmbeddedPatchRecallTestInt()
{
    Unregister();
}

// Answers are told apart by their order, not by path: the manager is sought only once the recall
// object has answered, so the first answer is the recall object's.
void cEmbeddedPatchRecallTestInt::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    if (!mRecallAnswered)
    {
        mRecallAnswered = true;
        mRecallConnection = connectionId;
        mRecallHandle = handle;
        FindPatchManager();
        return;
    }
    mManagerAnswered = true;
    mManagerConnection = connectionId;
    mManagerHandle = handle;
}

void cEmbeddedPatchRecallTestInt::SeekPrefixed(const char* name)
{
    Seek((mEnginePrefix + name).substr(0, kPathSize - 1).c_str());
}

void cEmbeddedPatchRecallTestInt::FindPatchManager()
{
    SeekPrefixed("Patch Manager");
}

void cEmbeddedPatchRecallTestInt::ActionTick()
{
    if (mManagerConnection == INVALID_CONNECTION)
    {
        return;
    }
    const int scene = mDialog->GetStorePatchNumber();
    if (scene != 0 && scene != mLastRequested)
    {
        // Raised before the request leaves, because EntrypointMessage passes replies to the base
        // class while it is down.
        mRequestOutstanding = true;
        RequestPatch(static_cast<UWORD>(scene));
        mLastRequested = scene;
    }
}

void cEmbeddedPatchRecallTestInt::RequestPatch(UWORD scene)
{
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(scene, 0);
    mDownload.Start();
    SendControlMessage(mManagerConnection, mManagerHandle, kSceneDownload, 2);
}

void cEmbeddedPatchRecallTestInt::EntrypointMessage(cKivNetMessage* message)
{
    if (!mRequestOutstanding || (message->mMethod != M_REPLY_OK && message->mMethod != M_REPLY_FAIL))
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    if (message->mMethod == M_REPLY_FAIL)
    {
        // A refused download is handed over as an empty scene, so the previous scene's contents
        // are not posted again.
        mPatch->SetLength(0);
        HandOver();
        return;
    }
    if (mDownload.Take(message, *mPatch))
    {
        HandOver();
    }
}

void cEmbeddedPatchRecallTestInt::HandOver()
{
    mRequestOutstanding = false;
    mDialog->PostNewPatch(*mPatch);
}

void cEmbeddedPatchRecallTestInt::StoreEmbeddedPatchRecall()
{
    if (mRecallConnection == INVALID_CONNECTION || mManagerConnection == INVALID_CONNECTION)
    {
        return;
    }
    const QByteArray unit = mDialog->GetUnitName().toLocal8Bit();
    const UWORD scene = static_cast<UWORD>(mDialog->GetPatchNumber());
    // The delay travels in 1/256 steps, rounded down: 1.5 becomes 384, and 1.3 (332.8) becomes
    // 332.
    const UWORD delay = static_cast<UWORD>(std::trunc(mDialog->GetDelayTime() * 256.0));
    const UWORD store = static_cast<UWORD>(mDialog->GetStorePatchNumber());
    cRegistryLocker lock;
    // Four bytes for the two numbers, then the name and one byte more: "Local Unit" gives 15.
    const UWORD length = static_cast<UWORD>(unit.size() + 5);
    mControlMessage.SetLength(length);
    mControlMessage.SetUWORD(scene, 0);
    mControlMessage.SetUWORD(delay, 2);
    mControlMessage.SetString(unit.constData(), 4);
    SendControlMessage(mRecallConnection, mRecallHandle, kSetRecall, length);

    // The message object is reused, so it is zeroed first; otherwise bytes of the recall message
    // could remain behind the 21-character object name.
    mControlMessage.SetLength(kStoreLength);
    for (UWORD i = 0; i < kStoreLength; ++i)
    {
        mControlMessage.SetUBYTE(0, i);
    }
    mControlMessage.SetUWORD(store, 0);
    mControlMessage.SetString(kRecallObject, 2);
    SendControlMessage(mManagerConnection, mManagerHandle, kStore, kStoreLength);
    // No scene has the number -1, so the next tick sees a difference.
    mLastRequested = -1;
}

void cEmbeddedPatchRecallTestInt::DeleteEmbeddedPatchRecall(int row)
{
    if (mManagerConnection == INVALID_CONNECTION)
    {
        return;
    }
    cRegistryLocker lock;
    mControlMessage.SetLength(4);
    mControlMessage.SetUWORD(static_cast<UWORD>(mDialog->GetStorePatchNumber()), 0);
    mControlMessage.SetUWORD(static_cast<UWORD>(row), 2);
    SendControlMessage(mManagerConnection, mManagerHandle, kRemoveEmbeddedRecall, 4);
    mLastRequested = -1;
}
