/*
 * Makes one driver of the chosen kind for a control and connects it to the texts, the
 * touch-and-turn requests and the control's deletion signal. The constructors that take a control
 * go through CreateUserControlDriver, which sets the starting value and format, makes the driver
 * and only then connects the signals. At most one of mContinuousDriver and mNonLinearDriver is
 * set, and DriverAboutToBeDeleted clears both. The other methods test these pointers, so they
 * still work on an attachment without a driver: posts do nothing and the maximum is 0.
 */
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Binding/UserControl.h"

cUserControlDriverWrapper::cUserControlDriverWrapper(sKivCCFormat format, cUserControl* control,
                                                     const char* driverName, UWORD minimum, UWORD maximum,
                                                     UBYTE minimumIsOff, cExternalControllerInterface* manager,
                                                     eUserControlDriverKind kind)
    : cKivCCValueInterpreterQObject(minimum, format, control)
    , cControlAttachment(this)
    , mKind(kind == NON_LINEAR ? LINEAR : kind)
{
    // A range cannot stand in for a table, so mKind was already set to LINEAR in the initializer
    // list and the driver below is made from the range.
    if (kind == NON_LINEAR)
    {
        LOG_ERROR("NON_LINEAR wrapper %s without a table: made LINEAR", driverName ? driverName : "");
    }
    CreateUserControlDriver(format, control, driverName, minimum, maximum, minimumIsOff, nullptr, manager);
}

cUserControlDriverWrapper::cUserControlDriverWrapper(sKivCCFormat format, cUserControl* control,
                                                     const char* driverName, const sNonLinearTable* table,
                                                     cExternalControllerInterface* manager)
    : cKivCCValueInterpreterQObject(FirstNonLinearValue(table), format, control)
    , cControlAttachment(this)
    , mKind(NON_LINEAR)
{
    // The zero range is a placeholder: for this kind the starting value and the driver both come
    // from the table.
    CreateUserControlDriver(format, control, driverName, 0, 0, 0, table, manager);
}

// The interpreter starts with value 0 and an empty format, which CreateUserControlDriver replaces
// through StartWith.
cUserControlDriverWrapper::cUserControlDriverWrapper(QObject* parent, eUserControlDriverKind kind)
    : cKivCCValueInterpreterQObject(0, sKivCCFormat{}, parent)
    , cControlAttachment(this)
    , mKind(kind)
{
}

cUserControlDriverWrapper::~cUserControlDriverWrapper()
{
    // Called from this destructor because virtual calls made once a base destructor runs no longer
    // reach this class's DriverAboutToBeDeleted.
    ReleaseDriver();
}

void cUserControlDriverWrapper::CreateUserControlDriver(sKivCCFormat format, cUserControl* control,
                                                        const char* driverName, UWORD minimum, UWORD maximum,
                                                        UBYTE minimumIsOff, const sNonLinearTable* table,
                                                        cExternalControllerInterface* manager)
{
    // Returning here leaves a valid attachment without a driver, for which GetDriverQObject gives
    // null.
    if (!control || !driverName)
    {
        LOG_ERROR("Driver wrapper %s without a control", driverName ? driverName : "");
        return;
    }
    // Comes before the driver is made, so that a value the driver hands over is not overwritten by
    // the starting one.
    StartWith(mKind == NON_LINEAR ? FirstNonLinearValue(table) : minimum, format);
    // The driver hands its values to this attachment, whose texts the control shows.
    switch (mKind)
    {
    case DELTA:
        mContinuousDriver = CreateDriver<cUserControlCCDeltaDriver>([&] {
            auto* driver = new cUserControlCCDeltaDriver(control, driverName, minimum, maximum, minimumIsOff);
            // Set inside the callable, so that the interpreter is in place before CreateDriver
            // returns and no tick finds a finished driver without it.
            driver->SetTexts(this);
            return driver;
        });
        break;
    case LINEAR:
        mContinuousDriver = CreateDriver<cUserControlCCDriver>([&] {
            auto* driver = new cUserControlCCDriver(control, driverName, minimum, maximum, minimumIsOff);
            driver->SetTexts(this);
            return driver;
        });
        break;
    case NON_LINEAR:
        mNonLinearDriver = CreateDriver<cUserControlNonLinearDriver>(
            [&] { return new cUserControlNonLinearDriver(control, driverName, table, this); });
        break;
    }
    // Without a driver nothing is connected, and there is no network object to name the
    // touch-and-turn attachment.
    if (!HasDriver())
    {
        return;
    }
    if (mKind == NON_LINEAR)
    {
        AttachNonLinearControl(*this, control, GetNetObject(), manager);
        // Only the table driver follows the control's moves by signal; the continuous kinds read
        // the position on each tick. StorePosition does not emit PositionChanged, so a move from
        // the network does not come back through here.
        connect(control, &cUserControl::PositionChanged, this, &cUserControlDriverWrapper::UserControlPositionChanged);
    }
    else
    {
        AttachContinuousControl(*this, control, GetNetObject(), manager, mKind == DELTA);
    }
    // The signal is named through cValueInterpreterQObject because this class's slot of the same
    // name hides it.
    connect(this, &cValueInterpreterQObject::ValueChanged, this, &cUserControlDriverWrapper::ValueChanged);
    // The slot is passed as text and looked up at run time, so renaming it without changing this
    // string still compiles but breaks the connection.
    ConnectControl(control, SLOT(UserControlAboutToBeDeleted()));
}

