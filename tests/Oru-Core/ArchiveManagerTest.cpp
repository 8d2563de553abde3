/*
 * Checks packing a folder into a tar archive and unpacking it again, with and without bzip2.
 * Archives written by the manager are read back by the manager itself and by the tar and bsdtar
 * tools, so both directions are tested against something independent. Damaged and hostile archives
 * are made by changing bytes or by writing entries directly with libarchive. Extraction has to be
 * all or nothing: after a failure the output folder must look just as it did before. The last test
 * covers the block cache, which carries compressed blocks from one packing to the next.
 */
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockCache.h"
#include "kit/LogCapture.h"
#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using namespace TestFiles;

namespace
{
// One entry of a hand-made archive.
struct sEntry
{
    const char* mName;
    // One of libarchive's AE_IF values. For a hard link it is AE_IFREG, and mHardLink decides how
    // mLink is stored.
    mode_t mType;
    QByteArray mData;
    const char* mLink = nullptr; // symbolic link target, or hard link name with mHardLink
    bool mHardLink = false;
    unsigned mPermissions = 0644;
};

// Writes an archive entry by entry, so that tests can make archives the archive manager would never write.
void MakeArchive(const QString& path, const std::vector<sEntry>& entries, bool gzip = false, bool pax = false)
{
    // libarchive expects a fixed order: filter and format, then open, then a header followed by
    // its data for each entry, then close.
    struct archive* writer = archive_write_new();
    if (gzip)
    {
        archive_write_add_filter_gzip(writer);
    }
    // The restricted pax format adds extended headers only where an entry needs them, and is
    // otherwise plain ustar.
    pax ? archive_write_set_format_pax_restricted(writer) : archive_write_set_format_ustar(writer);
    // ASSERT macros return from the function they stand in, which is why this helper returns void.
    // A failure ends the helper, not the test that called it.
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const sEntry& e : entries)
    {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.mName);
        archive_entry_set_filetype(entry, e.mType);
        archive_entry_set_perm(entry, e.mPermissions);
        // A made-up owner, so that a test can tell whether extraction took over the owner from the
        // archive or kept the current user.
        archive_entry_set_uid(entry, 4242);
        archive_entry_set_gid(entry, 4242);
        archive_entry_set_uname(entry, "nobody-here");
        // The size goes into the header, so it has to be known before the header is written.
        archive_entry_set_size(entry, e.mData.size());
        if (e.mLink && e.mHardLink)
        {
            archive_entry_set_hardlink(entry, e.mLink);
            // A hard link only names an earlier entry and carries no data of its own.
            archive_entry_set_size(entry, 0);
        }
        else if (e.mLink)
        {
            archive_entry_set_symlink(entry, e.mLink);
        }
        EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << e.mName;
        if (!e.mData.isEmpty())
        {
            archive_write_data(writer, e.mData.constData(), static_cast<size_t>(e.mData.size()));
        }
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and flushes the filter, so the file is not complete
    // before this.
    archive_write_close(writer);
    archive_write_free(writer);
}

// Keeps the reports in the order they came in, so that a test can check the first, the last and
// their number.
class cRecordingProgress : public cArchiveProgressListener
{
public:
    void ArchiveProgress(qint64 bytesWritten, qint64 bytesTotal) override { mReports.push_back({bytesWritten, bytesTotal}); }
    void ArchiveFinished() override { ++mFinished; }

    std::vector<std::pair<qint64, qint64>> mReports;
    int mFinished = 0;
};

// GoogleTest builds a new fixture for each test, so each one starts with an empty temporary folder
// that is deleted with the fixture.
class ArchiveManagerTest : public ::testing::Test
{
protected:
    QString Path(const QString& relative) const { return mFolder.path() + "/" + relative; }

    // A show work folder: Version.dat, a subfolder with one file, an empty file and a hidden file.
    void MakeShowFolder()
    {
        Write(Path("in/Show/Version.dat"), "{START_Kiv_VERSION}8{END_Kiv_VERSION}\n");
        Write(Path("in/Show/MixConfig/MixConfig.dat"), QByteArray(20000, 'm'));
        Write(Path("in/Show/Empty.dat"), QByteArray());
        // Hidden files are left out by the packer, so this name must not turn up in the listings
        // below.
        Write(Path("in/Show/.hidden"), "not packed");
    }

