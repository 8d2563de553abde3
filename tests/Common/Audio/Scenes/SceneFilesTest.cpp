/*
 * Exercises the scene files on disk and the table that records which of the 500 scene numbers are
 * taken, under a temporary system root. SceneFilesTest sets up that root and the scene folder
 * before a test body runs, and PatchAllocationTableTest adds the path of the table file. The
 * helpers Read and Write work on raw bytes, so a test can put down files that cSceneFiles would
 * not write and look at results without its readers. Names tie the two halves together: a scene's
 * number alone gives its file names, and the table and the clean-up both hold what they find
 * against them.
 */
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchAllocationTable.h"
#include "Common/Audio/Scenes/SceneFiles.h"

#include "Common/Shared/FileLocations.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A file that cannot be opened gives a text instead of no bytes, so a missing file is not mistaken
// for an empty one in a comparison.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces the contents, since opening for writing alone truncates, and closes the file on return,
// so the next reader finds the bytes. The ASSERT needs a void function; on failure it leaves this
// helper with the test marked as failed, while the caller goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One table entry written by hand: used flag, then the two 50-byte name fields.
QByteArray Entry(UBYTE used, const QByteArray& sceneName, const QByteArray& filterName)
{
    // 1 + 50 + 50 = 101 bytes, the stride by which the tests below address the table: entry i
    // starts at i * 101 and belongs to scene i + 1.
    return QByteArray(1, static_cast<char>(used)) + sceneName.leftJustified(50, '\0', true) +
           filterName.leftJustified(50, '\0', true);
}

// GoogleTest builds a new object of this class for each test. Its members are constructed before
// SetUp runs, so the folder made there already lies under mRoot.
class SceneFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(cSceneFiles::MakeFolder(GetPatchesDirectory())); }

    // Joins by plain concatenation and so counts on the directory ending in a slash.
    QString Scenes(const QString& name) const { return GetPatchesDirectory() + name; }

    cTempSystemRoot mRoot;
};

TEST_F(SceneFilesTest, TheNamesOfASceneComeFromItsNumberAlone)
{
    EXPECT_EQ(cSceneFiles::SceneFileName(1), QStringLiteral("Patch1.dat"));
    EXPECT_EQ(cSceneFiles::FilterFileName(500), QStringLiteral("FilterPatch500.dat"));
    EXPECT_EQ(cSceneFiles::SceneFilePath(42), mRoot.Path("/home/ubuntu/Data/Patches/Patch42.dat"));
    EXPECT_EQ(cSceneFiles::FilterFilePath(42), mRoot.Path("/home/ubuntu/Data/Patches/FilterPatch42.dat"));
    EXPECT_EQ(cSceneFiles::SceneZeroFilePath(), mRoot.Path("/home/ubuntu/Data/Patches/PatchZero.dat"));
    EXPECT_EQ(cSceneFiles::DefaultFilterFilePath(), mRoot.Path("/home/ubuntu/Data/DefaultSceneFilter.def"));

    cLogCapture log;
    // Valid numbers run from 1 to 500. Outside them the path comes back empty, which a caller can
    // tell from a real one.
    EXPECT_TRUE(cSceneFiles::SceneFilePath(0).isEmpty());
    EXPECT_TRUE(cSceneFiles::FilterFilePath(501).isEmpty());
    EXPECT_EQ(log.Count("Patch 501 is not a valid patch number"), 1);

    struct sCase
    {
        const char* mName;
        // 0 stands for a name that is no scene's, as scenes count from 1.
        UWORD mScene;
    };
    // A name counts when it is spelled exactly as SceneFileName spells it. "Patch007.dat" is
    // refused, as it would otherwise stand for scene 7 beside "Patch7.dat" and leave two files for
    // one number; other case, a sign, a blank or a suffix are refused likewise.
    const sCase cases[] = {
        {"Patch1.dat", 1},       {"Patch500.dat", 500}, {"Patch501.dat", 0}, {"Patch0.dat", 0},
        {"Patch007.dat", 0},     {"patch7.dat", 0},     {"Patch7.DAT", 0},   {"Patch.dat", 0},
        {"Patch-7.dat", 0},      {"Patch 7.dat", 0},    {"Patch7.dat.bak", 0}, {"FilterPatch7.dat", 0},
        {"Patch../7.dat", 0},    {"Patch1000.dat", 0},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cSceneFiles::SceneNumberOfFileName(QString::fromLatin1(c.mName)), c.mScene) << c.mName;
    }
}

