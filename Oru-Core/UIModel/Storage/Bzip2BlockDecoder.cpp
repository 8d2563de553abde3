#include "Oru-Core/UIModel/Storage/Bzip2BlockDecoder.h"

#include "Oru-Core/UIModel/Storage/Bzip2Bits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumGroups = 6;
constexpr int kMinimumGroups = 2;
constexpr int kGroupSize = 50;
constexpr int kMaximumAlphabet = 258;
constexpr int kMaximumCodeLength = 20;
constexpr int kMaximumSelectors = 2 + Bzip2::kMaximumBlockLength / kGroupSize;
// Codes up to this length are read in one look-up.
constexpr int kLookupBits = 10;
// A run of zeros longer than the largest block cannot be meant.
constexpr std::uint32_t kMaximumRunWeight = 2 * 1024 * 1024;
// The chain through the block is cut into at most this many pieces, walked side by side.
constexpr std::uint32_t kMaximumPieces = 1024;
constexpr std::uint32_t kSymbolsPerPiece = 512;
// How many pieces are walked side by side.
constexpr size_t kLanes = 24;
// An entry of the walk's table: the byte in the low 8 bits, the next position above it (below 2^20 for the
// largest block), and the mark of a piece's first position in the top bit.
constexpr std::uint32_t kPieceStart = 0x80000000U;
constexpr std::uint32_t kPositionMask = 0xFFFFFU;

// The bits of the block, most significant first, from a 64-bit window filled a byte at a time past its end with
// zero bits. The bits taken are counted: a block must end exactly where the next mark begins.
class cBitReader
{
public:
    cBitReader(const unsigned char* data, std::int64_t firstBit, std::int64_t bitCount)
        : mData(data), mNextByte(firstBit >> 3), mEndByte((firstBit + bitCount + 7) >> 3)
    {
        Refill();
        Take(static_cast<int>(firstBit & 7));
        mTaken = 0;
    }

    // At least 25 bits are in the window after this.
    void Refill()
    {
        while (mBits <= 56)
        {
            const std::uint64_t byte = mNextByte < mEndByte ? mData[mNextByte] : 0;
            ++mNextByte;
            mWindow |= byte << (56 - mBits);
            mBits += 8;
        }
    }
    std::uint32_t Peek(int count) const { return static_cast<std::uint32_t>(mWindow >> (64 - count)); }
    void Take(int count)
    {
        if (count > 0)
        {
            mWindow <<= count;
            mBits -= count;
            mTaken += count;
        }
    }
    std::uint32_t Get(int count)
    {
        if (mBits < count)
        {
            Refill();
        }
        const std::uint32_t value = Peek(count);
        Take(count);
        return value;
    }
    int Bits() const { return mBits; }
    std::int64_t Taken() const { return mTaken; }

private:
    const unsigned char* mData;
    std::int64_t mNextByte;
    std::int64_t mEndByte;
    std::uint64_t mWindow = 0;
    int mBits = 0;
    std::int64_t mTaken = 0;
};

// One code table: the canonical codes of bzip2 (shortest first, in symbol order within a length).
class cCodeTable
{
public:
    bool Build(const unsigned char* lengths, int alphabet)
    {
        int count[kMaximumCodeLength + 2] = {};
        std::uint32_t kraft = 0;
        for (int i = 0; i < alphabet; ++i)
        {
            ++count[lengths[i]];
            kraft += 1U << (kMaximumCodeLength - lengths[i]);
        }
        if (kraft > (1U << kMaximumCodeLength))
        {
            return false;
        }
        std::uint32_t code = 0;
        int index = 0;
        for (int length = 1; length <= kMaximumCodeLength; ++length)
        {
            mFirst[length] = code;
            mCount[length] = static_cast<std::uint32_t>(count[length]);
            mOffset[length] = index;
            index += count[length];
            code = (code + static_cast<std::uint32_t>(count[length])) << 1;
        }
        int filled[kMaximumCodeLength + 1] = {};
        mLookup.fill(0);
        for (int symbol = 0; symbol < alphabet; ++symbol)
        {
            const int length = lengths[symbol];
            const int rank = filled[length]++;
            mSymbols[mOffset[length] + rank] = static_cast<std::uint16_t>(symbol);
            if (length <= kLookupBits)
            {
                const std::uint32_t first = (mFirst[length] + static_cast<std::uint32_t>(rank)) << (kLookupBits - length);
                const std::uint32_t entry = static_cast<std::uint32_t>(symbol << 5 | length);
                for (std::uint32_t i = 0; i < (1U << (kLookupBits - length)); ++i)
                {
                    mLookup[first + i] = static_cast<std::uint16_t>(entry);
                }
            }
        }
        return true;
    }