    QTemporaryDir mFolder;
};
} // namespace

TEST_F(ArchiveManagerTest, PackedFolderRoundTripsWithEntriesBelowItsName)
{
    MakeShowFolder();
    cRecordingProgress progress;
    // The "out" folder does not exist yet; Archive has to create the missing folders of its output
    // path.
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), Path("out/Show.tar.bz2"), cArchiveManager::COMPRESSION_BZIP2,
                                         &progress));
    ASSERT_TRUE(QFileInfo::exists(Path("out/Show.tar.bz2")));

    QByteArray listing;
    ASSERT_EQ(RunTool("tar", {"-tjf", Path("out/Show.tar.bz2")}, &listing), 0);
    // The listing ends with a line break, which would otherwise give an empty last name.
    QStringList names = QString::fromLocal8Bit(listing).split('\n', Qt::SkipEmptyParts);
    names.sort();
    // "Show/" has no entry of its own here. It still appears after extraction, because the folders
    // above an entry are created as needed.
    EXPECT_EQ(names, (QStringList{"Show/Empty.dat", "Show/MixConfig/", "Show/MixConfig/MixConfig.dat",
                                  "Show/Version.dat"}));

    // Progress: 0 first, one report per chunk (none for the empty file), the total last.
    const qint64 total = 20000 + 38;
    // Has to be an ASSERT: front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(progress.mReports.empty());
    EXPECT_EQ(progress.mReports.front(), std::make_pair(qint64(0), total));
    EXPECT_EQ(progress.mReports.back(), std::make_pair(total, total));
    // The opening report, three chunks and the closing report. Version.dat with its 38 bytes takes
    // one chunk and MixConfig.dat with 20000 bytes takes two.
    EXPECT_EQ(progress.mReports.size(), 1u + 3u + 1u);
    EXPECT_EQ(progress.mFinished, 1);

    ASSERT_TRUE(cArchiveManager::Extract(Path("out/Show.tar.bz2"), Path("extracted")));
    EXPECT_EQ(Tree(Path("extracted")), (QStringList{"Show/", "Show/Empty.dat", "Show/MixConfig/",
                                                    "Show/MixConfig/MixConfig.dat", "Show/Version.dat"}));
    EXPECT_EQ(Read(Path("extracted/Show/MixConfig/MixConfig.dat")), QByteArray(20000, 'm'));
    EXPECT_EQ(Read(Path("extracted/Show/Version.dat")), Read(Path("in/Show/Version.dat")));
}

TEST_F(ArchiveManagerTest, FilesKeepTheirBytesAndModificationTimes)
{
    // A file of several read windows with a short last one, and a small one; times well in the past.
    QByteArray large(3 * 256 * 1024 + 4099, Qt::Uninitialized);
    // Fills all 790531 bytes with a pattern that changes from byte to byte, so that a window
    // written twice or in the wrong place shows up. Byte 1 is 7919 >> 5 = 247; byte 2 is 494, of
    // which the low eight bits, 238, remain. The product is unsigned, so its wrap-around for large
    // i is well defined.
    for (int i = 0; i < large.size(); ++i)
    {
        large[i] = static_cast<char>((static_cast<unsigned>(i) * 7919u) >> 5);
    }
    Write(Path("in/Show/Large.dat"), large);
    Write(Path("in/Show/Small.dat"), "small");
    // Whole seconds, because a plain tar header has no room for fractions.
    const QDateTime largeTime = QDateTime::fromSecsSinceEpoch(1000000000);
    const QDateTime smallTime = QDateTime::fromSecsSinceEpoch(1234567890);
    for (const auto& file : {std::make_pair(QString("Large.dat"), largeTime), std::make_pair(QString("Small.dat"), smallTime)})
    {
        // Qt sets a file time only through an open file. The handle closes at the end of each
        // round, before the file is packed.
        QFile handle(Path("in/Show/" + file.first));
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(file.second, QFileDevice::FileModificationTime));
    }
    for (const auto compression : {cArchiveManager::COMPRESSION_BZIP2, cArchiveManager::COMPRESSION_NONE})
    {
        SCOPED_TRACE(compression);
        // GetExtension gives the suffix without its leading dot, so the dot is part of the text
        // here. The name has to match what Archive writes, since the same path is extracted below.
        const QString archive = Path("out/Show." + cArchiveManager::GetExtension(compression));
        const QString extracted = Path("extracted" + QString::number(compression));
        ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), archive, compression, nullptr));
        ASSERT_TRUE(cArchiveManager::Extract(archive, extracted));
        EXPECT_EQ(Read(extracted + "/Show/Large.dat"), large);
        EXPECT_EQ(Read(extracted + "/Show/Small.dat"), QByteArray("small"));
        EXPECT_EQ(QFileInfo(extracted + "/Show/Large.dat").lastModified(), largeTime);
        EXPECT_EQ(QFileInfo(extracted + "/Show/Small.dat").lastModified(), smallTime);
    }
}

