#include "Common/Audio/MIDI/MIDIMMCMediatorNetObj.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// The MMC command of each transport key, parameters 0 to 5.
constexpr UBYTE kCommands[] = {0x02, 0x09, 0x01, 0x04, 0x05, 0x06};
} // namespace

cMIDIMMCMediatorNetObj::cMIDIMMCMediatorNetObj()
    : cNetObject(ObjectName(OBJECT_MIDI_MMC_MEDIATOR), kParameters, false, false)
{
}

cMIDIMMCMediatorNetObj::~cMIDIMMCMediatorNetObj()
{
    Unregister();
}

void cMIDIMMCMediatorNetObj::SetMIDIChannelNumber(UBYTE identifier)
{
    if (identifier > 15)
    {
        LOG_ERROR("MIDI Channel Out of range");
        identifier = 0;
    }
    mDeviceIdentifier = identifier;
}

void cMIDIMMCMediatorNetObj::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method >= P_PLAY && method <= P_RECORD)
    {
        if (message->GetLength() >= 1 && message->GetUBYTE(0) != 0)
        {
            const UBYTE bytes[6] = {0xF0, 0x7F, mDeviceIdentifier, 0x06, kCommands[method - P_PLAY], 0xF7};
            cKivNetMessage& mmc = StartOwnChange(P_MMC_MESSAGE, sizeof bytes);
            for (UWORD i = 0; i < sizeof bytes; ++i)
            {
                mmc.SetUBYTE(bytes[i], i);
            }
            InformListeners(&mmc);
        }
        InformListeners(message);
        return;
    }
    if (method == P_MMC_MESSAGE)
    {
        LOG_ERROR("EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!");
        return;
    }
    if (method == P_DEVICE_ID)
    {
        if (RequireLength(message, 1))
        {
            SetMIDIChannelNumber(message->GetUBYTE(0));
            InformListeners(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cMIDIMMCMediatorNetObj::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter < PARAMETER_BASE || parameter >= PARAMETER_BASE + kParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    mControlMessage.SetLength(0);
    SendControlMessage(connectionId, handle, method, 0);
}
