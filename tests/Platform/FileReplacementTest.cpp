// Files replaced whole: the new content or the old file, the file's permissions kept, nothing left beside it.

#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// An unreadable file gives a text of its own, so a missing file can't pass for an empty one.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Hidden entries are listed too, or a leftover whose name starts with a dot would go unnoticed.
// Sorting by name keeps the comparison steady.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST(FileReplacement, WritesWholeKeepsThePermissionsAndLeavesNothingBeside)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Settings.dat");
    ASSERT_TRUE(FileReplacement::WriteWhole(path, "first\n"));
    EXPECT_EQ(Read(path), "first\n");
    // Set after the first write, so the two replacements that follow have permissions to keep.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    ASSERT_TRUE(FileReplacement::WriteWhole(path, "a longer second content\n"));
    EXPECT_EQ(Read(path), "a longer second content\n");
    ASSERT_TRUE(FileReplacement::WriteWhole(path, ""));
    EXPECT_EQ(Read(path), "");
    // The mask keeps Qt's owner, group and other bits and drops the user bits (0x0700), which
    // repeat the rights of whoever runs the test.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        << "owner, group and others as they were";
    EXPECT_EQ(Entries(folder.path()), QStringList({"Settings.dat"}));

    QString error;
    EXPECT_FALSE(FileReplacement::WriteWhole(folder.filePath("Missing/Settings.dat"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed write neither created the missing folder nor left a partial file.
    EXPECT_EQ(Entries(folder.path()), QStringList({"Settings.dat"}));
}

TEST(FileReplacement, MovesAWholeFileOverTheTargetOrLeavesBothAsTheyAre)
{
    QTemporaryDir folder;
    const QString staged = folder.filePath(".Staged");
    const QString target = folder.filePath("Show.tar.bz2");
    ASSERT_TRUE(FileReplacement::WriteWhole(target, "old"));
    ASSERT_TRUE(FileReplacement::WriteWhole(staged, "new"));
    ASSERT_TRUE(FileReplacement::MoveIntoPlace(staged, target));
    EXPECT_EQ(Read(target), "new");
    // The staged file is gone: it was moved, not copied.
    EXPECT_EQ(Entries(folder.path()), QStringList({"Show.tar.bz2"}));

    QString error;
    EXPECT_FALSE(FileReplacement::MoveIntoPlace(folder.filePath("Absent"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    // A move without a source fails before it harms the target.
    EXPECT_EQ(Read(target), "new");
    EXPECT_TRUE(FileReplacement::SyncFolder(folder.path()));
    EXPECT_FALSE(FileReplacement::SyncFolder(folder.filePath("Absent")));
}