TEST_F(ArchiveManagerTest, SuffixFollowsTheCompression)
{
    struct Case
    {
        const char* requested;
        cArchiveManager::eCompressionType compression;
        const char* written;
    };
    // The folder part is kept and the file name is cut at its first dot before the suffix is
    // added. "Show.v2.tar" therefore becomes "Show.tar.bz2" and loses its "v2", and an old suffix
    // is replaced even where the new one is shorter.
    for (const Case& c : {Case{"a/Show", cArchiveManager::COMPRESSION_BZIP2, "a/Show.tar.bz2"},
                          Case{"b/Show.tar", cArchiveManager::COMPRESSION_BZIP2, "b/Show.tar.bz2"},
                          Case{"c/Show.tar.bz2", cArchiveManager::COMPRESSION_BZIP2, "c/Show.tar.bz2"},
                          Case{"d/Show.v2.tar", cArchiveManager::COMPRESSION_BZIP2, "d/Show.tar.bz2"},
                          Case{"e/Show", cArchiveManager::COMPRESSION_NONE, "e/Show.tar"},
                          Case{"f/Show.tar.bz2", cArchiveManager::COMPRESSION_NONE, "f/Show.tar"}})
    {
        EXPECT_EQ(cArchiveManager::FixExtension(c.requested, c.compression), QString(c.written)) << c.requested;
    }
    Write(Path("in/Logs/EventLog.log"), "x");
    // Passes a ".tar" name together with bzip2, so the file on disk gets a different name than the
    // caller asked for. Callers that need the real name have to go through FixExtension.
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Logs"), Path("usb/deep/20260316-130509.tar"),
                                         cArchiveManager::COMPRESSION_BZIP2, nullptr));
    EXPECT_EQ(Tree(Path("usb")), (QStringList{"deep/", "deep/20260316-130509.tar.bz2"}));
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Logs"), Path("plain/Logs"), cArchiveManager::COMPRESSION_NONE, nullptr));
    EXPECT_EQ(RunTool("tar", {"-tf", Path("plain/Logs.tar")}), 0);
}

TEST_F(ArchiveManagerTest, EmptyAndMissingInputFolders)
{
    QDir().mkpath(Path("in/Empty"));
    // A folder with nothing in it is not an error: it gives a valid archive without entries, which
    // can be listed and extracted again.
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Empty"), Path("empty"), cArchiveManager::COMPRESSION_BZIP2, nullptr));
    QByteArray listing;
    EXPECT_EQ(RunTool("bsdtar", {"-tf", Path("empty.tar.bz2")}, &listing), 0);
    EXPECT_TRUE(listing.isEmpty());
    EXPECT_TRUE(cArchiveManager::Extract(Path("empty.tar.bz2"), Path("fromEmpty")));
    EXPECT_TRUE(Tree(Path("fromEmpty")).isEmpty());

    cLogCapture log;
    EXPECT_FALSE(cArchiveManager::Archive(Path("in/Missing"), Path("missing"), cArchiveManager::COMPRESSION_BZIP2, nullptr));
    EXPECT_TRUE(log.Contains("Input directory " + Path("in/Missing").toStdString() + " does not exist"));
    // A refused call must not leave an empty archive behind.
    EXPECT_FALSE(QFileInfo::exists(Path("missing.tar.bz2")));
    // In this form the two lists belong together, one name in the archive for each input file. Two
    // inputs with one name cannot be matched up, so the call is refused.
    EXPECT_FALSE(cArchiveManager::Archive(QStringList{"a", "b"}, 0, QStringList{"a"}, Path("x.tar"),
                                          cArchiveManager::COMPRESSION_NONE, nullptr));
    EXPECT_TRUE(log.Contains("InputFilePathList count 2 does not match ArchiveFilePathList count 1"));
}

