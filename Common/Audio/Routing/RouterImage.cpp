/*
 * Holds the wanted state of each router output as a packed word plus a dirty flag. Set stores a
 * word and raises the flag; TakeNextDirty lowers the flag and reads the word, and MarkDirty raises
 * it again after a failed send.
 */
#include "Common/Audio/Routing/RouterImage.h"

cRouterImage::cRouterImage()
{
    const ULONG unassigned = Pack({RouterCodes::kUnassigned.mBlock, RouterCodes::kUnassigned.mChannel, false});
    // Stores directly instead of calling Set, which would first compare with a word that has no
    // value yet.
    for (int i = 0; i < kOutputCount; ++i)
    {
        mWords[i].store(unassigned, std::memory_order_relaxed);
        mDirty[i].store(1, std::memory_order_release);
    }
}

ULONG cRouterImage::Pack(const sOutput& value)
{
    // Block in bits 0-7, channel in bits 8-15, polarity in bit 16: block 23, channel 2, inverted
    // packs to 0x10217.
    return static_cast<ULONG>(value.mSourceBlock) | (static_cast<ULONG>(value.mSourceChannel) << 8) |
           (static_cast<ULONG>(value.mInverted ? 1 : 0) << 16);
}

cRouterImage::sOutput cRouterImage::Unpack(ULONG word)
{
    return {static_cast<UBYTE>(word), static_cast<UBYTE>(word >> 8), ((word >> 16) & 1) != 0};
}

cRouterImage::sOutput cRouterImage::Get(UBYTE block, UBYTE output) const
{
    return Unpack(mWords[Index(block, output)].load(std::memory_order_relaxed));
}

bool cRouterImage::Set(UBYTE block, UBYTE output, const sOutput& value)
{
    const int i = Index(block, output);
    const ULONG word = Pack(value);
    if (mWords[i].load(std::memory_order_relaxed) == word)
    {
        return false;
    }
    // The word goes first: with the flag raised first, a reader could take it, send the old word
    // and leave the new one unsent.
    mWords[i].store(word, std::memory_order_relaxed);
    mDirty[i].store(1, std::memory_order_release);
    return true;
}

bool cRouterImage::TakeNextDirty(UBYTE& block, UBYTE& output, sOutput& value)
{
    for (UBYTE o = 0; o < RouterCodes::kOutputsPerBlock; ++o)
    {
        for (UBYTE b = 0; b < RouterCodes::kBlocks; ++b)
        {
            const int i = Index(b, o);
            if (mDirty[i].load(std::memory_order_relaxed) == 0)
            {
                continue;
            }
            // Clearing before the word is read means a Set in between raises the flag again; at
            // worst the same value goes out twice.
            if (mDirty[i].exchange(0, std::memory_order_acquire) == 0)
            {
                continue;
            }
            block = b;
            output = o;
            value = Unpack(mWords[i].load(std::memory_order_relaxed));
            return true;
        }
    }
    return false;
}

void cRouterImage::MarkDirty(UBYTE block, UBYTE output)
{
    // Only the flag is restored, so a retry sends whatever the word holds by then.
    mDirty[Index(block, output)].store(1, std::memory_order_release);
}

bool cRouterImage::AnyDirty() const
{
    for (int i = 0; i < kOutputCount; ++i)
    {
        if (mDirty[i].load(std::memory_order_acquire) != 0)
        {
            return true;
        }
    }
    return false;
}
