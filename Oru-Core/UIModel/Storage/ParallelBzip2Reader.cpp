/*
 * Unpacks a bzip2 file on several threads and hands out the bytes in file order. Scan cuts the
 * file at the block marks and queues one job for each block; Read keeps the queue filled and waits
 * for its oldest entry. Whatever the parallel way cannot settle makes StartSerial unpack again
 * from the beginning with libbz2, skipping the bytes already handed out. Open must succeed before
 * the first Read, and a Read that returns true with length 0 means the end.
 */
#include "Oru-Core/UIModel/Storage/ParallelBzip2Reader.h"

#include "Oru-Core/UIModel/Storage/Bzip2Bits.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockDecoder.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr std::uint64_t kMagicMask = (1ULL << Bzip2::kMagicBits) - 1;
// A block's checksum follows its mark; the next mark comes after both.
constexpr int kBlockHeaderBits = Bzip2::kMagicBits + 32;
// A block unpacking to more than this (long runs) is left to the serial pass, which needs no room for a whole
// block: several blocks are held at once.
constexpr int kMaximumUnpackedBlock = 8 * 1024 * 1024;
constexpr int kSerialPiece = 256 * 1024;
// libbz2 counts its input in an unsigned int, so a large file is fed in pieces of at most 1 GiB.
constexpr std::int64_t kSerialInputPiece = 1 << 30;

bool IsStreamHeader(const unsigned char* data, std::int64_t size)
{
    return size >= 4 && data[0] == 'B' && data[1] == 'Z' && data[2] == 'h' && data[3] >= '1' && data[3] <= '9';
}
} // namespace

cParallelBzip2Reader::cParallelBzip2Reader(const QString& path, int threads)
    : mFile(path)
    , mThreads(std::max(threads, 1))
    , mWorkers(mThreads)
{
}

cParallelBzip2Reader::~cParallelBzip2Reader()
{
    // Blocks still being unpacked read the file's bytes: the workers (declared last) end before the bytes go.
    if (mSerialOpen)
    {
        BZ2_bzDecompressEnd(&mStream);
    }
}

bool cParallelBzip2Reader::IsBzip2File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return false;
    }
    // The header and, right behind it, the mark of the first block or of the stream's end (a tar file may begin
    // with a name that looks like a header).
    const QByteArray start = file.read(10);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(start.constData());
    if (start.size() < 10 || !IsStreamHeader(bytes, start.size()))
    {
        return false;
    }
    // Bit 32 is the first one behind the four header bytes. An empty bzip2 stream has the end mark
    // there, hence both are accepted.
    const std::uint64_t mark = Bzip2::PeekBits(bytes, 32, Bzip2::kMagicBits);
    return mark == Bzip2::kBlockMagic || mark == Bzip2::kEndMagic;
}

bool cParallelBzip2Reader::Open()
{
    if (!mFile.open(QIODevice::ReadOnly))
    {
        return Fail("cannot open the file");
    }
    mSize = mFile.size();
    // An empty file is not mapped; it takes the copying way below and is then refused for its
    // missing header.
    if (mSize > 0)
    {
        mData = mFile.map(0, mSize);
    }
    if (!mData)
    {
        // A file that cannot be mapped is read whole.
        mCopy = mFile.readAll();
        mSize = mCopy.size();
        mData = reinterpret_cast<const unsigned char*>(mCopy.constData());
    }
    if (!IsStreamHeader(mData, mSize))
    {
        return Fail("not a bzip2 file");
    }
    return true;
}

// Returns false in every case, so that callers can record the reason and return in one statement.
bool cParallelBzip2Reader::Fail(const char* reason)
{
    mError = QString::fromLatin1(reason);
    return false;
}

