/*
 * Take counts replies to tell the header from the data chunks after it, and returns true when the
 * download ends, whether the scene is complete or failed.
 */
#include "Common/Audio/Scenes/PatchDownload.h"

#include "Common/Audio/Scenes/Patch.h"

bool cPatchDownload::Take(const cKivNetMessage* reply, cPatch& patch)
{
    if (mReplies++ == 0)
    {
        mReceived = 0;
        if (!patch.ExtractHeader(reply))
        {
            patch.SetLength(0);
            mFailed = true;
            return true;
        }
        return patch.GetLength() == 0;
    }
    if (!patch.AppendData(reply, mReceived))
    {
        patch.SetLength(0);
        mFailed = true;
        return true;
    }
    return mReceived == patch.GetLength();
}
