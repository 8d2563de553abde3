#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <string>

// Where the channel model reads the unit's mixer configuration, input stereo pairs and unit path prefix: this
// unit's discovery object. A test or a tool installs its own source with Install (null restores the
// discovery object's).
class cChannelModelConfiguration
{
public:
    virtual ~cChannelModelConfiguration() = default;

    virtual sMixerConfigurationSettings MixerConfiguration() const;
    virtual sInputConfigurationSettings InputConfiguration() const;
    // Empty, or the engine unit's name followed by "/".
    virtual std::string UnitPathPrefix() const;

    bool IsInputPairStereo(int pair) const;

    // The installed source, else the one reading the discovery object.
    static const cChannelModelConfiguration* Current();
    static void Install(const cChannelModelConfiguration* configuration);
};
