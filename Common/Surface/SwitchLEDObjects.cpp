/*
 * Turns key bits read from the board into switch states and writes the matching LEDs back through
 * the same IcSwitchLEDBoard. Keys raise no event here: GetState samples the bit and finds a press
 * by comparing it with the previous call, so a press that begins and ends between two calls is not
 * seen.
 */
#include "Common/Surface/SwitchLEDObjects.h"

#include "Common/Surface/SwitchLEDBoard.h"
#include "KivNet/Core/ValueConversions.h"

cSwitchDriver::cSwitchDriver(const char* name, IcSwitchLEDBoard* owner, UBYTE switchByte, UBYTE switchMask,
                             UBYTE ledByte, UBYTE ledMask, eSwitchMode mode, bool ledInverted)
    : cSwitchBaseDriver(name)
    , mOwner(owner)
    , mSwitchByte(switchByte)
    , mSwitchMask(switchMask)
    , mLEDByte(ledByte)
    , mLEDMask(ledMask)
    , mMode(mode)
    , mLEDInverted(ledInverted)
{
}

cSwitchDriver::~cSwitchDriver() = default;

UBYTE cSwitchDriver::GetState()
{
    if (!mEnabled)
    {
        // mPreviouslyPressed stands still here too, so a latching key pressed while disabled and
        // still held after enabling counts as a new press.
        return BoolToUBYTE(mState);
    }
    const bool pressed = mOwner->ReadSwitch(mSwitchByte, mSwitchMask);
    if (mMode == eSwitchMode::MOMENTARY)
    {
        mState = pressed;
        UpdateLED();
        return BoolToUBYTE(mState);
    }
    if (pressed && !mPreviouslyPressed && !(mMode == eSwitchMode::SET_ONLY && mState))
    {
        mState = !mState;
        UpdateLED();
    }
    mPreviouslyPressed = pressed;
    return BoolToUBYTE(mState);
}

void cSwitchDriver::SetState(UBYTE state)
{
    // A momentary state comes from the key alone; a value set from outside is dropped.
    if (mMode == eSwitchMode::MOMENTARY)
    {
        return;
    }
    mState = UBYTEToBool(state);
    UpdateLED();
}

void cSwitchDriver::UpdateLED()
{
    if (mLEDByte != kNoLED && mEnabled)
    {
        // With inversion, state false differs from true, so the LED lights while the switch is
        // off.
        mOwner->WriteLED(mLEDByte, mLEDMask, mState != mLEDInverted);
    }
}

void cSwitchDriver::SetLatching(bool latching)
{
    mMode = latching ? eSwitchMode::TOGGLE : eSwitchMode::MOMENTARY;
}

void cSwitchDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (enabled)
    {
        UpdateLED();
    }
    else if (mLEDByte != kNoLED)
    {
        mOwner->WriteLED(mLEDByte, mLEDMask, false);
    }
}

cSurfaceLEDDriver::cSurfaceLEDDriver(const char* name, IcSwitchLEDBoard* owner, UBYTE ledByte, UBYTE ledMask)
    : cLEDBaseDriver(name)
    , mOwner(owner)
    , mLEDByte(ledByte)
    , mLEDMask(ledMask)
{
    mOwner->WriteLED(mLEDByte, mLEDMask, false);
}

cSurfaceLEDDriver::~cSurfaceLEDDriver() = default;

void cSurfaceLEDDriver::SetState(UBYTE state)
{
    mState = state != 0;
    if (mEnabled)
    {
        mOwner->WriteLED(mLEDByte, mLEDMask, mState);
    }
}

void cSurfaceLEDDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    mOwner->WriteLED(mLEDByte, mLEDMask, mState && mEnabled);
}
