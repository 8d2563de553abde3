#pragma once

#include "KivNet/Core/NetObject.h"

#include <vector>

// A network object that looks other objects up by name ("Object") or path ("Unit/Object") and gets the
// answer later, on the dispatch thread, as FoundObject (handle 0xFFFF: not found). An optional cache
// of recent finds answers repeated seeks without asking the registry.
class cSeekObject : public cNetObject
{
public:
    static constexpr int kPathSize = 128;

    cSeekObject(const char* name, UWORD numberOfParameters, bool tick, UWORD cacheCapacity);
    ~cSeekObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ForgetConnection(UWORD connectionId) override;

    // 1 when a seek is already in progress (nothing is done), 0 when the seek has started.
    int Seek(const char* path);
    void ClearSeekCache();
    bool IsSeekInProgress() const { return mSeekInProgress; }

    virtual void FoundObject(const char* path, UWORD connectionId, UWORD handle) = 0;

protected:
    void SetSeekInProgress(bool inProgress) { mSeekInProgress = inProgress; }

private:
    struct sSeekCacheEntry
    {
        char mPath[kPathSize];
        UWORD mConnectionId;
        UWORD mHandle;
        UBYTE mValid;
    };

    std::vector<sSeekCacheEntry> mCache;
    UWORD mCacheWritePosition = 0;
    UWORD mCacheLastHit = 0;
    cKivNetMessage mReplyMessage;
    char mPathSought[kPathSize] = {};
    bool mSeekInProgress = false;
};