// Finds the first block or end mark at or after a bit position, as marks are not aligned to bytes.
// Compressed data can hold the same pattern by chance; a block cut short by such a match does not
// decode, and Read then turns to the serial pass.
bool cParallelBzip2Reader::FindMark(std::int64_t from, std::int64_t& at, bool& isEnd) const
{
    const std::int64_t totalBits = mSize * 8;
    std::int64_t byte = from >> 3;
    // Eight bit positions at a time from a 64-bit window of whole bytes.
    for (; byte + 8 <= mSize; ++byte)
    {
        std::uint64_t window = 0;
        for (int i = 0; i < 8; ++i)
        {
            window = (window << 8) | mData[byte + i];
        }
        for (int shift = 0; shift < 8; ++shift)
        {
            const std::int64_t bit = byte * 8 + shift;
            // The 48 bits starting at bit "shift" of the window are moved down to the bottom: for
            // shift 3 the window goes right by 13.
            const std::uint64_t candidate = (window >> (16 - shift)) & kMagicMask;
            // The first byte may begin before the wanted position: from bit 83 the search starts
            // at byte 10, and bits 80 to 82 must not match.
            if (bit >= from && (candidate == Bzip2::kBlockMagic || candidate == Bzip2::kEndMagic))
            {
                at = bit;
                isEnd = candidate == Bzip2::kEndMagic;
                return true;
            }
        }
    }
    // Fewer than 8 bytes are left, too few for a window, so the remaining positions are tried one
    // by one.
    for (std::int64_t bit = std::max(from, byte * 8); bit + Bzip2::kMagicBits <= totalBits; ++bit)
    {
        const std::uint64_t candidate = Bzip2::PeekBits(mData, bit, Bzip2::kMagicBits);
        if (candidate == Bzip2::kBlockMagic || candidate == Bzip2::kEndMagic)
        {
            at = bit;
            isEnd = candidate == Bzip2::kEndMagic;
            return true;
        }
    }
    return false;
}

// The trouble is queued rather than acted on at once, so that the good blocks found before it are
// still handed out first.
void cParallelBzip2Reader::QueueBroken()
{
    sItem item;
    item.mKind = sItem::BROKEN;
    mQueue.push_back(std::move(item));
    mScanDone = true;
}

// Adds at most one entry to the queue. Between streams mScanBit stands at a byte where a header
// may begin; within a stream it stands at a mark.
bool cParallelBzip2Reader::Scan()
{
    const std::int64_t totalBits = mSize * 8;
    if (!mInStream)
    {
        const std::int64_t byte = mScanBit / 8;
        if (!IsStreamHeader(mData + byte, mSize - byte))
        {
            // Bytes after the last stream that do not start another are not the stream's.
            mScanDone = true;
            return false;
        }
        mLevel = static_cast<char>(mData[byte + 3]);
        mScanBit += 32;
        mInStream = true;
    }
    if (mScanBit + kBlockHeaderBits > totalBits)
    {
        QueueBroken();
        return false;
    }
    const std::uint64_t mark = Bzip2::PeekBits(mData, mScanBit, Bzip2::kMagicBits);
    const std::uint32_t crc = static_cast<std::uint32_t>(Bzip2::PeekBits(mData, mScanBit + Bzip2::kMagicBits, 32));
    if (mark == Bzip2::kEndMagic)
    {
        sItem item;
        item.mKind = sItem::STREAM_END;
        item.mStreamCrc = crc;
        mQueue.push_back(std::move(item));
        // The next stream starts on a whole byte: an end mark at bit 1003 finishes with its
        // checksum at 1083, which is rounded up to 1088.
        mScanBit = (mScanBit + kBlockHeaderBits + 7) / 8 * 8;
        mInStream = false;
        return true;
    }
    std::int64_t next = 0;
    bool isEnd = false;
    // A block does not tell its own length, so its end is known only from the next mark; without
    // one it cannot be given to a worker.
    if (mark != Bzip2::kBlockMagic || !FindMark(mScanBit + kBlockHeaderBits, next, isEnd))
    {
        QueueBroken();
        return false;
    }
    sItem item;
    item.mBlockCrc = crc;
    // The job gets copies of these values instead of the object, because Scan goes on changing its
    // members while the job runs.
    const unsigned char* data = mData;
    const std::int64_t first = mScanBit;
    const int level = mLevel - '0';
    item.mBlock = mWorkers.Run([data, first, next, level] {
        sDecoded decoded;
        decoded.mValid = Bzip2::DecodeBlock(data, first, next - first, level, kMaximumUnpackedBlock, decoded.mBytes);
        return decoded;
    });
    mQueue.push_back(std::move(item));
    mScanBit = next;
    return true;
}

