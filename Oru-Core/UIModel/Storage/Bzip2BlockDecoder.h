#pragma once

#include <QByteArray>

#include <cstdint>

// Unpacks one block of the bzip2 format on its own, so that the blocks of a stream can be unpacked on several
// threads at once.
//
// The codes are read through a lookup table per code table (the short codes in one step). The block's last step,
// undoing the sort of its rotations, walks a chain through the whole block that jumps at random through several
// megabytes: one walk waits on memory at every step. The chain is therefore cut at many points and the pieces are
// walked side by side, so that the memory reads of the pieces overlap; the pieces are then joined in the chain's
// order.
//
// The decoder takes only what a plain reader takes and gives the same bytes. It refuses, besides damaged blocks,
// a few forms that are well formed but that no current writer makes (randomised blocks, code tables with more
// codes than their lengths allow): a caller that must read every file reads those with a plain reader.
namespace Bzip2
{
// The block is the bits [firstBit, firstBit + bitCount) of data, from its opening mark up to the mark that follows
// it (the next block's or the stream's end); level is the stream's block size in units of 100 kB (1 to 9). True
// when the block takes exactly those bits, unpacks to at most maximumOutput bytes and its bytes agree with its
// checksum; then bytes holds them. False for anything else, bytes then empty.
bool DecodeBlock(const unsigned char* data, std::int64_t firstBit, std::int64_t bitCount, int level,
                 int maximumOutput, QByteArray& bytes);
} // namespace Bzip2
