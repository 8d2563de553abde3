/*
 * Builds the driver that fits the control, relays its Pressed signal and adds links to it. The
 * three constructors differ in control type and driver class, but all end in Bind, which stores
 * the pointer and connects the signal.
 */
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"

#include "Oru-Core/Components/Binding/EQTypeSwitchDriver.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName)
    : cControlBinding(control)
{
    Bind(CreateDriver<cSwitchWidgetDriver>([&] { return new cSwitchWidgetDriver(control, driverName); }));
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName,
                                                         int band)
    : cControlBinding(control)
{
    Bind(CreateDriver<cEQTypeSwitchDriver>([&] { return new cEQTypeSwitchDriver(control, driverName, band); }));
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlObject* control, const char* driverName)
    : cControlBinding(control)
{
    Bind(CreateDriver<cSwitchWidgetDriver>([&] { return new cSwitchWidgetDriver(control, driverName); }));
}

cSwitchControlDriverWrapper::~cSwitchControlDriverWrapper()
{
    // Done here rather than left to the base destructor, where virtual calls would no longer reach
    // this class's overrides.
    ReleaseDriver();
}

void cSwitchControlDriverWrapper::Bind(cSwitchWidgetDriver* driver)
{
    mDriver = driver;
    // Signal joined to signal: a state emitted by the driver leaves the wrapper unchanged.
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
}

void cSwitchControlDriverWrapper::Link(const char* objectName, UWORD parameter, UBYTE unlink, UBYTE informNow)
{
    // A nonzero informNow counts as true, so 2 acts like 1.
    AddLink(objectName, parameter, ValueParameter(), true, true, unlink, informNow != 0);
}

QByteArray cSwitchControlDriverWrapper::KindLabel() const
{
    return QByteArrayLiteral("Switch");
}

void cSwitchControlDriverWrapper::DriverAboutToBeDeleted()
{
    // From here on GetDriver returns null instead of a dangling pointer.
    mDriver = nullptr;
}
