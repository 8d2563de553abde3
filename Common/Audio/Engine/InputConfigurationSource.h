#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

// Where processing and routing objects read the engine's current input configuration (the stereo links of the
// input pairs). The engine's identification object, which owns the configuration, registers itself with the
// engine's context (cEngineContext::SetInputConfigurationSource); without a source every pair counts as
// unlinked. Read and set on the dispatch thread.
class cInputConfigurationSource
{
public:
    virtual ~cInputConfigurationSource() = default;
    virtual sInputConfigurationSettings GetInputConfiguration() const = 0;

    // The source registered with the installed engine context, or null.
    static cInputConfigurationSource* Instance();

    // Whether the pair of an input channel (0 to 47) is a linked stereo input.
    static bool IsPairLinked(UBYTE channel);
    // The current configuration; every pair unlinked without a source.
    static sInputConfigurationSettings Current();
};
