/*
 * Builds all board images once from seeded sequences and hands them out as read-only pointers. The
 * images sit in one static object behind Images(), whose constructor fills them, so every accessor
 * returns memory that stays in place while the program runs. Callers get the group index from
 * GroupOfDSP and pass it to CodeImage or InitialData.
 */
#include "Common/Audio/BoardLink/DSPBoardImages.h"

#include "Common/Audio/BoardLink/StandInSequence.h"

#include <array>
#include <cstddef>
#include <vector>

namespace
{
struct sImages
{
    std::array<std::array<ULONG, cDSPBoardImages::kCodeWords>, cDSPBoardImages::kDSPGroups> mCode;
    std::array<std::array<ULONG, cDSPBoardImages::kInitialWords>, cDSPBoardImages::kDSPGroups> mInitial;
    std::array<std::vector<UBYTE>, 2> mFPGA;

    sImages()
    {
        for (int group = 0; group < cDSPBoardImages::kDSPGroups; ++group)
        {
            cStandInSequence code(0xC0DE0000u + static_cast<ULONG>(group));
            for (ULONG& word : mCode[static_cast<std::size_t>(group)])
            {
                // The mask keeps the low 24 bits, the width of a DSP word: 0x12345678 becomes
                // 0x345678.
                word = code.Next() & 0xFFFFFF;
            }
            cStandInSequence data(0xDA7A0000u + static_cast<ULONG>(group));
            for (ULONG& word : mInitial[static_cast<std::size_t>(group)])
            {
                word = data.Next() & 0xFFFFFF;
            }
        }
        for (std::size_t variant = 0; variant < mFPGA.size(); ++variant)
        {
            cStandInSequence bits(0xF96A0000u + static_cast<ULONG>(variant));
            mFPGA[variant].resize(cDSPBoardImages::kFPGAImageLength);
            for (UBYTE& byte : mFPGA[variant])
            {
                byte = static_cast<UBYTE>(bits.Next());
            }
        }
    }
};

const sImages& Images()
{
    static const sImages images;
    return images;
}

// Built before main() so that no thread ever races to build them.
[[maybe_unused]] const bool gImagesReady = (Images(), true);
} // namespace

// The limits are tested in ascending order, so each test needs only its upper bound: 7 fails the
// first, passes the second and gives 1. Numbers above 15 also end in group 3.
int cDSPBoardImages::GroupOfDSP(UBYTE dsp)
{
    if (dsp <= 5)
    {
        return 0;
    }
    if (dsp <= 10)
    {
        return 1;
    }
    if (dsp == 11)
    {
        return 2;
    }
    return 3;
}

const ULONG* cDSPBoardImages::CodeImage(int group)
{
    // The mask keeps the index within the four groups: 5 reads group 1. It fits only while
    // kDSPGroups is 4.
    return Images().mCode[static_cast<std::size_t>(group & 3)].data();
}

const ULONG* cDSPBoardImages::InitialData(int group)
{
    return Images().mInitial[static_cast<std::size_t>(group & 3)].data();
}

const UBYTE* cDSPBoardImages::FPGAImage(UBYTE variant)
{
    switch (variant)
    {
    case kVariantH:
        return Images().mFPGA[0].data();
    case kVariantI:
        return Images().mFPGA[1].data();
    default:
        return nullptr;
    }
}
