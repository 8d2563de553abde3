/*
 * Ties a touch control to a continuous controller: GetValue converts the control's position to a
 * value, and SetValue converts a value back and stores the position. Both directions also pass the
 * value to mTexts when it is set. The delta kind builds on this pair: ApplyDelta turns encoder
 * units into steps, and MoveSteps applies them by reading, setting and reading back the value. The
 * two QObject classes are driver and interpreter in one object, and each removes its network
 * object before its bases are torn down.
 */
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"

#include "Oru-Core/Components/Binding/ContinuousControlValues.h"
#include "Oru-Core/Components/Binding/UserControl.h"

#include <algorithm>
#include <cstdlib>

using namespace ContinuousControlValues;

template <class tBase>
tUserControlDriverPart<tBase>::tUserControlDriverPart(cUserControl* control, const char* name, UWORD minimum,
                                                      UWORD maximum, UBYTE minimumIsOff)
    : tBase(name, minimum, maximum, minimumIsOff != 0, true)
    , mControl(control)
{
    if (control)
    {
        control->SetControlName(QString::fromLatin1(name));
    }
}

template <class tBase>
UBYTE tUserControlDriverPart<tBase>::IsTouched()
{
    return mControl && mControl->IsTouched() ? 1 : 0;
}

template <class tBase>
UWORD tUserControlDriverPart<tBase>::ControlValue() const
{
    // Without a control the driver reports the value of position 0. The range is reached through
    // this-> because the base depends on tBase and its members are not found by plain name.
    const float position = mControl ? mControl->GetPosition() : 0.0f;
    return ValueOfPosition(position, this->mMinimum, this->mMaximum, this->mMinimumIsOff);
}

template <class tBase>
void tUserControlDriverPart<tBase>::MoveControl(UWORD value)
{
    if (mControl)
    {
        mControl->StorePosition(PositionOfValue(value, this->mMinimum, this->mMaximum, this->mMinimumIsOff));
    }
}

template <class tBase>
UWORD tUserControlDriverPart<tBase>::UpdateFromControl()
{
    // Reading has a side effect: each GetValue also feeds the texts, including the reads MoveSteps
    // makes.
    const UWORD value = ControlValue();
    if (mTexts)
    {
        mTexts->SetValue(value);
    }
    return value;
}

template <class tBase>
void tUserControlDriverPart<tBase>::UpdateControl(UWORD value)
{
    MoveControl(value);
    if (mTexts)
    {
        // The control is moved from the value as it came, while the texts get the limited one, so
        // that an out-of-range value is not shown.
        mTexts->SetValue(LimitedValue(value, this->mMinimum, this->mMaximum, this->mMinimumIsOff));
    }
}

// The member bodies exist only in this file and the header declares these instantiations extern,
// so a driver over another base needs its own line here and there.
template class tUserControlDriverPart<cContinuousControllerDriver>;
template class tUserControlDriverPart<cContinuousControllerWithDeltaDriver>;

cUserControlCCDriver::cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                                           UBYTE minimumIsOff)
    : tUserControlDriverPart(control, name, minimum, maximum, minimumIsOff)
{
}

cUserControlCCDriver::~cUserControlCCDriver() = default;

cUserControlCCDeltaDriver::cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum,
                                                     UWORD maximum, UBYTE minimumIsOff)
    : tUserControlDriverPart(control, name, minimum, maximum, minimumIsOff)
{
}

cUserControlCCDeltaDriver::~cUserControlCCDeltaDriver() = default;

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
        // The least move of a large range: half the units, rounded up, times mSlowStep. A delta of
        // 3 with a slow step of 4 gives 2 x 4 = 8; a delta of 1 gives 4.
        const long slow = (std::abs(static_cast<int>(delta)) + 1) / 2 * static_cast<long>(mSlowStep);
        const long steps = std::max(AcceleratedSteps(r, delta), slow);
        // The slow step is a magnitude, so the direction is put back here.
        MoveSteps(delta < 0 ? -steps : steps);
        return;
    }
    // Units needed for one step, more for a smaller range: a range of 100 gives 256 / 100 = 2, and
    // a range of 10 gives 25, cut to 10. The range is below the threshold here, so the quotient is
    // at least 1.
    const int t = std::min<int>(mSmallRangeThreshold / r, mMostUnitsPerStep);
    // Units that do not yet make a step stay in mAccumulator for the next delta.
    const long steps = GatherDeltaUnits(mAccumulator, delta, t);
    if (steps != 0)
    {
        MoveSteps(steps);
    }
}

void cUserControlCCDeltaDriver::MoveSteps(long steps)
{
    const long old = GetValue();
    // The clamp keeps the cast from wrapping: 2 - 5 becomes 0, not 65533. The control's own range
    // is applied by the conversions to and from the position.
    SetValue(static_cast<UWORD>(std::clamp<long>(old + steps, 0, 0xFFFF)));
    // The value is read back from the control, because the conversions may bring it to where it
    // was. Then one raw unit is tried, and the tests for 0 and 0xFFFF keep that from wrapping.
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

void AttachContinuousControl(cKivCCValueInterpreterQObject& interpreter, cUserControl* control,
                             const cNetObject* object, cExternalControllerInterface* manager, bool delta)
{
    if (!manager || !object)
    {
        return;
    }
    if (delta)
    {
        interpreter.SetUserControl(control, object->GetName(), manager, M_CONTINUOUS_CONTROLLER_DELTA, 0,
                                   cExternalControllerInterface::CONTROL_RELATIVE);
    }
    else
    {
        interpreter.SetUserControl(control, object->GetName(), manager, M_CONTINUOUS_CONTROLLER_VALUE,
                                   M_CONTINUOUS_CONTROLLER_RANGE, cExternalControllerInterface::CONTROL_ABSOLUTE);
    }
}

cUserControlCCDriverQObject::cUserControlCCDriverQObject(sKivCCFormat format, cUserControl* control, const char* name,
                                                         UWORD minimum, UWORD maximum, UBYTE minimumIsOff,
                                                         cExternalControllerInterface* manager)
    : cKivCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDriver(control, name, minimum, maximum, minimumIsOff)
{
    // Both bases are complete in the constructor body, so the driver part can take this same
    // object as its interpreter.
    SetTexts(this);
    AttachContinuousControl(*this, control, mNetObject, manager, false);
}

cUserControlCCDriverQObject::~cUserControlCCDriverQObject()
{
    // Done while both bases are still whole; the driver part's destructor makes the same call, but
    // by then the overrides of the classes derived from it are gone.
    DeleteNetObject();
}

cUserControlCCDeltaDriverQObject::cUserControlCCDeltaDriverQObject(sKivCCFormat format, cUserControl* control,
                                                                   const char* name, UWORD minimum, UWORD maximum,
                                                                   UBYTE minimumIsOff,
                                                                   cExternalControllerInterface* manager)
    : cKivCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDeltaDriver(control, name, minimum, maximum, minimumIsOff)
{
    SetTexts(this);
    AttachContinuousControl(*this, control, mNetObject, manager, true);
}

cUserControlCCDeltaDriverQObject::~cUserControlCCDeltaDriverQObject()
{
    DeleteNetObject();
}
