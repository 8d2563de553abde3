#pragma once

// The ground of the fuzz targets that run engine objects: one engine rig per process (engine context, system
// root, simulated DSP board and its link; their message pools and memories are large, so they are made once).
// Header only: a target that includes it links the engine libraries and the test kit.

#include "FuzzSupport.h"

#include "KivNet/Core/RegistryRouter.h"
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
    FuzzSupport::StartCoreApplication(argc, argv);
    CreateRegistry();
    if (!Rig().OpenBoardLink())
    {
        FuzzSupport::Fail("the simulated board did not open");
    }
}
} // namespace EngineFuzz