TEST_F(SceneFilesTest, AFileIsReplacedWholeThroughARenameAndNeverThroughALink)
{
    const QString path = cSceneFiles::FilterFilePath(3);
    ASSERT_TRUE(cSceneFiles::WriteFile(path, "first"));
    // Goes over the file just written, so the rename has to replace a file and not merely create
    // one.
    ASSERT_TRUE(cSceneFiles::WriteFile(path, "second"));
    EXPECT_EQ(Read(path), QByteArray("second"));
    EXPECT_EQ(QDir(GetPatchesDirectory()).entryList(QDir::Files), QStringList{"FilterPatch3.dat"})
        << "no temporary file is left behind";

    cLogCapture log;
    const QString outside = mRoot.Path("/tmp/outside.txt");
    // The target holds known bytes, so a write that followed the link would show in it.
    Write(outside, "keep");
    const QString link = cSceneFiles::FilterFilePath(4);
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_FALSE(cSceneFiles::WriteFile(link, "written through"));
    EXPECT_EQ(Read(outside), QByteArray("keep"));
    QByteArray bytes;
    EXPECT_FALSE(cSceneFiles::ReadFile(link, 100, bytes)) << "a link is not read either";
    // A link is refused as the destination of a copy too; the source is an ordinary file of 4
    // bytes, well within the limit.
    EXPECT_FALSE(cSceneFiles::CopyFile(outside, link, 100));
    // Removing takes the link away itself, never what it points to.
    EXPECT_TRUE(cSceneFiles::RemoveFile(link));
    // isSymLink asks about the path itself, where an existence check would follow the link.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(outside), QByteArray("keep"));

    // Makes a folder under the scene file's own name, which a file cannot be renamed over.
    ASSERT_TRUE(QDir().mkpath(cSceneFiles::SceneFilePath(5)));
    EXPECT_FALSE(cSceneFiles::WriteFile(cSceneFiles::SceneFilePath(5), "over a folder"));
}

TEST_F(SceneFilesTest, ReadsAndCopiesStopAtTheSizeTheirKindCanHave)
{
    const QString from = cSceneFiles::DefaultFilterFilePath();
    const QString to = cSceneFiles::FilterFilePath(9);
    // 1240 bytes is the most a filter file may have: this copy passes, and the one of 1241 bytes
    // below is refused.
    Write(from, QByteArray(1240, 'f'));
    ASSERT_TRUE(cSceneFiles::CopyFile(from, to, cSceneFiles::MaximumFilterFileSize()));
    EXPECT_EQ(Read(to).size(), 1240);

    cLogCapture log;
    // Another letter than before, so even a partial copy would show in the destination.
    Write(from, QByteArray(1241, 'g'));
    EXPECT_FALSE(cSceneFiles::CopyFile(from, to, cSceneFiles::MaximumFilterFileSize()));
    EXPECT_EQ(Read(to), QByteArray(1240, 'f')) << "the old filter stays";
    QByteArray bytes;
    EXPECT_FALSE(cSceneFiles::ReadFile(cSceneFiles::FilterFilePath(10), 100, bytes)) << "missing";
}

TEST_F(SceneFilesTest, ASceneFileIsWrittenAndReadBack)
{
    auto patch = std::make_unique<cPatch>();
    patch->SetName("Stored");
    const UBYTE status[] = {1, 2, 3};
    ASSERT_TRUE(patch->AppendEntry("Gate, Input Channel 01", nullptr, 0, status, sizeof status));
    ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(12), *patch));
    // The entry takes 2 + 22 + 1 + 1 + 3 = 29 bytes (L, the name, its NUL, the selector count, the
    // status), so the file has 321 + 29 = 350.
    EXPECT_EQ(Read(cSceneFiles::SceneFilePath(12)).size(), static_cast<int>(321 + patch->GetLength()));

    auto read = std::make_unique<cPatch>();
    ASSERT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(12), *read));
    EXPECT_EQ(read->GetName(), QByteArray("Stored"));
    sPatchEntry entry;
    EXPECT_TRUE(read->FindEntry("Gate, Input Channel 01", entry));
    // Nothing was written for scene 13: a missing file is a failure and not an empty scene.
    EXPECT_FALSE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(13), *read));
}

