/*
 * Records each incoming message before acting on it, then answers status requests from the stored
 * bytes, replaces those bytes on a set, and leaves other methods below PARAMETER_BASE to the base
 * class. Received and Count read that record, which grows until Clear.
 */
#include "kit/StatusObject.h"

#include "KivNet/Core/RegistryRouter.h"

cStatusObject::cStatusObject(const char* name, const std::vector<UBYTE>& status, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters), mStatus(status)
{
}

cStatusObject::~cStatusObject()
{
    Unregister();
}

void cStatusObject::EntrypointMessage(cKivNetMessage* message)
{
    mMessages.push_back(*message);
    switch (message->mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        if (mAnswer == ANSWER_NOTHING)
        {
            return;
        }
        // The reply object is reused, so its length is set anew each time; a failure goes out with
        // no data.
        mReply.SetLength(mAnswer == ANSWER_STATUS ? static_cast<UWORD>(mStatus.size()) : 0);
        for (size_t i = 0; mAnswer == ANSWER_STATUS && i < mStatus.size(); ++i)
        {
            mReply.SetUBYTE(mStatus[i], static_cast<SLONG>(i));
        }
        mReply.mConnectionId = message->mConnectionId;
        mReply.mDestination = message->mSource;
        mReply.mSource = GetHandle();
        mReply.mMethod = mAnswer == ANSWER_STATUS ? M_REPLY_OK : M_REPLY_FAIL;
        PostNetMessage(&mReply);
        return;
    case M_ALL_SET_CURRENT_STORE:
        mStatus.assign(message->GetDataPointer(0), message->GetDataPointer(0) + message->GetLength());
        return;
    default:
        // Parameter messages are only recorded; the base class does not see them.
        if (message->mMethod >= PARAMETER_BASE)
        {
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
}

std::vector<std::vector<UBYTE>> cStatusObject::Received(UWORD method) const
{
    std::vector<std::vector<UBYTE>> received;
    for (const cKivNetMessage& message : mMessages)
    {
        if (message.mMethod == method)
        {
            const UBYTE* data = message.GetDataPointer(0);
            // A null data pointer gives an empty entry, so Count still includes the message.
            received.emplace_back(data, data + (data ? message.GetLength() : 0));
        }
    }
    return received;
}

int cStatusObject::Count(UWORD method) const
{
    return static_cast<int>(Received(method).size());
}
