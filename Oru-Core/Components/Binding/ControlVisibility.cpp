/*
 * Turns a state received by a switch driver into show and hide requests: the driver hands the
 * state to its manager, whose subclass picks the controls and calls ShowControl for them.
 */
#include "Oru-Core/Components/Binding/ControlVisibility.h"

#include "Oru-Core/Components/Binding/UserControl.h"

cUserControlVisibilityManagerInterface::cUserControlVisibilityManagerInterface(QObject* parent)
    : QObject(parent)
{
}

cUserControlVisibilityManagerInterface::~cUserControlVisibilityManagerInterface() = default;

void cUserControlVisibilityManagerInterface::ShowControl(cUserControl* control, bool visible)
{
    if (!control)
    {
        return;
    }
    if (visible)
    {
        emit control->RequestShow();
    }
    else
    {
        emit control->RequestHide();
    }
}

cUserControlVisibilityDriver::cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager,
                                                           const char* name)
    : cSwitchBaseDriver(name)
    , mManager(manager)
{
    if (mManager)
    {
        mManager->setObjectName(QString::fromLatin1(name));
    }
}

cUserControlVisibilityDriver::~cUserControlVisibilityDriver()
{
    DeleteNetObject();
}

void cUserControlVisibilityDriver::SetStateFromNetwork(UBYTE state)
{
    // A state that arrives before the manager has its controls is dropped here, not stored, so
    // becoming configured later does not replay it.
    if (mManager && mManager->IsConfigured())
    {
        mManager->SetVisibility(state);
    }
}
