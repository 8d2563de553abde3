#include "Oru-Core/UIModel/Storage/ParallelBzip2Stream.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

namespace
{
constexpr int kMaximumThreads = 16;
// A run starts only while the block has room for its four bytes and its count.
constexpr int kRunRoom = 5;
constexpr int kLastRunStart = Bzip2::kMaximumBlockLength - kRunRoom;

// Eight bytes as one word, the byte at the lowest address in the lowest eight bits.
std::uint64_t Load64(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The position of the lowest byte of a word that is 0, given the word's 0x80 marks of its zero bytes.
int FirstMarkedByte(std::uint64_t marks)
{
    return __builtin_ctzll(marks) / 8;
}

// The first position in [from, to) at which four equal bytes in a row begin (all four before `to`); `to` when
// there is none. Eight positions are tried at a time: a byte of (x ^ y) | (x ^ z) | (x ^ w) is 0 where a byte
// equals the three after it, and the lowest zero byte of a word is found exactly.
const unsigned char* FindFourEqual(const unsigned char* from, const unsigned char* to)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const unsigned char* k = from;
    for (; to - k >= 11; k += 8)
    {
        const std::uint64_t x = Load64(k);
        const std::uint64_t differ = (x ^ Load64(k + 1)) | (x ^ Load64(k + 2)) | (x ^ Load64(k + 3));
        const std::uint64_t zeros = (differ - kOnes) & ~differ & kHighs;
        if (zeros != 0)
        {
            return k + FirstMarkedByte(zeros);
        }
    }
    for (; to - k >= 4; ++k)
    {
        if (k[0] == k[1] && k[0] == k[2] && k[0] == k[3])
        {
            return k;
        }
    }
    return to;
}

// Copies the bytes of [from, to) to `out` as they are, up to and with the fourth of four equal bytes in a row,
// where `run` bytes equal to `previous` came just before `from` (they count towards the four); moves `out` on,
// leaves in `run` and `previous` the run at the end of what was copied, and returns the end of what was copied.
const unsigned char* CopyUntilRun(const unsigned char* from, const unsigned char* to, unsigned char*& out, int& run,
                                  int& previous)
{
    // A run begun before `from` has at most three bytes: it ends, or becomes four, within the first three here.
    const unsigned char* p = from;
    for (const unsigned char* head = std::min(to, from + 3); p < head;)
    {
        const unsigned char byte = *p++;
        *out++ = byte;
        run = byte == previous ? run + 1 : 1;
        previous = byte;
        if (run == 4)
        {
            return p;
        }
    }
    if (p == to)
    {
        return p;
    }
    // Any later run of four lies wholly in [from, to) and ends at p or after it.
    const unsigned char* const four = FindFourEqual(from, to);
    const unsigned char* const end = four == to ? to : four + 4;
    std::memcpy(out, p, static_cast<std::size_t>(end - p));
    out += end - p;
    if (four != to)
    {
        run = 4;
        previous = four[0];
        return end;
    }
    // No four in a row: at most three equal bytes end what was copied, all of them inside it.
    previous = to[-1];
    run = 1;
    while (run < 3 && to[-1 - run] == previous)
    {
        ++run;
    }
    return to;
}
} // namespace

cParallelBzip2Stream::cParallelBzip2Stream(const QString& path, int threads, cBzip2BlockCache* cache)
    : mFile(path)
    , mThreads(std::max(threads, 1))
    , mBlock(new unsigned char[Bzip2::kMaximumBlockLength])
    , mCache(cache)
    , mWorkers(mThreads)
{
}

// The workers go first (declared last): blocks being compressed end before their buffers go.
cParallelBzip2Stream::~cParallelBzip2Stream() = default;

int cParallelBzip2Stream::DefaultThreads()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::min(std::max(cores, 1), kMaximumThreads);
}

bool cParallelBzip2Stream::Open()
{
    if (!mFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        return false;
    }
    for (const char c : {'B', 'Z', 'h', '9'})
    {
        mOut.Put(8, static_cast<unsigned char>(c));
    }
    if (mCache)
    {
        mCache->StreamStarts();
    }
    return true;
}

void cParallelBzip2Stream::PieceBegins(qint64 offset, qint64 bytes, bool ownBlock)
{
    if (mCache && offset >= mTaken && (mPieces.empty() || offset >= mPieces.back().mOffset))
    {
        mPieces.push_back(sPiece{offset, bytes, ownBlock});
    }
}

bool cParallelBzip2Stream::Write(const char* data, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = p + length;
    while (p < end && !mFailed)
    {
        while (!mPieces.empty() && mPieces.front().mOffset == mTaken)
        {
            CutForPiece(mPieces.front());
            mPieces.pop_front();
        }
        const qint64 left = end - p;
        const size_t until =
            static_cast<size_t>(mPieces.empty() ? left : std::min(left, mPieces.front().mOffset - mTaken));
        const size_t taken = Take(p, until);
        p += taken;
        mTaken += static_cast<qint64>(taken);
    }
    return !mFailed;
}

