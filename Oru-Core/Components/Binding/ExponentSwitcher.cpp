/*
 * Keeps a value interpreter's exponent in step with one network state: Link ties a target's
 * parameter to this object, EntrypointMessage receives its value, and a change selects one of two
 * exponents. The constructor applies the exponent of state 0 to match the initial mState, so a
 * first message with state 0 needs no work.
 */
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

namespace
{
constexpr UWORD kNumberOfParameters = 2;
constexpr UWORD kState = cKivCCExponentSwitcher::M_STATE;
} // namespace

cKivCCExponentSwitcher::cKivCCExponentSwitcher(const char* name, cKivCCValueInterpreterQObject* interpreter,
                                               double exponentForStateZero, double exponentForOtherStates,
                                               QObject* parent)
    : QObject(parent)
    , cNetObject(name, kNumberOfParameters)
    , mInterpreter(interpreter)
    , mExponentForStateZero(exponentForStateZero)
    , mExponentForOtherStates(exponentForOtherStates)
{
    if (!mInterpreter)
    {
        LOG_ERROR("No value interpreter for \"%s\"", GetName());
        return;
    }
    mInterpreter->SetExponent(mExponentForStateZero);
}

cKivCCExponentSwitcher::~cKivCCExponentSwitcher()
{
    Unregister();
}

void cKivCCExponentSwitcher::Link(const char* targetPath, UWORD parameterMethod, bool unlink)
{
    AddParameterLink(targetPath, parameterMethod, GetName(), kState, false, unlink, true);
}

void cKivCCExponentSwitcher::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kState)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The length is checked before the data byte is read; a message that fails is dropped and the
    // state stays.
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE state = message->GetUBYTE(0);
    if (state == mState)
    {
        return;
    }
    mState = state;
    if (mInterpreter)
    {
        // All nonzero states share one exponent, so going from 1 to 2 sets the same value again.
        mInterpreter->SetExponent(state == 0 ? mExponentForStateZero : mExponentForOtherStates);
    }
}
