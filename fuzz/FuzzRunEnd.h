#pragma once

// Ending a run whose objects are many and whose links are left pending (a surface or a channel model without
// the engine it links to): every object that leaves tells the system builder, which then searches its whole
// queue of links for the object's name, so taking such a run down costs the square of its size and was most of
// its time. The run's links are forgotten all at once before the objects leave, so that each finds nothing of
// its own to drop. Header only.

#include "FuzzMessages.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

namespace FuzzSupport
{
// Drains the bus, takes the run's objects down (takeDown()) and leaves a registry that remembers nothing of
// the run.
template <typename TakeDown>
void EndRun(TakeDown takeDown)
{
    Drain();
    GetSystemBuilder()->ForgetAllLinks();
    takeDown();
    ForgetRun();
}
} // namespace FuzzSupport
