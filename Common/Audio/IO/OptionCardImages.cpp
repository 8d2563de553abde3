/*
 * Builds the image of each card on the first request for it and returns a pointer to its bytes.
 * Each image is a local static, so the pointer stays valid after the call and later calls return
 * the same bytes. The pointer carries no length: the caller must pass along the constant that
 * matches the card.
 */
#include "Common/Audio/IO/OptionCardImages.h"

#include <array>

namespace
{
typedef std::array<UBYTE, cOptionCardImages::kFPGAImageLength> tImage;
typedef std::array<UBYTE, cOptionCardImages::kLargeFPGAImageLength> tLargeImage;

// A fixed pseudo-random fill (32-bit linear congruential) from a seed of each card.
template <typename tArray = tImage>
tArray StandInImage(ULONG seed)
{
    tArray image{};
    ULONG state = seed;
    for (UBYTE& byte : image)
    {
        state = state * 1664525u + 1013904223u;
        // The byte comes from bits 16 to 23, because the low bits of such a generator repeat after
        // short periods.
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

const tLargeImage& Pallo()
{
    // The template argument must be given, since the default would build an image of the smaller
    // length.
    static const tLargeImage image = StandInImage<tLargeImage>(0x9A110000u);
    return image;
}

const tLargeImage& MADI()
{
    static const tLargeImage image = StandInImage<tLargeImage>(0x3AD10000u);
    return image;
}

const tLargeImage& MiniMultiOut()
{
    static const tLargeImage image = StandInImage<tLargeImage>(0x3310C000u);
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

const UBYTE* cOptionCardImages::PalloFPGAImage()
{
    return Pallo().data();
}

const UBYTE* cOptionCardImages::MADIFPGAImage()
{
    return MADI().data();
}

const UBYTE* cOptionCardImages::MiniMultiOutFPGAImage()
{
    return MiniMultiOut().data();
}
