/*
 * Takes a state from a network message, keeps it for objects that ask later and passes it to the
 * driver that shows it. The driver makes its network object, and each holds a pointer to the
 * other.
 */
#include "KivNet/Core/LEDObject.h"

#include "KivNet/Core/LogRoutines.h"

cLEDObject::cLEDObject(const char* name, cLEDBaseDriver* driver)
    : cNetObject(name, 1, false, false)
    , mDriver(driver)
{
}

cLEDObject::~cLEDObject()
{
    Unregister();
}

void cLEDObject::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != PARAMETER_BASE + 0)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // GetUBYTE gives 0 for a missing byte, which would pass for a real state.
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE state = message->GetUBYTE(0);
    if (state != mState)
    {
        InformListeners(message);
        mState = state;
    }
    // Runs for an unchanged state too; only the listeners are spared the repeat.
    mDriver->SetState(state);
}

void cLEDObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != PARAMETER_BASE + 0)
    {
        LOG_ERROR("Method undefined at this level");
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, mState);
}

cLEDBaseDriver::cLEDBaseDriver(const char* name)
{
    mNetObject = new cLEDObject(name, this);
}

cLEDBaseDriver::~cLEDBaseDriver()
{
    DeleteNetObject();
}
