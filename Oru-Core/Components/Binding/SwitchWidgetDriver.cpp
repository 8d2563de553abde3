/*
 * Carries a switch state between the network and a control, or keeps it in mDriverState when there
 * is no control.
 */
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"

#include "Oru-Core/Components/Binding/SwitchControl.h"

cSwitchWidgetDriver::cSwitchWidgetDriver(const char* name, cSwitchControl* control, QObject* parent)
    : QObject(parent)
    , cSwitchBaseDriver(name)
    , mControl(control)
{
    RegisterSwitchStateType();
    if (mControl)
    {
        mControl->SetName(name);
        // A press made before there was a driver to read it is not sent later.
        mControl->TakeStateToSend();
    }
}

cSwitchWidgetDriver::cSwitchWidgetDriver(cSwitchControl* control, const char* name)
    : cSwitchWidgetDriver(name, control, nullptr)
{
}

cSwitchWidgetDriver::~cSwitchWidgetDriver() = default;

UBYTE cSwitchWidgetDriver::GetState()
{
    // Reading consumes a held press: with 1 held and a current state of 0, the first call returns
    // 1 and the next 0.
    return mControl ? mControl->TakeStateToSend() : mDriverState.load();
}

UBYTE cSwitchWidgetDriver::GetSwitchState() const
{
    return mControl ? mControl->GetCurrentState() : mDriverState.load();
}

void cSwitchWidgetDriver::SetStateFromNetwork(UBYTE state)
{
    // Read before SetState overwrites it, or StateChanged could not tell a change; GetSwitchState
    // leaves a held press unread.
    const UBYTE before = GetSwitchState();
    SetState(state);
    emit Pressed(state);
    if (state != before)
    {
        emit StateChanged(state);
    }
}

void cSwitchWidgetDriver::SetState(UBYTE state)
{
    if (mControl)
    {
        mControl->SetState(state);
    }
    else
    {
        mDriverState.store(state);
    }
}
