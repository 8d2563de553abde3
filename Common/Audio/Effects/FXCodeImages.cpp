/*
 * Builds a table of code images once, each from a sequence seeded with its own number, and hands
 * out pointers into it. The table does not change after construction, so callers share it without
 * copying or freeing.
 */
#include "Common/Audio/Effects/FXCodeImages.h"

#include "Common/Audio/BoardLink/StandInSequence.h"

#include <array>
#include <cstddef>

namespace
{
struct sImages
{
    std::array<std::array<ULONG, cFXCodeImages::kWords>, cFXCodeImages::kImages> mWords;

    sImages()
    {
        for (std::size_t image = 0; image < mWords.size(); ++image)
        {
            cStandInSequence code(0xEFC00000u + static_cast<ULONG>(image));
            for (ULONG& word : mWords[image])
            {
                // Keeps the low 24 bits, the width of a program word.
                word = code.Next() & 0xFFFFFF;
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

const ULONG* cFXCodeImages::Image(ULONG image)
{
    return Images().mWords[image < static_cast<ULONG>(kImages) ? image : 0].data();
}
