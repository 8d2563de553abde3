#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <atomic>

class cNetObject;

// The parameter messages one object sends of its own accord: a value told to every listener of a parameter
// (none is left out, as the change did not come from one of them), or a value sent to one new listener.
class cParameterMessages
{
public:
    explicit cParameterMessages(cNetObject* owner);

    void InformUBYTE(UWORD method, UBYTE value);
    void InformBool(UWORD method, bool value) { InformUBYTE(method, value ? 1 : 0); }
    void InformUWORD(UWORD method, UWORD value);
    // Every listener of the method hears the data built in Message() (the length set by the caller).
    void InformMessage(UWORD method);

    void SendUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value);
    void SendBool(UWORD connectionId, UWORD handle, UWORD method, bool value)
    {
        SendUBYTE(connectionId, handle, method, value ? 1 : 0);
    }
    void SendUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value);
    // Sends the data built in Message() to one object.
    void SendMessage(UWORD connectionId, UWORD handle, UWORD method);

    cKivNetMessage& Message() { return mMessage; }

private:
    cNetObject* mOwner;
    cKivNetMessage mMessage;
};

// The scene-status methods of an object: 10 sets the status (honouring the scene safes), 14 recalls it
// (honouring the scene safes or the recall filter), 11 asks for it. Runs setStatus(true), setStatus(false) or
// getStatus(); false for any other method.
template <typename tSet, typename tGet>
bool HandleStatusMethods(const cKivNetMessage* message, tSet setStatus, tGet getStatus)
{
    switch (message->mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        setStatus(true);
        return true;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        setStatus(false);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        getStatus();
        return true;
    default:
        return false;
    }
}

// The scene-safe and recall-filter flags of an object whose status a recall from a scene (14) leaves alone
// while either is set, though a direct set (10) still applies. The engine sets them on its own thread; the
// dispatch thread reads them.
class cRecallBlock
{
public:
    void SetSceneSafe(bool safe) { mSceneSafe.store(safe); }
    void SetRecallFilter(bool filtered) { mRecallFilter.store(filtered); }
    // direct: the status came by method 10, not by a recall from a scene.
    bool Allows(bool direct) const { return direct || (!mSceneSafe.load() && !mRecallFilter.load()); }

private:
    std::atomic<bool> mSceneSafe{false};
    std::atomic<bool> mRecallFilter{false};
};

// The status methods of an object with a recall block: 10 sets its status, 14 sets it unless the block holds it
// back, 11 asks for it; they call object->SetStatus(message) and object->ReplyStatus(message). False for any
// other method.
template <typename tObject>
bool HandleBlockedStatusMethods(const cKivNetMessage* message, const cRecallBlock& block, tObject* object)
{
    return HandleStatusMethods(
        message,
        [&](bool direct) {
            if (block.Allows(direct))
            {
                object->SetStatus(message);
            }
        },
        [&] { object->ReplyStatus(message); });
}
