/*
 * Resolves one path at a time to a connection and handle. Seek answers from a ring of earlier
 * finds when it can and otherwise sends the path to the registry; either way the result comes back
 * as a reply message to EntrypointMessage, which ends the seek and calls FoundObject. mPathSought
 * carries the path between the two steps, so a second seek is refused while one is in progress.
 */
#include "KivNet/Core/SeekObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstdio>
#include <cstring>

cSeekObject::cSeekObject(const char* name, UWORD numberOfParameters, bool tick, UWORD cacheCapacity)
    : cNetObject(name, numberOfParameters, tick, false)
    , mCache(cacheCapacity)
{
    ClearSeekCache();
}

cSeekObject::~cSeekObject()
{
    Unregister();
}

void cSeekObject::ClearSeekCache()
{
    for (sSeekCacheEntry& entry : mCache)
    {
        entry.mPath[0] = 0;
        entry.mConnectionId = INVALID_CONNECTION;
        entry.mHandle = INVALID_HANDLE;
        entry.mValid = 0;
    }
}

int cSeekObject::Seek(const char* path)
{
    if (mSeekInProgress)
    {
        return 1;
    }
    // Cut to 127 characters. The cache is filled from this copy and compared with it, so an
    // overlong path still matches its own entry.
    snprintf(mPathSought, sizeof mPathSought, "%s", path);

    const UWORD capacity = static_cast<UWORD>(mCache.size());
    for (UWORD step = 0; step < capacity; ++step)
    {
        // Starts at the last hit and wraps: with capacity 4 and last hit 2 the order is 2, 3, 0,
        // 1. With capacity 0 the loop body, and so the modulo, is not reached.
        const UWORD position = static_cast<UWORD>((mCacheLastHit + step) % capacity);
        const sSeekCacheEntry& entry = mCache[position];
        if (entry.mValid && strcmp(entry.mPath, mPathSought) == 0)
        {
            mCacheLastHit = position;
            mSeekInProgress = true;
            mReplyMessage.mMethod = M_REPLY_OK;
            mReplyMessage.mSource = 0;
            mReplyMessage.mDestination = GetHandle();
            mReplyMessage.mConnectionId = entry.mConnectionId;
            // The third byte marks a cached answer: EntrypointMessage stores only replies of
            // exactly 2 bytes, so a hit is not entered again.
            mReplyMessage.SetLength(3);
            mReplyMessage.SetUWORD(entry.mHandle, 0);
            mReplyMessage.SetUBYTE(0, 2);
            // Straight into this unit's buffer, whatever connection the cached object lies on.
            if (cRegistryRouter* router = GetRegistryRouter())
            {
                router->PostAndWake(&mReplyMessage);
            }
            return 0;
        }
    }

    mSeekInProgress = true;
    const UWORD length = static_cast<UWORD>(strlen(mPathSought) + 1);
    mControlMessage.mConnectionId = 0;
    mControlMessage.mDestination = 0;
    mControlMessage.mMethod = M_REG_FIND_OBJECT;
    mControlMessage.SetLength(length);
    mControlMessage.SetString(mPathSought, 0);
    PostNetMessage(&mControlMessage);
    return 0;
}

void cSeekObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_REPLY_OK:
    {
        if (!mSeekInProgress)
        {
            return;
        }
        if (!RequireLength(message, 2))
        {
            return;
        }
        // Cleared before FoundObject is called, so that the hook can start another seek.
        mSeekInProgress = false;
        const UWORD handle = message->GetUWORD(0);
        if (!mCache.empty() && message->GetLength() == 2)
        {
            sSeekCacheEntry& entry = mCache[mCacheWritePosition];
            snprintf(entry.mPath, sizeof entry.mPath, "%s", mPathSought);
            entry.mConnectionId = message->mConnectionId;
            entry.mHandle = handle;
            entry.mValid = 1;
            mCacheWritePosition = static_cast<UWORD>((mCacheWritePosition + 1) % mCache.size());
        }
        FoundObject(mPathSought, message->mConnectionId, handle);
        return;
    }
    case M_REPLY_FAIL:
        if (!mSeekInProgress)
        {
            return;
        }
        mSeekInProgress = false;
        FoundObject(mPathSought, INVALID_CONNECTION, INVALID_HANDLE);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cSeekObject::ForgetConnection(UWORD connectionId)
{
    cNetObject::ForgetConnection(connectionId);
    // Drops the finds of other connections too; they are looked up again when next sought.
    ClearSeekCache();
}
