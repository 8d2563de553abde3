#include "Common/Audio/Processing/MirrorIntermediate.h"

#include "KivNet/Core/ValueConversions.h"

cMirrorIntermediate::cMirrorIntermediate(const char* name, UWORD numberOfParameters, bool tick)
    : cProcessingNetObject(name, numberOfParameters, tick)
    , mCopies(numberOfParameters)
{
}

void cMirrorIntermediate::Mirror(UWORD parameter, UBYTE size, UWORD initial, bool boolean)
{
    if (parameter < mCopies.size())
    {
        mCopies[parameter] = sCopy{size, boolean, initial};
    }
}

void cMirrorIntermediate::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD parameter = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (message->mMethod < PARAMETER_BASE || parameter >= mCopies.size() || mCopies[parameter].mSize == 0)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    sCopy& copy = mCopies[parameter];
    if (!RequireLength(message, copy.mSize))
    {
        return;
    }
    if (copy.mSize == 1)
    {
        const UBYTE value = message->GetUBYTE(0);
        copy.mValue = copy.mBoolean ? BoolToUBYTE(UBYTEToBool(value)) : value;
    }
    else
    {
        copy.mValue = message->GetUWORD(0);
    }
    InformListeners(message);
}

bool cMirrorIntermediate::WriteParameter(UWORD method, cKivNetMessage* message)
{
    const UWORD parameter = static_cast<UWORD>(method - PARAMETER_BASE);
    if (method < PARAMETER_BASE || parameter >= mCopies.size() || mCopies[parameter].mSize == 0)
    {
        return false;
    }
    const sCopy& copy = mCopies[parameter];
    message->SetLength(copy.mSize);
    if (copy.mSize == 1)
    {
        message->SetUBYTE(static_cast<UBYTE>(copy.mValue), 0);
    }
    else
    {
        message->SetUWORD(copy.mValue, 0);
    }
    return true;
}
