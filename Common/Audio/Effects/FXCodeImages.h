#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The 31 effect code images (0 to 30), each 1024 program-memory words of 24 bits: overlays for one program slot
// of the effect DSPs' resident code, written by a unit's driver when it loads a program. The program carries
// them as constant data; the values built here stand in for the DSP programs' own images with the right size
// and a recognisable content per image, so that a simulated board can be checked for having received the
// right one.
class cFXCodeImages
{
public:
    static constexpr int kImages = 31;
    static constexpr int kWords = 1024;

    // The 1024 words of an image; image 0 for a number above 30.
    static const ULONG* Image(ULONG image);
};
