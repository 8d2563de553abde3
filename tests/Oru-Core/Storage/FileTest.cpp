// Versioned text files held through the file manager, and the disk helpers.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Platform/CommandRunner.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>


#include <sys/stat.h>
#include <sys/statvfs.h>

namespace
{
// A requester is known by its address alone, so the tests pass the addresses of two members to act
// as two holders; the values of these ints are never read. What Get hands to a requester has to go
// back through Release with the same address before another requester can have it.
class VersionedFile : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return GetDataDirectory() + name; }
    cFile* Get(const QString& name, void* requester)
    {
        return cFileManager::Instance()->GetFile(sFileDef{Path(name), false}, requester);
    }
    void Release(cFile* file, void* requester) { cFileManager::Instance()->ReleaseFile(file, requester); }

    cTempSystemRoot mRoot;
    int mFirst = 0;
    int mSecond = 0;
};
} // namespace

TEST_F(VersionedFile, IsHeldByOneRequesterAtATimeAndOpenedAfreshAfterRelease)
{
    cFile* file = Get("Held.dat", &mFirst);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Get("Held.dat", &mFirst), file) << "the holder may ask again";
    EXPECT_EQ(Get("Held.dat", &mSecond), nullptr);
    Release(file, &mSecond);
    EXPECT_EQ(Get("Held.dat", &mSecond), nullptr) << "only the holder gives it back";
    Release(file, &mFirst);
    cFile* again = Get("Held.dat", &mSecond);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsOpen());
    Release(again, &mSecond);

    cLogCapture log;
    Release(nullptr, &mFirst);
    EXPECT_EQ(log.Count("Attempt to Release a NULL File"), 1);
    // A null requester still gets the file, with a log line, but does not become its holder; that
    // leaves mFirst free to take the same object.
    cFile* unheld = Get("Unheld.dat", nullptr);
    EXPECT_EQ(log.Count("No Requester Provided"), 1);
    EXPECT_EQ(Get("Unheld.dat", &mFirst), unheld) << "a file without holder goes to the next requester";
    Release(unheld, &mFirst);
}

TEST_F(VersionedFile, CreatesItsFolderChainAndReadsTheVersionLine)
{
    cFile* file = Get("A/B/C/Deep.dat", &mFirst);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(QFile::exists(Path("A/B/C/Deep.dat")));
    // 77 is a marker value: a failed read must leave the caller's variable as it was and the
    // stream at position 0.
    UBYTE version = 77;
    EXPECT_FALSE(file->ReadVersion(version)) << "an empty file has no version line";
    EXPECT_EQ(version, 77);
    EXPECT_EQ(file->GetTextStream()->pos(), 0);
    Release(file, &mFirst);

    struct sCase
    {
        const char* mText;
        bool mRead;
        UBYTE mVersion;
    };
    // A number too large for UBYTE keeps its low 8 bits: 300 - 256 = 44. Text that is no number
    // still counts as a version line and gives 0, while a tag in another case, or no tag at all,
    // fails and leaves the 99 set below.
    const sCase cases[] = {
        {"{START_Kiv_VERSION}8{END_Kiv_VERSION}\nsecond\n", true, 8},
        {"{START_Kiv_VERSION}abc{END_Kiv_VERSION}\nsecond\n", true, 0},
        {"{START_Kiv_VERSION}300{END_Kiv_VERSION}\nsecond\n", true, 44},
        {"{start_Kiv_VERSION}8{END_Kiv_VERSION}\nsecond\n", false, 99},
        {"8\nsecond\n", false, 99},
    };
    for (const sCase& c : cases)
    {
        TestFiles::Write(Path("Version.dat"), c.mText);
        cFile* versioned = Get("Version.dat", &mFirst);
        UBYTE read = 99;
        EXPECT_EQ(versioned->ReadVersion(read), c.mRead) << c.mText;
        EXPECT_EQ(read, c.mVersion) << c.mText;
        // After a success the stream stands behind the version line and gives "second"; after a
        // failure it is back at the start, so the first line comes again, such as "8".
        EXPECT_EQ(versioned->GetTextStream()->readLine(), c.mRead ? "second" : QString(c.mText).section('\n', 0, 0));
        Release(versioned, &mFirst);
    }
}