TEST_F(ArchiveManagerTest, ExtractsGzipAndPlainTarsAndReplacesFiles)
{
    MakeArchive(Path("help.tar.gz"), {{"Current/", AE_IFDIR, {}, nullptr, false, 0755},
                                      {"Current/tags.xml", AE_IFREG, "<TarvoHelpTree/>"}},
                /*gzip=*/true);
    MakeArchive(Path("plain.tar"), {{"Current/map.xml", AE_IFREG, "<map/>"}});
    // An old version of an entry and a file the archives do not hold. The first has to be replaced
    // and the second has to survive, so extraction merges into an existing folder and does not
    // swap it for a new one.
    Write(Path("help/Current/tags.xml"), "old tags");
    Write(Path("help/Current/keep.txt"), "kept");
    // Extract is not told the compression, so it has to work it out from the archive.
    ASSERT_TRUE(cArchiveManager::Extract(Path("help.tar.gz"), Path("help")));
    ASSERT_TRUE(cArchiveManager::Extract(Path("plain.tar"), Path("help")));
    EXPECT_EQ(Read(Path("help/Current/tags.xml")), "<TarvoHelpTree/>");
    EXPECT_EQ(Read(Path("help/Current/map.xml")), "<map/>");
    EXPECT_EQ(Read(Path("help/Current/keep.txt")), "kept");
    EXPECT_EQ(Tree(Path("help")), (QStringList{"Current/", "Current/keep.txt", "Current/map.xml", "Current/tags.xml"}));
}

