#pragma once

#include "Common/Audio/Processing/InputConfigurationSource.h"

// The engine's input configuration (the stereo links of the input pairs) as a test sets it, installed as
// the process-wide source while the object lives. Header only: tests that include it link CommonAudioProcessing
// or a library above it.
class cTestInputConfiguration : public cInputConfigurationSource
{
public:
    cTestInputConfiguration() { SetInstance(this); }
    ~cTestInputConfiguration() override { SetInstance(nullptr); }

    cTestInputConfiguration(const cTestInputConfiguration&) = delete;
    cTestInputConfiguration& operator=(const cTestInputConfiguration&) = delete;

    sInputConfigurationSettings GetInputConfiguration() const override { return mSettings; }

    sInputConfigurationSettings mSettings;
};
