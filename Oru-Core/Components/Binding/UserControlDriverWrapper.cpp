#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Binding/UserControl.h"

cUserControlDriverWrapper::cUserControlDriverWrapper(sKivCCFormat format, cUserControl* control,
                                                     const char* driverName, UWORD minimum, UWORD maximum,
                                                     UBYTE minimumIsOff, cExternalControllerInterface* manager,
                                                     eUserControlDriverKind kind)
    : cControlBinding(control)
    , mKind(kind == NON_LINEAR ? LINEAR : kind)
{
    if (kind == NON_LINEAR)
    {
        LOG_ERROR("NON_LINEAR wrapper %s without a table: made LINEAR", driverName ? driverName : "");
    }
    CreateUserControlDriver(format, control, driverName, minimum, maximum, minimumIsOff, nullptr, manager);
}

cUserControlDriverWrapper::cUserControlDriverWrapper(sKivCCFormat format, cUserControl* control,
                                                     const char* driverName, const sNonLinearTable* table,
                                                     cExternalControllerInterface* manager)
    : cControlBinding(control)
    , mKind(NON_LINEAR)
{
    CreateUserControlDriver(format, control, driverName, 0, 0, 0, table, manager);
}

cUserControlDriverWrapper::cUserControlDriverWrapper(QObject* parent, eUserControlDriverKind kind)
    : cControlBinding(parent)
    , mKind(kind)
{
}

cUserControlDriverWrapper::~cUserControlDriverWrapper()
{
    ReleaseDriver();
}

void cUserControlDriverWrapper::CreateUserControlDriver(sKivCCFormat format, cUserControl* control,
                                                        const char* driverName, UWORD minimum, UWORD maximum,
                                                        UBYTE minimumIsOff, const sNonLinearTable* table,
                                                        cExternalControllerInterface* manager)
{
    if (!control || !driverName)
    {
        LOG_ERROR("Driver wrapper %s without a control", driverName ? driverName : "");
        return;
    }
    // The driver objects are made with the control as provisional Qt parent; the wrapper owns them.
    switch (mKind)
    {
    case DELTA:
    {
        auto* driver = CreateDriver<cUserControlCCDeltaDriverQObject>([&] {
            return new cUserControlCCDeltaDriverQObject(format, control, driverName, minimum, maximum, minimumIsOff,
                                                        manager);
        });
        mContinuousDriver = driver;
        mDriverObject = driver;
        break;
    }
    case LINEAR:
    {
        auto* driver = CreateDriver<cUserControlCCDriverQObject>([&] {
            return new cUserControlCCDriverQObject(format, control, driverName, minimum, maximum, minimumIsOff,
                                                   manager);
        });
        mContinuousDriver = driver;
        mDriverObject = driver;
        break;
    }
    case NON_LINEAR:
    {
        auto* driver = CreateDriver<cUserControlNonLinearCCDriverQObject>(
            [&] { return new cUserControlNonLinearCCDriverQObject(format, control, driverName, table, manager); });
        mNonLinearDriver = driver;
        mDriverObject = driver;
        break;
    }
    }
    if (mDriverObject)
    {
        mDriverObject->setParent(nullptr);
        connect(mDriverObject, &cValueInterpreterQObject::ValueChanged, this, &cUserControlDriverWrapper::ValueChanged);
    }
}

void cUserControlDriverWrapper::ValueChanged()
{
}

void cUserControlDriverWrapper::PostContinuousControllerValue(UWORD value)
{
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
        break;
    }
    return QByteArrayLiteral("NON_LINEAR");
}

void cUserControlDriverWrapper::DriverAboutToBeDeleted()
{
    mContinuousDriver = nullptr;
    mNonLinearDriver = nullptr;
    mDriverObject = nullptr;
}
