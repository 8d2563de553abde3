/*
 * Turns encoder detents, fetched by slot from the board, into parameter values. Both drivers keep
 * the value and a step derived from the range, and both limit the result to that range. The first
 * takes the detents while its value is read and redraws its ring; the second has no ring and
 * splits the work, GetDelta fetching the turn and GetValue applying it.
 */
#include "Common/Surface/RotaryDrivers.h"

#include "Common/Surface/RotaryRings.h"
#include "Common/Surface/RotaryStep.h"

cRotaryDriver::cRotaryDriver(const char* name, UBYTE slot, IcRotaryRings* owner, UWORD minimum, UWORD maximum,
                             UBYTE ringPositions, bool enabled)
    : cContinuousControllerDriver(name, minimum, maximum, false, true)
    , mSlot(slot)
    , mOwner(owner)
    , mValue(minimum)
    , mStep(SurfaceRotaryStep(GetNumberOfSteps()))
    , mRingPositions(ringPositions)
    , mEnabled(enabled)
{
}

cRotaryDriver::~cRotaryDriver() = default;

UBYTE cRotaryDriver::IsTouched()
{
    return 0;
}

// Reading has a side effect: it empties the slot's count, so each detent moves the value once.
UWORD cRotaryDriver::GetValue()
{
    if (mEnabled)
    {
        const SBYTE delta = mOwner->TakeDelta(mSlot);
        if (delta != 0)
        {
            mValue = TurnSurfaceRotary(mValue, delta, mStep, mMinimum, mMaximum);
            UpdateRing();
        }
    }
    // With minimumIsOff the bottom of the range reads as 0: at a minimum of 0x5800 the stored
    // value stays 0x5800 but 0 is returned. SetValue(0) is raised to the minimum, so off survives
    // the round trip.
    return mMinimumIsOff && mValue == mMinimum ? 0 : mValue;
}

void cRotaryDriver::SetValue(UWORD value)
{
    const UWORD minimum = mMinimum;
    const UWORD maximum = mMaximum;
    mValue = value < minimum ? minimum : value > maximum ? maximum : value;
    if (mEnabled)
    {
        UpdateRing();
    }
}

void cRotaryDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    cContinuousControllerDriver::SetRange(minimum, maximum, minimumIsOff);
    // The step depends on the width of the range and must follow it, or a full sweep would take a
    // different number of detents.
    mStep = SurfaceRotaryStep(GetNumberOfSteps());
}

void cRotaryDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    // GetValue leaves the count alone while disabled, so turns made in that time are dropped here;
    // otherwise the value would jump on enabling.
    mOwner->ClearDelta(mSlot);
    if (enabled)
    {
        UpdateRing();
    }
    else if (mRingPositions != 0)
    {
        mOwner->ClearRing(mSlot, 0);
    }
}

void cRotaryDriver::UpdateRing()
{
    if (mRingPositions == 0 || !mEnabled)
    {
        return;
    }
    mOwner->DrawRing(mSlot, SurfaceRingPosition(mValue, mMinimum, mMaximum, GetNumberOfSteps(), mRingPositions), 0);
}

cRotaryWithDeltaAndInformWatchDriver::cRotaryWithDeltaAndInformWatchDriver(const char* name, UBYTE slot,
                                                                           IcRotaryRings* owner, UWORD minimum,
                                                                           UWORD maximum)
    : cContinuousControllerWithDeltaAndInformWatchDriver(name, minimum, maximum, false)
    , mSlot(slot)
    , mOwner(owner)
    , mValue(minimum)
    , mStep(SurfaceRotaryStep(GetNumberOfSteps()))
{
}

cRotaryWithDeltaAndInformWatchDriver::~cRotaryWithDeltaAndInformWatchDriver() = default;

UBYTE cRotaryWithDeltaAndInformWatchDriver::IsTouched()
{
    return 0;
}

SWORD cRotaryWithDeltaAndInformWatchDriver::GetDelta()
{
    // The turn is remembered for GetValue, which must come before the next GetDelta, since that
    // overwrites it.
    mLastDelta = mOwner->TakeDelta(mSlot);
    return mLastDelta;
}

UWORD cRotaryWithDeltaAndInformWatchDriver::GetValue()
{
    if (mLastDelta != 0)
    {
        mValue = TurnSurfaceRotary(mValue, mLastDelta, mStep, mMinimum, mMaximum);
        // Cleared so that a second read does not apply the same turn again.
        mLastDelta = 0;
    }
    return mValue;
}

void cRotaryWithDeltaAndInformWatchDriver::SetValue(UWORD value)
{
    const UWORD minimum = mMinimum;
    const UWORD maximum = mMaximum;
    mValue = value < minimum ? minimum : value > maximum ? maximum : value;
}

void cRotaryWithDeltaAndInformWatchDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    cContinuousControllerDriver::SetRange(minimum, maximum, minimumIsOff);
    mStep = SurfaceRotaryStep(GetNumberOfSteps());
}

// Does nothing because GetValue already moves the value by the fetched turn.
void cRotaryWithDeltaAndInformWatchDriver::ApplyDelta(SWORD delta)
{
    (void)delta;
}
