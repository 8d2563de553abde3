#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cKivNetMessage;
class cPatch;

// A scene as the scene manager sends it in answer to a download request: the 320-byte header message first,
// then the data in chunks. Each reply goes to Take, which fills the record; a header or a chunk that does not
// fit leaves the record empty (length 0), ends the download and marks it failed.
class cPatchDownload
{
public:
    // A new download: the next reply is taken as the header.
    void Start()
    {
        mReplies = 0;
        mReceived = 0;
        mFailed = false;
    }
    // True once the scene is complete (an empty scene with its header, a bad reply at once).
    bool Take(const cKivNetMessage* reply, cPatch& patch);

    int GetReplies() const { return mReplies; }
    // The download ended on a reply that did not fit (a short header, a length past the data area, a chunk
    // past the announced length).
    bool Failed() const { return mFailed; }

private:
    int mReplies = 0;
    ULONG mReceived = 0;
    bool mFailed = false;
};
