#pragma once

#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/MixerConfigurationSettings.h"

#include <functional>

// The kinds of data that copy, paste and reset work on, each held by one processing object of a channel.
enum eCopyPasteResetDataType : UBYTE
{
    CPR_DATA_PREAMP = 1,
    CPR_DATA_DIGITAL_ATTENUATOR = 2,
    CPR_DATA_HIGH_PASS_FILTER = 3,
    CPR_DATA_GATE = 4,
    CPR_DATA_GATE_SIDECHAIN_FILTER = 5,
    CPR_DATA_PEQ = 6,
    CPR_DATA_GEQ = 7,
    CPR_DATA_COMPRESSOR = 8,
    CPR_DATA_COMPRESSOR_SIDECHAIN_FILTER = 9,
    CPR_DATA_DELAY = 10,
    CPR_DATA_DIRECT_OUTPUT = 11,
    CPR_DATA_MIX_ASSIGNMENTS = 12,
    CPR_DATA_MIDI_STRIP = 13,
};

// Turns a channel strip and a kind of data into the name of the engine object that holds the data, and answers
// the questions about channels that the copy-paste-reset manager asks: does the channel exist, is it stereo,
// what is its source, does it have a pre-amp. A process-wide singleton; the sources come from the surface's
// mirror of the engine's patch, which the surface leaves in the process-wide channel-mapper holder (none: every
// channel has no source). The mixer and input configurations are this unit's discovery object's, unless a
// configuration source is set.
//
// Names are written into a buffer of kNameSize characters; a function that cannot name an object logs its
// message and leaves the empty name.
class cCopyPasteResetHelpers
{
public:
    static constexpr int kNameSize = 64;

    static cCopyPasteResetHelpers* Instance();
    static void Destroy();

    // Where the configurations come from (null functions: this unit's discovery object).
    void SetConfigurationSource(std::function<sMixerConfigurationSettings()> mixer,
                                std::function<sInputConfigurationSettings()> input);

    bool ChannelExists(const sChannelStripKey& key) const;
    bool IsStereoChannel(const sChannelStripKey& key) const;
    static bool IsMixChannelType(const sChannelStripKey& key);
    static bool CanHaveAudioSource(const sChannelStripKey& key);
    sAudioSource GetChannelAudioSource(const sChannelStripKey& key) const;
    static bool IsPreAmpSource(UBYTE type, UBYTE number);
    bool HasPreAmp(const sChannelStripKey& key) const;

    static bool GetPreampNameForSource(UBYTE type, UBYTE number, char* name);
    bool GetPreampNetObjectName(const sChannelStripKey& key, bool right, char* name) const;
    static bool GetDigitalAttenuatorNetObjectName(sChannelStripKey key, bool right, char* name);
    static bool GetHPFNetObjectName(const sChannelStripKey& key, char* name);
    static bool GetGateNetObjectName(const sChannelStripKey& key, char* name);
    static bool GetGateSCNetObjectName(const sChannelStripKey& key, char* name);
    static bool GetDirectOutNetObjectName(const sChannelStripKey& key, char* name);
    static bool GetMIDIStripNetObjectName(const sChannelStripKey& key, char* name);
    static bool GetPEQNetObjectName(const sChannelStripKey& key, bool right, char* name);
    static bool GetGEQNetObjectName(const sChannelStripKey& key, bool right, char* name);
    static bool GetCompressorNetObjectName(const sChannelStripKey& key, bool right, char* name);
    static bool GetCompressorSCNetObjectName(const sChannelStripKey& key, bool right, char* name);
    static bool GetDelayNetObjectName(const sChannelStripKey& key, bool right, char* name);
    static const char* GetMixTypeName(eChannelStripType type);
    bool GetDataNetObjectName(eCopyPasteResetDataType dataType, const sChannelStripKey& key, bool right,
                              char* name) const;

    // Whether mix assignments copied from a strip type may be pasted onto another.
    static bool AreMixAssignmentsCompatible(UBYTE source, UBYTE destination);

private:
    cCopyPasteResetHelpers() = default;

    sMixerConfigurationSettings MixerConfiguration() const;
    sInputConfigurationSettings InputConfiguration() const;

    std::function<sMixerConfigurationSettings()> mMixerSource;
    std::function<sInputConfigurationSettings()> mInputSource;
};