    // The next symbol, or -1 when the bits are no code of the table.
    int Decode(cBitReader& bits) const
    {
        if (bits.Bits() < kMaximumCodeLength)
        {
            bits.Refill();
        }
        const std::uint16_t entry = mLookup[bits.Peek(kLookupBits)];
        if (entry != 0)
        {
            bits.Take(entry & 31);
            return entry >> 5;
        }
        for (int length = kLookupBits + 1; length <= kMaximumCodeLength; ++length)
        {
            const std::uint32_t rank = bits.Peek(length) - mFirst[length];
            if (rank < mCount[length])
            {
                bits.Take(length);
                return mSymbols[mOffset[length] + static_cast<int>(rank)];
            }
        }
        return -1;
    }

private:
    std::array<std::uint16_t, 1 << kLookupBits> mLookup{};
    std::uint32_t mFirst[kMaximumCodeLength + 1] = {};
    std::uint32_t mCount[kMaximumCodeLength + 1] = {};
    int mOffset[kMaximumCodeLength + 1] = {};
    std::uint16_t mSymbols[kMaximumAlphabet] = {};
};

// What the block's header and codes give: the block after the sort (each byte of the last column of the sorted
// rotations), the position of the original rotation and how often each byte occurs.
struct sSortedBlock
{
    std::vector<unsigned char> mLast;
    std::uint32_t mOrigin = 0;
    std::uint32_t mCounts[256] = {};
};

bool ReadSortedBlock(cBitReader& bits, int level, sSortedBlock& block)
{
    if (bits.Get(1) != 0)
    {
        // Randomised blocks are left to a plain reader.
        return false;
    }
    block.mOrigin = bits.Get(24);
    const std::uint32_t blockLimit = static_cast<std::uint32_t>(level) * 100000U;

    unsigned char used[256];
    int inUse = 0;
    const std::uint32_t ranges = bits.Get(16);
    for (int range = 0; range < 16; ++range)
    {
        if ((ranges & (0x8000U >> range)) == 0)
        {
            continue;
        }
        const std::uint32_t members = bits.Get(16);
        for (int member = 0; member < 16; ++member)
        {
            if ((members & (0x8000U >> member)) != 0)
            {
                used[inUse++] = static_cast<unsigned char>(range * 16 + member);
            }
        }
    }
    if (inUse == 0)
    {
        return false;
    }
    const int alphabet = inUse + 2;
    const int groups = static_cast<int>(bits.Get(3));
    const int selectorCount = static_cast<int>(bits.Get(15));
    if (groups < kMinimumGroups || groups > kMaximumGroups || selectorCount < 1 || selectorCount > kMaximumSelectors)
    {
        return false;
    }
    std::vector<unsigned char> selectors(static_cast<size_t>(selectorCount));
    unsigned char order[kMaximumGroups] = {0, 1, 2, 3, 4, 5};
    for (unsigned char& selector : selectors)
    {
        int rank = 0;
        while (bits.Get(1) != 0)
        {
            if (++rank >= groups)
            {
                return false;
            }
        }
        const unsigned char group = order[rank];
        std::memmove(order + 1, order, static_cast<size_t>(rank));
        order[0] = group;
        selector = group;
    }
    std::unique_ptr<cCodeTable[]> tables(new cCodeTable[kMaximumGroups]);
    for (int group = 0; group < groups; ++group)
    {
        unsigned char lengths[kMaximumAlphabet];
        int length = static_cast<int>(bits.Get(5));
        for (int symbol = 0; symbol < alphabet; ++symbol)
        {
            for (;;)
            {
                if (length < 1 || length > kMaximumCodeLength)
                {
                    return false;
                }
                if (bits.Get(1) == 0)
                {
                    break;
                }
                length += bits.Get(1) == 0 ? 1 : -1;
            }
            lengths[symbol] = static_cast<unsigned char>(length);
        }
        if (!tables[group].Build(lengths, alphabet))
        {
            return false;
        }
    }

    // The symbols: move-to-front ranks, runs of the front byte written in base 2 with the digits 1 and 2 (RUNA,
    // RUNB), and the end of the block.
    const int endOfBlock = alphabet - 1;
    unsigned char front[256];
    for (int i = 0; i < 256; ++i)
    {
        front[i] = static_cast<unsigned char>(i);
    }
    block.mLast.resize(blockLimit);
    unsigned char* last = block.mLast.data();
    std::uint32_t length = 0;
    std::uint32_t run = 0;
    std::uint32_t runWeight = 1;
    int selector = -1;
    int left = 0;
    const cCodeTable* table = nullptr;
    for (;;)
    {
        if (left == 0)
        {
            if (++selector >= selectorCount)
            {
                return false;
            }
            table = &tables[selectors[static_cast<size_t>(selector)]];
            left = kGroupSize;
        }
        --left;
        const int symbol = table->Decode(bits);
        if (symbol < 0)
        {
            return false;
        }
        if (symbol <= 1)
        {
            if (runWeight >= kMaximumRunWeight)
            {
                return false;
            }
            run += static_cast<std::uint32_t>(symbol + 1) * runWeight;
            runWeight <<= 1;
            continue;
        }
        if (run > 0)
        {
            if (run > blockLimit - length)
            {
                return false;
            }
            const unsigned char byte = used[front[0]];
            block.mCounts[byte] += run;
            std::memset(last + length, byte, run);
            length += run;
            run = 0;
        }
        runWeight = 1;
        if (symbol == endOfBlock)
        {
            break;
        }
        if (length >= blockLimit)
        {
            return false;
        }
        const int rank = symbol - 1;
        const unsigned char index = front[rank];
        std::memmove(front + 1, front, static_cast<size_t>(rank));
        front[0] = index;
        const unsigned char byte = used[index];
        ++block.mCounts[byte];
        last[length++] = byte;
    }
    block.mLast.resize(length);
    return block.mOrigin < length;
}

