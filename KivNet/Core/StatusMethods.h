#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <atomic>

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

// The same for an object whose whole status a recall from a scene (14) leaves alone while recallBlocked() (its
// scene safe or its recall filter) holds, though a direct set (10) still applies: runs setStatus() or
// getStatus(); false for any other method. recallBlocked is asked only for a recall.
template <typename tBlocked, typename tSet, typename tGet>
bool HandleStatusMethods(const cKivNetMessage* message, tBlocked recallBlocked, tSet setStatus, tGet getStatus)
{
    return HandleStatusMethods(
        message,
        [&](bool direct) {
            if (direct || !recallBlocked())
            {
                setStatus();
            }
        },
        getStatus);
}

// The status methods of an object that no recall from a scene reaches: 10 sets its status, 11 asks for it; runs
// setStatus() or getStatus(). False for any other method, 14 among them.
template <typename tSet, typename tGet>
bool HandleDirectStatusMethods(const cKivNetMessage* message, tSet setStatus, tGet getStatus)
{
    return message->mMethod != M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED &&
           HandleStatusMethods(
               message, [&](bool) { setStatus(); }, getStatus);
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