// A scene file of a version this console does not read is refused by a line naming it and its version; one cut
// short is read with the bytes it lacks as 0 and named.
TEST_F(SceneFilesTest, AFileOfAnotherVersionIsRefusedAndACutOneNamed)
{
    auto patch = std::make_unique<cPatch>();
    patch->SetName("Stored");
    const UBYTE status[] = {1, 2, 3};
    ASSERT_TRUE(patch->AppendEntry("Gate, Input Channel 01", nullptr, 0, status, sizeof status));
    ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(12), *patch));
    const QByteArray whole = Read(cSceneFiles::SceneFilePath(12));
    // 200 does not fit a signed char, so the version byte has to be taken as unsigned for the line
    // to say 200 and not -56.
    for (const int version : {0, 3, 200})
    {
        // Starts from the good bytes in each round, so nothing but the version differs.
        QByteArray other = whole;
        other[0] = static_cast<char>(version);
        Write(cSceneFiles::SceneFilePath(12), other);
        cLogCapture log;
        auto read = std::make_unique<cPatch>();
        EXPECT_FALSE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(12), *read)) << version;
        EXPECT_EQ(log.Count(QString("Scene file %1 refused: version %2").arg(cSceneFiles::SceneFilePath(12)).arg(version)
                                .toStdString()),
                  1);
    }
    // Two status bytes are gone, which leaves 348 of 350. The full size named in the log can still
    // be worked out, as 321 plus the length the header announces.
    Write(cSceneFiles::SceneFilePath(12), whole.left(whole.size() - 2));
    cLogCapture log;
    auto read = std::make_unique<cPatch>();
    EXPECT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(12), *read));
    EXPECT_EQ(log.Count(QString("Scene file %1 not read whole (%2 of %3 bytes)")
                            .arg(cSceneFiles::SceneFilePath(12))
                            .arg(whole.size() - 2)
                            .arg(whole.size())
                            .toStdString()),
              1);
}

// The scene table reads only each file's header: it must come to what reading the whole file gives (the
// header's fields, the result, the lines logged) for every kind of file the folder can hold.
TEST_F(SceneFilesTest, AHeaderReadAloneGivesWhatTheWholeFileGives)
{
    auto patch = std::make_unique<cPatch>();
    patch->SetName("Stored");
    patch->SetDescription("Second half");
    patch->SetCrossfade(7);
    const UBYTE status[] = {1, 2, 3};
    ASSERT_TRUE(patch->AppendEntry("Gate, Input Channel 01", nullptr, 0, status, sizeof status));
    ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(12), *patch));
    const QByteArray whole = Read(cSceneFiles::SceneFilePath(12));
    // Overwrites the file, so its former bytes have to be in whole before this. A default record
    // gives the 321 header bytes alone.
    ASSERT_TRUE(cSceneFiles::WriteScene(cSceneFiles::SceneFilePath(12), cPatch()));
    const QByteArray empty = Read(cSceneFiles::SceneFilePath(12));
    QByteArray otherVersion = whole;
    otherVersion[0] = 3;
    QByteArray noVersion = whole;
    noVersion[0] = 0;
    // A version 1 file: the same header less the crossfade's two bytes (version, name, description, length).
    const QByteArray first = QByteArray(1, '\1') + whole.mid(1, 314) + whole.mid(317);
    QByteArray tooLong = whole;
    // The length field starts at 1 + 14 + 300 + 2 = 317; four FF bytes make it the largest value
    // it can hold.
    tooLong.replace(317, 4, QByteArray(4, '\xff'));

    // The cuts fall in different parts of the file: two bytes off the end leave the header
    // complete, 100 bytes end inside the description, and one byte is just the version.
    const struct
    {
        const char* mWhat;
        QByteArray mFile;
    } cases[] = {
        {"whole", whole},
        {"no data", empty},
        {"cut in its data", whole.left(whole.size() - 2)},
        {"cut in its header", whole.left(100)},
        {"only its version", whole.left(1)},
        {"empty", QByteArray()},
        {"another version", otherVersion},
        {"version 0", noVersion},
        {"version 1", first},
        {"a length beyond the data area", tooLong},
        {"larger than a scene", whole + QByteArray(static_cast<int>(cPatch::kMaximumFileSize), '\0')},
    };
    for (const auto& c : cases)
    {
        Write(cSceneFiles::SceneFilePath(12), c.mFile);
        cLogCapture wholeLog;
        auto fromWhole = std::make_unique<cPatch>();
        const bool wholeRead = cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(12), *fromWhole);
        // Copied before the header read begins, so the lines of the two reads are kept apart.
        const std::vector<std::string> wholeLines = wholeLog.Lines();
        cLogCapture headerLog;
        auto fromHeader = std::make_unique<cPatch>();
        const bool headerRead = cSceneFiles::ReadSceneHeader(cSceneFiles::SceneFilePath(12), *fromHeader);
        // The two reads are compared with one another and not with fixed values, so a file that
        // both refuse passes as well as one that both accept.
        EXPECT_EQ(headerRead, wholeRead) << c.mWhat;
        EXPECT_EQ(headerLog.Lines(), wholeLines) << c.mWhat;
        EXPECT_EQ(fromHeader->GetName(), fromWhole->GetName()) << c.mWhat;
        EXPECT_EQ(fromHeader->GetDescription(), fromWhole->GetDescription()) << c.mWhat;
        EXPECT_EQ(fromHeader->GetCrossfade(), fromWhole->GetCrossfade()) << c.mWhat;
        EXPECT_EQ(fromHeader->GetLength(), fromWhole->GetLength()) << c.mWhat;
    }
    // The comparisons above would also hold if both reads came back empty, so the good file is
    // read once more against known values.
    Write(cSceneFiles::SceneFilePath(12), whole);
    auto read = std::make_unique<cPatch>();
    ASSERT_TRUE(cSceneFiles::ReadSceneHeader(cSceneFiles::SceneFilePath(12), *read));
    EXPECT_EQ(read->GetName(), QByteArray("Stored"));
    EXPECT_EQ(read->GetLength(), patch->GetLength());
    EXPECT_NE(read->GetLength(), 0u);
}

