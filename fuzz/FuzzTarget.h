#pragma once

// The entry points of a fuzz target. libFuzzer's two functions are the kit's (FuzzTarget.cpp); they call these,
// which every target defines: what the process sets up once, and one run on an input.

#include "FuzzSupport.h"

namespace FuzzTarget
{
// Once per process, before the first run (libFuzzer's arguments, which it may change).
void Start(int* argc, char*** argv);
// One run on one input.
void Run(cFuzzInput& input);
} // namespace FuzzTarget
