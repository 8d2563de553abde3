#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The FPGA images of the option cards, constant data the program carries. The values built
// here stand in for the cards' own images: they have the size the loader relies on and a recognisable
// content per card, so that a simulated card can be checked for having received the right one.
class cOptionCardImages
{
public:
    // The Dante and Waves images.
    static constexpr ULONG kFPGAImageLength = 54664;
    // The Pallo, MADI and mini multi-out images.
    static constexpr ULONG kLargeFPGAImageLength = 149516;

    static const UBYTE* DanteFPGAImage();
    static const UBYTE* WavesFPGAImage();
    static const UBYTE* PalloFPGAImage();
    static const UBYTE* MADIFPGAImage();
    static const UBYTE* MiniMultiOutFPGAImage();
};
