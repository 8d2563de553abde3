#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/KivNetTypes.h"

class cMixer;

// Base of the drivers of the channel mixers: the subclass creates and owns its mixer and writes the mixer's
// gains to the DSP. It keeps a reference to the unit's mixer configuration, which it hands to its mixer
// when the configuration changes.
class cMixerDriver : public cAudioDriver
{
public:
    explicit cMixerDriver(const sMixerConfigurationSettings& unitConfiguration);
    ~cMixerDriver() override;

    // One entry of the send-gain matrix: channel into bus 0 to 31.
    virtual void WriteSendGain(UBYTE channel, UBYTE bus, GAIN gain, bool polarity) = 0;
    // The two gains of the monitor tap of a channel.
    virtual void WriteMonitorTapGains(UBYTE channel, GAIN left, GAIN right) = 0;

    // Gives the mixer the unit's current mixer configuration (the device manager calls it after a change).
    void ApplyMixerConfiguration();

    cMixer* GetMixer() const;

protected:
    const sMixerConfigurationSettings& mUnitConfiguration;
};
