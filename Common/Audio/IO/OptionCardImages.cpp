#include "Common/Audio/IO/OptionCardImages.h"

#include <array>

namespace
{
typedef std::array<UBYTE, cOptionCardImages::kFPGAImageLength> tImage;

// A fixed pseudo-random fill (32-bit linear congruential) from a seed of each card.
tImage StandInImage(ULONG seed)
{
    tImage image{};
    ULONG state = seed;
    for (UBYTE& byte : image)
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<UBYTE>(state >> 16);
    }
    return image;
}

const tImage& Dante()
{
    static const tImage image = StandInImage(0xDA27E000u);
    return image;
}

const tImage& Waves()
{
    static const tImage image = StandInImage(0x3A7E5000u);
    return image;
}
} // namespace

const UBYTE* cOptionCardImages::DanteFPGAImage()
{
    return Dante().data();
}

const UBYTE* cOptionCardImages::WavesFPGAImage()
{
    return Waves().data();
}