cValueInterpreterQObject* cUserControlDriverWrapper::GetDriverQObject() const
{
    // The cast lets a const method hand out the object itself, which callers use as a modifiable
    // interpreter.
    return HasDriver() ? const_cast<cUserControlDriverWrapper*>(this) : nullptr;
}

cNonLinearContCntrDriver* cUserControlDriverWrapper::GetNonLinearDriver() const
{
    // Defined here because the conversion to the base pointer needs the full driver type, which
    // the header only declares.
    return mNonLinearDriver;
}

void cUserControlDriverWrapper::ValueChanged()
{
}

void cUserControlDriverWrapper::UserControlAboutToBeDeleted()
{
    ReleaseDriver();
}

void cUserControlDriverWrapper::UserControlPositionChanged(float Position)
{
    // The control can outlive the driver and still report moves after ReleaseDriver.
    if (mNonLinearDriver)
    {
        mNonLinearDriver->ControlMoved(Position);
    }
}

void cUserControlDriverWrapper::PostContinuousControllerValue(UWORD value)
{
    // The kind is tested before the pointer, so the wrong call is logged even when there is no
    // driver.
    if (mKind == NON_LINEAR)
    {
        LOG_ERROR("PostContinuousControllerValue called for NON_LINEAR");
        return;
    }
    if (mContinuousDriver)
    {
        mContinuousDriver->PostValue(value);
    }
}

void cUserControlDriverWrapper::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    if (mKind == NON_LINEAR)
    {
        LOG_ERROR("PostContinuousControllerRangeAndValue called for NON_LINEAR");
        return;
    }
    if (mContinuousDriver)
    {
        mContinuousDriver->PostRangeAndValue(minimum, maximum, value);
    }
}

UWORD cUserControlDriverWrapper::GetMaximum() const
{
    if (mContinuousDriver)
    {
        return mContinuousDriver->GetMaximum();
    }
    return mNonLinearDriver ? mNonLinearDriver->GetMaximumValue() : 0;
}

UWORD cUserControlDriverWrapper::RangeParameter() const
{
    return mKind == NON_LINEAR ? 0 : M_CONTINUOUS_CONTROLLER_RANGE;
}

QByteArray cUserControlDriverWrapper::KindLabel() const
{
    switch (mKind)
    {
    case DELTA:
        return QByteArrayLiteral("DELTA");
    case LINEAR:
        return QByteArrayLiteral("LINEAR");
    case NON_LINEAR:
        // Leaves the switch for the return below it, which also gives the function a result after
        // the switch.
        break;
    }
    return QByteArrayLiteral("NON_LINEAR");
}

void cUserControlDriverWrapper::DriverAboutToBeDeleted()
{
    // The control goes: the touch-and-turn encoder lets it go with its driver.
    ForgetUserControl();
    // Cleared so that later posts, position reports and GetMaximum do not reach a deleted driver.
    mContinuousDriver = nullptr;
    mNonLinearDriver = nullptr;
}
