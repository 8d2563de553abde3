#pragma once

#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"

class cSwitchBaseDriver;

constexpr UWORD M_SWITCH_STATE = PARAMETER_BASE + 0;
constexpr UWORD M_SWITCH_VALUE = PARAMETER_BASE + 1;

// An on/off control: parameter 0 is the state (UBYTE), parameter 1 a value for the driver (SWORD).
class cSwitchObject : public cNetObject
{
public:
    cSwitchObject(const char* name, cSwitchBaseDriver* driver);
    ~cSwitchObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    UBYTE GetState() const { return mState; }

private:
    UBYTE mState = 0;
    cSwitchBaseDriver* mDriver;
    bool mFirstTick = true;
};

class cSwitchBaseDriver : public cAudioDriver
{
public:
    // Creates the switch object when a name is given.
    explicit cSwitchBaseDriver(const char* name);
    ~cSwitchBaseDriver() override;

    virtual UBYTE GetState() = 0;
    virtual void SetState(UBYTE state) = 0;
    // A state that arrived from the network (parameter 0); drivers whose local and network changes differ (the
    // touch-screen switches) override it, the others take it as SetState.
    virtual void SetStateFromNetwork(UBYTE state) { SetState(state); }
    virtual void SetParameter1(SWORD value);

    // Links the object at path, method, to the switch state, both ways.
    void LinkState(const char* path, UWORD method, bool unlink, bool informNow);

    cSwitchObject* GetSwitchObject() const { return static_cast<cSwitchObject*>(mNetObject); }
};
