#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

// "MIDI MMC Mediator": turns the six transport keys (parameters 0 to 5: play, pause, stop, fast forward,
// rewind, record) into MIDI Machine Control messages F0 7F id 06 command F7 on parameter 6, addressed to
// the device identifier of parameter 7. Runs on the message-dispatch thread.
class cMIDIMMCMediatorNetObj : public cNetObject, public sMIDIMMCMediatorParameters
{
public:
    cMIDIMMCMediatorNetObj();
    ~cMIDIMMCMediatorNetObj() override;

    // Above 15 logs "MIDI Channel Out of range" and stores 0.
    void SetMIDIChannelNumber(UBYTE identifier);
    UBYTE GetDeviceIdentifier() const { return mDeviceIdentifier; }

private:
    // The keys, the machine control message and the identifier: their messages and the (empty) answers to a new
    // listener walk this table; a key or an identifier received is passed on as it came.
    using tRow = sParameterRow<cMIDIMMCMediatorNetObj>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMIDIMMCMediatorNetObj> kParameters;

    // Tells the listeners of the machine control message the command of a pressed key (0 to 5).
    void SendCommand(UWORD key);

    UBYTE mDeviceIdentifier = 0;
};