// What writes cut short left beside the scene files, the default recall filter and the clipboard goes; nothing
// else of the folders does.
TEST_F(SceneFilesTest, TheLeftoversOfCutShortWritesAreRemoved)
{
    // Each is the name of a stored file followed by a dot and six letters.
    const QStringList leftovers = {Scenes("Patch12.dat.aBcDeF"), Scenes("FilterPatch500.dat.QwErTy"),
                                   Scenes("PatchZero.dat.zzzzzz"), cSceneFiles::DefaultFilterFilePath() + ".AbCdEf",
                                   GetCopiedPatchFile() + ".xYzxYz"};
    // "Patch12.dat.unread" ends in six letters as well and still stays, so the length of the
    // ending cannot be the whole test. 501 is out of range, 012 is not how scene 12 is spelled,
    // and PatchMap carries no scene number.
    const QStringList kept = {Scenes("Patch12.dat"), Scenes("Patch12.dat.unread"), Scenes("Patch501.dat.aBcDeF"),
                              Scenes("Patch012.dat.aBcDeF"), Scenes("PatchMap.dat.aBcDeF"), Scenes("Show A.cue")};
    for (const QString& path : leftovers + kept)
    {
        // The list reaches outside the scene folder, the one that SetUp makes, and Write does not
        // create folders.
        QDir().mkpath(QFileInfo(path).path());
        Write(path, "bytes");
    }
    cSceneFiles::RemoveLeftoversOfStores();
    for (const QString& path : leftovers)
    {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    for (const QString& path : kept)
    {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

class PatchAllocationTableTest : public SceneFilesTest
{
protected:
    QString MapPath() const { return GetPatchMapFile(); }
};

TEST_F(PatchAllocationTableTest, ANewTableIsSizedAndEntriesGetTheirSceneNames)
{
    {
        // The block ends the table's life before the file is read below, so what the bytes show
        // has outlived the mapping.
        cPatchAllocationTable table;
        // There is no file yet, so it is made at its full size, 500 entries of 101 bytes, with all
        // scenes free.
        ASSERT_EQ(table.Open(MapPath()), cPatchAllocationTable::OPEN_RESIZED);
        EXPECT_EQ(QFileInfo(MapPath()).size(), 50500);
        EXPECT_EQ(table.CountFree(), 500);
        ASSERT_TRUE(table.Take(3));
        ASSERT_TRUE(table.Take(500));
        // Freeing takes back the used flag alone, so the count returns to 499 with just scene 3
        // taken.
        ASSERT_TRUE(table.Free(500));
        EXPECT_EQ(table.CountFree(), 499);
        EXPECT_FALSE(table.Take(0));
        EXPECT_FALSE(table.Take(501));
    }
    // The mapped view reached the file without a write.
    const QByteArray bytes = Read(MapPath());
    ASSERT_EQ(bytes.size(), 50500);
    // Scene 3 is entry 2, at byte 202; scene 500 is entry 499, at byte 50399.
    EXPECT_EQ(bytes.mid(2 * 101, 101), Entry(1, "Patch3.dat", "FilterPatch3.dat"));
    EXPECT_EQ(bytes.mid(499 * 101, 101), Entry(0, "Patch500.dat", "FilterPatch500.dat")) << "freed: names stay";

    cPatchAllocationTable again;
    // The size is right this time, so the file is mapped as it stands and scene 3 is still taken.
    ASSERT_EQ(again.Open(MapPath()), cPatchAllocationTable::OPEN_MAPPED);
    EXPECT_TRUE(again.IsUsed(3));
    EXPECT_FALSE(again.IsUsed(500));
}

TEST_F(PatchAllocationTableTest, HostileNamesAreNeverTakenAndTheirEntriesAreCleared)
{
    // Scenes 7 to 500 stay all zero, which counts as free and not as a foreign name: the line
    // about clearing is expected for five entries only.
    QByteArray table(50500, '\0');
    const QByteArray entries[] = {
        Entry(1, "../../../etc/passwd", "Filter../../../etc/passwd"),
        Entry(1, "Patch2.dat", "FilterPatch2.dat"),                     // its own names: kept
        Entry(1, "Patch7.dat", "FilterPatch7.dat"),                     // another scene's file
        Entry(1, "/home/ubuntu/.Version", "FilterPatch4.dat"),           // an absolute path
        Entry(1, QByteArray(50, 'P'), QByteArray(50, 'F')),             // no NUL inside the fields
        Entry(1, "Patch6.dat", "Filter../Patch6.dat"),                  // a foreign filter name
    };
    for (int i = 0; i < 6; ++i)
    {
        table.replace(i * 101, 101, entries[i]);
    }
    Write(MapPath(), table);

    cLogCapture log;
    cPatchAllocationTable map;
    ASSERT_EQ(map.Open(MapPath()), cPatchAllocationTable::OPEN_MAPPED);
    for (UWORD scene = 1; scene <= 6; ++scene)
    {
        // An entry is judged by its place in the table: "Patch7.dat" is a well-formed name, but
        // not the one that belongs to entry 3.
        EXPECT_EQ(map.IsUsed(scene), scene == 2) << scene;
    }
    EXPECT_EQ(log.Count("names files other than its own and is cleared"), 5);
    EXPECT_EQ(map.StoredSceneFileName(1), QByteArray()) << "cleared";
    // The used flag goes along with both names, and the change has reached the file while the
    // table is still open.
    EXPECT_EQ(Read(MapPath()).mid(0, 101), QByteArray(101, '\0'));
    EXPECT_EQ(map.StoredSceneFileName(2), QByteArray("Patch2.dat"));
    EXPECT_EQ(map.CountFree(), 499);

    // A table of another size is cleared whole, to be rebuilt.
    map.Close();
    // One byte short of 50500. Scene 2's good entry goes with the rest, as the expected 500 free
    // scenes show.
    Write(MapPath(), table.left(50499));
    ASSERT_EQ(map.Open(MapPath()), cPatchAllocationTable::OPEN_RESIZED);
    EXPECT_EQ(map.CountFree(), 500);
    EXPECT_EQ(Read(MapPath()), QByteArray(50500, '\0'));
}

TEST_F(PatchAllocationTableTest, ARebuildEntersEachSceneFileAtItsOwnNumber)
{
    for (const char* name : {"Patch12.dat", "patch13.dat", "Patch007.dat", "Patch501.dat", "Patch3.dat", "Other.dat",
                             "FilterPatch12.dat", "Patch1.dat"})
    {
        // One byte is no scene, so it is the name that decides and not the contents. The files are
        // also made out of order, while the numbers are expected back in ascending order.
        Write(Scenes(QString::fromLatin1(name)), "x");
    }
    // The link's target does not exist, and scene 21 below is a folder. Both names are spelled
    // correctly, so what lies under the name is what keeps them out.
    ASSERT_TRUE(QFile::link(mRoot.Path("/tmp/elsewhere"), Scenes("Patch20.dat")));
    ASSERT_TRUE(QDir().mkpath(Scenes("Patch21.dat")));

    cPatchAllocationTable table;
    ASSERT_EQ(table.Open(MapPath()), cPatchAllocationTable::OPEN_RESIZED);
    EXPECT_EQ(table.Rebuild(GetPatchesDirectory()), (QVector<UWORD>{1, 3, 12}));
    EXPECT_EQ(table.CountFree(), 497);
    EXPECT_TRUE(table.HasOwnNames(12));
    EXPECT_FALSE(table.IsUsed(20)) << "a link is not a scene file";
    EXPECT_FALSE(table.IsUsed(21));
}
} // namespace
