#pragma once

#include "Oru-Core/UIModel/Storage/Bzip2BlockEncoder.h"

#include <QByteArray>

#include <cstddef>
#include <map>
#include <mutex>

// The compressed blocks of the last bzip2 stream written with it, so that the next stream takes a block whose bytes
// are the same again as it is instead of compressing it anew: a show stored again after a few scenes changed
// compresses only the blocks that hold them. A block is found by a strong hash (SHA-256) of its bytes after the
// format's first run-length step, which decide its compressed bits wholly; a block taken from here is bit for bit
// the one the encoder would make, so the stream stays one standard stream that any reader takes.
//
// What a stream neither took nor added is dropped when it ends: the cache holds one stream's blocks, at most
// kMaximumBytes of compressed bits. The blocks' threads find and keep blocks at once; a stream begins and ends on
// its writer's thread, one stream at a time.
class cBzip2BlockCache
{
public:
    static constexpr std::size_t kMaximumBytes = 16 * 1024 * 1024;

    // The digest that finds a block (empty when it could not be made: such a block is neither found nor kept).
    static QByteArray Digest(const unsigned char* block, int length);

    void StreamStarts();
    // The block of that digest, when the last stream or this one had it (its mValid is false otherwise).
    Bzip2::sEncodedBlock Find(const QByteArray& digest);
    void Keep(const QByteArray& digest, const Bzip2::sEncodedBlock& block);
    // whole: the stream was written whole; otherwise the blocks of the last whole stream stay as they were.
    void StreamEnded(bool whole);

    // Blocks of the last stream taken from here, and compressed anew.
    int Reused() const;
    int Compressed() const;

private:
    struct sEntry
    {
        Bzip2::sEncodedBlock mBlock;
        // Taken or added by the stream being written.
        bool mUsed = false;
    };

    mutable std::mutex mMutex;
    std::map<QByteArray, sEntry> mBlocks;
    std::size_t mBytes = 0;
    int mReused = 0;
    int mCompressed = 0;
    int mLastReused = 0;
    int mLastCompressed = 0;
};
