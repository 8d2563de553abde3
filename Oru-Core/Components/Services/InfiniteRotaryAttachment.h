#pragma once

#include "KivNet/Core/KivNetTypes.h"

class QWidget;

// What an endless rotary needs of the surface's touch-and-turn attachment (the external-controller manager,
// which lives above the widgets): whether the console has the control, and attaching, detaching and forgetting
// one widget. Control type 1 is the delta link (the control's method 0x1004, both ways). GUI thread.
class cInfiniteRotaryAttachment
{
public:
    static constexpr UWORD kControlTypeDelta = 1;

    virtual ~cInfiniteRotaryAttachment() = default;

    virtual bool HasExternalController() const = 0;
    virtual void ConnectWidget(QWidget* widget, const char* objectPath, UWORD parameter, UWORD rangeParameter,
                               UWORD controlType) = 0;
    virtual void DisconnectWidget(QWidget* widget) = 0;
    // The widget is being destroyed: forgotten without any message.
    virtual void ForgetWidget(QWidget* widget) = 0;
};
