#pragma once

#include "Oru-Core/UIModel/Storage/BlockWorkers.h"
#include "Oru-Core/UIModel/Storage/Bzip2Bits.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockCache.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockEncoder.h"

#include <QFile>
#include <QString>

#include <deque>
#include <future>
#include <memory>
#include <vector>

// Writes one bzip2 stream ("BZh9", blocks of the full 900 kB) to a file from data handed over piece by piece,
// compressing several blocks at once on threads of their own. The blocks are independent: each is compressed on
// its own and their bits are joined in order into the one stream, closed by the checksum of them all, so that any
// bzip2 reader reads the file as it reads one written by a single thread. At most a few blocks are held at a time.
//
// The first run-length step of the format is taken as the data comes in, so that each block is filled to the
// format's limit whatever its runs.
//
// With a block cache, a block whose bytes the last stream written with that cache had is taken from it rather than
// compressed again, and blocks end where the writer says a piece of the data (an archive's member) begins, whenever
// the piece would not fit in what the block has left: blocks then begin with members, and a run of members that
// did not change makes the same blocks as before, whatever changed before it; a piece may also begin a block of its
// own. A piece longer than a block is cut where the block is full, as without a cache.
class cParallelBzip2Stream
{
public:
    // Threads: how many blocks are compressed at once (at least 1). cache: null for none; it must outlive the
    // stream.
    cParallelBzip2Stream(const QString& path, int threads, cBzip2BlockCache* cache = nullptr);
    ~cParallelBzip2Stream();
    cParallelBzip2Stream(const cParallelBzip2Stream&) = delete;
    cParallelBzip2Stream& operator=(const cParallelBzip2Stream&) = delete;

    bool Open();
    bool Write(const char* data, size_t length);
    // A piece of `bytes` bytes begins `offset` bytes into the data (counted from the first byte written, at or
    // after what has been written so far; pieces in order); own block: the piece begins a block whatever room the
    // one before it has left. Without a cache nothing changes.
    void PieceBegins(qint64 offset, qint64 bytes, bool ownBlock = false);
    // Compresses what is left and writes every block and the end of the stream; false when anything failed.
    bool Close();

    // The number of threads for this machine: one per core, at most 16.
    static int DefaultThreads();

private:
    // A compressed block, and the buffer it was compressed from (to take the next block's bytes).
    struct sDone
    {
        Bzip2::sEncodedBlock mBlock;
        std::unique_ptr<unsigned char[]> mBuffer;
    };

    void EndRun();
    // Takes data up to its end or the next piece's beginning; how many bytes it took.
    size_t Take(const unsigned char* data, size_t length);
    struct sPiece
    {
        qint64 mOffset;
        qint64 mBytes;
        bool mOwnBlock;
    };
    // At a piece's beginning: the block ends there when the piece does not fit in what it has left.
    void CutForPiece(const sPiece& piece);
    void Submit();
    bool WriteOldest();
    bool Flush(bool all);

    QFile mFile;
    int mThreads;
    // The current block after the run-length step.
    std::unique_ptr<unsigned char[]> mBlock;
    int mBlockLength = 0;
    // The byte of the run being taken and its length so far (its first four bytes are in the block already).
    int mRunByte = -1;
    int mRunLength = 0;
    cBzip2BlockCache* mCache;
    // Bytes written so far, and the pieces that begin at or after them (offset, length).
    qint64 mTaken = 0;
    std::deque<sPiece> mPieces;
    std::deque<std::future<sDone>> mPending;
    std::vector<std::unique_ptr<unsigned char[]>> mSpareBuffers;
    Bzip2::cBitString mOut;
    std::uint32_t mCombinedCrc = 0;
    bool mFailed = false;
    // Last, so that its threads end before the buffers they work on go.
    cBlockWorkers mWorkers;
};
