/*
 * Turns a show's scene requests into control messages to the scene manager and its answers back
 * into signals. One request runs at a time: Send claims mRequest, Post sends the message, and
 * EntrypointMessage frees the claim when the reply arrives. Finishing a show recall needs two
 * events, the OK reply and the recall-complete parameter, which may come in either order.
 */
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"

#include "Common/Audio/Scenes/PatchManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
// The proxy's parameter that hears the scene manager's recall-complete parameter.
constexpr UWORD kRecallComplete = PARAMETER_BASE + 0;
} // namespace

cPatchManagerShowProxy::cPatchManagerShowProxy(const QString& prefix, QObject* parent)
    : cSceneShowProxy(parent), cSeekObject(kObjectName, 1, false, 0)
{
    const QByteArray manager = (prefix + QStringLiteral("Patch Manager")).toLatin1();
    AddParameterLink(manager.constData(), cPatchManager::P_RECALL_COMPLETE, kObjectName, kRecallComplete, false, false,
                     false);
    Seek(manager.constData());
}

cPatchManagerShowProxy::~cPatchManagerShowProxy()
{
    Unregister();
}

void cPatchManagerShowProxy::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    Q_UNUSED(path);
    if (connectionId != INVALID_CONNECTION)
    {
        mFound = true;
        mConnectionId = connectionId;
        mHandle = handle;
    }
}

bool cPatchManagerShowProxy::Send(eRequest request, UWORD length)
{
    int idle = REQUEST_NONE;
    // The found test comes first, so a missing scene manager leaves mRequest idle; the exchange
    // then lets one caller through and refuses others until the reply.
    if (!mFound || !mRequest.compare_exchange_strong(idle, request))
    {
        return false;
    }
    // Both flags are cleared before the message is posted, so a recall-complete heard earlier
    // cannot finish this request.
    mReplied = false;
    mRecallDone = false;
    mControlMessage.SetLength(length);
    return true;
}

void cPatchManagerShowProxy::Post(UWORD method)
{
    PostControlMessage(mConnectionId, mHandle, method);
}

void cPatchManagerShowProxy::StorePatch(UWORD scene)
{
    cRegistryLocker lock;
    if (!Send(REQUEST_STORE, 2))
    {
        return;
    }
    mStoreScene = scene;
    mControlMessage.SetUWORD(scene, 0);
    // Scene 0 goes out as a download, another scene, such as 7, as a store; the two payload bytes
    // carry the number either way.
    Post(scene == 0 ? cPatchManager::M_DOWNLOAD : cPatchManager::M_STORE);
}

void cPatchManagerShowProxy::PreShowRecall()
{
    bool sent = false;
    {
        cRegistryLocker lock;
        if (Send(REQUEST_PRE_RECALL, 0))
        {
            Post(cPatchManager::M_PRE_SHOW_RECALL);
            sent = true;
        }
    }
    if (!sent)
    {
        // Emitted after the locker's scope has ended, so directly connected slots run without the
        // lock taken here.
        emit PreShowRecallComplete(false);
    }
}

void cPatchManagerShowProxy::PostShowRecall(UBYTE showVersion)
{
    bool sent = false;
    {
        cRegistryLocker lock;
        if (Send(REQUEST_POST_RECALL, 1))
        {
            mControlMessage.SetUBYTE(showVersion, 0);
            Post(cPatchManager::M_POST_SHOW_RECALL);
            sent = true;
        }
    }
    if (!sent)
    {
        emit PostShowRecallComplete(false);
    }
}

void cPatchManagerShowProxy::FinishPostRecall()
{
    if (mReplied && mRecallDone)
    {
        mRequest = REQUEST_NONE;
        emit PostShowRecallComplete(true);
    }
}

void cPatchManagerShowProxy::EntrypointMessage(cKivNetMessage* message)
{
    const bool ok = message->mMethod == M_REPLY_OK;
    const bool reply = ok || message->mMethod == M_REPLY_FAIL;
    if (message->mMethod == kRecallComplete)
    {
        // Noted even when the OK reply is not in yet; FinishPostRecall then waits for mReplied.
        mRecallDone = true;
        if (mRequest == REQUEST_POST_RECALL)
        {
            FinishPostRecall();
        }
        return;
    }
    if (!reply || IsSeekInProgress() || message->mSource != mHandle)
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    // Freed before the signals go out, so a slot may start the next request; a reply with no
    // request pending falls to the default case.
    const int request = mRequest.exchange(REQUEST_NONE);
    switch (request)
    {
    case REQUEST_STORE:
        if (ok)
        {
            emit PatchStored(mStoreScene);
        }
        break;
    case REQUEST_PRE_RECALL:
        emit PreShowRecallComplete(ok);
        break;
    case REQUEST_POST_RECALL:
        if (!ok)
        {
            emit PostShowRecallComplete(false);
            break;
        }
        // The OK is half the answer: the claim is taken back so that new requests stay refused
        // until recall-complete is heard.
        mRequest = REQUEST_POST_RECALL;
        mReplied = true;
        FinishPostRecall();
        break;
    default:
        break;
    }
}
