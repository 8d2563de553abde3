#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/EQTypeSwitchDriver.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"

namespace
{
constexpr UWORD kSwitchState = PARAMETER_BASE + 0;
} // namespace

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName)
    : QObject(control)
{
    Bind(control, [&] { return new cSwitchWidgetDriver(control, driverName); });
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName,
                                                         int band)
    : QObject(control)
{
    Bind(control, [&] { return new cEQTypeSwitchDriver(control, driverName, band); });
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlObject* control, const char* driverName)
    : QObject(control)
{
    Bind(control, [&] { return new cSwitchWidgetDriver(control, driverName); });
}

cSwitchControlDriverWrapper::~cSwitchControlDriverWrapper()
{
    DeleteDriver();
}

void cSwitchControlDriverWrapper::Bind(QObject* control, const std::function<cSwitchWidgetDriver*()>& makeDriver)
{
    {
        // The driver registers its switch object.
        cRegistryLocker lock;
        mDriver = makeDriver();
    }
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
    if (control)
    {
        connect(control, SIGNAL(AboutToBeDeleted()), this, SLOT(SwitchControlAboutToBeDeleted()),
                Qt::DirectConnection);
    }
}

void cSwitchControlDriverWrapper::Link(const char* objectName, UWORD parameter, UBYTE unlink, UBYTE informNow)
{
    cNetObject* object = GetNetObject();
    if (!object)
    {
        return;
    }
    AddParameterLink(objectName, parameter, object->GetName(), kSwitchState, true, unlink != 0, informNow != 0);
}

cNetObject* cSwitchControlDriverWrapper::GetNetObject() const
{
    return mDriver ? mDriver->GetNetObject() : nullptr;
}

void cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted()
{
    DeleteDriver();
}

void cSwitchControlDriverWrapper::DeleteDriver()
{
    if (!mDriver)
    {
        return;
    }
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
}
