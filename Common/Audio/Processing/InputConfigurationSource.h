#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

// Where processing objects read the engine's current input configuration (the stereo links of the input
// pairs). The engine's identification object, which owns the configuration, registers itself; without a
// source every pair counts as unlinked. Read and set on the dispatch thread.
class cInputConfigurationSource
{
public:
    virtual ~cInputConfigurationSource() = default;
    virtual sInputConfigurationSettings GetInputConfiguration() const = 0;

    static void SetInstance(cInputConfigurationSource* source);
    static cInputConfigurationSource* Instance();

    // Whether the pair of an input channel (0 to 47) is a linked stereo input.
    static bool IsPairLinked(UBYTE channel);
};
