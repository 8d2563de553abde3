#pragma once

#include "KivNet/Core/NetObject.h"

// "MIDI MMC Mediator": turns the six transport keys (parameters 0 to 5: play, pause, stop, fast forward,
// rewind, record) into MIDI Machine Control messages F0 7F id 06 command F7 on parameter 6, addressed to
// the device identifier of parameter 7. Runs on the message-dispatch thread.
class cMIDIMMCMediatorNetObj : public cNetObject
{
public:
    enum eParameter : UWORD
    {
        P_PLAY = PARAMETER_BASE + 0,
        P_PAUSE = PARAMETER_BASE + 1,
        P_STOP = PARAMETER_BASE + 2,
        P_FAST_FORWARD = PARAMETER_BASE + 3,
        P_REWIND = PARAMETER_BASE + 4,
        P_RECORD = PARAMETER_BASE + 5,
        P_MMC_MESSAGE = PARAMETER_BASE + 6,
        P_DEVICE_ID = PARAMETER_BASE + 7,
    };
    static constexpr UWORD kParameters = 8;

    cMIDIMMCMediatorNetObj();
    ~cMIDIMMCMediatorNetObj() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Above 15 logs "MIDI Channel Out of range" and stores 0.
    void SetMIDIChannelNumber(UBYTE identifier);
    UBYTE GetDeviceIdentifier() const { return mDeviceIdentifier; }

private:
    UBYTE mDeviceIdentifier = 0;
};