// Undoes the sort: the block's bytes in their order (before the first run-length step is undone). False when the
// chain from the original rotation does not pass through every position (a damaged block).
bool UndoSort(sSortedBlock& block, std::vector<unsigned char>& bytes)
{
    const std::uint32_t length = static_cast<std::uint32_t>(block.mLast.size());
    const unsigned char* last = block.mLast.data();
    std::uint32_t next[256];
    std::uint32_t sum = 0;
    for (int byte = 0; byte < 256; ++byte)
    {
        next[byte] = sum;
        sum += block.mCounts[byte];
    }
    std::vector<std::uint32_t> table(length);
    for (std::uint32_t i = 0; i < length; ++i)
    {
        const std::uint32_t at = next[last[i]]++;
        table[at] = i << 8 | last[at];
    }
    // Several blocks are unpacked at once: what is no longer needed goes at once.
    std::vector<unsigned char>().swap(block.mLast);

    // The pieces start at the chain's first position and at evenly spread others; each is walked until it meets
    // the first position of another. A few lanes walk a piece each, one step in turn, and a lane whose piece ends
    // takes the next one, so that the lanes' memory reads overlap until the last pieces.
    const std::uint32_t wanted = std::min<std::uint32_t>(kMaximumPieces, length / kSymbolsPerPiece + 1);
    struct sPiece
    {
        std::uint32_t mStart = 0;
        std::uint32_t mEnd = 0;
        std::vector<unsigned char> mBytes;
    };
    std::vector<sPiece> pieces;
    pieces.reserve(wanted);
    const std::uint32_t first = (table[block.mOrigin] >> 8) & kPositionMask;
    pieces.emplace_back();
    pieces.back().mStart = first;
    for (std::uint32_t i = 1; i < wanted; ++i)
    {
        const std::uint32_t start = static_cast<std::uint32_t>(static_cast<std::uint64_t>(i) * length / wanted);
        if (start != first)
        {
            pieces.emplace_back();
            pieces.back().mStart = start;
        }
    }
    // A piece's first entry is read before the starts are marked.
    std::vector<std::uint32_t> firstEntries(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        firstEntries[i] = table[pieces[i].mStart];
    }
    for (const sPiece& piece : pieces)
    {
        table[piece.mStart] |= kPieceStart;
    }
    const size_t expected = 2 * (length / pieces.size()) + 64;
    struct sLane
    {
        std::uint32_t mAt = 0;
        unsigned char* mOut = nullptr;
        unsigned char* mLimit = nullptr;
        size_t mPiece = 0;
    };
    sLane lanes[kLanes];
    size_t nextPiece = 0;
    const auto startPiece = [&](sLane& lane) {
        sPiece& piece = pieces[nextPiece];
        piece.mBytes.resize(expected);
        lane.mPiece = nextPiece++;
        lane.mOut = piece.mBytes.data();
        lane.mLimit = lane.mOut + piece.mBytes.size();
        const std::uint32_t entry = firstEntries[lane.mPiece];
        *lane.mOut++ = static_cast<unsigned char>(entry);
        lane.mAt = (entry >> 8) & kPositionMask;
    };
    size_t walking = 0;
    while (walking < kLanes && nextPiece < pieces.size())
    {
        startPiece(lanes[walking++]);
    }
    while (walking > 0)
    {
        for (size_t i = 0; i < walking;)
        {
            sLane& lane = lanes[i];
            const std::uint32_t entry = table[lane.mAt];
            if ((entry & kPieceStart) == 0)
            {
                *lane.mOut++ = static_cast<unsigned char>(entry);
                lane.mAt = (entry >> 8) & kPositionMask;
                if (lane.mOut == lane.mLimit)
                {
                    std::vector<unsigned char>& bytes = pieces[lane.mPiece].mBytes;
                    const size_t used = bytes.size();
                    bytes.resize(used * 2);
                    lane.mOut = bytes.data() + used;
                    lane.mLimit = bytes.data() + bytes.size();
                }
                ++i;
                continue;
            }
            sPiece& piece = pieces[lane.mPiece];
            piece.mEnd = lane.mAt;
            piece.mBytes.resize(static_cast<size_t>(lane.mOut - piece.mBytes.data()));
            if (nextPiece < pieces.size())
            {
                startPiece(lane);
                ++i;
            }
            else
            {
                lane = lanes[--walking];
            }
        }
    }

    std::vector<std::uint32_t>().swap(table);

    // Joined from the first piece, each followed by the piece whose start it met, until the chain comes back to its
    // first position. A block that repeats one piece throughout has a chain shorter than the block, which goes
    // round as often as the block needs (as a plain reader's walk does).
    std::vector<std::pair<std::uint32_t, size_t>> byStart(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        byStart[i] = {pieces[i].mStart, i};
    }
    std::sort(byStart.begin(), byStart.end());
    bytes.resize(length);
    size_t written = 0;
    size_t current = 0;
    for (;;)
    {
        const sPiece& piece = pieces[current];
        std::memcpy(bytes.data() + written, piece.mBytes.data(), piece.mBytes.size());
        written += piece.mBytes.size();
        if (piece.mEnd == first)
        {
            break;
        }
        const auto found = std::lower_bound(byStart.begin(), byStart.end(), std::make_pair(piece.mEnd, size_t{0}));
        if (found == byStart.end() || found->first != piece.mEnd || found->second == 0)
        {
            return false;
        }
        current = found->second;
    }
    for (size_t at = written; at < length; at += written)
    {
        std::memcpy(bytes.data() + at, bytes.data(), std::min(written, length - at));
    }
    return true;
}