void cParallelBzip2Stream::CutForPiece(const sPiece& piece)
{
    if (mBlockLength > 0 && (piece.mOwnBlock || piece.mBytes > kLastRunStart - mBlockLength))
    {
        EndRun();
        Submit();
    }
}

size_t cParallelBzip2Stream::Take(const unsigned char* data, size_t length)
{
    const unsigned char* p = data;
    const unsigned char* const end = p + length;
    while (p < end && !mFailed)
    {
        if (mRunLength >= 4)
        {
            // A run of four or more: its bytes are counted, not written, up to 255.
            while (p < end && *p == mRunByte && mRunLength < 255)
            {
                ++p;
                ++mRunLength;
            }
            if (p == end)
            {
                break;
            }
            EndRun();
        }
        const std::ptrdiff_t room = kLastRunStart - mBlockLength;
        if (room > 0)
        {
            // Far from the block's end every byte is copied as it is until a fourth equal byte in a row.
            const unsigned char* const stop = p + std::min(room, end - p);
            unsigned char* out = mBlock.get() + mBlockLength;
            int run = mRunLength;
            int previous = mRunByte;
            p = CopyUntilRun(p, stop, out, run, previous);
            mBlockLength = static_cast<int>(out - mBlock.get());
            mRunLength = run;
            mRunByte = previous;
            continue;
        }
        // At the block's end: a byte that starts a run goes to the next block.
        const unsigned char byte = *p++;
        if (byte != mRunByte)
        {
            if (mBlockLength > kLastRunStart)
            {
                Submit();
            }
            mRunByte = byte;
            mRunLength = 0;
        }
        mBlock[static_cast<size_t>(mBlockLength++)] = byte;
        ++mRunLength;
    }
    return static_cast<size_t>(p - data);
}

void cParallelBzip2Stream::EndRun()
{
    if (mRunLength >= 4)
    {
        mBlock[static_cast<size_t>(mBlockLength++)] = static_cast<unsigned char>(mRunLength - 4);
    }
    mRunByte = -1;
    mRunLength = 0;
}

void cParallelBzip2Stream::Submit()
{
    // The next block goes into a buffer that an earlier block has finished with, or a new one.
    std::unique_ptr<unsigned char[]> block;
    if (!mSpareBuffers.empty())
    {
        block = std::move(mSpareBuffers.back());
        mSpareBuffers.pop_back();
    }
    else
    {
        block.reset(new unsigned char[Bzip2::kMaximumBlockLength]);
    }
    block.swap(mBlock);
    const int length = mBlockLength;
    mBlockLength = 0;
    cBzip2BlockCache* const cache = mCache;
    mPending.push_back(mWorkers.Run([block = std::move(block), length, cache]() mutable {
        // Each worker keeps its buffers from block to block.
        thread_local Bzip2::sEncoderWork work;
        sDone done;
        const QByteArray digest = cache ? cBzip2BlockCache::Digest(block.get(), length) : QByteArray();
        if (cache)
        {
            done.mBlock = cache->Find(digest);
        }
        if (!done.mBlock.mValid)
        {
            done.mBlock = Bzip2::EncodeBlock(block.get(), length, work);
            if (cache)
            {
                cache->Keep(digest, done.mBlock);
            }
        }
        done.mBuffer = std::move(block);
        return done;
    }));
    // A few more blocks than threads wait, so that no core idles while the oldest is written. Blocks done already
    // are written at once, so that their buffers serve the next blocks (blocks taken from a cache are done almost
    // at once, and fresh buffers would cost their pages again).
    const size_t window = static_cast<size_t>(mThreads + mThreads / 2);
    while (!mPending.empty() && !mFailed &&
           (mPending.size() > window ||
            mPending.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready))
    {
        WriteOldest();
    }
}

bool cParallelBzip2Stream::WriteOldest()
{
    sDone done = mPending.front().get();
    mPending.pop_front();
    mSpareBuffers.push_back(std::move(done.mBuffer));
    const Bzip2::sEncodedBlock& block = done.mBlock;
    if (!block.mValid)
    {
        mFailed = true;
        return false;
    }
    mCombinedCrc = Bzip2::CombineCrc(mCombinedCrc, block.mCrc);
    mOut.Append(reinterpret_cast<const unsigned char*>(block.mBytes.constData()), 0, block.mBitCount);
    return Flush(false);
}

bool cParallelBzip2Stream::Flush(bool all)
{
    const QByteArray bytes = all ? mOut.Bytes() : mOut.TakeWholeBytes();
    if (mFile.write(bytes) != bytes.size())
    {
        mFailed = true;
    }
    return !mFailed;
}

bool cParallelBzip2Stream::Close()
{
    if (!mFailed)
    {
        EndRun();
        if (mBlockLength > 0)
        {
            Submit();
        }
    }
    while (!mPending.empty() && WriteOldest())
    {
    }
    mPending.clear();
    if (!mFailed)
    {
        mOut.Put48(Bzip2::kEndMagic);
        mOut.Put(32, mCombinedCrc);
        Flush(true);
    }
    mFile.close();
    const bool whole = !mFailed && mFile.error() == QFileDevice::NoError;
    if (mCache)
    {
        mCache->StreamEnded(whole);
    }
    return whole;
}
