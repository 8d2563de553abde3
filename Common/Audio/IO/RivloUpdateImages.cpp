/*
 * Builds three constant byte images on first request and hands out pointers to them, along with a
 * table lookup that reverses the bits of a byte. Each image lives in a function-local static, so
 * its pointer stays valid while the program runs. The pointer carries no length: a caller pairs it
 * with the matching length constant of the class.
 */
#include "Common/Audio/IO/RivloUpdateImages.h"

#include <array>
#include <cstddef>
#include <vector>

namespace
{
// A fixed pseudo-random fill (32-bit linear congruential) from a seed of each image.
std::vector<UBYTE> StandInImage(ULONG length, ULONG seed)
{
    std::vector<UBYTE> image(length);
    ULONG state = seed;
    for (UBYTE& byte : image)
    {
        state = state * 1664525u + 1013904223u;
        // Bits 16 to 23 are used because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<UBYTE>(state >> 16);
    }
    return image;
}

std::array<UBYTE, 256> ReversalTable()
{
    std::array<UBYTE, 256> table{};
    for (int value = 0; value < 256; ++value)
    {
        UBYTE reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
        {
            // Each set bit moves to its mirror place: 0x06 has bits 1 and 2 and gives 0x40 | 0x20
            // = 0x60.
            if (value & (1 << bit))
            {
                reversed = static_cast<UBYTE>(reversed | (0x80 >> bit));
            }
        }
        table[static_cast<size_t>(value)] = reversed;
    }
    return table;
}
} // namespace

const UBYTE* cRivloUpdateImages::FirstGeneration()
{
    static const std::vector<UBYTE> image = StandInImage(kFirstGenerationLength, 0x7E17A001u);
    return image.data();
}

const UBYTE* cRivloUpdateImages::SecondGeneration()
{
    static const std::vector<UBYTE> image = StandInImage(kSecondGenerationLength, 0x7E17A002u);
    return image.data();
}

const UBYTE* cRivloUpdateImages::LinkFPGA()
{
    static const std::vector<UBYTE> image = StandInImage(kLinkFPGALength, 0x21F0A000u);
    return image.data();
}

UBYTE cRivloUpdateImages::Reversed(UBYTE byte)
{
    static const std::array<UBYTE, 256> table = ReversalTable();
    return table[byte];
}
