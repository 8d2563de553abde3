// The block decoder on single blocks: what it unpacks is what the block stands for, and it refuses what a plain
// reader refuses (and the few forms it leaves to a plain reader).

#include "Oru-Core/UIModel/Storage/Bzip2Bits.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockDecoder.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockEncoder.h"

#include <gtest/gtest.h>

#include <bzlib.h>

#include <functional>

namespace
{
// Far above what any block here unpacks to, so only the case that passes a smaller limit of its
// own can run into it.
constexpr int kLimit = 8 * 1024 * 1024;

// A negative bitCount stands for the block's own length. The refusal comes back as a text, so that
// results and refusals can be compared alike.
QByteArray Decode(const Bzip2::sEncodedBlock& block, std::int64_t bitCount = -1, int level = 9,
                  int limit = kLimit, bool* valid = nullptr)
{
    // Filled beforehand, so that the check below notices a refusal that leaves old bytes in the
    // output.
    QByteArray bytes("not cleared");
    const bool decoded =
        Bzip2::DecodeBlock(reinterpret_cast<const unsigned char*>(block.mBytes.constData()), 0,
                           bitCount < 0 ? block.mBitCount : bitCount, level, limit, bytes);
    if (valid)
    {
        *valid = decoded;
    }
    EXPECT_TRUE(decoded || bytes.isEmpty());
    return decoded ? bytes : QByteArray("(refused)");
}

// Takes bytes that have already been through the first run-length step: four equal bytes must be
// followed by a count byte.
Bzip2::sEncodedBlock Encode(const QByteArray& runs)
{
    return Bzip2::EncodeBlock(reinterpret_cast<const unsigned char*>(runs.constData()), runs.size());
}

// Bytes from a simple generator over a small alphabet, so that the block's rotations share long prefixes.
QByteArray Pseudo(int size, int alphabet, unsigned seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    unsigned state = seed;
    for (int i = 0; i < size; ++i)
    {
        state = state * 1103515245U + 12345U;
        // The low bits of such a generator repeat after a short period, so the letter is taken
        // from bit 16 upwards.
        bytes[i] = static_cast<char>('a' + (state >> 16) % static_cast<unsigned>(alphabet));
    }
    return bytes;
}

// The same bytes with no run of four: what the first run-length step leaves of bytes without runs.
QByteArray WithoutRuns(QByteArray bytes)
{
    for (int i = 3; i < bytes.size(); ++i)
    {
        if (bytes[i] == bytes[i - 1] && bytes[i] == bytes[i - 2] && bytes[i] == bytes[i - 3])
        {
            // Changed in place, so later comparisons see the new byte and a long run is broken
            // again and again: "aaaaaaaa" becomes "aaa!aaa!".
            bytes[i] = static_cast<char>(bytes[i] ^ 0x40);
        }
    }
    return bytes;
}
} // namespace

TEST(Bzip2BlockDecoder, UnpacksWhatTheBlockStandsFor)
{
    struct sCase
    {
        const char* mName;
        QByteArray mRuns;
        QByteArray mExpected;
    };
    const QByteArray scenes = WithoutRuns(Pseudo(Bzip2::kMaximumBlockLength, 3, 5));
    const QByteArray text = QByteArray("fader=0,mute=1,pan=64;").repeated(40000).left(Bzip2::kMaximumBlockLength);
    // A literal is split after a hex escape because "\x02b" would be read as a single escape. The
    // count of zero needs the explicit size 5, since QByteArray otherwise stops at the null byte.
    // A count adds to the four bytes before it: 4 + 255 and two more make the 261 of the fifth
    // case.
    const sCase cases[] = {
        {"one byte", "a", "a"},
        {"two bytes", "ab", "ab"},
        {"a run with its count", QByteArray("aaaa\x02" "b"), "aaaaaab"},
        {"a count of zero at the end", QByteArray("aaaa\x00", 5), "aaaa"},
        {"a count of 255 and the same byte again", QByteArray("zzzz\xff" "zz"), QByteArray(261, 'z')},
        {"every byte value", WithoutRuns(Pseudo(256, 256, 1)), WithoutRuns(Pseudo(256, 256, 1))},
        {"a full block over three letters", scenes, scenes},
        {"a full block of one piece repeated", text, text},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const Bzip2::sEncodedBlock block = Encode(c.mRuns);
        ASSERT_TRUE(block.mValid);
        EXPECT_TRUE(Decode(block) == c.mExpected);
    }
}

