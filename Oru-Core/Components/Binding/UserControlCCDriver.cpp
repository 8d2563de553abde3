#include "Oru-Core/Components/Binding/UserControlCCDriver.h"

#include "Oru-Core/Components/Binding/ContinuousControlValues.h"
#include "Oru-Core/Components/Controls/UserControl.h"

#include <algorithm>
#include <cstdlib>

using namespace ContinuousControlValues;

namespace
{
// The value of a control for a driver's range (the minimum when there is no control).
UWORD ReadControl(const cUserControl* control, const cContinuousControllerDriver& driver)
{
    const float position = control ? control->GetPosition() : 0.0f;
    return ValueOfPosition(position, driver.GetMinimum(), driver.GetMaximum(), driver.IsMinimumOff());
}

void MoveControlTo(cUserControl* control, const cContinuousControllerDriver& driver, UWORD value)
{
    if (control)
    {
        control->StorePosition(PositionOfValue(value, driver.GetMinimum(), driver.GetMaximum(), driver.IsMinimumOff()));
    }
}

void NameControl(cUserControl* control, const char* name)
{
    if (control)
    {
        control->SetControlName(QString::fromLatin1(name));
    }
}
} // namespace

cUserControlCCDriver::cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                                           UBYTE minimumIsOff)
    : cContinuousControllerDriver(name, minimum, maximum, minimumIsOff != 0, true)
    , mControl(control)
{
    NameControl(control, name);
}

cUserControlCCDriver::~cUserControlCCDriver()
{
    DeleteNetObject();
}

UBYTE cUserControlCCDriver::IsTouched()
{
    return mControl && mControl->IsTouched() ? 1 : 0;
}

UWORD cUserControlCCDriver::GetValue()
{
    return UpdateFromControl();
}

void cUserControlCCDriver::SetValue(UWORD value)
{
    UpdateControl(value);
}

UWORD cUserControlCCDriver::UpdateFromControl()
{
    return ControlValue();
}

void cUserControlCCDriver::UpdateControl(UWORD value)
{
    MoveControl(value);
}

UWORD cUserControlCCDriver::ControlValue() const
{
    return ReadControl(mControl, *this);
}

void cUserControlCCDriver::MoveControl(UWORD value)
{
    MoveControlTo(mControl, *this, value);
}

cUserControlCCDeltaDriver::cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum,
                                                     UWORD maximum, UBYTE minimumIsOff)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, minimumIsOff != 0, true)
    , mControl(control)
{
    NameControl(control, name);
}

cUserControlCCDeltaDriver::~cUserControlCCDeltaDriver()
{
    DeleteNetObject();
}

UBYTE cUserControlCCDeltaDriver::IsTouched()
{
    return mControl && mControl->IsTouched() ? 1 : 0;
}

UWORD cUserControlCCDeltaDriver::GetValue()
{
    return UpdateFromControl();
}

void cUserControlCCDeltaDriver::SetValue(UWORD value)
{
    UpdateControl(value);
}

UWORD cUserControlCCDeltaDriver::UpdateFromControl()
{
    return ControlValue();
}

void cUserControlCCDeltaDriver::UpdateControl(UWORD value)
{
    MoveControl(value);
}

UWORD cUserControlCCDeltaDriver::ControlValue() const
{
    return ReadControl(mControl, *this);
}

void cUserControlCCDeltaDriver::MoveControl(UWORD value)
{
    MoveControlTo(mControl, *this, value);
}

