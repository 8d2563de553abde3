/*
 * Pairs an indicator's network object with the abstract driver that does the showing. A derived
 * driver supplies SetState, which the object calls for each state message long enough to hold a
 * state.
 */
#pragma once

#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"

class cLEDBaseDriver;

constexpr UWORD M_LED_STATE = PARAMETER_BASE + 0;

// An indicator: parameter 0 is the state to show (UBYTE).
class cLEDObject : public cNetObject
{
public:
    cLEDObject(const char* name, cLEDBaseDriver* driver);
    ~cLEDObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    UBYTE GetState() const { return mState; }

private:
    UBYTE mState = 0;
    cLEDBaseDriver* mDriver;
};

class cLEDBaseDriver : public cAudioDriver
{
public:
    explicit cLEDBaseDriver(const char* name);
    ~cLEDBaseDriver() override;

    virtual void SetState(UBYTE state) = 0;

    // The cast relies on mNetObject being the cLEDObject made in the constructor.
    cLEDObject* GetLEDObject() const { return static_cast<cLEDObject*>(mNetObject); }
};
