#pragma once

#include "Platform/BoardDevice.h"
#include "Platform/SurfaceBoardSimulator.h"

#include <QString>

// The surface processing board's simulator answering at its node path ("/dev/kiv_usb_proc") for the test's
// lifetime. Create it before the USB manager and let it outlive the manager.
class cSimulatedSurfaceBoard : public cSurfaceBoardSimulator
{
public:
    explicit cSimulatedSurfaceBoard(const QString& nodePath = QStringLiteral("/dev/kiv_usb_proc"))
        : mAttachment(nodePath, this)
    {
    }

private:
    cBoardAttachment mAttachment;
};
