#pragma once

// What the process of a fuzz target stands on, as a set of words a target names in its start:
//
//     const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;
//
// The application object always (with WIDGETS, the widgets' one on the offscreen platform); then, each when asked
// for and in this order, the registry, a temporary system root for the whole process, and the short board waits.
// Header only: a target links what its words need (the registry KivNetCore, the root the test kit, the board
// waits the engine's board link).

#include "FuzzBoard.h"
#include "FuzzSupport.h"

#include "KivNet/Core/RegistryRouter.h"
#include "kit/TempSystemRoot.h"

namespace FuzzGround
{
enum eWord : unsigned
{
    WIDGETS = 1,
    REGISTRY = 2,
    TEMPORARY_ROOT = 4,
    SHORT_BOARD_WAITS = 8,
};

template <unsigned tWords>
void Start(int* argc, char*** argv)
{
    if constexpr ((tWords & WIDGETS) != 0)
    {
        FuzzSupport::StartWidgetApplication(argc, argv);
    }
    else
    {
        FuzzSupport::StartCoreApplication(argc, argv);
    }
    if constexpr ((tWords & REGISTRY) != 0)
    {
        CreateRegistry();
    }
    if constexpr ((tWords & TEMPORARY_ROOT) != 0)
    {
        static cTempSystemRoot root;
    }
    if constexpr ((tWords & SHORT_BOARD_WAITS) != 0)
    {
        FuzzSupport::ShortenBoardWaits();
    }
}
} // namespace FuzzGround
