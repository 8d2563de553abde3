#pragma once

#include <QByteArray>

#include <cstdint>

// The pieces of the bzip2 format that its writer and its reader share: the marks that open a block and end a
// stream, the checksums, and a bit string that grows at its end, most significant bit first as bzip2 writes.
namespace Bzip2
{
// "1AY&SY": the 48 bits that open every block.
constexpr std::uint64_t kBlockMagic = 0x314159265359ULL;
// The 48 bits that end a stream; the stream's checksum follows.
constexpr std::uint64_t kEndMagic = 0x177245385090ULL;
constexpr int kMagicBits = 48;
// The most symbols one block holds at the largest block size ("BZh9"), after the first run-length step.
constexpr int kMaximumBlockLength = 900000;

// The checksum of a block's bytes: CRC-32 with the polynomial 0x04C11DB7, taken most significant bit first.
extern const std::uint32_t kCrcTable[256];
// Eight bytes at a time (with tables of their own).
std::uint32_t UpdateCrc(std::uint32_t crc, const unsigned char* data, std::size_t length);
inline std::uint32_t UpdateCrc(std::uint32_t crc, unsigned char byte, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        crc = (crc << 8) ^ kCrcTable[(crc >> 24) ^ byte];
    }
    return crc;
}
constexpr std::uint32_t kCrcStart = 0xFFFFFFFFU;
inline std::uint32_t FinishCrc(std::uint32_t crc)
{
    return ~crc;
}
// The stream's checksum folds in each block's checksum in order.
inline std::uint32_t CombineCrc(std::uint32_t combined, std::uint32_t blockCrc)
{
    return ((combined << 1) | (combined >> 31)) ^ blockCrc;
}

// Reads the bits [bit, bit + count) of a byte string, count at most 57; the caller keeps them inside it.
std::uint64_t PeekBits(const unsigned char* data, std::int64_t bit, int count);

// A string of bits written at its end; the last byte is filled with zero bits.
class cBitString
{
public:
    void Reserve(int bytes) { mBytes.reserve(bytes); }
    // Appends the low count bits of value (count at most 32).
    void Put(int count, std::uint32_t value)
    {
        mPending = (mPending << count) | (value & ((count == 32) ? 0xFFFFFFFFULL : ((1ULL << count) - 1)));
        mPendingBits += count;
        if (mPendingBits >= 32)
        {
            Spill();
        }
    }
    void Put48(std::uint64_t value)
    {
        Put(24, static_cast<std::uint32_t>(value >> 24));
        Put(24, static_cast<std::uint32_t>(value & 0xFFFFFF));
    }
    // Appends the bits [firstBit, firstBit + count) of a byte string.
    void Append(const unsigned char* data, std::int64_t firstBit, std::int64_t count);
    // The number of bits written.
    std::int64_t BitCount() const { return static_cast<std::int64_t>(mBytes.size()) * 8 + mPendingBits; }
    // The bytes, the last one filled with zero bits; the string stays as it is.
    QByteArray Bytes() const;
    // Hands over the whole bytes written so far and keeps the bits that do not fill a byte.
    QByteArray TakeWholeBytes();

private:
    void Spill();

    QByteArray mBytes;
    std::uint64_t mPending = 0;
    int mPendingBits = 0;
};
} // namespace Bzip2