// Walks the runs of the first run-length step (four equal bytes and a count of more), handing each byte and how
// often it stands to the visitor. False when the runs end inside a run's four bytes and its count.
template <typename tVisitor>
bool ForEachRun(const std::vector<unsigned char>& runs, tVisitor&& visit)
{
    const unsigned char* in = runs.data();
    const size_t length = runs.size();
    for (size_t i = 0; i < length;)
    {
        const unsigned char byte = in[i++];
        int same = 1;
        while (same < 4 && i < length && in[i] == byte)
        {
            ++same;
            ++i;
        }
        if (same == 4)
        {
            if (i == length)
            {
                return false;
            }
            same += in[i++];
        }
        visit(byte, same);
    }
    return true;
}

// Undoes the first run-length step into the output and checks the block's checksum. A block may not end inside a
// run's four bytes and its count.
bool UndoRuns(const std::vector<unsigned char>& runs, int maximumOutput, std::uint32_t crc, QByteArray& bytes)
{
    std::int64_t total = 0;
    if (!ForEachRun(runs, [&total](unsigned char, int count) { total += count; }) || total > maximumOutput)
    {
        return false;
    }
    bytes.resize(static_cast<int>(total));
    unsigned char* const first = reinterpret_cast<unsigned char*>(bytes.data());
    unsigned char* out = first;
    ForEachRun(runs, [&out](unsigned char byte, int count) {
        if (count == 1)
        {
            *out++ = byte;
            return;
        }
        std::memset(out, byte, static_cast<size_t>(count));
        out += count;
    });
    // The checksum over the bytes as they came out, many at a time.
    return Bzip2::FinishCrc(Bzip2::UpdateCrc(Bzip2::kCrcStart, first, static_cast<size_t>(total))) == crc;
}
} // namespace

namespace Bzip2
{
bool DecodeBlock(const unsigned char* data, std::int64_t firstBit, std::int64_t bitCount, int level,
                 int maximumOutput, QByteArray& bytes)
{
    bytes.clear();
    if (level < 1 || level > 9 || bitCount < kMagicBits + 32)
    {
        return false;
    }
    cBitReader bits(data, firstBit, bitCount);
    const std::uint64_t mark = static_cast<std::uint64_t>(bits.Get(24)) << 24 | bits.Get(24);
    const std::uint32_t crc = bits.Get(32);
    sSortedBlock block;
    std::vector<unsigned char> runs;
    if (mark != kBlockMagic || !ReadSortedBlock(bits, level, block) || bits.Taken() != bitCount ||
        !UndoSort(block, runs) || !UndoRuns(runs, maximumOutput, crc, bytes))
    {
        bytes.clear();
        return false;
    }
    return true;
}
} // namespace Bzip2