TEST_F(ArchiveManagerTest, DamagedArchiveFailsClearlyAndLeavesTheFolderAsItWas)
{
    QByteArray big;
    // Strings together the digits of changing numbers, "0", "7919", "5831" and so on, which do not
    // compress away to almost nothing. The product stays far below the limit of int.
    for (int i = 0; i < 20000; ++i)
    {
        big += QByteArray::number(i * 7919 % 10007);
    }
    Write(Path("in/Show/Version.dat"), "new version");
    Write(Path("in/Show/A.dat"), big);
    Write(Path("in/Show/B.dat"), big);
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), Path("show"), cArchiveManager::COMPRESSION_BZIP2, nullptr));
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), Path("plain"), cArchiveManager::COMPRESSION_NONE, nullptr));
    QByteArray bytes = Read(Path("show.tar.bz2"));
    // The archive must be large enough for the middle to lie in compressed data, well away from
    // the header at its start.
    ASSERT_GT(bytes.size(), 2000);
    for (int i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
    {
        // XOR with a value other than zero changes each of the 64 bytes for certain, whatever it
        // held.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    Write(Path("damaged.tar.bz2"), bytes);
    Write(Path("truncated.tar.bz2"), Read(Path("show.tar.bz2")).left(bytes.size() / 2));
    Write(Path("garbage.tar"), QByteArray(3000, '\x17'));
    // The uncompressed archive fails only after its first entries came out: a broken header of the later big
    // file, and a cut in the middle of its data.
    const QByteArray plain = Read(Path("plain.tar"));
    // A tar header starts with the entry's name, so the position of the name is the position of
    // the header. Taking the later of the two big files leaves at least one complete entry in
    // front of the damage.
    const int lastHeader = qMax(plain.indexOf("Show/A.dat"), plain.indexOf("Show/B.dat"));
    // Also rules out -1, the result when neither name is found.
    ASSERT_GT(lastHeader, 1024);
    QByteArray brokenHeader = plain;
    // The checksum takes up bytes 148 to 155 of a tar header and is written in octal digits, so an
    // "X" at 150 cannot be right.
    brokenHeader[lastHeader + 150] = 'X'; // inside the header checksum
    Write(Path("brokenheader.tar"), brokenHeader);
    // Keeps the 512 bytes of the header and 4096 bytes of the data, so the header is valid and
    // promises more than the file holds.
    Write(Path("truncated.tar"), plain.left(lastHeader + 512 + 4096));

    for (const char* archive : {"damaged.tar.bz2", "truncated.tar.bz2", "garbage.tar", "brokenheader.tar", "truncated.tar"})
    {
        // Must be in place before the listing is taken. The archives hold an entry of the same
        // name, so a file replaced too early would show up as "new version".
        Write(Path("target/Show/Version.dat"), "existing version");
        const QStringList before = Tree(Path("target"));
        // The current directory belongs to the whole process, so an extraction that changed it
        // would upset relative paths elsewhere.
        const QString workingFolder = QDir::currentPath();
        cLogCapture log;
        EXPECT_FALSE(cArchiveManager::Extract(Path(archive), Path("target"))) << archive;
        // Which message comes depends on where the damage is noticed: on opening the archive, or
        // later while its entries are read.
        EXPECT_TRUE(log.Contains("Fatal error") || log.Contains("Could not open tar file")) << archive;
        EXPECT_EQ(Tree(Path("target")), before) << archive;
        EXPECT_EQ(Read(Path("target/Show/Version.dat")), "existing version") << archive;
        EXPECT_EQ(QDir::currentPath(), workingFolder);
    }
    cLogCapture log;
    EXPECT_FALSE(cArchiveManager::Extract(Path("nothing.tar"), Path("target")));
    EXPECT_TRUE(log.Contains("Could not open tar file " + Path("nothing.tar").toStdString()));
}

TEST_F(ArchiveManagerTest, EntriesThatWouldLeaveTheFolderAreRefused)
{
    // Each inner list is one archive that has to be refused as a whole, so the good "ok.txt" ahead
    // of a bad entry must not stay either. "Show/up" shows the counting: it lies one folder deep,
    // and its target climbs two.
    const std::vector<std::vector<sEntry>> hostile = {
        {{"ok.txt", AE_IFREG, "fine"}, {"../escaped.txt", AE_IFREG, "out"}},
        {{"Show/../../escaped.txt", AE_IFREG, "out"}},
        {{"/tmp/escaped-absolute.txt", AE_IFREG, "out"}},
        {{"link", AE_IFLNK, {}, ".."}, {"link/escaped.txt", AE_IFREG, "out"}},
        {{"Show/", AE_IFDIR, {}, nullptr, false, 0755}, {"Show/up", AE_IFLNK, {}, "../../outside"}},
        {{"abs", AE_IFLNK, {}, "/etc/passwd"}},
        {{"hard", AE_IFREG, {}, "../escaped.txt", true}},
        {{"device", AE_IFCHR, {}}},
        // Chains of links, each harmless as text, that end above the folder once the earlier links are followed.
        {{"d/", AE_IFDIR, {}, nullptr, false, 0755}, {"c", AE_IFLNK, {}, "d/.."}, {"b", AE_IFLNK, {}, "c/.."}},
        {{"a/", AE_IFDIR, {}, nullptr, false, 0755}, {"a/up", AE_IFLNK, {}, ".."}, {"a/up2", AE_IFLNK, {}, "up/.."}},
        // A link whose meaning a later link would change: "y" as a link to "." makes "x" the folder's parent.
        {{"x", AE_IFLNK, {}, "y/.."}, {"y", AE_IFLNK, {}, "."}},
        // A hard link to a symbolic link carries the link's target two folders higher, out of the folder.
        {{"d1/d2/", AE_IFDIR, {}, nullptr, false, 0755}, {"d1/d2/in", AE_IFLNK, {}, "../../ok.txt"},
         {"top", AE_IFREG, {}, "d1/d2/in", true}},
        {{"d/", AE_IFDIR, {}, nullptr, false, 0755}, {"l", AE_IFLNK, {}, "d"}, {"l/through.txt", AE_IFREG, "x"}},
        {{"ok.txt", AE_IFREG, "fine"}, {"l", AE_IFLNK, {}, "."}, {"hard", AE_IFREG, {}, "l/ok.txt", true}},
        // Names that are the folder itself.
        {{".", AE_IFREG, "onto the folder"}},
        {{"./", AE_IFDIR, {}, nullptr, false, 0700}},
        {{"a/./..", AE_IFDIR, {}, nullptr, false, 0755}},
        // Folders archived read-only or closed, before the refused entry, still go with the staging folder.
        {{"ro/", AE_IFDIR, {}, nullptr, false, 0500}, {"ro/f.txt", AE_IFREG, "x"},
         {"closed/", AE_IFDIR, {}, nullptr, false, 0}, {"closed/f.txt", AE_IFREG, "x"},
         {"../escaped.txt", AE_IFREG, "out"}},
    };
    QStringList archives;
    for (const std::vector<sEntry>& entries : hostile)
    {
        // The number is taken before the name is added, so the archives are called hostile0.tar,
        // hostile1.tar and so on, and the index in the loop below matches the name.
        archives << QString("hostile%1.tar").arg(archives.size());
        MakeArchive(Path(archives.back()), entries, false, /*pax=*/true);
    }
    // Some formats give an entry a link target whatever its type: a "file" that is unpacked as a link out.
    archives << "hostile.mtree";
    Write(Path(archives.back()), "#mtree\nescape type=file link=/etc\n");

    // Gives one std::string, which GoogleTest prints as readable text when a comparison fails.
    auto listing = [](const QString& folder) { return Tree(folder).join('\n').toStdString(); };
    // Collects everything that may lie directly in the temporary folder. Anything else found there
    // at the end has escaped from a case or was left behind.
    QStringList expectedTop = archives;
    for (int index = 0; index < archives.size(); ++index)
    {
        const std::string archive = archives[index].toStdString();
        const QString caseFolder = QString("case%1").arg(index);
        expectedTop << caseFolder;
        // Each case's output folder lies two levels below its case folder: nothing may change anywhere in it.
        const QString target = Path(caseFolder + "/deep/er/target");
        Write(target + "/existing.txt", "existing");
        const std::string before = listing(Path(caseFolder));
        cLogCapture log;
        EXPECT_FALSE(cArchiveManager::Extract(Path(archives[index]), target)) << archive;
        EXPECT_TRUE(log.Contains("Fatal error")) << archive;
        // Only the file from before may be there, so entries unpacked ahead of the refused one are
        // gone as well.
        EXPECT_EQ(listing(target), "existing.txt") << archive;
        EXPECT_EQ(listing(Path(caseFolder)), before) << archive;
        EXPECT_EQ(Read(target + "/existing.txt"), "existing");
    }
    // Hidden and system entries are asked for too, as a leftover with a leading dot or a dangling
    // link would otherwise be missed.
    QStringList top =
        QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    top.sort();
    expectedTop.sort();
    EXPECT_EQ(top.join(' ').toStdString(), expectedTop.join(' ').toStdString());
    EXPECT_FALSE(QFileInfo::exists("/tmp/escaped-absolute.txt"));
}

TEST_F(ArchiveManagerTest, LinksInsideTheFolderAreKeptAndOwnersAreNotRestored)
{
    // The links build on each other. "Show/through" goes by "current" to sub, by "up" back to
    // Show, by "current" to sub again and by "back" to Show/data.txt. Its text only descends, and
    // each link it passes stays inside by itself.
    MakeArchive(Path("links.tar"), {{"Show/", AE_IFDIR, {}, nullptr, false, 0755},
                                    {"Show/data.txt", AE_IFREG, "data", nullptr, false, 04755},
                                    {"Show/same", AE_IFLNK, {}, "data.txt"},
                                    {"Show/sub/", AE_IFDIR, {}, nullptr, false, 0755},
                                    {"Show/sub/back", AE_IFLNK, {}, "../data.txt"},
                                    {"Show/sub/up", AE_IFLNK, {}, ".."},
                                    {"Show/current", AE_IFLNK, {}, "sub"},
                                    {"Show/through", AE_IFLNK, {}, "./current/up/current/back"},
                                    {"./Show/./dotted.txt", AE_IFREG, "dotted"},
                                    {"Show/hard", AE_IFREG, {}, "Show/data.txt", true},
                                    {"Show/readOnly/", AE_IFDIR, {}, nullptr, false, 0555}},
                 false, /*pax=*/true);
    ASSERT_TRUE(cArchiveManager::Extract(Path("links.tar"), Path("target")));
    EXPECT_EQ(Read(Path("target/Show/same")), "data");
    EXPECT_EQ(Read(Path("target/Show/sub/back")), "data");
    EXPECT_EQ(Read(Path("target/Show/through")), "data");
    EXPECT_EQ(Read(Path("target/Show/current/up/dotted.txt")), "dotted");
    // A hard link names its target from the top of the archive, "Show/data.txt", unlike a symbolic
    // link, which starts from its own folder.
    EXPECT_EQ(Read(Path("target/Show/hard")), "data");
    EXPECT_EQ(Tree(Path("target")),
              (QStringList{"Show/", "Show/current", "Show/data.txt", "Show/dotted.txt", "Show/hard", "Show/readOnly/",
                           "Show/same", "Show/sub/", "Show/sub/back", "Show/sub/up", "Show/through"}));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(Path("target/Show/data.txt")).constData(), &status), 0);
    // The archive says 4242 for the owner, so this only holds when the extracted file belongs to
    // the user running the program.
    EXPECT_EQ(status.st_uid, ::getuid());
    EXPECT_EQ(status.st_gid, ::getgid());
    // The mask keeps the set-user-ID bit visible: the entry has 04755 and must come out as 0755.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    // Folders stay writable by their owner, so that they can be moved into place and removed again.
    ASSERT_EQ(::stat(QFile::encodeName(Path("target/Show/readOnly")).constData(), &status), 0);
    // The entry was archived as 0555, and the owner's write permission has been added.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
}

