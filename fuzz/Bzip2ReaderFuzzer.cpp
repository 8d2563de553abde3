// Fuzz target: bzip2 files as they come on a USB stick or from another unit, read by the parallel bzip2 reader.
//
// Input: the whole file (one stream or several in a row, trailing bytes and all).
//
// Checks besides the sanitizers: the reader hands out exactly what libbz2 gives reading the file one block after the
// other (stream after stream, bytes after the last stream ignored); when libbz2 fails the reader fails too, and
// what it handed out before is the start of what libbz2 gave.

#include "FuzzTarget.h"

#include "Oru-Core/UIModel/Storage/ParallelBzip2Reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <bzlib.h>

#include <cstdint>

namespace
{
// Both readers stop here: a small file may unpack to gigabytes.
constexpr qint64 kMaximumOutput = 64 * 1024 * 1024;

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/oru-bzip2-fuzz-XXXXXX"));
    return folder;
}

bool IsStreamHeader(const std::uint8_t* data, std::size_t size)
{
    return size >= 4 && data[0] == 'B' && data[1] == 'Z' && data[2] == 'h' && data[3] >= '1' && data[3] <= '9';
}

// libbz2 stream after stream; false when it fails.
bool ReadSerially(const std::uint8_t* data, std::size_t size, QByteArray& out)
{
    std::size_t at = 0;
    char buffer[65536];
    while (IsStreamHeader(data + at, size - at) || at == 0)
    {
        bz_stream stream{};
        if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
        {
            return false;
        }
        stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(data + at));
        stream.avail_in = static_cast<unsigned int>(size - at);
        int result = BZ_OK;
        while (result == BZ_OK && out.size() < kMaximumOutput)
        {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            result = BZ2_bzDecompress(&stream);
            out.append(buffer, static_cast<int>(sizeof buffer - stream.avail_out));
            if (result == BZ_OK && stream.avail_in == 0 && stream.avail_out > 0)
            {
                result = BZ_UNEXPECTED_EOF;
            }
        }
        at = size - stream.avail_in;
        BZ2_bzDecompressEnd(&stream);
        if (out.size() >= kMaximumOutput)
        {
            return true;
        }
        if (result != BZ_STREAM_END)
        {
            return false;
        }
    }
    return true;
}

bool ReadInParallel(const QString& path, QByteArray& out)
{
    cParallelBzip2Reader reader(path, 4);
    if (!reader.Open())
    {
        return false;
    }
    while (out.size() < kMaximumOutput)
    {
        const char* piece = nullptr;
        qint64 length = 0;
        if (!reader.Read(piece, length))
        {
            return false;
        }
        if (length == 0)
        {
            break;
        }
        out.append(piece, static_cast<int>(length));
    }
    return true;
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    if (!WorkFolder().isValid())
    {
        FuzzSupport::Fail("the work folder could not be made");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    const QByteArray bytes = input.Rest();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const QString path = WorkFolder().path() + QStringLiteral("/input.bz2");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
    {
        FuzzSupport::Fail("the input could not be written");
    }
    file.close();

    QByteArray serial;
    const bool serialRead = IsStreamHeader(data, size) && ReadSerially(data, size, serial);
    QByteArray parallel;
    const bool parallelRead = ReadInParallel(path, parallel);
    if (serial.size() >= kMaximumOutput && parallel.size() >= kMaximumOutput)
    {
        serial.truncate(static_cast<int>(kMaximumOutput));
        parallel.truncate(static_cast<int>(kMaximumOutput));
    }
    if (serialRead != parallelRead)
    {
        FuzzSupport::Fail(serialRead ? "the reader failed where libbz2 reads the file" :
                                       "the reader read a file libbz2 refuses");
    }
    if (serialRead && parallel != serial)
    {
        FuzzSupport::Fail("the reader's bytes differ from libbz2's");
    }
    if (!serialRead && !serial.startsWith(parallel))
    {
        FuzzSupport::Fail("the reader handed out bytes libbz2 did not give");
    }
}
