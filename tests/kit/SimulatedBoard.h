#pragma once

#include "Platform/BoardDevice.h"
#include "Platform/BoardSimulator.h"

#include <QString>

// A board simulator answering at a node path ("/dev/kiv_usb_dsp" by default) for the test's lifetime:
// whatever opens that node in this process talks to it. Create it before the USB manager and let it
// outlive the manager.
class cSimulatedBoard : public cBoardSimulator
{
public:
    explicit cSimulatedBoard(const QString& nodePath = QStringLiteral("/dev/kiv_usb_dsp"))
        : mAttachment(nodePath, this)
    {
    }

private:
    cBoardAttachment mAttachment;
};
