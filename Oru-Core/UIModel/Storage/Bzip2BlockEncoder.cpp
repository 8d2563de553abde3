#include "Oru-Core/UIModel/Storage/Bzip2BlockEncoder.h"

#include <divsufsort.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <queue>
#include <type_traits>
#include <utility>
#include <vector>

namespace Bzip2
{
namespace
{
constexpr std::uint16_t kRunA = 0;
constexpr std::uint16_t kRunB = 1;
constexpr int kGroupSize = 50;
constexpr int kMaximumTables = 6;
constexpr int kMaximumAlphabet = 258;
// The longest code written; readers accept up to 20 bits.
constexpr int kMaximumCodeLength = 17;
// How often the tables are fitted to the groups that chose them.
constexpr int kTableIterations = 4;
// A group's cost under every table at once: ten bits a table (50 codes of at most 17 bits stay below 1024).
constexpr int kCostLaneBits = 10;

// The checksum of the bytes the runs of a block stand for: the bytes as they are up to each run's count, taken
// many at a time, and the count's further copies of the run's byte.
std::uint32_t BlockCrc(const unsigned char* block, int length)
{
    std::uint32_t crc = kCrcStart;
    int same = 0;
    int previous = -1;
    int stretch = 0;
    for (int i = 0; i < length; ++i)
    {
        const unsigned char byte = block[i];
        same = byte == previous ? same + 1 : 1;
        previous = byte;
        if (same == 4 && i + 1 < length)
        {
            // Four equal bytes: the next symbol counts the further copies.
            crc = UpdateCrc(crc, block + stretch, static_cast<std::size_t>(i + 1 - stretch));
            crc = UpdateCrc(crc, byte, block[++i]);
            stretch = i + 1;
            same = 0;
            previous = -1;
        }
    }
    return FinishCrc(UpdateCrc(crc, block + stretch, static_cast<std::size_t>(length - stretch)));
}

bool RepeatsEvery(const unsigned char* block, int length, int period)
{
    return length % period == 0 && std::memcmp(block, block + period, static_cast<std::size_t>(length - period)) == 0;
}

// The start of the block's least rotation (the classic two-index search). period: the length of the shortest piece
// the block repeats throughout, the block's length when it repeats none.
int LeastRotation(const unsigned char* block, int length, int& period)
{
    int i = 0;
    int j = 1;
    int k = 0;
    while (i < length && j < length && k < length)
    {
        int a = i + k;
        int b = j + k;
        a -= a >= length ? length : 0;
        b -= b >= length ? length : 0;
        if (block[a] == block[b])
        {
            ++k;
            continue;
        }
        if (block[a] > block[b])
        {
            i += k + 1;
        }
        else
        {
            j += k + 1;
        }
        j += i == j ? 1 : 0;
        k = 0;
    }
    period = length;
    if (k >= length)
    {
        // Two rotations are equal: the shortest repeated piece divides both the block and their distance.
        const int shift = std::abs(i - j);
        for (int candidate = 1; candidate < length; ++candidate)
        {
            if (shift % candidate == 0 && RepeatsEvery(block, length, candidate))
            {
                period = candidate;
                break;
            }
        }
    }
    return std::min(i, j);
}

// The last column of the sorted rotations and the row of the block itself.
bool SortRotations(const unsigned char* block, int length, sEncoderWork& work, int& origin)
{
    static_assert(std::is_same<saidx_t, std::int32_t>::value, "suffix indexes are kept as 32-bit integers");
    int period = length;
    const int start = LeastRotation(block, length, period);
    // The least rotation's first piece is smaller than each of its rotations; its suffixes sort as its rotations.
    std::vector<unsigned char>& word = work.mWord;
    word.resize(static_cast<std::size_t>(period));
    for (int x = 0; x < period; ++x)
    {
        const int y = start + x;
        word[static_cast<std::size_t>(x)] = block[y >= length ? y - length : y];
    }
    std::vector<std::int32_t>& suffixes = work.mSuffixes;
    suffixes.resize(static_cast<std::size_t>(period));
    suffixes[0] = 0;
    if (period > 1 && divsufsort(word.data(), suffixes.data(), period) != 0)
    {
        return false;
    }
    std::vector<unsigned char>& last = work.mLast;
    // Each rotation of the piece stands for as many equal rows as the piece repeats.
    const int repeats = length / period;
    const int blockStart = ((length - start) % length) % period;
    last.resize(static_cast<std::size_t>(length));
    origin = -1;
    unsigned char* out = last.data();
    const unsigned char* const piece = word.data();
    const std::int32_t* const sorted = suffixes.data();
    if (repeats == 1)
    {
        // The usual block: each row's last byte is the one before its suffix, anywhere in the block; the bytes a
        // few rows on are asked for while this one is taken.
        constexpr int kAhead = 16;
        for (int row = 0; row < period; ++row)
        {
            if (row + kAhead < period)
            {
                __builtin_prefetch(piece + sorted[row + kAhead]);
            }
            const int suffix = sorted[row];
            origin = suffix == blockStart ? row : origin;
            out[row] = piece[suffix == 0 ? period - 1 : suffix - 1];
        }
        return origin >= 0;
    }
    for (int row = 0; row < period; ++row)
    {
        const int suffix = sorted[row];
        if (suffix == blockStart)
        {
            origin = row * repeats;
        }
        std::memset(out, piece[suffix == 0 ? period - 1 : suffix - 1], static_cast<std::size_t>(repeats));
        out += repeats;
    }
    return origin >= 0;
}

std::uint32_t AddWeights(std::uint32_t a, std::uint32_t b)
{
    return ((a & 0xFFFFFF00U) + (b & 0xFFFFFF00U)) | (1 + std::max(a & 0xFFU, b & 0xFFU));
}

// Huffman code lengths for the frequencies, none longer than the maximum: while one is, the frequencies are
// halved and the tree built again. Every symbol gets a code, unused ones too.
void MakeCodeLengths(unsigned char* lengths, const int* frequencies, int alphabet)
{
    std::vector<std::uint32_t> weights(static_cast<std::size_t>(alphabet));
    for (int i = 0; i < alphabet; ++i)
    {
        weights[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(std::max(frequencies[i], 1)) << 8;
    }
    std::vector<int> parents(static_cast<std::size_t>(2 * alphabet));
    using tItem = std::pair<std::uint32_t, int>;
    for (;;)
    {
        std::priority_queue<tItem, std::vector<tItem>, std::greater<tItem>> heap;
        std::fill(parents.begin(), parents.end(), -1);
        for (int i = 0; i < alphabet; ++i)
        {
            heap.push({weights[static_cast<std::size_t>(i)], i});
        }
        int next = alphabet;
        while (heap.size() > 1)
        {
            const tItem a = heap.top();
            heap.pop();
            const tItem b = heap.top();
            heap.pop();
            parents[static_cast<std::size_t>(a.second)] = next;
            parents[static_cast<std::size_t>(b.second)] = next;
            heap.push({AddWeights(a.first, b.first), next++});
        }
        bool tooLong = false;
        for (int i = 0; i < alphabet; ++i)
        {
            int depth = 0;
            for (int node = parents[static_cast<std::size_t>(i)]; node >= 0;
                 node = parents[static_cast<std::size_t>(node)])
            {
                ++depth;
            }
            lengths[i] = static_cast<unsigned char>(std::min(depth, 255));
            tooLong = tooLong || depth > kMaximumCodeLength;
        }
        if (!tooLong)
        {
            return;
        }
        for (std::uint32_t& weight : weights)
        {
            weight = (1 + (weight >> 8) / 2) << 8;
        }
    }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
void AssignCodes(std::uint32_t* codes, const unsigned char* lengths, int alphabet)
{
    const int shortest = *std::min_element(lengths, lengths + alphabet);
    const int longest = *std::max_element(lengths, lengths + alphabet);
    std::uint32_t code = 0;
    for (int length = shortest; length <= longest; ++length)
    {
        for (int i = 0; i < alphabet; ++i)
        {
            if (lengths[i] == length)
            {
                codes[i] = code++;
            }
        }
        code <<= 1;
    }
}

struct sSymbols
{
    explicit sSymbols(std::vector<std::uint16_t>& values)
        : mValues(values)
    {
        mValues.clear();
    }
    std::vector<std::uint16_t>& mValues;
    int mFrequencies[kMaximumAlphabet] = {};
    bool mInUse[256] = {};
    int mAlphabet = 0;
};

// Move-to-front over the bytes in use, runs of the front byte written in base two with RUNA and RUNB, and the
// end-of-block symbol.
void MakeSymbols(const std::vector<unsigned char>& last, sSymbols& symbols)
{
    for (unsigned char byte : last)
    {
        symbols.mInUse[byte] = true;
    }
    unsigned char sequence[256] = {};
    int inUse = 0;
    for (int i = 0; i < 256; ++i)
    {
        if (symbols.mInUse[i])
        {
            sequence[i] = static_cast<unsigned char>(inUse++);
        }
    }
    symbols.mAlphabet = inUse + 2;
    unsigned char order[256];
    for (int i = 0; i < 256; ++i)
    {
        order[i] = static_cast<unsigned char>(i);
    }
    std::vector<std::uint16_t>& values = symbols.mValues;
    values.reserve(last.size() + 1);
    int zeros = 0;
    auto flushZeros = [&] {
        if (zeros == 0)
        {
            return;
        }
        int run = zeros - 1;
        for (;;)
        {
            const std::uint16_t symbol = (run & 1) ? kRunB : kRunA;
            values.push_back(symbol);
            ++symbols.mFrequencies[symbol];
            if (run < 2)
            {
                break;
            }
            run = (run - 2) / 2;
        }
        zeros = 0;
    };
    for (unsigned char byte : last)
    {
        const unsigned char value = sequence[byte];
        if (order[0] == value)
        {
            ++zeros;
            continue;
        }
        flushZeros();
        unsigned char carried = order[0];
        order[0] = value;
        int position = 0;
        do
        {
            ++position;
            std::swap(carried, order[position]);
        } while (carried != value);
        values.push_back(static_cast<std::uint16_t>(position + 1));
        ++symbols.mFrequencies[position + 1];
    }
    flushZeros();
    values.push_back(static_cast<std::uint16_t>(inUse + 1));
    ++symbols.mFrequencies[inUse + 1];
}

struct sTables
{
    int mCount = 0;
    unsigned char mLengths[kMaximumTables][kMaximumAlphabet] = {};
    std::uint32_t mCodes[kMaximumTables][kMaximumAlphabet] = {};
    std::vector<unsigned char> mSelectors;
};

// The coding tables and, for each group of 50 symbols, the table it is coded with.
void MakeTables(const sSymbols& symbols, sTables& tables)
{
    const int count = static_cast<int>(symbols.mValues.size());
    const int alphabet = symbols.mAlphabet;
    tables.mCount = count < 200 ? 2 : count < 600 ? 3 : count < 1200 ? 4 : count < 2400 ? 5 : 6;
    // First tables: each favours a range of symbols holding about an equal share of the symbols.
    int remaining = count;
    int first = 0;
    for (int part = tables.mCount; part > 0; --part)
    {
        const int share = remaining / part;
        int last = first - 1;
        int taken = 0;
        while (taken < share && last < alphabet - 1)
        {
            taken += symbols.mFrequencies[++last];
        }
        if (last > first && part != tables.mCount && part != 1 && (tables.mCount - part) % 2 == 1)
        {
            taken -= symbols.mFrequencies[last--];
        }
        for (int v = 0; v < alphabet; ++v)
        {
            tables.mLengths[part - 1][v] = (v >= first && v <= last) ? 0 : 15;
        }
        first = last + 1;
        remaining -= taken;
    }

    const int groups = (count + kGroupSize - 1) / kGroupSize;
    tables.mSelectors.assign(static_cast<std::size_t>(groups), 0);
    std::vector<std::uint64_t> packedCosts(static_cast<std::size_t>(alphabet));
    for (int iteration = 0; iteration < kTableIterations; ++iteration)
    {
        for (int v = 0; v < alphabet; ++v)
        {
            std::uint64_t packed = 0;
            for (int t = 0; t < tables.mCount; ++t)
            {
                packed |= static_cast<std::uint64_t>(tables.mLengths[t][v]) << (kCostLaneBits * t);
            }
            packedCosts[static_cast<std::size_t>(v)] = packed;
        }
        int frequencies[kMaximumTables][kMaximumAlphabet] = {};
        for (int group = 0; group < groups; ++group)
        {
            const int begin = group * kGroupSize;
            const int end = std::min(begin + kGroupSize, count);
            std::uint64_t cost = 0;
            for (int i = begin; i < end; ++i)
            {
                cost += packedCosts[symbols.mValues[static_cast<std::size_t>(i)]];
            }
            int best = 0;
            int bestCost = INT_MAX;
            for (int t = 0; t < tables.mCount; ++t)
            {
                const int tableCost = static_cast<int>((cost >> (kCostLaneBits * t)) & ((1U << kCostLaneBits) - 1));
                if (tableCost < bestCost)
                {
                    bestCost = tableCost;
                    best = t;
                }
            }
            tables.mSelectors[static_cast<std::size_t>(group)] = static_cast<unsigned char>(best);
            for (int i = begin; i < end; ++i)
            {
                ++frequencies[best][symbols.mValues[static_cast<std::size_t>(i)]];
            }
        }
        for (int t = 0; t < tables.mCount; ++t)
        {
            MakeCodeLengths(tables.mLengths[t], frequencies[t], alphabet);
        }
    }
    for (int t = 0; t < tables.mCount; ++t)
    {
        AssignCodes(tables.mCodes[t], tables.mLengths[t], alphabet);
    }
}

void WriteSymbolMap(cBitString& bits, const bool* inUse)
{
    std::uint32_t ranges = 0;
    for (int range = 0; range < 16; ++range)
    {
        for (int j = 0; j < 16; ++j)
        {
            if (inUse[range * 16 + j])
            {
                ranges |= 1U << (15 - range);
                break;
            }
        }
    }
    bits.Put(16, ranges);
    for (int range = 0; range < 16; ++range)
    {
        if ((ranges & (1U << (15 - range))) == 0)
        {
            continue;
        }
        std::uint32_t word = 0;
        for (int j = 0; j < 16; ++j)
        {
            word |= inUse[range * 16 + j] ? 1U << (15 - j) : 0;
        }
        bits.Put(16, word);
    }
}

void WriteTables(cBitString& bits, const sTables& tables, int alphabet)
{
    bits.Put(3, static_cast<std::uint32_t>(tables.mCount));
    bits.Put(15, static_cast<std::uint32_t>(tables.mSelectors.size()));
    // The selectors move to front, each written as its position in ones and a closing zero.
    unsigned char order[kMaximumTables];
    for (int t = 0; t < kMaximumTables; ++t)
    {
        order[t] = static_cast<unsigned char>(t);
    }
    for (unsigned char selector : tables.mSelectors)
    {
        int position = 0;
        unsigned char carried = order[0];
        while (carried != selector)
        {
            ++position;
            std::swap(carried, order[position]);
        }
        order[0] = carried;
        for (int i = 0; i < position; ++i)
        {
            bits.Put(1, 1);
        }
        bits.Put(1, 0);
    }
    // Each table's code lengths as steps from the previous length.
    for (int t = 0; t < tables.mCount; ++t)
    {
        int current = tables.mLengths[t][0];
        bits.Put(5, static_cast<std::uint32_t>(current));
        for (int v = 0; v < alphabet; ++v)
        {
            for (; current < tables.mLengths[t][v]; ++current)
            {
                bits.Put(2, 2);
            }
            for (; current > tables.mLengths[t][v]; --current)
            {
                bits.Put(2, 3);
            }
            bits.Put(1, 0);
        }
    }
}
} // namespace

sEncodedBlock EncodeBlock(const unsigned char* block, int length)
{
    sEncoderWork work;
    return EncodeBlock(block, length, work);
}

sEncodedBlock EncodeBlock(const unsigned char* block, int length, sEncoderWork& work)
{
    sEncodedBlock encoded;
    if (!block || length < 1 || length > kMaximumBlockLength)
    {
        return encoded;
    }
    int origin = 0;
    if (!SortRotations(block, length, work, origin))
    {
        return encoded;
    }
    encoded.mCrc = BlockCrc(block, length);

    sSymbols symbols(work.mValues);
    MakeSymbols(work.mLast, symbols);
    sTables tables;
    MakeTables(symbols, tables);

    cBitString bits;
    bits.Reserve(length / 2 + 4096);
    bits.Put48(kBlockMagic);
    bits.Put(32, encoded.mCrc);
    bits.Put(1, 0);
    bits.Put(24, static_cast<std::uint32_t>(origin));
    WriteSymbolMap(bits, symbols.mInUse);
    WriteTables(bits, tables, symbols.mAlphabet);
    const std::vector<std::uint16_t>& values = symbols.mValues;
    for (std::size_t group = 0; group < tables.mSelectors.size(); ++group)
    {
        const int t = tables.mSelectors[group];
        const std::size_t end = std::min(values.size(), (group + 1) * kGroupSize);
        for (std::size_t i = group * kGroupSize; i < end; ++i)
        {
            bits.Put(tables.mLengths[t][values[i]], tables.mCodes[t][values[i]]);
        }
    }
    encoded.mBitCount = bits.BitCount();
    encoded.mBytes = bits.Bytes();
    encoded.mValid = true;
    return encoded;
}
} // namespace Bzip2
