#pragma once

// The entry points of a fuzz target. libFuzzer's two functions are the kit's (FuzzTarget.cpp); they call these,
// which every target defines: how the process starts, once, and one run on an input.

#include "FuzzSupport.h"

namespace FuzzTarget
{
// Once per process, before the first run (libFuzzer's arguments, which it may change): one of the kit's starts
// (FuzzGround::Start, EngineFuzz::Start) or the target's own.
using tStart = void (*)(int* argc, char*** argv);
extern const tStart kStart;
// The start of a target whose runs need nothing set up beforehand.
inline void StartNothing(int*, char***) {}
// One run on one input.
void Run(cFuzzInput& input);
} // namespace FuzzTarget
