// The bzip2 reader on its own: one bzip2 file unpacked by the project's parallel reader (all threads, and one thread,
// which shows the block decoder's own speed), by libbz2 in one thread, and by the Debian lbzip2 program (all
// threads, and one), interleaved over the rounds. Nothing is written to disk: the bytes are only counted.
//
// The file is the first argument (a show archive, for example: ShowStorageBenchmark --keep-archive PATH); without
// one, the benchmark packs 32 MB of scene-like text with the project's writer.
//
// Goal: the parallel reader within 1.5 times lbzip2's time on the same file (the show's recall goal, of which
// unpacking is the largest part).

#include "Oru-Core/UIModel/Storage/ParallelBzip2Reader.h"
#include "Oru-Core/UIModel/Storage/ParallelBzip2Stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <bzlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;
constexpr double kRatioGoal = 1.5;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Text that repeats with small changes, as scene files do.
QByteArray SceneText(int size)
{
    QByteArray bytes;
    bytes.reserve(size + 128);
    for (int i = 0; bytes.size() < size; ++i)
    {
        bytes += "scene " + QByteArray::number(i % 500) + ": fader=" + QByteArray::number((i * 37) % 1024) +
                 ",mute=" + QByteArray::number(i % 7 == 0 ? 1 : 0) + ",pan=64,eq=12,12,12,12,0,0,0,0\n";
    }
    bytes.resize(size);
    return bytes;
}

// The bytes the reader hands out, -1 when it failed.
qint64 ReadAll(const QString& path, int threads)
{
    cParallelBzip2Reader reader(path, threads);
    if (!reader.Open())
    {
        return -1;
    }
    qint64 total = 0;
    for (;;)
    {
        const char* data = nullptr;
        qint64 length = 0;
        if (!reader.Read(data, length))
        {
            return -1;
        }
        if (length == 0)
        {
            return total;
        }
        total += length;
    }
}

qint64 ReadWithLibbz2(const QByteArray& packed)
{
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
    {
        return -1;
    }
    std::vector<char> buffer(1 << 20);
    QByteArray in = packed;
    stream.next_in = in.data();
    stream.avail_in = static_cast<unsigned int>(in.size());
    qint64 total = 0;
    int result = BZ_OK;
    while (result == BZ_OK)
    {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<unsigned int>(buffer.size());
        result = BZ2_bzDecompress(&stream);
        total += static_cast<qint64>(buffer.size() - stream.avail_out);
    }
    BZ2_bzDecompressEnd(&stream);
    return result == BZ_STREAM_END ? total : -1;
}

// lbzip2 unpacking the file to /dev/null; the wall time, negative when it did not run.
double RunLbzip2(const QString& path, int threads)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const Clock::time_point start = Clock::now();
    process.start(QStringLiteral("lbzip2"),
                  {QStringLiteral("-dc"), QStringLiteral("-n"), QString::number(threads), path});
    if (!process.waitForStarted(5000) || !process.waitForFinished(120000) || process.exitCode() != 0)
    {
        return -1.0;
    }
    return Since(start);
}

void PrintRow(const char* what, const std::vector<double>& times, qint64 bytes)
{
    const double median = Median(times);
    std::printf("%-36s median %8.2f ms  (min %8.2f, max %8.2f), %7.1f MB/s\n", what, median,
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
                median > 0 ? static_cast<double>(bytes) / 1e3 / median : 0.0);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    QString path = application.arguments().value(1);
    if (path.isEmpty())
    {
        path = folder.path() + QStringLiteral("/scenes.bz2");
        const QByteArray text = SceneText(32 * 1024 * 1024);
        cParallelBzip2Stream stream(path, cParallelBzip2Stream::DefaultThreads());
        if (!stream.Open() || !stream.Write(text.constData(), static_cast<size_t>(text.size())) || !stream.Close())
        {
            std::printf("the test file could not be written\n");
            return 1;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        std::printf("cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray packed = file.readAll();
    const int threads = cParallelBzip2Stream::DefaultThreads();

    std::vector<double> parallel;
    std::vector<double> single;
    std::vector<double> libbz2;
    std::vector<double> lbzip2;
    std::vector<double> lbzip2Single;
    qint64 size = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        Clock::time_point start = Clock::now();
        size = ReadAll(path, threads);
        parallel.push_back(Since(start));
        start = Clock::now();
        const qint64 singleSize = ReadAll(path, 1);
        single.push_back(Since(start));
        start = Clock::now();
        const qint64 libbz2Size = ReadWithLibbz2(packed);
        libbz2.push_back(Since(start));
        if (size < 0 || singleSize != size || libbz2Size != size)
        {
            std::printf("the readers disagree: %lld, %lld and libbz2 %lld bytes\n", static_cast<long long>(size),
                        static_cast<long long>(singleSize), static_cast<long long>(libbz2Size));
            return 1;
        }
        lbzip2.push_back(RunLbzip2(path, threads));
        lbzip2Single.push_back(RunLbzip2(path, 1));
    }
    std::printf("bzip2 unpacking of %lld bytes into %lld bytes, %d rounds, %d threads\n",
                static_cast<long long>(packed.size()), static_cast<long long>(size), kRounds, threads);
    PrintRow("parallel reader", parallel, size);
    PrintRow("parallel reader, one thread", single, size);
    PrintRow("libbz2, one thread", libbz2, size);
    if (Median(lbzip2) > 0 && Median(lbzip2Single) > 0)
    {
        PrintRow("lbzip2 (to /dev/null)", lbzip2, size);
        PrintRow("lbzip2 -n 1 (to /dev/null)", lbzip2Single, size);
        const double ratio = Median(parallel) / Median(lbzip2);
        std::printf("parallel reader / lbzip2 (medians)     %5.2fx (goal: at most %.2fx) %s\n", ratio, kRatioGoal,
                    ratio <= kRatioGoal ? "met" : "MISSED");
    }
    else
    {
        std::printf("lbzip2 did not run (is it installed?): no comparison\n");
    }
    return 0;
}
