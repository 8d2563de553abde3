/*
 * Makes the state type known to Qt whenever a switch control is built, and announces deletion by
 * signal from the destructors.
 */
#include "Oru-Core/Components/Binding/SwitchControl.h"

#include <QMetaType>

void RegisterSwitchStateType()
{
    // The function-local static runs the registration on the first call and skips it later, even
    // when threads arrive together.
    static const int type = qRegisterMetaType<UBYTE>("UBYTE");
    (void)type;
}

cSwitchControlWidget::cSwitchControlWidget(QWidget* parent)
    : QWidget(parent)
{
    RegisterSwitchStateType();
}

cSwitchControlWidget::~cSwitchControlWidget()
{
    emit AboutToBeDeleted();
}

void cSwitchControlWidget::SetName(const char* name)
{
    setObjectName(QString::fromLatin1(name));
}

void cSwitchControlWidget::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}

cSwitchControlObject::cSwitchControlObject(QObject* parent)
    : QObject(parent)
{
    RegisterSwitchStateType();
}

cSwitchControlObject::~cSwitchControlObject()
{
    emit AboutToBeDeleted();
}

void cSwitchControlObject::SetName(const char* name)
{
    setObjectName(QString::fromLatin1(name));
}
