// Fuzz target: MIDI bytes from outside into the unit's MIDI control ("MIDI Manager") and its strip matcher:
// note ons, NRPN data entries in both contexts, pitch bend, key pressure, system-exclusive requests and
// settings, clock, and configured messages of the MIDI strips.
//
// Input: byte 0 the manager's MIDI channel (low nibble) and the chunk size of the port (high nibble, plus
// one); byte 1 the number of configured messages (low nibble), each then a count byte and up to that many
// bytes, for identifiers 0, 1, ...; the rest is the stream. The stream goes to the port in those chunks with
// a tick after each, then whole as raw MIDI from another object, then once more with a tick. Checked: every
// name the manager sets passes the name check and is eight characters; every pre-amp gain it sets lies
// within +5 dB to +60 dB.

#include "EngineFuzzRig.h"
#include "FuzzMIDIPort.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/MIDI/ChannelNameColourStore.h"
#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/MIDI/MIDIMatch/MasterMIDIStripMatcher.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

class cCheckingNames : public cChannelNameColourStore
{
public:
    const char* GetChannelName(UBYTE stripType, UBYTE) const override
    {
        return stripType == STRIP_NONE ? nullptr : mName;
    }
    void SetChannelName(UBYTE, UBYTE, const char* name) override
    {
        if (std::strlen(name) != 8 || !cStageBoxMIDIManager::IsValidString(name, 8))
        {
            FuzzSupport::Fail("a name set that the name check refuses");
        }
        std::memcpy(mName, name, 9);
    }
    UBYTE GetChannelColour(UBYTE, UBYTE) const override { return mColour; }
    void SetChannelColour(UBYTE, UBYTE, UBYTE colour) override { mColour = colour <= 7 ? colour : mColour; }

private:
    char mName[9] = "Name    ";
    UBYTE mColour = 0;
};

void CheckPreamps(cOruSurfaceMicPreDriver& preamps)
{
    for (UBYTE input = 0; input < 4; ++input)
    {
        const GAIN gain = preamps.GetAnalogueInput(input)->GetGain();
        if (gain != 0 && (gain < 0x0500 || gain > 0x3C00))
        {
            FuzzSupport::Fail("a pre-amp gain outside +5 dB to +60 dB");
        }
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE control = input.Byte();
    const int patterns = input.Byte() & 0x0F;
    std::vector<tBytes> configured;
    for (int i = 0; i < patterns && !input.AtEnd(); ++i)
    {
        const UBYTE count = input.Byte();
        tBytes message{count};
        const QByteArray bytes = input.Bytes(count);
        message.insert(message.end(), bytes.begin(), bytes.end());
        configured.push_back(message);
    }
    tBytes stream;
    while (!input.AtEnd() && stream.size() < 4096)
    {
        stream.push_back(input.Byte());
    }

    cEngineRig& rig = EngineFuzz::Rig();
    cRegistryLocker lock;
    rig.OpenSRAM(true);
    {
        cOruSurfaceMicPreDriver preamps(rig.mManager.get(), rig.mSRAM.get());
        cCheckingNames names;
        sMixerConfigurationSettings configuration = TestMixerConfiguration(0, 1, 0, 0, 2, 0, MAIN_MIX_LR);
        cStageBoxMIDIManager::sDevices devices;
        devices.mMixers.mLocalPreamps = &preamps;
        devices.mNames = &names;
        devices.mConfiguration = &configuration;
        cFuzzMIDIPort port;
        port.mIncoming = stream;
        port.mChunk = static_cast<size_t>(control >> 4) + 1;
        cStageBoxMIDIManager manager(&port, rig.mSRAM.get(), devices);
        cRecordingListener other("Fuzz MIDI Source", 0x200);
        other.Send(manager.GetHandle(), cMIDIManager::P_CHANNEL, {static_cast<UBYTE>(control & 0x0F)});
        for (size_t i = 0; i < configured.size(); ++i)
        {
            other.Send(manager.GetStripMatcher()->GetHandle(), static_cast<UWORD>(cMIDIStripMatcher::P_PATTERN + i),
                       configured[i]);
        }
        FuzzSupport::Drain();
        while (!port.AtEnd())
        {
            manager.ActionTick();
            manager.ActionTock();
            FuzzSupport::Drain();
        }
        for (size_t start = 0; start < stream.size(); start += 1024)
        {
            const size_t end = std::min(stream.size(), start + 1024);
            other.Send(manager.GetHandle(), cMIDIManager::P_RAW_MIDI, tBytes(stream.begin() + long(start),
                                                                              stream.begin() + long(end)));
            FuzzSupport::Drain();
        }
        manager.ActionTick();
        manager.ActionTock();
        FuzzSupport::Drain();
        CheckPreamps(preamps);
    }
    FuzzSupport::Drain();
}
