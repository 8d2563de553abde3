#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The FPGA images of the Dante and Waves option cards, constant data the program carries. The values built
// here stand in for the cards' own images: they have the size the loader relies on and a recognisable
// content per card, so that a simulated card can be checked for having received the right one.
class cOptionCardImages
{
public:
    static constexpr ULONG kFPGAImageLength = 54664;

    static const UBYTE* DanteFPGAImage();
    static const UBYTE* WavesFPGAImage();
};
