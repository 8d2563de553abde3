#pragma once

#include "KivNet/Core/KivNetTypes.h"

// A fixed pseudo-random sequence (32-bit linear congruential) for the stand-ins of the boards' own images, so
// that every image differs from the others and from its neighbours' words.
class cStandInSequence
{
public:
    explicit cStandInSequence(ULONG seed)
        : mState(seed)
    {
    }
    ULONG Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }

private:
    ULONG mState;
};
