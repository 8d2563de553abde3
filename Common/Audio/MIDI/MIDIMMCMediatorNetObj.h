#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"

// "MIDI MMC Mediator": turns the six transport keys (parameters 0 to 5: play, pause, stop, fast forward,
// rewind, record) into MIDI Machine Control messages F0 7F id 06 command F7 on parameter 6, addressed to
// the device identifier of parameter 7. Runs on the message-dispatch thread.
class cMIDIMMCMediatorNetObj : public cNetObject, public sMIDIMMCMediatorParameters
{
public:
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
