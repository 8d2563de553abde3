#pragma once

// Test fixture for engine objects: a fresh registry and the engine rig (a fresh engine context, installed while
// the fixture lives, from before the members of a test's fixture are made to after they are gone; a temporary
// system root, the simulated DSP board with its USB manager, DSP command driver and the 16 DSP objects in the
// context's DSP table, and the "Audio Core SRAM" image). Header only: tests that include it link
// CommonAudioEngine (which brings the board link and CommonShared) or a library above it.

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
