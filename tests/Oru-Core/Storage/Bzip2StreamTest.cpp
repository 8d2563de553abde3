// The parallel bzip2 writer and reader: one standard stream of 900 kB blocks, read back by our reader, by libbz2
// in one pass, by the system's bzip2 and GNU tar; files of other writers read by ours; damaged files refused.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/Bzip2Bits.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockCache.h"
#include "Oru-Core/UIModel/Storage/ParallelBzip2Reader.h"
#include "Oru-Core/UIModel/Storage/ParallelBzip2Stream.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <bzlib.h>

#include <functional>

using namespace TestFiles;

namespace
{
constexpr int kBlock = Bzip2::kMaximumBlockLength;

// Bytes with no two equal neighbours (no runs), from a simple generator.
QByteArray Varied(int size, unsigned seed = 1)
{
    QByteArray bytes(size, Qt::Uninitialized);
    unsigned state = seed;
    char previous = 0;
    for (int i = 0; i < size; ++i)
    {
        state = state * 1103515245U + 12345U;
        char next = static_cast<char>(state >> 16);
        if (next == previous)
        {
            next = static_cast<char>(next + 1);
        }
        bytes[i] = next;
        previous = next;
    }
    return bytes;
}

// Text that repeats with small changes, as scene files do.
QByteArray Scenes(int size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
    {
        bytes += "scene " + QByteArray::number(i % 500) + ": fader=" + QByteArray::number((i * 37) % 1024) +
                 ",mute=0,pan=64,eq=12,12,12,12,0,0,0,0\n";
    }
    bytes.resize(size);
    return bytes;
}

QByteArray Runs()
{
    QByteArray bytes;
    for (int length : {1, 2, 3, 4, 5, 254, 255, 256, 259, 510, 511, 1000})
    {
        bytes += QByteArray(length, 'r') + 'x' + QByteArray(length, '\0') + 'y';
    }
    return bytes;
}

// Runs of one to six equal bytes at every alignment, among a few byte values, so that runs of four (and
// the three bytes that make one with a run before them) fall everywhere.
QByteArray ShortRuns(int size)
{
    QByteArray bytes;
    bytes.reserve(size + 8);
    unsigned state = 7;
    while (bytes.size() < size)
    {
        state = state * 1103515245U + 12345U;
        bytes.append(static_cast<int>(1 + (state >> 16) % 6), static_cast<char>("abAB"[(state >> 24) % 4]));
    }
    bytes.resize(size);
    return bytes;
}

class Bzip2Stream : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return GetDataDirectory() + name; }

    // Writes the bytes in pieces of the given size; true when the stream was written.
    bool Pack(const QByteArray& bytes, const QString& path, int piece = 10240, int threads = 4)
    {
        cParallelBzip2Stream stream(path, threads);
        if (!stream.Open())
        {
            return false;
        }
        for (int at = 0; at < bytes.size(); at += piece)
        {
            if (!stream.Write(bytes.constData() + at, static_cast<size_t>(qMin(piece, bytes.size() - at))))
            {
                return false;
            }
        }
        return stream.Close();
    }

    // Writes the pieces as one stream through the cache, each announced where it begins (every `ownBlockEvery`th
    // beginning a block of its own); true when the stream was written.
    static bool PackPieces(const QList<QByteArray>& pieces, const QString& path, cBzip2BlockCache& cache,
                           int ownBlockEvery = 0)
    {
        cParallelBzip2Stream stream(path, 4, &cache);
        if (!stream.Open())
        {
            return false;
        }
        qint64 offset = 0;
        for (int i = 0; i < pieces.size(); ++i)
        {
            stream.PieceBegins(offset, pieces[i].size(), ownBlockEvery > 0 && i % ownBlockEvery == 0);
            // In two writes, so that a piece's beginning may fall inside a write.
            const int half = pieces[i].size() / 2;
            if (!stream.Write(pieces[i].constData(), static_cast<size_t>(half)) ||
                !stream.Write(pieces[i].constData() + half, static_cast<size_t>(pieces[i].size() - half)))
            {
                return false;
            }
            offset += pieces[i].size();
        }
        return stream.Close();
    }

    // The count of block marks in a stream (they may stand at any bit).
    static int CountBlocks(const QByteArray& packed)
    {
        int blocks = 0;
        const unsigned char* data = reinterpret_cast<const unsigned char*>(packed.constData());
        for (qint64 bit = 0; bit + 48 <= static_cast<qint64>(packed.size()) * 8; ++bit)
        {
            blocks += Bzip2::PeekBits(data, bit, 48) == Bzip2::kBlockMagic ? 1 : 0;
        }
        return blocks;
    }

    // Everything the reader hands out; false when it failed.
    bool Unpack(const QString& path, QByteArray& bytes, int* restarts = nullptr)
    {
        cParallelBzip2Reader reader(path, 4);
        bytes.clear();
        if (!reader.Open())
        {
            return false;
        }
        for (;;)
        {
            const char* data = nullptr;
            qint64 length = 0;
            if (!reader.Read(data, length))
            {
                return false;
            }
            if (length == 0)
            {
                break;
            }
            bytes.append(data, static_cast<int>(length));
        }
        if (restarts)
        {
            *restarts = reader.SerialRestarts();
        }
        return true;
    }

    // libbz2 in one call reads one stream only: the whole data back proves one stream.
    static QByteArray UnpackOneStream(const QByteArray& packed, int expectedSize)
    {
        unsigned int size = static_cast<unsigned int>(expectedSize + 1);
        QByteArray out(static_cast<int>(size), '\0');
        QByteArray in = packed;
        if (BZ2_bzBuffToBuffDecompress(out.data(), &size, in.data(), static_cast<unsigned int>(in.size()), 0, 0) !=
            BZ_OK)
        {
            return "(libbz2 failed)";
        }
        out.resize(static_cast<int>(size));
        return out;
    }

    // Runs a tool with the bytes on its standard input and gives its standard output.
    static QByteArray Filter(const QString& program, const QStringList& arguments, const QByteArray& input)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted(5000))
        {
            return QByteArray();
        }
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return process.readAllStandardOutput();
    }

    cTempSystemRoot mRoot;
};
} // namespace

