// The kept copies of files not read whole and the removal of what a store cut short left beside its files.

#include "Common/Shared/StoredFiles.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{
class StoredFilesTest : public ::testing::Test
{
protected:
    QString Folder() const { return mRoot.Path("/home/ubuntu/Data/Store/"); }
    QStringList Entries() const
    {
        return QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    cTempSystemRoot mRoot;
};
} // namespace

// A copy is the file's bytes as they are; the same bytes again use the copy there is, other bytes go beside it.
TEST_F(StoredFilesTest, ACopyKeptEarlierOfOtherBytesIsNeverReplaced)
{
    const QString path = Folder() + "Library.dat";
    TestFiles::Write(path, "first");
    EXPECT_EQ(StoredFiles::KeepUnread(path), path + ".unread");
    EXPECT_EQ(StoredFiles::KeepUnread(path), path + ".unread");
    TestFiles::Write(path, "second");
    EXPECT_EQ(StoredFiles::KeepUnread(path), path + ".unread.1");
    TestFiles::Write(path, "first");
    EXPECT_EQ(StoredFiles::KeepUnread(path), path + ".unread");
    EXPECT_EQ(TestFiles::Read(path + ".unread"), "first");
    EXPECT_EQ(TestFiles::Read(path + ".unread.1"), "second");
    EXPECT_EQ(StoredFiles::KeepUnread(Folder() + "Missing.dat"), QString());

    cLogCapture log;
    cEventCapture events;
    TestFiles::Write(path, "third");
    EXPECT_EQ(StoredFiles::KeepUnreadAndReport(path, "Library", "cut", "2 libraries read"), path + ".unread.2");
    const std::string line = ("Library file " + path + " not read whole (cut): 2 libraries read; a copy is kept as " +
                              path + ".unread.2")
                                 .toStdString();
    EXPECT_EQ(log.Count(line), 1);
    ASSERT_EQ(events.ErrorEvents().size(), 1u);
    EXPECT_NE(events.ErrorEvents()[0].find(line), std::string::npos) << "on the diagnostics page too";
}

// The temporary file of a whole-file replacement is the file's name, a dot and six letters; a kept copy, other
// suffixes, other files' leftovers and links are left alone.
TEST_F(StoredFilesTest, OnlyTheReplacementsTemporaryFilesOfTheStoredFileGo)
{
    const struct
    {
        const char* mName;
        bool mLeftover;
    } kCases[] = {
        {"Library.dat.aBcDeF", true},  {"Library.dat.QWERTY", true},  {"Library.dat.unread", false},
        {"Library.dat.abc12f", false}, {"Library.dat.abcdefg", false}, {"Library.dat.abcde", false},
        {"Library.datxabcdef", false}, {"Library.dat", false},         {"Other.dat.aBcDeF", false},
        {"Library.dat.unread.1", false},
    };
    for (const auto& entry : kCases)
    {
        EXPECT_EQ(StoredFiles::IsLeftoverOf(entry.mName, "Library.dat"), entry.mLeftover) << entry.mName;
        TestFiles::Write(Folder() + entry.mName, "bytes");
    }
    TestFiles::Write(mRoot.Path("/home/ubuntu/Data/elsewhere"), "not ours");
    ASSERT_TRUE(QFile::link(mRoot.Path("/home/ubuntu/Data/elsewhere"), Folder() + "Library.dat.LiNkEd"));
    QDir().mkpath(Folder() + "Library.dat.FOLDER");

    cEventCapture events;
    const QStringList removed = StoredFiles::RemoveLeftovers(Folder() + "Library.dat");
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(Entries(), QStringList({"Library.dat", "Library.dat.LiNkEd", "Library.dat.abc12f", "Library.dat.abcde",
                                      "Library.dat.abcdefg", "Library.dat.unread", "Library.dat.unread.1",
                                      "Library.datxabcdef", "Other.dat.aBcDeF"}));
    EXPECT_TRUE(QFileInfo(Folder() + "Library.dat.FOLDER").isDir());
    EXPECT_TRUE(events.Contains(("Removing " + Folder() + "Library.dat.aBcDeF left by an interrupted store").toStdString()));
    EXPECT_TRUE(events.Contains(("Removing " + Folder() + "Library.dat.QWERTY left by an interrupted store").toStdString()));

    // A folder of many stored files, by the pattern of their names.
    TestFiles::Write(Folder() + "Patch12.dat.XyZabc", "part");
    TestFiles::Write(Folder() + "Patch12.dat.unread", "kept");
    TestFiles::Write(Folder() + "Notes.txt.XyZabc", "a user's");
    const QStringList inFolder = StoredFiles::RemoveLeftoversIn(Folder(), [](const QString& name) {
        return name == "Patch12.dat" || name == "Other.dat";
    });
    EXPECT_EQ(inFolder.size(), 2);
    EXPECT_FALSE(QFile::exists(Folder() + "Patch12.dat.XyZabc"));
    EXPECT_FALSE(QFile::exists(Folder() + "Other.dat.aBcDeF"));
    EXPECT_TRUE(QFile::exists(Folder() + "Patch12.dat.unread"));
    EXPECT_TRUE(QFile::exists(Folder() + "Notes.txt.XyZabc"));
}
