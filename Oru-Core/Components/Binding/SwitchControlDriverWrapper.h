#pragma once

#include "Oru-Core/Components/Binding/ControlBinding.h"

class cNetObject;
class cSwitchControlObject;
class cSwitchControlWidget;
class cSwitchWidgetDriver;

// Binds a switch control to a network object as a form does: it creates the control's driver (whose switch
// object is registered under the driver's name and names the control), links the driver to a parameter of a
// named object, passes on the states that arrive from the network (Pressed), and deletes the driver when the
// control announces its deletion (the shared rules of cControlBinding). A child of its control.
class cSwitchControlDriverWrapper : public cControlBinding
{
    Q_OBJECT

public:
    cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName);
    // An EQ type switch of band 0 or 1, whose driver translates its states to the band's type values.
    cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName, int band);
    cSwitchControlDriverWrapper(cSwitchControlObject* control, const char* driverName);
    ~cSwitchControlDriverWrapper() override;

    using cControlBinding::Link;
    // A two-way link between that parameter of the named object and the switch (0x1000); with informNow the
    // switch takes the parameter's value at once.
    void Link(const char* objectName, UWORD parameter, UBYTE unlink, UBYTE informNow);
    cSwitchWidgetDriver* GetDriver() const { return mDriver; }

signals:
    void Pressed(UBYTE Pressed);

protected:
    QByteArray KindLabel() const override;
    void DriverAboutToBeDeleted() override;

private:
    void Bind(cSwitchWidgetDriver* driver);

    cSwitchWidgetDriver* mDriver = nullptr;
};