TEST_F(ArchiveManagerTest, ArchivesAreReadableByGnuTarAndBsdtar)
{
    MakeShowFolder();
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), Path("Show"), cArchiveManager::COMPRESSION_BZIP2, nullptr));
    for (const QString& tool : {QString("tar"), QString("bsdtar")})
    {
        const QString into = Path("by-" + tool);
        // The -C option needs a folder that already exists, as the tools do not create it.
        QDir().mkpath(into);
        ASSERT_EQ(RunTool(tool, {"-xjf", Path("Show.tar.bz2"), "-C", into}), 0) << tool.toStdString();
        EXPECT_EQ(Read(into + "/Show/MixConfig/MixConfig.dat"), QByteArray(20000, 'm')) << tool.toStdString();
        EXPECT_EQ(Tree(into), (QStringList{"Show/", "Show/Empty.dat", "Show/MixConfig/", "Show/MixConfig/MixConfig.dat",
                                           "Show/Version.dat"}))
            << tool.toStdString();
    }
}

TEST_F(ArchiveManagerTest, ABlockCacheRepacksOnlyTheBlocksOfAChangedFileAndEntriesComeInNameOrder)
{
    MakeShowFolder();
    // Twelve scene files of 200 kB that hardly compress, named as the console names them: four fill a block, and
    // they come by their numbers' values (Patch2 before Patch10), so that scenes stored one after the other share
    // blocks.
    const auto scene = [](int number) {
        // A simple generator of pseudo-random bytes whose unsigned arithmetic wraps by design. The
        // scene number sets the start value, so a number gives the same bytes on each call and
        // different numbers give different files. The shift takes the byte from the upper bits, as
        // the low bits of such a generator repeat after a few steps.
        QByteArray bytes(200000, Qt::Uninitialized);
        unsigned state = static_cast<unsigned>(number) * 2654435761U + 1U;
        for (int i = 0; i < bytes.size(); ++i)
        {
            state = state * 1103515245U + 12345U;
            bytes[i] = static_cast<char>(state >> 23);
        }
        return bytes;
    };
    QStringList expected = {"Show/Empty.dat", "Show/MixConfig/", "Show/MixConfig/MixConfig.dat", "Show/Patches/"};
    // Written from 12 down to 1, so an archive that followed the order of creation would fail the
    // listing below.
    for (int number = 12; number >= 1; --number)
    {
        Write(Path(QString("in/Show/Patches/Patch%1.dat").arg(number)), scene(number));
    }
    // Sorts after the numbered scenes, since digits come before letters.
    Write(Path("in/Show/Patches/PatchZero.dat"), "current");
    for (int number = 1; number <= 12; ++number)
    {
        expected.append(QString("Show/Patches/Patch%1.dat").arg(number));
    }
    expected.append("Show/Patches/PatchZero.dat");
    expected.append("Show/Version.dat");

    // Has to outlive both packings, because the blocks kept from the first are what the second
    // reuses.
    cBzip2BlockCache cache;
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), Path("out/Show"), cArchiveManager::COMPRESSION_BZIP2, nullptr,
                                         &cache));
    // A bzip2 block takes up to 900 kB: four scenes of 200 kB fit and a fifth does not, so twelve
    // scenes make three blocks. The count is kept for the comparison after the second packing.
    const int blocks = cache.Compressed();
    EXPECT_EQ(cache.Reused(), 0);
    // The top folder's first entries, the MixConfig folder and its file, the Patches folder and three blocks of
    // its scenes, Version.dat.
    EXPECT_EQ(blocks, 8);
    QByteArray listing;
    ASSERT_EQ(RunTool("tar", {"-tjf", Path("out/Show.tar.bz2")}, &listing), 0);
    EXPECT_EQ(QString::fromLocal8Bit(listing).split('\n', Qt::SkipEmptyParts), expected)
        << "in the order of the names, whatever order they were made in";

    // Has the same length as the scene it replaces, so the files after it stay in the same blocks
    // and only the contents of one block change.
    const QByteArray changed = scene(99);
    Write(Path("in/Show/Patches/Patch6.dat"), changed);
    ASSERT_TRUE(cArchiveManager::Archive(Path("in/Show"), Path("out/Show"), cArchiveManager::COMPRESSION_BZIP2, nullptr,
                                         &cache));
    // Patches 1 to 4, 5 to 8 and 9 to 12 share a block each, and Patch6 lies in the second. The
    // result is 1 and not 9, so the counters start again with each packing.
    EXPECT_EQ(cache.Compressed(), 1) << "the block of scenes 5 to 8";
    EXPECT_EQ(cache.Reused(), blocks - 1);
    for (const QString& tool : {QString("tar"), QString("bsdtar")})
    {
        const QString into = Path("by-" + tool);
        QDir().mkpath(into);
        ASSERT_EQ(RunTool(tool, {"-xjf", Path("out/Show.tar.bz2"), "-C", into}), 0) << tool.toStdString();
        // Compared inside EXPECT_TRUE so that a failure does not print two arrays of 200000 bytes.
        EXPECT_TRUE(Read(into + "/Show/Patches/Patch6.dat") == changed) << tool.toStdString();
        // Patch7 was not changed but shares the block that was compressed again, so it shows that
        // the neighbours are packed anew along with the changed file.
        EXPECT_TRUE(Read(into + "/Show/Patches/Patch7.dat") == scene(7)) << tool.toStdString();
    }
    ASSERT_TRUE(cArchiveManager::Extract(Path("out/Show.tar.bz2"), Path("extracted")));
    EXPECT_TRUE(Read(Path("extracted/Show/Patches/Patch6.dat")) == changed);

    // Cut short, the archive is refused and nothing of it is unpacked.
    const QByteArray whole = Read(Path("out/Show.tar.bz2"));
    // Only the last 100 bytes are missing, so the earlier blocks can still be read. The refusal
    // has to hold even though much of the archive unpacks well.
    Write(Path("Cut.tar.bz2"), whole.left(whole.size() - 100));
    EXPECT_FALSE(cArchiveManager::Extract(Path("Cut.tar.bz2"), Path("cut")));
    EXPECT_EQ(Tree(Path("cut")), QStringList());
}
