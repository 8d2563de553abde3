#pragma once

#include "Common/Audio/Routing/RouterCodes.h"

#include <atomic>

// The patch bay's image of all 512 router outputs: for each, the source block and channel, a polarity
// (invert) flag and a dirty flag that stays set until the output has been sent to the board.
//
// The channel mapper writes the image on the dispatch thread; the USB driver reads it on whichever thread
// runs the board's driver table, without a lock shared with the writer. An output's block, channel and
// polarity are one atomic word, so a reader never sees half of a change; its dirty flag is set with
// release ordering after the word was stored and taken (exchanged to clear) with acquire ordering before
// the word is read, so a change made while an output is being sent leaves it dirty and it goes out again
// with its final value.
class cRouterImage
{
public:
    struct sOutput
    {
        UBYTE mSourceBlock;
        UBYTE mSourceChannel;
        bool mInverted;

        bool operator==(const sOutput& other) const
        {
            return mSourceBlock == other.mSourceBlock && mSourceChannel == other.mSourceChannel &&
                   mInverted == other.mInverted;
        }
        bool operator!=(const sOutput& other) const { return !(*this == other); }
    };

    static constexpr int kOutputCount = RouterCodes::kBlocks * RouterCodes::kOutputsPerBlock;

    // Every output fed from nothing (block 36, channel 0), not inverted, and dirty.
    cRouterImage();

    cRouterImage(const cRouterImage&) = delete;
    cRouterImage& operator=(const cRouterImage&) = delete;

    // Writer side (one thread). Get reads the last value written. Set stores the value and marks the output
    // dirty, and returns whether it differed. Block and output are not checked beyond the image: callers
    // pass router outputs from the destination tables or check them first.
    sOutput Get(UBYTE block, UBYTE output) const;
    bool Set(UBYTE block, UBYTE output, const sOutput& value);

    // Reader side. Takes the first dirty output in sending order (outputs 0 to 15, for each the blocks 0
    // to 31), clearing its dirty flag; false when none is dirty.
    bool TakeNextDirty(UBYTE& block, UBYTE& output, sOutput& value);
    // Puts an output back as dirty (its frame did not go out).
    void MarkDirty(UBYTE block, UBYTE output);
    bool AnyDirty() const;

private:
    static ULONG Pack(const sOutput& value);
    static sOutput Unpack(ULONG word);
    static int Index(UBYTE block, UBYTE output) { return block * RouterCodes::kOutputsPerBlock + output; }

    std::atomic<ULONG> mWords[kOutputCount];
    std::atomic<UBYTE> mDirty[kOutputCount];
};
