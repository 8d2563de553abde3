/*
 * Passes the state byte received by an LED object on to a widget or a Qt signal, and requests the
 * parameter links that feed it. Both drivers link through LinkLEDObject, which takes the target's
 * name from the driver's own LED object; they differ in what SetState does with the byte.
 */
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"

void LinkLEDObject(const cLEDBaseDriver& driver, const char* path, UWORD parameter, bool unlink)
{
    const cLEDObject* object = driver.GetLEDObject();
    if (!object || !path)
    {
        LOG_ERROR("LED link without %s", object ? "a path" : "an LED object");
        return;
    }
    AddParameterLink(path, parameter, object->GetName(), M_LED_STATE, false, unlink, true);
}

cLEDWidgetDriver::cLEDWidgetDriver(cLEDWidget* widget, const char* name)
    : cLEDBaseDriver(name)
    , mWidget(widget)
{
    // A null widget is logged but accepted: SetState then does nothing, while Link does not depend
    // on the widget.
    if (mWidget)
    {
        mWidget->setObjectName(QString::fromLatin1(name));
    }
    else
    {
        LOG_ERROR("LED driver %s without a widget", name);
    }
}

cLEDWidgetDriver::~cLEDWidgetDriver() = default;

void cLEDWidgetDriver::SetState(UBYTE state)
{
    if (mWidget)
    {
        mWidget->SetLED(state);
    }
}

void cLEDWidgetDriver::Link(const char* path, UWORD parameter, bool unlink)
{
    LinkLEDObject(*this, path, parameter, unlink);
}

cLEDDriverQObject::cLEDDriverQObject(const char* name, QObject* parent)
    : QObject(parent)
    , cLEDBaseDriver(name)
{
    RegisterSwitchStateType(); // the state byte travels in queued signals
}

cLEDDriverQObject::~cLEDDriverQObject() = default;

void cLEDDriverQObject::SetState(UBYTE state)
{
    // Stored before the signal, so a directly called receiver already finds this state through
    // GetState.
    mState.store(state);
    emit StateChanged(state);
}

void cLEDDriverQObject::Link(const char* path, UWORD parameter, bool unlink)
{
    LinkLEDObject(*this, path, parameter, unlink);
}
