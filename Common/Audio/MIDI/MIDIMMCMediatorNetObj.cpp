/*
 * Turns a pressed transport key into a six-byte machine control message and tells the listeners of
 * the message parameter about it. The parameter table routes an incoming key to SendCommand and an
 * incoming identifier to SetMIDIChannelNumber, whose stored value then goes into the messages that
 * follow. Each row answers a new listener with an empty message.
 */
#include "Common/Audio/MIDI/MIDIMMCMediatorNetObj.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// The MMC command of each transport key, parameters 0 to 5.
constexpr UBYTE kCommands[] = {0x02, 0x09, 0x01, 0x04, 0x05, 0x06};

// What a new listener of any parameter hears: a message without data.
void WriteNothing(const cMIDIMMCMediatorNetObj&, UWORD, cKivNetMessage& message)
{
    message.SetLength(0);
}
} // namespace

const cMIDIMMCMediatorNetObj::tRow cMIDIMMCMediatorNetObj::kParameterRows[] = {
    tRow::Of(kTransportKeys, PARAMETER_PASSED_ON,
             [](cMIDIMMCMediatorNetObj& mediator, UWORD key, SLONG pressed) {
                 // A value of zero sends no command, so a press followed by a release gives one
                 // message, not two.
                 if (pressed != 0)
                 {
                     mediator.SendCommand(key);
                 }
             })
        .Written(&WriteNothing),
    tRow::Bytes(
        kMMCMessage, 0,
        [](cMIDIMMCMediatorNetObj&, UWORD, const cKivNetMessage&) {
            LOG_ERROR("EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!");
            return false;
        },
        &WriteNothing),
    tRow::Of(kDeviceID, PARAMETER_PASSED_ON,
             [](cMIDIMMCMediatorNetObj& mediator, UWORD, SLONG identifier) {
                 mediator.SetMIDIChannelNumber(static_cast<UBYTE>(identifier));
             })
        .Written(&WriteNothing),
};
const cParameterTable<cMIDIMMCMediatorNetObj> cMIDIMMCMediatorNetObj::kParameters(cMIDIMMCMediatorNetObj::kParameterRows);

cMIDIMMCMediatorNetObj::cMIDIMMCMediatorNetObj()
    : cNetObject(ObjectName(OBJECT_MIDI_MMC_MEDIATOR), kParameters.NumberOfParameters(), false, false)
{
    UseParameterTable(kParameters);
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

// The key indexes kCommands directly, so it has to be 0 to 5. With identifier 3, key 2 gives F0 7F
// 03 06 01 F7.
void cMIDIMMCMediatorNetObj::SendCommand(UWORD key)
{
    const UBYTE bytes[6] = {0xF0, 0x7F, mDeviceIdentifier, 0x06, kCommands[key], 0xF7};
    cKivNetMessage& mmc = StartOwnChange(P_MMC_MESSAGE, sizeof bytes);
    for (UWORD i = 0; i < sizeof bytes; ++i)
    {
        mmc.SetUBYTE(bytes[i], i);
    }
    InformListeners(&mmc);
}
