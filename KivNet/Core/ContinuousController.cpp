/*
 * Moves a control's state between its driver and the parameter messages of the network. On a tick
 * the controller polls the driver and informs listeners of what differs from its stored copy; a
 * received message goes the other way, into the driver, and the copy is refreshed so that the next
 * tick does not report the same change again. Values posted by the program take the queue back to
 * the controller itself and end in that same message path. A driver without a controller still
 * holds its range, but its post and link calls do nothing.
 */
#include "KivNet/Core/ContinuousController.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

cContinuousController::cContinuousController(const char* name, cContinuousControllerDriver* driver,
                                             UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, true, false)
    , mDriver(driver)
{
}

cContinuousController::~cContinuousController()
{
    // Unregistering in the destructor body comes before the members go, while virtual calls still
    // reach this class.
    Unregister();
}

void cContinuousController::ActionTick()
{
    const UWORD value = mDriver->GetValue();
    const UBYTE touched = mDriver->IsTouched();
    // The first tick only records the starting state, so a control that begins at 80 causes no
    // message until it leaves 80.
    if (mFirstTick)
    {
        mFirstTick = false;
        mValue = value;
        mTouchState = touched;
        return;
    }
    // Value and touch are compared separately, so one tick may send both messages, the value
    // first.
    if (value != mValue)
    {
        mValue = value;
        InformOwnUWORD(M_CONTINUOUS_CONTROLLER_VALUE, mValue);
    }
    if (touched != mTouchState)
    {
        mTouchState = touched;
        InformOwnUBYTE(M_CONTINUOUS_CONTROLLER_TOUCHED, mTouchState);
    }
}

void cContinuousController::HandleRange(const cKivNetMessage* message)
{
    const UWORD minimum = message->GetUWORD(0);
    const UWORD maximum = message->GetUWORD(2);
    // An inverted range is refused before anything changes; equal limits pass.
    if (maximum < minimum)
    {
        LOG_ERROR("ControllerRangeUpper = %d, is lower than ControllerRangeLower = %d", maximum, minimum);
        return;
    }
    // The range is set before the value, so the driver takes the value with its new limits already
    // in place.
    mDriver->SetRange(minimum, maximum, message->GetUBYTE(4) != 0);
    UWORD value;
    // Seven bytes or more carry a value in bytes 5 and 6. A shorter message keeps the current
    // value, pulled into the new limits: with mValue at 300, a range of 0 to 255 gives 255.
    if (message->GetLength() > 6)
    {
        value = message->GetUWORD(5);
    }
    else
    {
        value = mValue < minimum ? minimum : (mValue > maximum ? maximum : mValue);
    }
    mDriver->SetValue(value);
    // The driver may settle on another value than it was given, so the copy is read back from it.
    mValue = mDriver->GetValue();
}

void cContinuousController::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        // A message too short for its fields is dropped before the driver or the listeners see it.
        if (!RequireLength(message, 2))
        {
            return;
        }
        mDriver->SetValue(message->GetUWORD(0));
        // Reading back what the driver now holds keeps ActionTick from taking this setting for a
        // movement of the control.
        mValue = mDriver->GetValue();
        InformListeners(message);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        LOG_ERROR("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only");
        break;
    case M_CONTINUOUS_CONTROLLER_RANGE:
        if (!RequireLength(message, 5))
        {
            return;
        }
        HandleRange(message);
        InformListeners(message);
        break;
    case M_CONTINUOUS_CONTROLLER_FLAG:
        if (!RequireLength(message, 1))
        {
            return;
        }
        mDriver->SetFlag(message->GetUBYTE(0) != 0);
        InformListeners(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cContinuousController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case M_CONTINUOUS_CONTROLLER_VALUE:
        // A new listener gets the value last recorded by a tick or a message; the driver is not
        // polled for it.
        SendOwnUWORD(connectionId, handle, method, mValue);
        break;
    case M_CONTINUOUS_CONTROLLER_TOUCHED:
        SendOwnUBYTE(connectionId, handle, method, mTouchState);
        break;
    case M_CONTINUOUS_CONTROLLER_RANGE:
        // Same layout as HandleRange reads: minimum in bytes 0 and 1, maximum in 2 and 3, and the
        // minimum-is-off flag in byte 4.
        mControlMessage.SetLength(5);
        mControlMessage.SetUWORD(mDriver->GetMinimum(), 0);
        mControlMessage.SetUWORD(mDriver->GetMaximum(), 2);
        mControlMessage.SetUBYTE(mDriver->IsMinimumOff() ? 0xFF : 0, 4);
        SendControlMessage(connectionId, handle, method, 5);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}

