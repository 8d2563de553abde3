#include "FuzzTarget.h"

// libFuzzer calls these; every target links this file (CMakeLists.txt) and defines what they call.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzTarget::kStart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cFuzzInput input(data, size);
    FuzzTarget::Run(input);
    return 0;
}
