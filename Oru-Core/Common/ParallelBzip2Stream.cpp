/*
 * Cuts incoming bytes into fixed-size blocks, compresses each on its own thread and writes the
 * results in the order the blocks were filled. Write fills the current block, Submit hands a full
 * one to a thread, and WriteOldest waits for the front of the queue, which keeps the file in
 * order. The first failure sets a flag that stops further work and makes Close return false.
 */
#include "Oru-Core/Common/ParallelBzip2Stream.h"

#include <bzlib.h>

#include <algorithm>
#include <thread>

namespace
{
// The bzip2 block size in units of 100 kB: one block holds one of our blocks.
constexpr int kBlockSize100k = cParallelBzip2Stream::kBlockSize / (100 * 1000);
constexpr int kWorkFactor = 30;
constexpr int kMaximumThreads = 16;

// One block as a whole bzip2 stream; empty on failure.
QByteArray Compress(const QByteArray& block)
{
    // bzip2 asks for one percent plus 600 bytes beyond the input, for data that does not shrink:
    // 100,000 bytes get 101,600.
    unsigned int size = static_cast<unsigned int>(block.size() + block.size() / 100 + 600);
    QByteArray compressed(static_cast<int>(size), Qt::Uninitialized);
    const int result = BZ2_bzBuffToBuffCompress(compressed.data(), &size, const_cast<char*>(block.constData()),
                                                static_cast<unsigned int>(block.size()), kBlockSize100k, 0, kWorkFactor);
    if (result != BZ_OK)
    {
        return QByteArray();
    }
    compressed.resize(static_cast<int>(size));
    return compressed;
}
} // namespace

cParallelBzip2Stream::cParallelBzip2Stream(const QString& path, int threads)
    : mFile(path), mThreads(std::max(threads, 1))
{
    mBlock.reserve(kBlockSize);
}

cParallelBzip2Stream::~cParallelBzip2Stream()
{
    // Blocks still being compressed are waited for (their futures block on destruction).
    mPending.clear();
}

int cParallelBzip2Stream::DefaultThreads()
{
    // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
    // one thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::min(std::max(cores, 1), kMaximumThreads);
}

bool cParallelBzip2Stream::Open()
{
    return mFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool cParallelBzip2Stream::Write(const char* data, size_t length)
{
    while (length > 0 && !mFailed)
    {
        // A piece may span several blocks: 250,000 bytes into an empty block submit two and leave
        // 50,000 waiting for the next call or Close.
        const size_t room = static_cast<size_t>(kBlockSize - mBlock.size());
        const size_t taken = std::min(room, length);
        mBlock.append(data, static_cast<int>(taken));
        data += taken;
        length -= taken;
        if (mBlock.size() == kBlockSize)
        {
            Submit();
        }
    }
    return !mFailed;
}

void cParallelBzip2Stream::Submit()
{
    QByteArray block;
    block.swap(mBlock);
    mBlock.reserve(kBlockSize);
    mPending.push_back(std::async(std::launch::async, Compress, block));
    // This bounds memory: with four threads, the fifth block waits here until the first is
    // written.
    while (static_cast<int>(mPending.size()) > mThreads && !mFailed)
    {
        WriteOldest();
    }
}

bool cParallelBzip2Stream::WriteOldest()
{
    const QByteArray compressed = mPending.front().get();
    mPending.pop_front();
    if (compressed.isEmpty() || mFile.write(compressed) != compressed.size())
    {
        mFailed = true;
    }
    return !mFailed;
}

bool cParallelBzip2Stream::Close()
{
    // Input without a single byte still submits one empty block, so that the file holds a valid
    // bzip2 stream instead of nothing.
    if (!mBlock.isEmpty() || (mPending.empty() && !mFailed && mFile.size() == 0))
    {
        Submit();
    }
    while (!mPending.empty() && WriteOldest())
    {
    }
    mPending.clear();
    mFile.close();
    return !mFailed && mFile.error() == QFileDevice::NoError;
}
