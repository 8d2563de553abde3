#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The data the DSP board is loaded with: the four DSP code images (one per DSP group), the initial data
// block of each group, and the two FPGA configuration images (one per board variant). The program carries
// them as constant data. The values built here stand in for the boards' own images: they have the sizes
// and layout the loader relies on, and a recognisable content per group and variant, so that a simulated
// board can be checked for having received the right one.
class cDSPBoardImages
{
public:
    static constexpr int kDSPGroups = 4;
    static constexpr int kCodeWords = 4096;
    static constexpr int kInitialWords = 256;     // 128 for X 0-127, then 128 for Y 11-138
    static constexpr ULONG kFPGAImageLength = 235820;
    static constexpr UBYTE kVariantH = 0x48;
    static constexpr UBYTE kVariantI = 0x49;

    // DSPs 0-5, 6-10, 11 and 12-15 share a code image: groups 0 to 3.
    static int GroupOfDSP(UBYTE dsp);

    // 4096 code words of the group.
    static const ULONG* CodeImage(int group);
    // 256 initial words of the group.
    static const ULONG* InitialData(int group);
    // The FPGA image of a board variant letter (kVariantH or kVariantI); null for any other letter.
    static const UBYTE* FPGAImage(UBYTE variant);
};
