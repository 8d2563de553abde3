#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <deque>
#include <future>

// Writes bzip2 data to a file from a stream handed over piece by piece, compressing blocks of 100 kB on several
// threads at once. Each block becomes a bzip2 stream of its own and the streams follow each other in order in the
// file, which bzip2 readers (libarchive's among them) read as one. At most a few blocks are held at a time.
//
// Why 100 kB: a show is mostly scene files that repeat each other's bytes. The block sort of bzip2 slows down with
// every repeat a block holds, so 900 kB blocks of scenes cost about twice the time of 100 kB blocks to compress, and
// unpacking a 900 kB block scatters its reads over a table too large for the caches (about five times slower). The
// archive grows (a full show of 33 MB packs into 1.4 MB instead of 0.26 MB) and stays plain bzip2: any reader, old
// or new, reads it as before, and archives with larger blocks read as they always did.
class cParallelBzip2Stream
{
public:
    static constexpr int kBlockSize = 100 * 1000;

    // Threads: how many blocks are compressed at once (at least 1).
    cParallelBzip2Stream(const QString& path, int threads);
    ~cParallelBzip2Stream();
    cParallelBzip2Stream(const cParallelBzip2Stream&) = delete;
    cParallelBzip2Stream& operator=(const cParallelBzip2Stream&) = delete;

    bool Open();
    bool Write(const char* data, size_t length);
    // Compresses what is left and writes every block; false when anything failed.
    bool Close();

    // The number of threads for this machine: one per core, at most 16.
    static int DefaultThreads();

private:
    void Submit();
    bool WriteOldest();

    QFile mFile;
    int mThreads;
    QByteArray mBlock;
    std::deque<std::future<QByteArray>> mPending;
    bool mFailed = false;
};
