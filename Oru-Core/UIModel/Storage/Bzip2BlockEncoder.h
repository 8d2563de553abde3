#pragma once

#include "Oru-Core/UIModel/Storage/Bzip2Bits.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Compresses one block of the bzip2 format on its own, so that blocks can be compressed on several threads and
// their bits joined into one stream. The block comes after the format's first run-length step (runs of 4 to 255
// equal bytes as four bytes and a count), at most kMaximumBlockLength symbols.
//
// The rotations of the block are sorted through a suffix array of the block turned to its least rotation: for a
// word that is smaller than each of its rotations, the order of the suffixes is the order of the rotations, and
// suffix sorting stays fast on the long repeats of a show's files, where the comparison sorts slow down. A block
// that repeats one piece throughout is sorted through that piece.
namespace Bzip2
{
struct sEncodedBlock
{
    // The block's bits, from its opening mark to its last code, most significant bit first.
    QByteArray mBytes;
    std::int64_t mBitCount = 0;
    // The checksum of the bytes the block stands for (before the run-length step).
    std::uint32_t mCrc = 0;
    bool mValid = false;
};

// The large buffers of one block's compression. A thread that compresses block after block keeps one and hands it
// to every call, so that the buffers are allocated (and their pages touched) once, not per block.
struct sEncoderWork
{
    std::vector<unsigned char> mWord;
    std::vector<std::int32_t> mSuffixes;
    std::vector<unsigned char> mLast;
    std::vector<std::uint16_t> mValues;
};

sEncodedBlock EncodeBlock(const unsigned char* block, int length, sEncoderWork& work);
sEncodedBlock EncodeBlock(const unsigned char* block, int length);
} // namespace Bzip2
