/*
 * Lets one encoder serve several values. A linked selector sets mSelected, and the selected child
 * takes the encoder's movement when its GetValue is called, so reading is what advances the value.
 * Each child keeps its own value, range and step, and draws its ring through the parent's shared
 * IcRotaryRings and slot.
 */
#include "Common/Surface/MultiContinuousControllerDriver.h"

#include "Common/Surface/RotaryRings.h"
#include "Common/Surface/RotaryStep.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

cMultiCCDriverChild::cMultiCCDriverChild(const char* name, cMultiContinuousControllerDriver* parent, UBYTE index)
    : cContinuousControllerDriver(name, 0, 65535, false, true)
    , mParent(parent)
    , mIndex(index)
    , mStep(SurfaceRotaryStep(GetNumberOfSteps()))
{
}

cMultiCCDriverChild::~cMultiCCDriverChild() = default;

UBYTE cMultiCCDriverChild::IsTouched()
{
    return 0;
}

UWORD cMultiCCDriverChild::GetValue()
{
    if (mParent->GetSelectedChild() == mIndex)
    {
        const SBYTE delta = mParent->GetRotaries()->TakeDelta(mParent->GetSlot());
        // The delta is taken before the enabled test, so turns made while a disabled child is
        // selected do not change its value.
        if (delta != 0 && mParent->IsChildEnabled(mIndex))
        {
            mValue = TurnSurfaceRotary(mValue, delta, mStep, mMinimum, mMaximum);
            UpdateRing();
        }
    }
    // With a range of 100 to 200 whose minimum is off, a stored 100 is reported as 0, while
    // GetStoredValue still gives 100.
    return mMinimumIsOff && mValue == mMinimum ? 0 : mValue;
}

void cMultiCCDriverChild::SetValue(UWORD value)
{
    const UWORD minimum = mMinimum;
    const UWORD maximum = mMaximum;
    // Values outside the range are clamped: in a range of 10 to 100, 5 becomes 10 and 200 becomes
    // 100.
    mValue = value < minimum ? minimum : value > maximum ? maximum : value;
    UpdateRing();
}

void cMultiCCDriverChild::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    cContinuousControllerDriver::SetRange(minimum, maximum, minimumIsOff);
    // The step follows from the number of steps in the range, so it is worked out after the base
    // class has the new limits.
    mStep = SurfaceRotaryStep(GetNumberOfSteps());
}

void cMultiCCDriverChild::UpdateRing()
{
    // Zero ring positions means the child has no ring to draw. Selection is not tested here; the
    // child's index goes along to DrawRing.
    if (mRingPositions == 0 || !mParent->IsChildEnabled(mIndex))
    {
        return;
    }
    const UBYTE position = SurfaceRingPosition(mValue, mMinimum, mMaximum, GetNumberOfSteps(), mRingPositions);
    mParent->GetRotaries()->DrawRing(mParent->GetSlot(), position, mIndex);
}

cMultiContinuousControllerDriver::cMultiContinuousControllerDriver(const char* name, UBYTE numberOfChildren,
                                                                   const char* selectorName,
                                                                   IcRotaryRings* rotaries, UBYTE slot)
    : cNetObject(name, 1)
    , mEnabled(numberOfChildren, true)
    , mRotaries(rotaries)
    , mSlot(slot)
{
    for (UBYTE child = 0; child < numberOfChildren; ++child)
    {
        char childName[64];
        // Names count from 01, while the index handed to the child counts from 0.
        std::snprintf(childName, sizeof childName, "%s - Child %02d", name, child + 1);
        mChildren.push_back(std::make_unique<cMultiCCDriverChild>(childName, this, child));
    }
    AddParameterLink(selectorName, M_SWITCH_STATE, GetName(), kSelectedChild, false, false, true);
}

cMultiContinuousControllerDriver::~cMultiContinuousControllerDriver()
{
    // Unregisters the object before its children are destroyed.
    Unregister();
    mChildren.clear();
}

void cMultiContinuousControllerDriver::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kSelectedChild)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    // The value is stored as it comes. With three children, selecting 5 matches no index, so no
    // child takes the turns.
    mSelected = message->GetUBYTE(0);
}

cMultiCCDriverChild* cMultiContinuousControllerDriver::GetChild(UBYTE child) const
{
    return child < mChildren.size() ? mChildren[child].get() : nullptr;
}

bool cMultiContinuousControllerDriver::IsChildEnabled(UBYTE child) const
{
    return child < mEnabled.size() && mEnabled[child];
}

void cMultiContinuousControllerDriver::SetChildRange(UBYTE child, UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    if (cMultiCCDriverChild* driver = GetChild(child))
    {
        // The value starts inside its range.
        driver->SetRange(minimum, maximum, minimumIsOff);
        // Clamps the old value into the new range, so 0 becomes 20 in a range of 20 to 100.
        // GetStoredValue is used because GetValue could take a turn of the encoder.
        driver->SetValue(driver->GetStoredValue());
    }
}

void cMultiContinuousControllerDriver::SetChildRingPositions(UBYTE child, UBYTE positions)
{
    if (cMultiCCDriverChild* driver = GetChild(child))
    {
        driver->SetRingPositions(positions);
    }
}

void cMultiContinuousControllerDriver::SetChildEnabled(UBYTE child, bool enabled)
{
    cMultiCCDriverChild* driver = GetChild(child);
    if (!driver)
    {
        return;
    }
    // Must be set before UpdateRing, which draws nothing for a disabled child.
    mEnabled[child] = enabled;
    if (enabled)
    {
        driver->UpdateRing();
    }
    else if (driver->GetRingPositions() != 0)
    {
        mRotaries->ClearRing(mSlot, child);
    }
}

void cMultiContinuousControllerDriver::UpdateChildRing(UBYTE child)
{
    if (cMultiCCDriverChild* driver = GetChild(child))
    {
        driver->UpdateRing();
    }
}