// The data handed out stays in mCurrent and is valid until the next call, which replaces it.
bool cParallelBzip2Reader::Read(const char*& data, qint64& length)
{
    data = nullptr;
    length = 0;
    if (!mData)
    {
        return Fail("the file is not open");
    }
    // A few more blocks than threads are under way, so that no core idles while the oldest is handed out.
    const size_t window = static_cast<size_t>(mThreads + mThreads / 2);
    for (;;)
    {
        if (mSerial)
        {
            return ReadSerial(data, length);
        }
        // With 4 threads up to 6 entries are queued, with 1 thread a single one.
        while (!mScanDone && mQueue.size() < window)
        {
            Scan();
        }
        if (mQueue.empty())
        {
            return true;
        }
        sItem item = std::move(mQueue.front());
        mQueue.pop_front();
        if (item.mKind == sItem::BROKEN)
        {
            StartSerial();
            continue;
        }
        if (item.mKind == sItem::STREAM_END)
        {
            // Checks the blocks' combined checksum against the stream's own. The sum starts again
            // at 0 for a following stream.
            if (item.mStreamCrc != mCombinedCrc)
            {
                StartSerial();
            }
            mCombinedCrc = 0;
            continue;
        }
        // Waits until the oldest block is ready, which keeps the output in order whichever worker
        // finishes first.
        const sDecoded decoded = item.mBlock.get();
        if (!decoded.mValid)
        {
            StartSerial();
            continue;
        }
        mCombinedCrc = Bzip2::CombineCrc(mCombinedCrc, item.mBlockCrc);
        mCurrent = decoded.mBytes;
        data = mCurrent.constData();
        length = mCurrent.size();
        mHandedOut += length;
        return true;
    }
}

bool cParallelBzip2Reader::StartSerial()
{
    mQueue.clear();
    mScanDone = true;
    mSerial = true;
    ++mSerialRestarts;
    // The serial pass begins at the first byte of the file, so everything delivered so far comes
    // out once more and has to be dropped.
    mSkip = mHandedOut;
    mSerialIn = 0;
    mCurrent = QByteArray(kSerialPiece, Qt::Uninitialized);
    mSerialOpen = BZ2_bzDecompressInit(&mStream, 0, 0) == BZ_OK;
    return mSerialOpen;
}

bool cParallelBzip2Reader::ReadSerial(const char*& data, qint64& length)
{
    while (!mEnd)
    {
        if (!mSerialOpen)
        {
            return Fail("cannot unpack");
        }
        const std::int64_t available = std::min(mSize - mSerialIn, kSerialInputPiece);
        mStream.next_in = const_cast<char*>(reinterpret_cast<const char*>(mData + mSerialIn));
        mStream.avail_in = static_cast<unsigned int>(available);
        mStream.next_out = mCurrent.data();
        mStream.avail_out = static_cast<unsigned int>(mCurrent.size());
        const int result = BZ2_bzDecompress(&mStream);
        // What libbz2 left unread is offered again in the next round.
        mSerialIn += available - static_cast<std::int64_t>(mStream.avail_in);
        const std::int64_t produced = mCurrent.size() - static_cast<std::int64_t>(mStream.avail_out);
        if (result == BZ_STREAM_END)
        {
            BZ2_bzDecompressEnd(&mStream);
            mSerialOpen = false;
            // Another stream may follow; anything else after a stream is not the stream's.
            if (IsStreamHeader(mData + mSerialIn, mSize - mSerialIn))
            {
                mStream = bz_stream{};
                mSerialOpen = BZ2_bzDecompressInit(&mStream, 0, 0) == BZ_OK;
            }
            else
            {
                mEnd = true;
            }
        }
        else if (result != BZ_OK)
        {
            return Fail("the bzip2 data is damaged");
        }
        else if (mStream.avail_out > 0 && mSerialIn == mSize)
        {
            return Fail("the bzip2 data ends early");
        }
        // With 900000 bytes to skip and pieces of 262144, three pieces are dropped and the fourth
        // is handed out from offset 113568. A piece of 0 bytes is passed over as well, since an
        // empty result would read as the end.
        if (produced <= mSkip)
        {
            mSkip -= produced;
            continue;
        }
        data = mCurrent.constData() + mSkip;
        length = produced - mSkip;
        mSkip = 0;
        mHandedOut += length;
        return true;
    }
    // Read has already set data to null and length to 0, which tells the caller that the file is
    // finished.
    return true;
}