TEST_F(VersionedFile, ReadingFromTheMiddleRewindsAndAFailureReturnsThere)
{
    TestFiles::Write(Path("Middle.dat"), "{START_Kiv_VERSION}3{END_Kiv_VERSION}\none\ntwo\n");
    cFile* file = Get("Middle.dat", &mFirst);
    QTextStream& stream = *file->GetTextStream();
    // Moves the stream on to "one"; without the rewind ReadVersion would look for its tags in that
    // line and fail.
    stream.readLine();
    UBYTE version = 0;
    EXPECT_TRUE(file->ReadVersion(version));
    EXPECT_EQ(version, 3);
    EXPECT_EQ(stream.readLine(), "one");
    Release(file, &mFirst);

    TestFiles::Write(Path("Middle.dat"), "no version\none\ntwo\n");
    file = Get("Middle.dat", &mFirst);
    file->GetTextStream()->readLine();
    EXPECT_FALSE(file->ReadVersion(version));
    // "no version" would come here if the failure left the stream at the start and not where
    // ReadVersion was called.
    EXPECT_EQ(file->GetTextStream()->readLine(), "one");
    Release(file, &mFirst);
}

TEST_F(VersionedFile, WritingTheVersionOverwritesTheHeadAndTruncateCutsTheTail)
{
    TestFiles::Write(Path("Rewrite.dat"), "old first line that is long\nold second\nold third\n");
    cFile* file = Get("Rewrite.dat", &mFirst);
    // The version line takes 38 bytes and "new\n" takes 4, so 42 of the old 49 bytes are
    // overwritten and the last 7, " third\n", stay.
    file->WriteVersion(4);
    *file->GetTextStream() << "new\n";
    file->Flush();
    Release(file, &mFirst);
    EXPECT_TRUE(TestFiles::Read(Path("Rewrite.dat")).startsWith("{START_Kiv_VERSION}4{END_Kiv_VERSION}\nnew\n"));
    EXPECT_EQ(TestFiles::Read(Path("Rewrite.dat")).size(), 49) << "without Truncate the old tail stays";

    file = Get("Rewrite.dat", &mFirst);
    file->WriteVersion(4);
    *file->GetTextStream() << "new\n";
    // Cuts at the place the stream has reached, byte 42, so it has to come after the last write.
    file->Truncate();
    file->Flush();
    Release(file, &mFirst);
    EXPECT_EQ(TestFiles::Read(Path("Rewrite.dat")), "{START_Kiv_VERSION}4{END_Kiv_VERSION}\nnew\n");
}

