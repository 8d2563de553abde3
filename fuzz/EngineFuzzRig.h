#pragma once

// The ground of the fuzz targets that run engine objects: one engine rig per process (engine context, system
// root, simulated DSP board and its link; their message pools and memories are large, so they are made once).
// Header only: a target that includes it links the engine libraries, the test kit and the message steps
// (OruFuzzMessages).

#include "FuzzMessages.h"

#include "kit/EngineRig.h"

namespace EngineFuzz
{
// The process's rig; Start opens it.
inline cEngineRig& Rig()
{
    static cEngineRig rig;
    return rig;
}

// For LLVMFuzzerInitialize: the application object, the registry and the board link.
inline void Start(int* argc, char*** argv)
{
    FuzzSupport::StartRegistry(argc, argv);
    if (!Rig().OpenBoardLink())
    {
        FuzzSupport::Fail("the simulated board did not open");
    }
}
} // namespace EngineFuzz

// The engine objects of one run on the process's rig: blank battery-backed memory is opened when the run begins;
// the DSP words a tick queues go to the board after it. The target's objects go first when the run ends (its
// destructor body and members); then the bus is drained, the board takes what they left, and the registry
// forgets the run.
class cEngineFuzzRun : public cFuzzMessageRig
{
public:
    cEngineFuzzRun()
        : mRig(EngineFuzz::Rig())
    {
        mRig.OpenSRAM(true);
    }

    ~cEngineFuzzRun() override
    {
        FuzzSupport::Drain();
        mRig.FlushDSP();
        FuzzSupport::ForgetRun();
    }

protected:
    void AfterTick() override { mRig.FlushDSP(); }

    cEngineRig& mRig;
};
