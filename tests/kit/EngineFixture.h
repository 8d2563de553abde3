#pragma once

// Test fixture for engine objects: a fresh registry and the engine rig (a temporary system root, the simulated
// DSP board with its USB manager, DSP command driver and the 16 DSP objects in the program-wide table, and the
// "Audio Core SRAM" image). Header only: tests that include it link CommonAudio and CommonShared.

#include "kit/EngineRig.h"
#include "kit/RouterFixture.h"

class cEngineFixture : public cRouterFixture, protected cEngineRig
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        ASSERT_TRUE(OpenBoardLink());
    }

    void TearDown() override
    {
        cRouterFixture::TearDown();
        CloseBoardLink();
    }
};
