#pragma once

#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/InfiniteRotaryAttachment.h"

// The external-controller manager as the endless rotaries' attachment to the touch-and-turn control: the
// rotaries' drivers live below the managers and reach the manager only through this. GUI thread.
class cInfiniteRotaryControllerAttachment : public cInfiniteRotaryAttachment
{
public:
    explicit cInfiniteRotaryControllerAttachment(cExternalControllerManagerBase* manager)
        : mManager(manager)
    {
    }

    bool HasExternalController() const override { return mManager && mManager->HasExternalController(); }
    void ConnectWidget(QWidget* widget, const char* objectPath, UWORD parameter, UWORD rangeParameter,
                       UWORD controlType) override
    {
        if (mManager)
        {
            mManager->ConnectWidget(widget, objectPath, parameter, rangeParameter,
                                    static_cast<cExternalControllerManagerBase::eControlType>(controlType));
        }
    }
    void DisconnectWidget(QWidget* widget) override
    {
        if (mManager)
        {
            mManager->DisconnectWidget(widget);
        }
    }
    void ForgetWidget(QWidget* widget) override
    {
        if (mManager)
        {
            mManager->ForgetWidget(widget);
        }
    }

private:
    cExternalControllerManagerBase* mManager;
};
