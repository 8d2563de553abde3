/*
 * Ties a switch driver to the network in both directions: a tick polls the driver and informs
 * listeners when its state differs from mState, while a state message is passed to the driver and
 * on to the listeners. The driver creates the network object and deletes it.
 */
#include "KivNet/Core/SwitchObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

cSwitchObject::cSwitchObject(const char* name, cSwitchBaseDriver* driver)
    : cNetObject(name, 2, true, false)
    , mDriver(driver)
{
}

cSwitchObject::~cSwitchObject()
{
    Unregister();
}

void cSwitchObject::ActionTick()
{
    const UBYTE state = mDriver->GetState();
    // The first reading is only a baseline, so no listener is informed of it.
    if (mFirstTick)
    {
        mFirstTick = false;
        mState = state;
        return;
    }
    if (state == mState)
    {
        return;
    }
    mState = state;
    InformOwnUBYTE(PARAMETER_BASE + 0, mState);
}

void cSwitchObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case PARAMETER_BASE + 0:
        if (!RequireLength(message, 1))
        {
            return;
        }
        mDriver->SetStateFromNetwork(message->GetUBYTE(0));
        // Keeps the next tick from reporting this change again if the driver returns the same
        // state.
        mState = message->GetUBYTE(0);
        InformListeners(message);
        break;
    case PARAMETER_BASE + 1:
        if (!RequireLength(message, 2))
        {
            return;
        }
        mDriver->SetParameter1(message->GetSWORD(0));
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSwitchObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != PARAMETER_BASE + 0)
    {
        LOG_ERROR("Method undefined at this level");
        return;
    }
    // Without a tick so far, mState has not been read from the driver, so the baseline is taken
    // now.
    if (mFirstTick)
    {
        ActionTick();
    }
    SendOwnUBYTE(connectionId, handle, method, mState);
}

cSwitchBaseDriver::cSwitchBaseDriver(const char* name)
{
    // With a null or empty name there is no network object, and LinkState does nothing.
    if (name && *name)
    {
        mNetObject = new cSwitchObject(name, this);
    }
}

cSwitchBaseDriver::~cSwitchBaseDriver()
{
    DeleteNetObject();
}

void cSwitchBaseDriver::SetParameter1(SWORD value)
{
    (void)value;
}

void cSwitchBaseDriver::LinkState(const char* path, UWORD method, bool unlink, bool informNow)
{
    if (!mNetObject)
    {
        return;
    }
    AddParameterLink(path, method, mNetObject->GetName(), PARAMETER_BASE + 0, true, unlink, informNow);
}
