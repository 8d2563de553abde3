#pragma once

#include "Common/Audio/Mixers/MardoChannelType.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetTypes.h"

// What the patch bay asks of the objects around it. The engine's device manager and the channel selector
// implement these; tests hand in recording ones.

// The device manager's operations on the channels that the patch bay drives.
class cChannelMapperDevices
{
public:
    virtual ~cChannelMapperDevices() = default;
    // Tells input channel c's insert whether its return is patched.
    virtual void SetInputInsertReturn(UBYTE channel, bool patched) = 0;
    // The same for mix channel m; nothing when that mix channel has no insert.
    virtual void SetMixInsertReturn(UBYTE mixChannel, bool patched) = 0;
    // Writes a gain into mix channel m's digital attenuator word without changing its settings, and writes
    // the attenuator's own value again.
    virtual void OverrideMixAttenuator(UBYTE mixChannel, GAIN gain) = 0;
    virtual void RestoreMixAttenuator(UBYTE mixChannel) = 0;
};

// The channel selector's pre-amplifier assignments. The patch bay calls it with release 1 before and with
// release 0 after every change of an input channel's source or of a mix channel's external input, so that
// the selector's pre-amplifier controls follow the socket that now feeds the channel.
class cChannelSelectorAssignments
{
public:
    virtual ~cChannelSelectorAssignments() = default;
    virtual void CreateStageBoxPreAmpAssignments(eMardoChannelType kind, UBYTE channel, bool stereo, bool side,
                                                 UBYTE release) = 0;
};

// The channel selector's part in the engine's reconfigurations. The device manager calls
// MixerConfigurationChanged with the new configuration before it rebuilds the mixes, MixerConfigurationApplied
// once the new mixes (and their processing objects) exist, and InputConfigurationChanged with the new stereo
// links once the input processing objects of the new links exist.
class cChannelSelectorConfigurationHooks
{
public:
    virtual ~cChannelSelectorConfigurationHooks() = default;
    virtual void MixerConfigurationChanged(const sMixerConfigurationSettings& next) = 0;
    virtual void MixerConfigurationApplied() = 0;
    virtual void InputConfigurationChanged(const sInputConfigurationSettings& next) = 0;
};
