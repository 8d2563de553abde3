/*
 * Runs cFolderTree's delete, copy and replace operations on real files and links in a temporary
 * folder that each test gets afresh. The fixture turns short relative names into paths inside that
 * folder; a test builds its trees with them, calls one kind of operation and then looks at the
 * disk as well as any returned result. The cases centre on what must survive: hidden entries, link
 * targets, files already in a copy's target and an installation whose replacement fails.
 */
#include "bootloader/UpdateTestSupport.h"

#include "bootloader/Shared/FolderTree.h"

#include <QTemporaryDir>

namespace
{
class FolderTreeTest : public ::testing::Test
{
protected:
    QString P(const QString& relative) const { return mFolder.path() + QLatin1Char('/') + relative; }
    void Write(const QString& relative, const QByteArray& bytes = "x") { WriteFile(P(relative), bytes); }
    bool Exists(const QString& relative) const
    {
        // exists() follows a link to its target, so a link whose target is gone would count as
        // missing; isSymLink() makes it count as present.
        const QFileInfo info(P(relative));
        return info.exists() || info.isSymLink();
    }

    QTemporaryDir mFolder;
};

TEST_F(FolderTreeTest, DeleteKeepsHiddenEntriesAndTheFoldersAboveThem)
{
    Write("tree/a.txt");
    Write("tree/B/c.txt");
    // This hidden file pins its parents: tree, B and D stay, while F, which holds nothing hidden,
    // goes completely.
    Write("tree/B/D/.hidden");
    Write("tree/B/D/e.txt");
    Write("tree/F/g.txt");
    cFolderTree::DeleteDirectory(P("tree"));
    EXPECT_TRUE(Exists("tree/B/D/.hidden"));
    for (const char* gone : {"tree/a.txt", "tree/B/c.txt", "tree/B/D/e.txt", "tree/F"})
    {
        EXPECT_FALSE(Exists(QString::fromLatin1(gone))) << gone;
    }

    cFolderTree::DeleteDirectory(P("missing"));
    EXPECT_FALSE(Exists("missing"));
}

TEST_F(FolderTreeTest, DeleteNeverFollowsLinksOutOfTheTree)
{
    Write("outside/precious.txt");
    Write("tree/file.txt");
    QDir().mkpath(P("tree/sub"));
    ASSERT_TRUE(QFile::link(P("outside"), P("tree/sub/link")));
    ASSERT_TRUE(QFile::link(P("outside/precious.txt"), P("tree/filelink")));
    ASSERT_TRUE(QFile::link(P("outside"), P("toplink")));

    cFolderTree::DeleteDirectory(P("tree"));
    EXPECT_FALSE(Exists("tree"));
    // With the trailing slash the path names the linked folder rather than the link, yet only the
    // link may go and outside must keep its file.
    cFolderTree::DeleteDirectory(P("toplink") + QLatin1Char('/'));
    EXPECT_FALSE(Exists("toplink"));
    EXPECT_TRUE(Exists("outside/precious.txt"));
}

TEST_F(FolderTreeTest, CopyKeepsPermissionsAndNeverOverwrites)
{
    Write("source/run.sh", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(P("source/run.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Write("source/sub/deeper/data.bin", "new");
    Write("source/.hidden", "not copied");
    EXPECT_TRUE(cFolderTree::CopyDirectory(P("source"), P("deep/target")));
    EXPECT_EQ(TestFiles::Read(P("deep/target/sub/deeper/data.bin")), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(P("deep/target/run.sh")).permissions() & QFile::ExeOwner);
    EXPECT_FALSE(Exists("deep/target/.hidden"));

    Write("other/sub/deeper/data.bin", "old");
    // The clash at data.bin makes the result false but does not stop the copy: run.sh still
    // arrives and is not rolled back.
    EXPECT_FALSE(cFolderTree::CopyDirectory(P("source"), P("other")));
    EXPECT_EQ(TestFiles::Read(P("other/sub/deeper/data.bin")), QByteArray("old"));
    EXPECT_TRUE(Exists("other/run.sh"));
}

TEST_F(FolderTreeTest, CopyOfAMissingSourceCreatesAnEmptyTargetAndFails)
{
    EXPECT_FALSE(cFolderTree::CopyDirectory(P("missing"), P("target")));
    EXPECT_TRUE(QFileInfo(P("target")).isDir());
}

TEST_F(FolderTreeTest, CopyDoesNotFollowLinks)
{
    Write("source/a.txt");
    Write("secret.txt");
    // The link points back at its own parent folder, so a copy that followed it would descend into
    // source again and again.
    ASSERT_TRUE(QFile::link(P("source"), P("source/loop")));
    ASSERT_TRUE(QFile::link(P("secret.txt"), P("source/secret")));
    EXPECT_TRUE(cFolderTree::CopyDirectory(P("source"), P("target")));
    EXPECT_TRUE(Exists("target/a.txt"));
    EXPECT_FALSE(Exists("target/loop"));
    EXPECT_FALSE(Exists("target/secret"));
}

TEST_F(FolderTreeTest, ReplaceDirectorySwapsOnlyAFullCopy)
{
    Write("installed/old.txt", "old");
    Write("installed/.state", "old state");
    Write("stick/new.txt", "new");
    Write("stick/sub/more.txt", "more");

    EXPECT_FALSE(cFolderTree::ReplaceDirectory(P("missing"), P("installed")));
    EXPECT_EQ(TestFiles::Read(P("installed/old.txt")), QByteArray("old"));

    EXPECT_TRUE(cFolderTree::ReplaceDirectory(P("stick"), P("installed")));
    EXPECT_EQ(TestFiles::Read(P("installed/new.txt")), QByteArray("new"));
    EXPECT_EQ(TestFiles::Read(P("installed/sub/more.txt")), QByteArray("more"));
    EXPECT_FALSE(Exists("installed/old.txt"));
    // Neither side folder may remain beside the target after a successful swap.
    EXPECT_FALSE(Exists("installed.new"));
    EXPECT_FALSE(Exists("installed.old"));

    EXPECT_TRUE(cFolderTree::ReplaceDirectory(P("stick"), P("fresh/place")));
    EXPECT_TRUE(Exists("fresh/place/new.txt"));
}

TEST_F(FolderTreeTest, ReplaceFileGoesThroughTheTemporaryName)
{
    Write("installed", "old");
    EXPECT_FALSE(cFolderTree::ReplaceFile(P("missing"), P("installed"), P("installed-tmp")));
    EXPECT_EQ(TestFiles::Read(P("installed")), QByteArray("old"));
    EXPECT_FALSE(Exists("installed-tmp"));

    Write("stick", "new");
    // A leftover temporary file must not block the replacement or end up as the installed content.
    Write("installed-tmp", "stale");
    EXPECT_TRUE(cFolderTree::ReplaceFile(P("stick"), P("installed"), P("installed-tmp")));
    EXPECT_EQ(TestFiles::Read(P("installed")), QByteArray("new"));
    EXPECT_FALSE(Exists("installed-tmp"));
}
} // namespace