// A rewrite never reaches the disk half done: until it is cut the disk holds the old file, then the new one whole,
// and nothing is left beside it.
TEST_F(VersionedFile, ARewriteReachesTheDiskWholeWhenItIsCut)
{
    const QByteArray old = "{START_Kiv_VERSION}1{END_Kiv_VERSION}\nold first line that is long\nold second\n";
    TestFiles::Write(Path("Whole.dat"), old);
    cFile* file = Get("Whole.dat", &mFirst);
    file->WriteVersion(2);
    *file->GetTextStream() << "new\n";
    file->Flush();
    EXPECT_EQ(TestFiles::Read(Path("Whole.dat")), old);
    file->Truncate();
    EXPECT_EQ(TestFiles::Read(Path("Whole.dat")), "{START_Kiv_VERSION}2{END_Kiv_VERSION}\nnew\n");
    EXPECT_EQ(file->GetSize(), 42);
    Release(file, &mFirst);
    // The pattern together with the Hidden filter also lists files whose names merely begin with
    // Whole.dat, so a leftover of that kind would show up.
    EXPECT_EQ(QDir(GetDataDirectory()).entryList({"Whole.dat*"}, QDir::Files | QDir::Hidden),
              QStringList({"Whole.dat"}));

    // Reading alone leaves the file itself in place (a store would put a new file there).
    struct stat before = {};
    ASSERT_EQ(stat(QFile::encodeName(Path("Whole.dat")).constData(), &before), 0);
    file = Get("Whole.dat", &mFirst);
    UBYTE version = 0;
    EXPECT_TRUE(file->ReadVersion(version));
    Release(file, &mFirst);
    struct stat after = {};
    ASSERT_EQ(stat(QFile::encodeName(Path("Whole.dat")).constData(), &after), 0);
    // The inode number tells the two cases apart: renaming another file over this one would give
    // the path a new inode even with equal bytes.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(DiskUtilities, RemoveATreeWithHiddenFilesAndLinksWithoutFollowingThem)
{
    cTempSystemRoot root;
    const QString parent = GetDataDirectory() + "Parent/";
    const QString tree = parent + "Tree/";
    const QString outside = GetDataDirectory() + "Outside/";
    TestFiles::Write(tree + "a.txt", "a");
    TestFiles::Write(tree + "One/.hidden", "h");
    TestFiles::Write(tree + "One/Two/b.txt", "b");
    TestFiles::Write(outside + "keep.txt", "k");
    // The link leads to a folder outside the tree. Removal has to delete the link itself; going
    // through it would take keep.txt along.
    ASSERT_TRUE(QFile::link(outside, tree + "One/link"));

    cLogCapture log;
    RecursivelyRemoveDirectory(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_FALSE(QFileInfo::exists(parent)) << "the parent held nothing else";
    EXPECT_TRUE(QFile::exists(outside + "keep.txt"));
    RecursivelyRemoveDirectory(GetDataDirectory() + "Missing/");
    EXPECT_EQ(log.Size(), 0u);

    TestFiles::Write(tree + "x/y.txt", "y");
    // Nested folders have to go as well, while the folder that was named stays, unlike with
    // RecursivelyRemoveDirectory.
    EXPECT_TRUE(EmptyDirectory(tree));
    EXPECT_TRUE(QFileInfo(tree).isDir());
    EXPECT_TRUE(QDir(tree).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(DiskUtilities, SpaceFiguresComeFromTheFileSystemAndSyncGoesThroughTheRunner)
{
    cTempSystemRoot root;
    struct statvfs figures = {};
    ASSERT_EQ(statvfs(QFile::encodeName(root.Root()).constData(), &figures), 0);
    // Available counts f_bavail, what ordinary users may take, while used is worked out from
    // f_bfree, so blocks held back for the superuser appear in neither. With 100 blocks, 20 free
    // and 15 available, used is 80 and the ratio is 15 / 95, not 15 / 100.
    const double available = static_cast<double>(figures.f_bavail) * figures.f_frsize;
    const double used = static_cast<double>(figures.f_blocks - figures.f_bfree) * figures.f_frsize;
    // The figures move while other programs write; a tolerance of 5 % covers that.
    EXPECT_NEAR(static_cast<double>(GetAvailableDiskSpace(root.Root())), available / 1024.0, available / 1024.0 * 0.05 + 1);
    EXPECT_NEAR(GetFreeDiskSpaceRatio(root.Root()), available / (used + available), 0.05);
    EXPECT_EQ(GetAvailableDiskSpace(root.Path("/no/such/folder")), 0);
    EXPECT_EQ(GetFreeDiskSpaceRatio(root.Path("/no/such/folder")), 0.0f);

    cSandboxCommandRunner runner;
    cCommandRunner::SetInstance(&runner);
    SyncDisk();
    // Taken out before the ASSERT, which leaves the test on failure: the runner is a local object
    // and must not stay installed once it is gone.
    cCommandRunner::SetInstance(nullptr);
    ASSERT_EQ(runner.Commands().size(), 1);
    EXPECT_EQ(runner.Commands()[0].mProgram, "sync");
    EXPECT_TRUE(runner.Commands()[0].mArguments.isEmpty());
}


// A file stored without syncing (a show's work folder) is replaced whole as a synced one is: the same bytes and
// permissions, no temporary file left beside it. The show's held files of the work folder are such files.
TEST_F(VersionedFile, AnUnsyncedFileIsStoredAsASyncedOne)
{
    int requester = 0;
    // Rewrite puts the version line first and then runs this writer; sharing it gives both files
    // the same body, "a line\n42\n".
    const auto write = [](QTextStream& stream) { stream << "a line\n" << 42 << '\n'; };
    cFile* synced = Get("Synced/Settings.dat", &requester);
    ASSERT_NE(synced, nullptr);
    synced->Rewrite(3, write);
    Release(synced, &requester);
    cFile* unsynced = Get("Unsynced/Settings.dat", &requester);
    ASSERT_NE(unsynced, nullptr);
    unsynced->SetSynced(false);
    unsynced->Rewrite(3, write);
    Release(unsynced, &requester);
    EXPECT_EQ(TestFiles::Read(Path("Unsynced/Settings.dat")), TestFiles::Read(Path("Synced/Settings.dat")));
    // Comparing the two files with each other would also pass if both were empty or wrong in the
    // same way, so the text itself is checked too.
    EXPECT_EQ(TestFiles::Read(Path("Unsynced/Settings.dat")), TestFiles::VersionLine(3) + "a line\n42\n");
    EXPECT_EQ(QFileInfo(Path("Unsynced/Settings.dat")).permissions(),
              QFileInfo(Path("Synced/Settings.dat")).permissions());
    // The folder was made for this one file, so a listing without a name pattern shows a leftover
    // of whatever name.
    EXPECT_EQ(QDir(Path("Unsynced")).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.dat"});
}