namespace
{
// Clamps a posted value into the range, logging each correction with the caller's text.
UWORD ClampPostedValue(const char* format, UWORD minimum, UWORD maximum, UWORD value)
{
    if (value > maximum)
    {
        LOG_ERROR(format, minimum, maximum, value);
        value = maximum;
        // With inverted limits the minimum wins: for minimum 10, maximum 5 and value 7, the value
        // first becomes 5, then 10, and both steps are logged.
        if (maximum < minimum)
        {
            LOG_ERROR(format, minimum, maximum, value);
            value = minimum;
        }
    }
    else if (value < minimum)
    {
        LOG_ERROR(format, minimum, maximum, value);
        value = minimum;
    }
    return value;
}

// A message from the object to itself, to be posted through the queue.
void PrepareToSelf(cKivNetMessage& message, UWORD handle, UWORD method, UWORD length)
{
    message.mConnectionId = 0;
    message.mDestination = handle;
    message.mSource = handle;
    message.mMethod = method;
    message.SetLength(length);
}
} // namespace

void cContinuousController::PostContinuousControllerValue(UWORD value)
{
    // The limits are applied here because the value case of EntrypointMessage hands what it
    // receives straight to the driver.
    value = ClampPostedValue("PostContinuousControllerValue provided out of range value. Min:%d, Max:%d, Val:%d",
                             mDriver->GetMinimum(), mDriver->GetMaximum(), value);
    cKivNetMessage message;
    PrepareToSelf(message, GetHandle(), M_CONTINUOUS_CONTROLLER_VALUE, 2);
    message.SetUWORD(value, 0);
    PostNetMessage(&message);
}

void cContinuousController::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    value = ClampPostedValue("PostContinuousControllerRangeAndValue provided out of range values. Min:%d, Max:%d, Val:%d",
                             minimum, maximum, value);
    cKivNetMessage message;
    // Length 7 makes HandleRange use the value sent along instead of clamping the old one.
    PrepareToSelf(message, GetHandle(), M_CONTINUOUS_CONTROLLER_RANGE, 7);
    message.SetUWORD(minimum, 0);
    message.SetUWORD(maximum, 2);
    // The caller gives no minimum-is-off flag, so the driver's present one is sent back unchanged.
    message.SetUBYTE(mDriver->IsMinimumOff() ? 0xFF : 0, 4);
    message.SetUWORD(value, 5);
    PostNetMessage(&message);
    // The range message sets the value without a value message to the listeners, so a second
    // message brings it to those linked to the value alone.
    message.mMethod = M_CONTINUOUS_CONTROLLER_VALUE;
    message.SetLength(2);
    message.SetUWORD(value, 0);
    PostNetMessage(&message);
}

cContinuousControllerWithDelta::cContinuousControllerWithDelta(const char* name,
                                                               cContinuousControllerWithDeltaDriver* driver,
                                                               UWORD numberOfParameters)
    : cContinuousController(name, driver, numberOfParameters)
    , mDeltaDriver(driver)
{
}

cContinuousControllerWithDelta::~cContinuousControllerWithDelta()
{
    // Done here as well as in the base, since by the time the base destructor runs the overrides
    // of this class are out of reach.
    Unregister();
}

