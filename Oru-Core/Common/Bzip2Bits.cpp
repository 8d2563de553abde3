/*
 * Provides the checksum and bit-level helpers for bzip2 data, in which bits run from the highest
 * bit of each byte down. UpdateCrc advances a running CRC a byte at a time through a table built
 * on first use. cBitString joins bit runs that need not start on byte boundaries, holding bits in
 * mPending until they fill whole bytes in mBytes.
 */
#include "Oru-Core/Common/Bzip2Bits.h"

#include <array>

namespace Bzip2
{
namespace
{
std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            // For i = 1 the set bit reaches the top after seven shifts, and the eighth drops it
            // and leaves 0x04C11DB7 as the entry.
            crc = (crc & 0x80000000U) ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
        table[i] = crc;
    }
    return table;
}

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    return table;
}
} // namespace

// The value is inverted neither on entry nor on return, so calls can be chained and the caller
// supplies the starting value.
std::uint32_t UpdateCrc(std::uint32_t crc, const unsigned char* data, std::size_t length)
{
    const std::array<std::uint32_t, 256>& table = CrcTable();
    for (std::size_t i = 0; i < length; ++i)
    {
        crc = (crc << 8) ^ table[(crc >> 24) ^ data[i]];
    }
    return crc;
}

std::uint32_t UpdateCrc(std::uint32_t crc, unsigned char byte, std::size_t count)
{
    const std::array<std::uint32_t, 256>& table = CrcTable();
    for (std::size_t i = 0; i < count; ++i)
    {
        crc = (crc << 8) ^ table[(crc >> 24) ^ byte];
    }
    return crc;
}

// At most eight bytes fit in value, so up to 57 bits can be read from any offset. For bit 5 and
// count 6, bytes 0 and 1 are loaded, spare is 16 - 11 = 5, and the shift and mask leave the six
// bits.
std::uint64_t PeekBits(const unsigned char* data, std::int64_t bit, int count)
{
    const std::int64_t first = bit >> 3;
    const std::int64_t last = (bit + count - 1) >> 3;
    std::uint64_t value = 0;
    for (std::int64_t i = first; i <= last; ++i)
    {
        value = (value << 8) | data[i];
    }
    const int spare = static_cast<int>((last + 1) * 8 - (bit + count));
    return (value >> spare) & ((1ULL << count) - 1);
}

void cBitString::Append(const unsigned char* data, std::int64_t firstBit, std::int64_t count)
{
    while (count >= 32)
    {
        Put(32, static_cast<std::uint32_t>(PeekBits(data, firstBit, 32)));
        firstBit += 32;
        count -= 32;
    }
    if (count > 0)
    {
        Put(static_cast<int>(count), static_cast<std::uint32_t>(PeekBits(data, firstBit, static_cast<int>(count))));
    }
}

void cBitString::Spill()
{
    while (mPendingBits >= 8)
    {
        // Takes the oldest bits first: with 19 pending, two bytes go out and 3 bits remain.
        mPendingBits -= 8;
        mBytes.append(static_cast<char>((mPending >> mPendingBits) & 0xFF));
    }
}

QByteArray cBitString::Bytes() const
{
    QByteArray bytes = mBytes;
    int pending = mPendingBits;
    while (pending >= 8)
    {
        pending -= 8;
        bytes.append(static_cast<char>((mPending >> pending) & 0xFF));
    }
    if (pending > 0)
    {
        // Pads the last byte with zeros on the right, so pending bits 101 become 10100000. The
        // object itself stays unchanged and can be appended to.
        bytes.append(static_cast<char>((mPending << (8 - pending)) & 0xFF));
    }
    return bytes;
}

QByteArray cBitString::TakeWholeBytes()
{
    // Up to seven bits stay pending, so later appends continue the same stream.
    Spill();
    QByteArray bytes;
    bytes.swap(mBytes);
    return bytes;
}
} // namespace Bzip2
