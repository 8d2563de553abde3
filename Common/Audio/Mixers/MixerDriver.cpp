/*
 * Hands the unit's mixer configuration, kept by reference, to the mixer held in the inherited
 * mNetObject, and does nothing while that pointer is null.
 */
#include "Common/Audio/Mixers/MixerDriver.h"

#include "Common/Audio/Mixers/Mixer.h"

cMixerDriver::cMixerDriver(const sMixerConfigurationSettings& unitConfiguration)
    : mUnitConfiguration(unitConfiguration)
{
}

cMixerDriver::~cMixerDriver() = default;

void cMixerDriver::ApplyMixerConfiguration()
{
    if (cMixer* mixer = GetMixer())
    {
        mixer->SetMixerConfiguration(mUnitConfiguration);
    }
}

cMixer* cMixerDriver::GetMixer() const
{
    return static_cast<cMixer*>(mNetObject);
}
