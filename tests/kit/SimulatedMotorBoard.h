#pragma once

#include "Platform/BoardDevice.h"
#include "Platform/MotorBoardSimulator.h"

#include <QString>

// The motor-fader board's simulator answering at its node path ("/dev/kiv_usb_motor") for the test's
// lifetime. Create it before the USB manager and let it outlive the manager.
class cSimulatedMotorBoard : public cMotorBoardSimulator
{
public:
    explicit cSimulatedMotorBoard(const QString& nodePath = QStringLiteral("/dev/kiv_usb_motor"))
        : mAttachment(nodePath, this)
    {
    }

private:
    cBoardAttachment mAttachment;
};
