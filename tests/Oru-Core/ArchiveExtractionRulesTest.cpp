/*
 * Checks the rules that keep archive extraction inside its output folder. Two of them work on text
 * alone: cleaning an entry's name and judging a symbolic link's target from the place of the link.
 * The others look at the disk: whether a path runs through a link, whether a name is a plain file,
 * and how a tree is removed without touching what its links point to. The disk tests put an
 * "outside" folder next to the tree, so that a followed link would have something to reach.
 */
#include "Oru-Core/UIModel/Storage/ArchiveExtractionRules.h"
#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace TestFiles;

TEST(ArchiveExtractionRulesTest, EntryNamesMustNameSomethingBelowTheFolder)
{
    struct Case
    {
        const char* name;
        const char* clean; // empty: refused
    };
    // Empty parts and "." are dropped, while ".." is refused wherever it stands: "a/../b" is not
    // shortened to "b". Only a part that is exactly ".." counts, so "..." and "..a" are ordinary
    // names.
    for (const Case& c : {Case{"Show/Version.dat", "Show/Version.dat"}, Case{"./Show//MixConfig/", "Show/MixConfig"},
                          Case{"a/./b", "a/b"}, Case{"...", "..."}, Case{"..a/b..", "..a/b.."}, Case{"", ""},
                          Case{".", ""}, Case{"./", ""}, Case{"././/.", ""}, Case{"a/./..", ""}, Case{"a/../b", ""},
                          Case{"..", ""}, Case{"/etc/passwd", ""}, Case{"//", ""}})
    {
        EXPECT_EQ(ArchiveExtractionRules::CleanEntryName(c.name), QString(c.clean)) << c.name;
    }
}

TEST(ArchiveExtractionRulesTest, LinksClimbOnlyTheirOwnFoldersAndThenOnlyDescend)
{
    struct Case
    {
        const char* link; // clean entry name of the link
        const char* target;
        bool inside;
    };
    // The folders above the link set how far it may climb. "Show/sub/top" has two, so "../.." ends
    // at the root and is allowed, while "../../.." is one too many. A ".." after a name is refused
    // even where the text stays inside, as in "../c/../d", because "c" may itself be a link that
    // leads elsewhere.
    for (const Case& c : {Case{"same", "data.txt", true}, Case{"Show/sub/back", "../data.txt", true},
                          Case{"Show/sub/top", "../..", true}, Case{"Show/sub/above", "../../..", false},
                          Case{"a/up", "..", true}, Case{"a/up2", "up/..", false}, Case{"c", "d/..", false},
                          Case{"b", "c/..", false}, Case{"x", ".", true}, Case{"x", "./", true},
                          Case{"x", "..", false}, Case{"x", "", false}, Case{"x", "/etc/passwd", false},
                          Case{"a/b", "./../c/./d", true}, Case{"a/b", "../c/../d", false}, Case{"x", "...", true},
                          Case{"x", "a//b", true}})
    {
        EXPECT_EQ(ArchiveExtractionRules::LinkStaysInside(c.link, c.target), c.inside) << c.link << " -> " << c.target;
    }
}

TEST(ArchiveExtractionRulesTest, PathsThroughLinksAndHardLinkTargets)
{
    QTemporaryDir folder;
    // The root is a subfolder of the temporary folder, which leaves room for "outside" beside it.
    const QString root = folder.path() + "/root";
    Write(root + "/d/file.txt", "x");
    Write(folder.path() + "/outside/file.txt", "x");
    // A relative target is resolved from the folder of the link, so "d" means root/d here.
    ASSERT_TRUE(QFile::link("d", root + "/link"));
    ASSERT_TRUE(QFile::link("d/file.txt", root + "/fileLink"));

    EXPECT_TRUE(ArchiveExtractionRules::PathAvoidsLinks(root, "d/new.txt"));
    // Parts that do not exist yet are no obstacle, as extraction creates them.
    EXPECT_TRUE(ArchiveExtractionRules::PathAvoidsLinks(root, "new/deeper/new.txt"));
    EXPECT_TRUE(ArchiveExtractionRules::PathAvoidsLinks(root, "link")); // the link itself is replaced
    EXPECT_FALSE(ArchiveExtractionRules::PathAvoidsLinks(root, "link/new.txt"));
    // A file in the middle of a path is refused like a link, since nothing can lie below it.
    EXPECT_FALSE(ArchiveExtractionRules::PathAvoidsLinks(root, "d/file.txt/new.txt"));

    EXPECT_TRUE(ArchiveExtractionRules::IsPlainFile(root, "d/file.txt"));
    // The file behind the link is real, but a link on the way to it is enough for a refusal.
    EXPECT_FALSE(ArchiveExtractionRules::IsPlainFile(root, "link/file.txt"));
    EXPECT_FALSE(ArchiveExtractionRules::IsPlainFile(root, "fileLink"));
    EXPECT_FALSE(ArchiveExtractionRules::IsPlainFile(root, "d"));
    EXPECT_FALSE(ArchiveExtractionRules::IsPlainFile(root, "missing.txt"));
}

TEST(ArchiveExtractionRulesTest, RemovingATreeNeverFollowsItsLinks)
{
    QTemporaryDir folder;
    const QString tree = folder.path() + "/tree";
    Write(tree + "/a/b/file.txt", "x");
    Write(folder.path() + "/outside/kept.txt", "kept");
    ASSERT_TRUE(QFile::link(folder.path() + "/outside", tree + "/a/out"));
    ASSERT_TRUE(QFile::link(folder.path() + "/outside/kept.txt", tree + "/kept"));
    // Without write and search permission on the folder its file cannot be deleted by an ordinary
    // user, so RemoveTree has to open up the folder's mode first.
    ASSERT_TRUE(QFile::setPermissions(tree + "/a/b", QFile::ReadOwner));

    EXPECT_TRUE(ArchiveExtractionRules::RemoveTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    // One listing proves both halves: the tree has gone, links included, and the folder its links
    // pointed to still has its file.
    EXPECT_EQ(Tree(folder.path()), (QStringList{"outside/", "outside/kept.txt"}));
    EXPECT_EQ(Read(folder.path() + "/outside/kept.txt"), "kept");

    // A file standing where the folder was goes too; nothing there counts as removed; no path is not one.
    Write(tree, "a file in the folder's place");
    EXPECT_TRUE(ArchiveExtractionRules::RemoveTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(ArchiveExtractionRules::RemoveTree(tree));
    EXPECT_FALSE(ArchiveExtractionRules::RemoveTree(QString()));
}
