#include "Oru-Core/Components/SwitchControl.h"

cSwitchControlWidget::cSwitchControlWidget(QWidget* parent)
    : QWidget(parent)
{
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
}

cSwitchControlObject::~cSwitchControlObject()
{
    emit AboutToBeDeleted();
}

void cSwitchControlObject::SetName(const char* name)
{
    setObjectName(QString::fromLatin1(name));
}
