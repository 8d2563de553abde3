#pragma once

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/MixerConfigurationSettings.h"

#include <mutex>
#include <string>

// Which engine object and parameter a soft key acts on for a channel strip, under the mixer and input
// configuration in force: mixer object names, the gain, mute, PAFL, send and talkback parameters, the FX unit
// and tap meter names, and the rules of selecting strips and mixes. One instance for the process, made on
// first use; the surface hands it the configurations and the unit prefix of the engine's objects.
class cSoftControlAssignmentHelpers
{
public:
    static cSoftControlAssignmentHelpers* Instance();
    static void Delete();

    void SetUnitPrefix(const std::string& prefix) { mUnitPrefix = prefix; }
    const std::string& GetUnitPrefix() const { return mUnitPrefix; }
    void RefreshMixerConfiguration(const sMixerConfigurationSettings& mixer);
    void RefreshInputConfiguration(const sInputConfigurationSettings& inputs) { mInputs = inputs; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixer; }
    // Type 9 number 0 when the configuration has mains, else the empty strip.
    const sChannelStripKey& GetMainStrip() const { return mMainStrip; }

    // An odd input whose pair is stereo-linked becomes the pair's even input.
    sChannelStripKey NormaliseKey(const sChannelStripKey& strip) const;
    bool ChannelExists(const sChannelStripKey& strip) const;
    // Two mains are the same mix in the LR+Msum and L C R modes; otherwise type and number must match.
    bool SameMix(const sChannelStripKey& a, const sChannelStripKey& b) const;
    UBYTE GetSelectIndex(const sChannelStripKey& strip) const;
    UBYTE GetMixBusIndex(const sChannelStripKey& strip) const;

    // Empty when the strip does not exist.
    std::string GetNetObjectName(const sChannelStripKey& strip) const;
    UWORD GetChannelParameterOffset(const sChannelStripKey& strip) const;
    UWORD GetGainParameter(const sChannelStripKey& strip) const;
    UWORD GetPAFLParameter(const sChannelStripKey& strip) const;
    UWORD GetMuteParameter(const sChannelStripKey& strip) const;
    bool IsSendGainConfigurationValid(const sChannelStripKey& source, const sChannelStripKey& destination) const;
    UWORD GetSendGainParameter(const sChannelStripKey& source, const sChannelStripKey& destination) const;
    std::string GetSendNetObjectName(const sChannelStripKey& source, const sChannelStripKey& destination) const;
    // Empty (logged) for a unit above 7.
    std::string GetFXUnitNetObjectName(UBYTE unit) const;
    std::string GetGlobalTapTempoName() const { return mUnitPrefix + ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO); }
    // The "Metering Repeater" parameter of a tap-delay program's first or second tap meter (the unit's meter
    // points of types 36 and 37); 0 for another program or a unit above 7 (logged).
    UWORD GetTapDelayMeterParameter(ULONG program, UBYTE unit, bool firstDelay) const;
    // The global tap-tempo meter (meter type 51).
    static UWORD GetGlobalTapMeterParameter();
    static std::string GetMeteringRepeaterName() { return sConsoleObjectNames::kMeteringRepeater; }
    std::string GetTalkbackObjectName(const sChannelStripKey& strip) const;
    UWORD GetTalkbackAssignParameter(const sChannelStripKey& strip) const;

private:
    cSoftControlAssignmentHelpers() = default;

    enum eBlock
    {
        BLOCK_GAIN,
        BLOCK_PAFL,
        BLOCK_MUTE,
    };
    UWORD GetBlockParameter(const sChannelStripKey& strip, eBlock block) const;
    bool CanTakeTalkback(const sChannelStripKey& strip) const;

    static std::mutex sMutex;
    static cSoftControlAssignmentHelpers* sInstance;

    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
    sChannelStripKey mMainStrip;
    std::string mUnitPrefix;
};
