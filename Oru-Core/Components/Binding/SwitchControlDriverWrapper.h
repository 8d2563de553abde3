#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>

#include <functional>

class cNetObject;
class cSwitchControlObject;
class cSwitchControlWidget;
class cSwitchWidgetDriver;

// Binds a switch control to a network object as a form does: it creates the control's driver (whose switch
// object is registered under the driver's name and names the control), links the driver to a parameter of a
// named object, passes on the states that arrive from the network (Pressed), and deletes the driver when the
// control announces its deletion. A child of its control. GUI thread; the driver is made and deleted under
// the registry lock.
class cSwitchControlDriverWrapper : public QObject
{
    Q_OBJECT

public:
    cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName);
    // An EQ type switch of band 0 or 1, whose driver translates its states to the band's type values.
    cSwitchControlDriverWrapper(cSwitchControlWidget* control, const char* driverName, int band);
    cSwitchControlDriverWrapper(cSwitchControlObject* control, const char* driverName);
    ~cSwitchControlDriverWrapper() override;

    // A two-way link between that parameter of the named object and the switch (0x1000); with informNow the
    // switch takes the parameter's value at once.
    void Link(const char* objectName, UWORD parameter, UBYTE unlink, UBYTE informNow);
    // The driver's switch object (null after the control went).
    cNetObject* GetNetObject() const;
    cSwitchWidgetDriver* GetDriver() const { return mDriver; }

signals:
    void Pressed(UBYTE Pressed);

protected slots:
    void SwitchControlAboutToBeDeleted();

private:
    // Makes the driver under the registry lock and connects it and the control.
    void Bind(QObject* control, const std::function<cSwitchWidgetDriver*()>& makeDriver);
    void DeleteDriver();

    cSwitchWidgetDriver* mDriver = nullptr;
};
