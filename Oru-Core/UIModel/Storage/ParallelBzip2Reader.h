#pragma once

#include "Oru-Core/UIModel/Storage/BlockWorkers.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <bzlib.h>

#include <cstdint>
#include <deque>
#include <future>

// Reads a bzip2 file (one stream or several in a row) and hands out its bytes in order, unpacking several blocks
// at once on threads of their own. Blocks are found by their 48-bit opening mark, which may stand at any bit;
// each is unpacked on its own and checked against its checksum, and each stream's checksum is checked against
// its blocks'. The mark can also occur inside a block's data by chance: when any block does not unpack exactly,
// or a checksum or the stream's layout does not agree, the file is unpacked again from its start one block after
// the other, as a plain bzip2 reader does, and what was already handed out is skipped. So the bytes handed out are
// always those a plain reader gives, and a damaged file fails as it fails there.
class cParallelBzip2Reader
{
public:
    // Threads: how many blocks are unpacked at once (at least 1).
    cParallelBzip2Reader(const QString& path, int threads);
    ~cParallelBzip2Reader();
    cParallelBzip2Reader(const cParallelBzip2Reader&) = delete;
    cParallelBzip2Reader& operator=(const cParallelBzip2Reader&) = delete;

    // Whether the file begins as a bzip2 stream does ("BZh", a block size from 1 to 9, and the mark of a block or of
    // the stream's end).
    static bool IsBzip2File(const QString& path);

    bool Open();
    // The next piece of the unpacked bytes, valid until the next call; an empty piece at the end. False when the
    // file is damaged or cannot be read.
    bool Read(const char*& data, qint64& length);
    QString ErrorString() const { return mError; }

    // How often the reader fell back to unpacking one block after the other (for tests).
    int SerialRestarts() const { return mSerialRestarts; }

private:
    struct sDecoded
    {
        QByteArray mBytes;
        bool mValid = false;
    };
    // One entry of the queue of what comes next, in the file's order.
    struct sItem
    {
        enum eKind
        {
            BLOCK,
            STREAM_END,
            BROKEN
        } mKind = BLOCK;
        std::future<sDecoded> mBlock;
        std::uint32_t mBlockCrc = 0;
        std::uint32_t mStreamCrc = 0;
    };

    bool Scan();
    bool FindMark(std::int64_t from, std::int64_t& at, bool& isEnd) const;
    void QueueBroken();
    bool StartSerial();
    bool ReadSerial(const char*& data, qint64& length);
    bool Fail(const char* reason);

    QFile mFile;
    int mThreads;
    const unsigned char* mData = nullptr;
    std::int64_t mSize = 0;
    QByteArray mCopy;
    QString mError;

    // The parallel pass: where the scan stands (in bits), the block size of the current stream, whether a stream
    // is open, and the checksum of its blocks handed out so far.
    std::int64_t mScanBit = 0;
    char mLevel = '9';
    bool mInStream = false;
    bool mScanDone = false;
    std::uint32_t mCombinedCrc = 0;
    std::deque<sItem> mQueue;
    QByteArray mCurrent;
    std::int64_t mHandedOut = 0;

    // The serial pass.
    bool mSerial = false;
    bool mSerialOpen = false;
    bz_stream mStream{};
    std::int64_t mSerialIn = 0;
    std::int64_t mSkip = 0;
    int mSerialRestarts = 0;
    bool mEnd = false;
    // Last, so that its threads end before the file's bytes they read go.
    cBlockWorkers mWorkers;
};