TEST_F(Bzip2Stream, RoundTripsAsOneStreamOfFullBlocks)
{
    struct sCase
    {
        const char* mName;
        QByteArray mBytes;
        int mBlocks;
    };
    const sCase cases[] = {
        {"empty", QByteArray(), 0},
        {"one byte", QByteArray("a"), 1},
        {"runs of every length around four and 255", Runs(), 1},
        {"a block filled to its last symbol", Varied(kBlock - 4), 1},
        {"one symbol past a full block", Varied(kBlock - 3), 2},
        {"a run across the block boundary", Varied(kBlock - 10) + QByteArray(600, 'z') + "end", 2},
        {"scene text over several blocks", Scenes(3 * kBlock + 12345), 4},
        {"zeros", QByteArray(3 * 1000 * 1000, '\0'), 1},
        {"zeros that make a block of one piece repeated", QByteArray(255 * 3000, '\0'), 1},
        {"a block of a short piece repeated", QByteArray("abcd").repeated((kBlock - 4) / 4), 1},
        {"blocks of a short piece repeated", QByteArray("ab").repeated(kBlock), 3},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const QString path = Path("Round.bz2");
        ASSERT_TRUE(Pack(c.mBytes, path));
        const QByteArray packed = Read(path);
        EXPECT_TRUE(packed.startsWith("BZh9"));
        EXPECT_EQ(UnpackOneStream(packed, c.mBytes.size()), c.mBytes);
        QByteArray unpacked;
        int restarts = -1;
        ASSERT_TRUE(Unpack(path, unpacked, &restarts));
        EXPECT_EQ(unpacked, c.mBytes);
        EXPECT_EQ(restarts, 0) << "our own streams are read block by block in parallel";
        EXPECT_EQ(CountBlocks(packed), c.mBlocks);
    }
    // However the bytes are handed over (a byte at a time, in pieces that cut runs anywhere, whole), the stream
    // is the same: the runs are found across the pieces' ends.
    for (const QByteArray& bytes : {Runs(), ShortRuns(3 * 1000 * 1000)})
    {
        ASSERT_TRUE(Pack(bytes, Path("Whole.bz2"), 1 << 23));
        const QByteArray whole = Read(Path("Whole.bz2"));
        EXPECT_EQ(UnpackOneStream(whole, bytes.size()), bytes);
        for (int piece : {1, 3, 7, 11, 4096})
        {
            SCOPED_TRACE(piece);
            if (piece < 7 && bytes.size() > 100000)
            {
                continue; // a byte at a time over megabytes is slow and proves nothing more
            }
            ASSERT_TRUE(Pack(bytes, Path("Pieces.bz2"), piece));
            EXPECT_EQ(Read(Path("Pieces.bz2")), whole);
        }
    }
}

