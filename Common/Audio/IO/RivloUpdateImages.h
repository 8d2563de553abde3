#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The FPGA images the console sends to stage boxes that run another version, constant data the program
// carries, and the link FPGA's own image. The values built here stand in for the real images: they have the
// sizes the update relies on and a recognisable content, so a simulated stage box can be checked for having
// received the right one.
class cRivloUpdateImages
{
public:
    // Velta1, Velta2 and Velta3 (board ids 0 to 2).
    static constexpr ULONG kFirstGenerationLength = 139672;
    static constexpr ULONG kFirstGenerationBase = 0x40000;
    // Their second hardware generation (board ids 16 to 18).
    static constexpr ULONG kSecondGenerationLength = 211544;
    static constexpr ULONG kSecondGenerationBase = 0x80000;
    // The master node's FPGA on the DSP board.
    static constexpr ULONG kLinkFPGALength = 149516;

    static const UBYTE* FirstGeneration();
    static const UBYTE* SecondGeneration();
    static const UBYTE* LinkFPGA();

    // The byte with its bit order reversed (bit 0 becomes bit 7), as image bytes go on the link.
    static UBYTE Reversed(UBYTE byte);
};
