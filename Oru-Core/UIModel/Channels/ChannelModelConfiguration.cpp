/*
 * Answers configuration questions from an installed source or, without one, from this unit's
 * discovery object. Current picks the source, and the virtual getters ask discovery afresh on each
 * call, so nothing is cached here.
 */
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Oru-Core/UIModel/Model/Discovery.h"

#include <atomic>

namespace
{
// Null means that the discovery configuration applies. Ownership stays with the installer, since a
// replaced source is never deleted here.
std::atomic<const cChannelModelConfiguration*> gInstalled{nullptr};

const cUnitStageBoxDiscoveryObject* UnitDiscovery()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}
} // namespace

sMixerConfigurationSettings cChannelModelConfiguration::MixerConfiguration() const
{
    const cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    // Without a discovery object the default settings are returned.
    return discovery ? discovery->GetMixerConfiguration() : sMixerConfigurationSettings();
}

sInputConfigurationSettings cChannelModelConfiguration::InputConfiguration() const
{
    const cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    return discovery ? discovery->GetInputConfigurationSettings() : sInputConfigurationSettings();
}

std::string cChannelModelConfiguration::UnitPathPrefix() const
{
    const cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    // The pointer is tested first because a std::string must not be built from null.
    return discovery && discovery->GetUnitPathPrefix() ? discovery->GetUnitPathPrefix() : "";
}

bool cChannelModelConfiguration::IsInputPairStereo(int pair) const
{
    if (pair < 0 || pair >= sInputConfigurationSettings::kNumberOfPairs)
    {
        return false;
    }
    // Goes through the virtual getter, so an installed source decides this too.
    return InputConfiguration().mStereoLinked[pair];
}

const cChannelModelConfiguration* cChannelModelConfiguration::Current()
{
    static const cChannelModelConfiguration kDiscoveryConfiguration;
    const cChannelModelConfiguration* installed = gInstalled.load(std::memory_order_acquire);
    return installed ? installed : &kDiscoveryConfiguration;
}

void cChannelModelConfiguration::Install(const cChannelModelConfiguration* configuration)
{
    gInstalled.store(configuration, std::memory_order_release);
}
