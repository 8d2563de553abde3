/*
 * Message numbers from PARAMETER_BASE up map to indexes into mValues, whose length is fixed by the
 * constructor. A change from outside (EntrypointMessage) and one of the object's own (SetValue)
 * both store first and inform the listeners second, so a listener that calls GetValue sees the new
 * value.
 */
#include "kit/ValueObject.h"

#include "KivNet/Core/RegistryRouter.h"

cValueObject::cValueObject(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mValues(numberOfParameters, 0)
{
}

cValueObject::~cValueObject()
{
    Unregister();
}

void cValueObject::EntrypointMessage(cKivNetMessage* message)
{
    // A method below PARAMETER_BASE wraps to a large index here, so the test below compares the
    // method itself too.
    const UWORD parameter = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (message->mMethod < PARAMETER_BASE || parameter >= mValues.size())
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 2))
    {
        return;
    }
    mValues[parameter] = message->GetUWORD(0);
    InformListeners(message);
}

void cValueObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    const UWORD index = static_cast<UWORD>(parameter - PARAMETER_BASE);
    if (parameter < PARAMETER_BASE || index >= mValues.size())
    {
        return;
    }
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(mValues[index], 0);
    SendControlMessage(connectionId, handle, method, 2);
}

void cValueObject::SetValue(UWORD parameter, UWORD value)
{
    if (parameter >= mValues.size())
    {
        return;
    }
    mValues[parameter] = value;
    // No message came in for this change, so its addresses are filled in here: the object is both
    // sender and receiver.
    mChangeMessage.mConnectionId = 0;
    mChangeMessage.mSource = GetHandle();
    mChangeMessage.mDestination = GetHandle();
    mChangeMessage.mMethod = static_cast<UWORD>(PARAMETER_BASE + parameter);
    mChangeMessage.SetLength(2);
    mChangeMessage.SetUWORD(value, 0);
    InformListeners(&mChangeMessage);
}

UWORD cValueObject::GetValue(UWORD parameter) const
{
    return parameter < mValues.size() ? mValues[parameter] : 0;
}