void cUserControlCCDeltaDriver::ApplyDelta(SWORD delta)
{
    // An inverted range has no steps to move through.
    const long r = mMaximum > mMinimum ? mMaximum - mMinimum : 0;
    if (r == 0 || delta == 0)
    {
        return;
    }
    if (r >= mSmallRangeThreshold)
    {
        const long steps = AcceleratedSteps(r, delta);
        MoveSteps(delta < 0 ? -steps : steps);
        return;
    }
    const int t = std::min<int>(mSmallRangeThreshold / r, mMostUnitsPerStep);
    const int gathered = mAccumulator + delta;
    if (gathered >= t)
    {
        mAccumulator = static_cast<SWORD>(gathered % t);
        MoveSteps(gathered / t);
    }
    else if (gathered <= -t)
    {
        mAccumulator = static_cast<SWORD>(-((-gathered) % t));
        MoveSteps(-((-gathered) / t));
    }
    else
    {
        mAccumulator = static_cast<SWORD>(gathered);
    }
}

void cUserControlCCDeltaDriver::MoveSteps(long steps)
{
    const long old = GetValue();
    SetValue(static_cast<UWORD>(std::clamp<long>(old + steps, 0, 0xFFFF)));
    if (GetValue() != old)
    {
        return;
    }
    if (steps > 0 && old != 0xFFFF)
    {
        SetValue(static_cast<UWORD>(old + 1));
    }
    else if (steps < 0 && old != 0)
    {
        SetValue(static_cast<UWORD>(old - 1));
    }
}

namespace
{
// The touch-and-turn attachment of a driver object (parameters by kind).
void AttachTo(cKivCCValueInterpreterQObject& interpreter, cUserControl* control, const cNetObject* object,
              cExternalControllerInterface* manager, UWORD parameter, UWORD rangeParameter,
              cExternalControllerInterface::eControlType type)
{
    if (manager && object)
    {
        interpreter.SetUserControl(control, object->GetName(), manager, parameter, rangeParameter, type);
    }
}
} // namespace

cUserControlCCDriverQObject::cUserControlCCDriverQObject(sKivCCFormat format, cUserControl* control, const char* name,
                                                         UWORD minimum, UWORD maximum, UBYTE minimumIsOff,
                                                         cExternalControllerInterface* manager)
    : cKivCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDriver(control, name, minimum, maximum, minimumIsOff)
{
    AttachTo(*this, control, mNetObject, manager, M_CONTINUOUS_CONTROLLER_VALUE, M_CONTINUOUS_CONTROLLER_RANGE,
             cExternalControllerInterface::CONTROL_ABSOLUTE);
}

cUserControlCCDriverQObject::~cUserControlCCDriverQObject()
{
    DeleteNetObject();
}

UWORD cUserControlCCDriverQObject::UpdateFromControl()
{
    const UWORD value = ControlValue();
    cKivCCValueInterpreterQObject::SetValue(value);
    return value;
}

void cUserControlCCDriverQObject::UpdateControl(UWORD value)
{
    MoveControl(value);
    cKivCCValueInterpreterQObject::SetValue(LimitedValue(value, mMinimum, mMaximum, mMinimumIsOff));
}

cUserControlCCDeltaDriverQObject::cUserControlCCDeltaDriverQObject(sKivCCFormat format, cUserControl* control,
                                                                   const char* name, UWORD minimum, UWORD maximum,
                                                                   UBYTE minimumIsOff,
                                                                   cExternalControllerInterface* manager)
    : cKivCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDeltaDriver(control, name, minimum, maximum, minimumIsOff)
{
    AttachTo(*this, control, mNetObject, manager, M_CONTINUOUS_CONTROLLER_DELTA, 0,
             cExternalControllerInterface::CONTROL_RELATIVE);
}

cUserControlCCDeltaDriverQObject::~cUserControlCCDeltaDriverQObject()
{
    DeleteNetObject();
}

UWORD cUserControlCCDeltaDriverQObject::UpdateFromControl()
{
    const UWORD value = ControlValue();
    cKivCCValueInterpreterQObject::SetValue(value);
    return value;
}

void cUserControlCCDeltaDriverQObject::UpdateControl(UWORD value)
{
    MoveControl(value);
    cKivCCValueInterpreterQObject::SetValue(LimitedValue(value, mMinimum, mMaximum, mMinimumIsOff));
}
