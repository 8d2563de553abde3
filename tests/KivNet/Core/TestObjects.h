#pragma once

#include "KivNet/Core/NetObject.h"

#include <string>
#include <vector>

// A plain object with parameters that keeps the messages of its own methods and counts its ticks.
class cTestObject : public cNetObject
{
public:
    explicit cTestObject(const std::string& name, UWORD parameters = 4, bool tick = false, bool tock = false)
        : cNetObject(name.c_str(), parameters, tick, tock)
    {
    }
    ~cTestObject() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod >= PARAMETER_BASE)
        {
            mReceived.push_back(*message);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override
    {
        mUpdates.push_back({connectionId, handle, method, parameter});
        mControlMessage.SetLength(2);
        mControlMessage.SetUWORD(mValue, 0);
        SendControlMessage(connectionId, handle, method, 2);
    }

    void ActionTick() override { ++mTicks; }
    void ActionTock() override { ++mTocks; }

    // Changes parameter n and tells its listeners.
    void Change(UWORD n, UWORD value)
    {
        mValue = value;
        cKivNetMessage message;
        message.mConnectionId = INVALID_CONNECTION;
        message.mSource = INVALID_HANDLE;
        message.mMethod = static_cast<UWORD>(PARAMETER_BASE + n);
        message.SetLength(2);
        message.SetUWORD(value, 0);
        InformListeners(&message);
    }

    struct sUpdate
    {
        UWORD mConnectionId, mHandle, mMethod, mParameter;
    };
    std::vector<cKivNetMessage> mReceived;
    std::vector<sUpdate> mUpdates;
    UWORD mValue = 0;
    int mTicks = 0;
    int mTocks = 0;
};

// Sends a framework list message (6 or 7) to an object as the given listener would.
void SendListMessage(UWORD method, UWORD to, UWORD listenerConnection, UWORD listenerHandle, UWORD listenerMethod,
                     UWORD parameterMethod, bool udp = false, bool informNow = false);