void cContinuousControllerWithDelta::ActionTick()
{
    // The delta is sent ahead of the base's tick and does not wait for its first-tick recording,
    // so movement counts from the very first tick.
    const SWORD delta = mDeltaDriver->GetDelta();
    if (delta != 0)
    {
        // The sign survives the cast: -1 travels as 0xFFFF and GetSWORD reads it as -1 again.
        InformOwnUWORD(M_CONTINUOUS_CONTROLLER_DELTA, static_cast<UWORD>(delta));
    }
    cContinuousController::ActionTick();
}

void cContinuousControllerWithDelta::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_CONTINUOUS_CONTROLLER_DELTA)
    {
        cContinuousController::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 2))
    {
        return;
    }
    // mValue is left alone, so if the delta moves the driver's value, a later ActionTick reports
    // that as an ordinary value change.
    mDeltaDriver->ApplyDelta(message->GetSWORD(0));
    InformListeners(message);
}

cContinuousControllerDriver::cContinuousControllerDriver(const char* name, UWORD minimum, UWORD maximum,
                                                         bool minimumIsOff, bool create)
    : cContinuousControllerDriver(sNoController{}, minimum, maximum, minimumIsOff)
{
    // Without a name, or with create false, mNetObject stays null.
    if (create && name && *name)
    {
        mNetObject = new cContinuousController(name, this);
    }
}

cContinuousControllerDriver::cContinuousControllerDriver(sNoController, UWORD minimum, UWORD maximum,
                                                         bool minimumIsOff)
    : mMinimum(minimum)
    , mMaximum(maximum)
    , mNumberOfSteps(maximum > minimum ? static_cast<UWORD>(maximum - minimum) : 1)
    , mMinimumIsOff(minimumIsOff)
{
}

cContinuousControllerDriver::~cContinuousControllerDriver()
{
    DeleteNetObject();
}

void cContinuousControllerDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    mMinimum = minimum;
    mMaximum = maximum;
    mMinimumIsOff = minimumIsOff;
    mNumberOfSteps = maximum > minimum ? static_cast<UWORD>(maximum - minimum) : 1;
}

void cContinuousControllerDriver::SetFlag(bool flag)
{
    mFlag = flag;
}

void cContinuousControllerDriver::PostValue(UWORD value)
{
    if (cContinuousController* controller = GetController())
    {
        controller->PostContinuousControllerValue(value);
    }
}

void cContinuousControllerDriver::PostRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    if (cContinuousController* controller = GetController())
    {
        controller->PostContinuousControllerRangeAndValue(minimum, maximum, value);
    }
}

void cContinuousControllerDriver::LinkValue(const char* path, UWORD method, bool unlink, bool bothWays)
{
    if (mNetObject)
    {
        // The other object's parameter comes first and the controller's second; LinkValueTo swaps
        // the two ends.
        AddParameterLink(path, method, mNetObject->GetName(), M_CONTINUOUS_CONTROLLER_VALUE, bothWays, unlink, true);
    }
}

void cContinuousControllerDriver::LinkValueTo(const char* path, UWORD method, bool unlink, bool bothWays)
{
    if (mNetObject)
    {
        AddParameterLink(mNetObject->GetName(), M_CONTINUOUS_CONTROLLER_VALUE, path, method, bothWays, unlink, true);
    }
}

void cContinuousControllerDriver::LinkRange(const char* path, UWORD method, bool unlink)
{
    if (mNetObject)
    {
        AddParameterLink(path, method, mNetObject->GetName(), M_CONTINUOUS_CONTROLLER_RANGE, false, unlink, true);
    }
}

cContinuousControllerWithDeltaDriver::cContinuousControllerWithDeltaDriver(const char* name, UWORD minimum,
                                                                           UWORD maximum, bool minimumIsOff,
                                                                           bool create)
    : cContinuousControllerDriver(sNoController{}, minimum, maximum, minimumIsOff)
{
    if (create && name && *name)
    {
        mNetObject = new cContinuousControllerWithDelta(name, this);
    }
}

cContinuousControllerWithDeltaDriver::~cContinuousControllerWithDeltaDriver() = default;
