#pragma once

#include "KivNet/Core/KivNetTypes.h"

class QWidget;

// What a value interpreter needs of the external-controller manager (the touch-and-turn encoder beside the
// screen), which lives above the widgets: whether there is an encoder, attaching and releasing a control, and
// forgetting a control that is about to go. The manager implements it. GUI thread.
class cExternalControllerInterface
{
public:
    enum eControlType
    {
        CONTROL_ABSOLUTE = 0,
        CONTROL_RELATIVE = 1,
    };

    virtual ~cExternalControllerInterface() = default;

    virtual bool HasExternalController() const = 0;
    virtual void ConnectWidget(QWidget* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                               eControlType type) = 0;
    virtual void DisconnectWidget(QWidget* widget) = 0;
    virtual void ForgetWidget(QWidget* widget) = 0;
};