TEST(Bzip2BlockDecoder, GivesWhatLibbz2GivesForBlocksOfTheSystemsBzip2)
{
    // A stream of one block from libbz2 itself: the block lies between the four header bytes and the end mark.
    const QByteArray original = Pseudo(600000, 4, 9) + QByteArray(3000, 'q') + Pseudo(1000, 200, 3);
    // libbz2 takes the room available here and puts the packed size in its place.
    unsigned int size = static_cast<unsigned int>(original.size() * 2 + 600);
    QByteArray packed(static_cast<int>(size), '\0');
    QByteArray in = original;
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &size, in.data(), static_cast<unsigned int>(in.size()), 9, 0, 0),
              BZ_OK);
    packed.resize(static_cast<int>(size));
    const unsigned char* data = reinterpret_cast<const unsigned char*>(packed.constData());
    // A stream ends with a 48-bit end mark and a 32-bit checksum, 80 bits together, then up to
    // seven bits that fill the last byte. The search therefore starts at the latest possible place
    // and steps back bit by bit.
    std::int64_t end = static_cast<std::int64_t>(packed.size()) * 8 - 80;
    while (end > 32 && Bzip2::PeekBits(data, end, 48) != Bzip2::kEndMagic)
    {
        --end;
    }
    ASSERT_GT(end, 32);
    QByteArray bytes;
    // 32 is the first bit after the four header bytes; the length stops just before the end mark.
    ASSERT_TRUE(Bzip2::DecodeBlock(data, 32, end - 32, 9, kLimit, bytes));
    EXPECT_TRUE(bytes == original);
}

TEST(Bzip2BlockDecoder, RefusesWhatAPlainReaderRefusesOrLeavesToIt)
{
    const Bzip2::sEncodedBlock good = Encode(WithoutRuns(Pseudo(300000, 5, 2)));
    ASSERT_TRUE(good.mValid);
    // The undamaged block must decode, or the refusals below would prove nothing about the damage.
    ASSERT_NE(Decode(good), "(refused)");
    // Bits count from the top of each byte: bit 53 is mask 0x04 in byte 6. Writing to the copy
    // detaches it, so the good block stays whole for the next case.
    const auto flipped = [&good](std::int64_t bit) {
        Bzip2::sEncodedBlock damaged = good;
        damaged.mBytes[static_cast<int>(bit / 8)] = static_cast<char>(damaged.mBytes[static_cast<int>(bit / 8)] ^
                                                                      (0x80 >> (bit % 8)));
        return damaged;
    };
    struct sCase
    {
        const char* mName;
        std::function<QByteArray()> mDecode;
    };
    // The flipped bits follow the block's layout: mark in bits 0-47, checksum in 48-79, the
    // randomised flag at 80, then the 24-bit origin from 81. Flipping 81 adds 8388608 to the
    // origin, far past the 300000 symbols. The limit of 299999 is one byte short, and level 2
    // allows only 200000 symbols.
    const sCase cases[] = {
        {"a block ending inside a run's four bytes and its count", [] { return Decode(Encode("xaaaa")); }},
        {"a wrong checksum", [&] { return Decode(flipped(48 + 5)); }},
        {"a randomised block (no writer makes them now)", [&] { return Decode(flipped(80)); }},
        {"an origin past the block", [&] { return Decode(flipped(81)); }},
        {"a flipped bit among the codes", [&] { return Decode(flipped(good.mBitCount / 2)); }},
        {"the block given fewer bits than it takes", [&] { return Decode(good, good.mBitCount - 1); }},
        {"the block given more bits than it takes", [&] { return Decode(good, good.mBitCount + 8); }},
        {"more bytes than the caller takes", [&] { return Decode(good, -1, 9, 299999); }},
        {"more symbols than the stream's block size", [&] { return Decode(good, -1, 2); }},
        {"not a block mark", [&] { return Decode(flipped(3)); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The decoding runs only here, inside the trace, so a failed check within Decode also
        // carries the case's name.
        EXPECT_EQ(c.mDecode(), "(refused)");
    }
}
