#pragma once

#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Shared/MixerConfigurationSettings.h"

// The owner of the engine's configuration as the device manager reads it: the mixer configuration, and (as
// every engine object reads it) the input configuration. The engine's identification object owns both and
// keeps them in battery-backed memory; the device manager copies them when it builds the engine and again
// when the owner tells it of a change.
class cEngineConfigurationSource : public cInputConfigurationSource
{
public:
    virtual sMixerConfigurationSettings GetMixerConfiguration() const = 0;
};
