#pragma once

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"

#include <gtest/gtest.h>

// The engine's input configuration (the stereo links of the input pairs) as a test sets it, the source of
// the installed engine context while the object lives (the engine fixture installs its context before the
// members of a test's fixture are made). Header only: tests that include it link CommonAudioEngine or a library
// above it.
class cTestInputConfiguration : public cInputConfigurationSource
{
public:
    cTestInputConfiguration()
        : mContext(cEngineContext::Installed())
    {
        if (!mContext)
        {
            ADD_FAILURE() << "a test input configuration needs an installed engine context";
            return;
        }
        mContext->SetInputConfigurationSource(this);
    }
    ~cTestInputConfiguration() override
    {
        if (mContext)
        {
            mContext->SetInputConfigurationSource(nullptr);
        }
    }

    cTestInputConfiguration(const cTestInputConfiguration&) = delete;
    cTestInputConfiguration& operator=(const cTestInputConfiguration&) = delete;

    sInputConfigurationSettings GetInputConfiguration() const override { return mSettings; }

    sInputConfigurationSettings mSettings;

private:
    cEngineContext* mContext;
};
