#include "Oru-Core/Common/Storage/ParallelBzip2Stream.h"

#include <algorithm>
#include <thread>

namespace
{
constexpr int kMaximumThreads = 16;
// A run starts only while the block has room for its four bytes and its count.
constexpr int kRunRoom = 5;
constexpr int kLastRunStart = Bzip2::kMaximumBlockLength - kRunRoom;
} // namespace

cParallelBzip2Stream::cParallelBzip2Stream(const QString& path, int threads)
    : mFile(path), mThreads(std::max(threads, 1)), mBlock(new unsigned char[Bzip2::kMaximumBlockLength])
{
}

cParallelBzip2Stream::~cParallelBzip2Stream()
{
    // Blocks still being compressed are waited for (their futures block on destruction).
    mPending.clear();
}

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
    return true;
}

bool cParallelBzip2Stream::Write(const char* data, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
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
            while (p < stop)
            {
                const unsigned char byte = *p++;
                *out++ = byte;
                run = byte == previous ? run + 1 : 1;
                previous = byte;
                if (run == 4)
                {
                    break;
                }
            }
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
    return !mFailed;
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
    std::unique_ptr<unsigned char[]> block(new unsigned char[Bzip2::kMaximumBlockLength]);
    block.swap(mBlock);
    const int length = mBlockLength;
    mBlockLength = 0;
    mPending.push_back(std::async(std::launch::async, [block = std::move(block), length] {
        return Bzip2::EncodeBlock(block.get(), length);
    }));
    // A few more blocks than threads wait, so that no core idles while the oldest is written.
    const size_t window = static_cast<size_t>(mThreads + mThreads / 2);
    while (mPending.size() > window && !mFailed)
    {
        WriteOldest();
    }
}

bool cParallelBzip2Stream::WriteOldest()
{
    const Bzip2::sEncodedBlock block = mPending.front().get();
    mPending.pop_front();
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
    return !mFailed && mFile.error() == QFileDevice::NoError;
}