TEST_F(Bzip2Stream, ShowArchiveIsReadBySystemBzip2AndGnuTar)
{
    const QString folder = Path("Pack/Show");
    const QByteArray scenes = Scenes(2 * kBlock + 777);
    Write(folder + "/Version.dat", "{START_Kiv_VERSION}8\n");
    Write(folder + "/Patches/Patch1.dat", scenes);
    Write(folder + "/Patches/Empty.dat", QByteArray());
    Write(folder + "/Libraries/Zeros.dat", QByteArray(kBlock, '\0'));
    const QString archive = Path("Out/Show.tar.bz2");
    ASSERT_TRUE(cArchiveManager::Archive(folder, archive, cArchiveManager::COMPRESSION_BZIP2, nullptr));

    EXPECT_EQ(RunTool("bzip2", {"-t", archive}), 0);
    EXPECT_EQ(RunTool("lbzip2", {"-t", archive}), 0);
    QDir().mkpath(Path("GnuTar"));
    ASSERT_EQ(RunTool("tar", {"-xjf", archive, "-C", Path("GnuTar")}), 0);
    EXPECT_EQ(Read(Path("GnuTar/Show/Patches/Patch1.dat")), scenes);
    EXPECT_TRUE(QFileInfo(Path("GnuTar/Show/Patches/Empty.dat")).isFile());
    EXPECT_EQ(Read(Path("GnuTar/Show/Libraries/Zeros.dat")), QByteArray(kBlock, '\0'));

    ASSERT_TRUE(cArchiveManager::Extract(archive, Path("Ours")));
    EXPECT_EQ(Tree(Path("Ours")), Tree(Path("GnuTar")));
    EXPECT_EQ(Read(Path("Ours/Show/Patches/Patch1.dat")), scenes);
    EXPECT_EQ(Read(Path("Ours/Show/Version.dat")), "{START_Kiv_VERSION}8\n");
}

TEST_F(Bzip2Stream, ReadsWhatOtherWritersWrite)
{
    const QByteArray first = Scenes(kBlock + 5000);
    const QByteArray second = Varied(300000, 7) + QByteArray(5000, '\0');
    struct sCase
    {
        const char* mName;
        std::function<QByteArray()> mPack;
        QByteArray mExpected;
    };
    const sCase cases[] = {
        {"bzip2 -9", [&] { return Filter("bzip2", {"-c", "-9"}, first); }, first},
        {"bzip2 -1 (100 kB blocks)", [&] { return Filter("bzip2", {"-c", "-1"}, first); }, first},
        {"lbzip2", [&] { return Filter("lbzip2", {"-c", "-n", "4"}, first + second); }, first + second},
        {"two streams in a row",
         [&] { return Filter("bzip2", {"-c"}, first) + Filter("lbzip2", {"-c", "-1"}, second); }, first + second},
        {"trailing bytes after the stream", [&] { return Filter("bzip2", {"-c"}, second) + "garbage"; }, second},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const QByteArray packed = c.mPack();
        ASSERT_FALSE(packed.isEmpty()) << "the tool did not run";
        Write(Path("Other.bz2"), packed);
        QByteArray unpacked;
        int restarts = -1;
        ASSERT_TRUE(Unpack(Path("Other.bz2"), unpacked, &restarts));
        EXPECT_EQ(unpacked, c.mExpected);
        EXPECT_EQ(restarts, 0) << "the blocks of other writers are read in parallel too";
    }

    // A plain tar whose first entry's name begins like a bzip2 header is read as a tar.
    Write(Path("Plain/BZh9-notes.dat"), "not compressed");
    ASSERT_EQ(RunTool("tar", {"-cf", Path("Plain.tar"), "-C", Path("Plain"), "BZh9-notes.dat"}), 0);
    ASSERT_TRUE(Read(Path("Plain.tar")).startsWith("BZh9-"));
    ASSERT_TRUE(cArchiveManager::Extract(Path("Plain.tar"), Path("FromPlain")));
    EXPECT_EQ(Read(Path("FromPlain/BZh9-notes.dat")), "not compressed");

    // A tar written by GNU tar and the system's bzip2 unpacks through the archive manager.
    Write(Path("Tar/Show/Patch.dat"), first);
    ASSERT_EQ(RunTool("tar", {"-cjf", Path("Gnu.tar.bz2"), "-C", Path("Tar"), "Show"}), 0);
    ASSERT_TRUE(cArchiveManager::Extract(Path("Gnu.tar.bz2"), Path("FromGnu")));
    EXPECT_EQ(Read(Path("FromGnu/Show/Patch.dat")), first);
}

