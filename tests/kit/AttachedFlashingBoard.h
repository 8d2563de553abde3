#pragma once

#include "Platform/BoardDevice.h"
#include "Platform/BoardFlashSimulator.h"

// The firmware loader of one of the console's boards, answering in-process at its node path while the object
// lives ("/dev/kiv_usb_dsp", "/dev/kiv_usb_proc", "/dev/kiv_usb_motor"), with that board's version text.
class cAttachedFlashingBoard : public cFlashingBoardSimulator
{
public:
    explicit cAttachedFlashingBoard(const char* nodePath)
        : cFlashingBoardSimulator(VersionTextFor(QString::fromLatin1(nodePath)))
        , mAttachment(QString::fromLatin1(nodePath), this)
    {
    }

private:
    cBoardAttachment mAttachment;
};
