#pragma once

// A mixer and input configuration that the screens' channel model reads in place of the unit's discovery object,
// installed while the object lives (a test that changes the configuration sets the members and tells the screens).
// Header only: tests that include it link OruCore.

#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

class cInstalledChannelConfiguration : public cChannelModelConfiguration
{
public:
    explicit cInstalledChannelConfiguration(const sMixerConfigurationSettings& mixer,
                                            const sInputConfigurationSettings& inputs = sInputConfigurationSettings())
        : mMixer(mixer)
        , mInputs(inputs)
    {
        Install(this);
    }
    ~cInstalledChannelConfiguration() override { Install(nullptr); }
    cInstalledChannelConfiguration(const cInstalledChannelConfiguration&) = delete;
    cInstalledChannelConfiguration& operator=(const cInstalledChannelConfiguration&) = delete;

    sMixerConfigurationSettings MixerConfiguration() const override { return mMixer; }
    sInputConfigurationSettings InputConfiguration() const override { return mInputs; }
    std::string UnitPathPrefix() const override { return ""; }

    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
};