TEST_F(Bzip2Stream, FallsBackToSerialReadingWhereABlockCannotBeReadAlone)
{
    // 20 MB of zeros take 400 kB after the run-length step: one block that unpacks to more than a block read in
    // parallel may take. The block before it has been handed out already when the reader falls back.
    const QByteArray bytes = Varied(kBlock - 4) + QByteArray(20 * 1000 * 1000, '\0') + "tail";
    ASSERT_TRUE(Pack(bytes, Path("Zeros.bz2")));
    QByteArray unpacked;
    int restarts = 0;
    ASSERT_TRUE(Unpack(Path("Zeros.bz2"), unpacked, &restarts));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(unpacked.size(), bytes.size());
    EXPECT_TRUE(unpacked == bytes);
}

TEST_F(Bzip2Stream, RefusesDamagedStreams)
{
    const QByteArray bytes = Scenes(2 * kBlock + 100);
    ASSERT_TRUE(Pack(bytes, Path("Good.bz2")));
    const QByteArray good = Read(Path("Good.bz2"));
    struct sCase
    {
        const char* mName;
        std::function<QByteArray()> mDamage;
    };
    const sCase cases[] = {
        {"cut short", [&] { return good.left(good.size() / 2); }},
        {"cut inside the end mark", [&] { return good.left(good.size() - 6); }},
        {"a flipped bit in the second block",
         [&] {
             QByteArray damaged = good;
             damaged[damaged.size() * 2 / 3] = static_cast<char>(damaged[damaged.size() * 2 / 3] ^ 0x10);
             return damaged;
         }},
        {"a wrong stream checksum",
         [&] {
             QByteArray damaged = good;
             damaged[damaged.size() - 2] = static_cast<char>(damaged[damaged.size() - 2] ^ 0x01);
             return damaged;
         }},
        {"only a header", [] { return QByteArray("BZh9"); }},
        {"a header and a block mark", [] { return QByteArray("BZh91AY&SY"); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Write(Path("Bad.bz2"), c.mDamage());
        QByteArray unpacked;
        EXPECT_FALSE(Unpack(Path("Bad.bz2"), unpacked));
        EXPECT_FALSE(cArchiveManager::Extract(Path("Bad.bz2"), Path("Refused")));
    }
}

TEST_F(Bzip2Stream, ABlockCacheTakesTheBlocksOfUnchangedPiecesAndTheStreamStaysStandard)
{
    // 30 pieces of 150 kB: five fit in a block, so the blocks end where pieces begin.
    QList<QByteArray> pieces;
    for (int i = 0; i < 30; ++i)
    {
        pieces.append(Scenes(1000) + Varied(150000, static_cast<unsigned>(i + 1)));
    }
    const auto joined = [](const QList<QByteArray>& list) {
        QByteArray all;
        for (const QByteArray& piece : list)
        {
            all += piece;
        }
        return all;
    };
    cBzip2BlockCache cache;
    ASSERT_TRUE(PackPieces(pieces, Path("First.bz2"), cache));
    const QByteArray first = Read(Path("First.bz2"));
    EXPECT_EQ(CountBlocks(first), 6) << "no piece is cut while the next block can hold it whole";
    EXPECT_EQ(cache.Reused(), 0);
    EXPECT_EQ(cache.Compressed(), 6);
    EXPECT_EQ(UnpackOneStream(first, joined(pieces).size()), joined(pieces));

    ASSERT_TRUE(PackPieces(pieces, Path("Again.bz2"), cache));
    EXPECT_EQ(cache.Reused(), 6);
    EXPECT_EQ(cache.Compressed(), 0);
    EXPECT_EQ(Read(Path("Again.bz2")), first) << "the blocks taken are the ones the encoder makes";

    // One byte changed in piece 12 and piece 20 a little longer: the blocks before the change are taken, and so are
    // those after it once the blocks begin with the same piece again.
    QList<QByteArray> changed = pieces;
    changed[12][5000] = static_cast<char>(changed[12][5000] ^ 1);
    changed[20] += "longer";
    ASSERT_TRUE(PackPieces(changed, Path("Changed.bz2"), cache));
    EXPECT_EQ(cache.Compressed(), 2);
    EXPECT_EQ(cache.Reused(), 4);
    const QByteArray changedPacked = Read(Path("Changed.bz2"));
    EXPECT_EQ(UnpackOneStream(changedPacked, joined(changed).size()), joined(changed));
    QByteArray unpacked;
    ASSERT_TRUE(Unpack(Path("Changed.bz2"), unpacked));
    EXPECT_TRUE(unpacked == joined(changed));
    cBzip2BlockCache fresh;
    ASSERT_TRUE(PackPieces(changed, Path("Fresh.bz2"), fresh));
    EXPECT_EQ(Read(Path("Fresh.bz2")), changedPacked) << "a stream with blocks taken is the one written anew";

    // The blocks the last whole stream did not use are gone; a stream that failed drops nothing.
    ASSERT_FALSE(PackPieces(pieces.mid(0, 5), "/dev/full", cache));
    ASSERT_TRUE(PackPieces(changed, Path("Changed.bz2"), cache));
    EXPECT_EQ(cache.Reused(), 6);
    ASSERT_TRUE(PackPieces(pieces, Path("First.bz2"), cache));
    EXPECT_EQ(cache.Compressed(), 2) << "the changed stream dropped the old blocks of pieces 10-14 and 20-24";
    EXPECT_EQ(Read(Path("First.bz2")), first);

    // A piece that begins a block of its own, and one longer than a block, which is cut where the block is full.
    const QList<QByteArray> mixed = {Varied(1000, 7), Varied(2000, 8), Varied(2 * kBlock, 9), Varied(500, 10)};
    ASSERT_TRUE(PackPieces(mixed, Path("Mixed.bz2"), cache, 2));
    const QByteArray mixedPacked = Read(Path("Mixed.bz2"));
    EXPECT_EQ(CountBlocks(mixedPacked), 4) << "the first two pieces; the long one fills two; its rest with the last";
    EXPECT_EQ(UnpackOneStream(mixedPacked, joined(mixed).size()), joined(mixed));

    // A stream with blocks taken from the cache, cut short, is refused as any other.
    Write(Path("Cut.bz2"), first.left(first.size() * 3 / 4));
    EXPECT_FALSE(Unpack(Path("Cut.bz2"), unpacked));
}

TEST(Bzip2Checksum, IsCrc32WithTheBzip2Parameters)
{
    // The published check value of CRC-32/BZIP2 (polynomial 0x04C11DB7, not reflected, start and final xor all
    // ones) over the nine digits.
    const QByteArray digits = "123456789";
    const std::uint32_t crc =
        Bzip2::UpdateCrc(Bzip2::kCrcStart, reinterpret_cast<const unsigned char*>(digits.constData()), 9);
    EXPECT_EQ(Bzip2::FinishCrc(crc), 0xFC891918U);
    EXPECT_EQ(Bzip2::CombineCrc(0x80000001U, 0x00000010U), 0x00000013U) << "rotated left by one, then xored";
}
