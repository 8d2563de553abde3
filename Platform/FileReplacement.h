#pragma once

#include <QByteArray>
#include <QString>

// Files replaced whole, so that a crash, a kill or a power cut at any moment leaves either the old file or the
// new one, never a mixture: the new content goes to a temporary file in the same folder, is flushed to the disk
// and renamed over the old file, and the folder is synced so that the rename itself is on the disk. Every
// writer of a stored file (settings, libraries, scenes, shows) goes through here.
namespace FileReplacement
{
// Makes the bytes the content of the file at the path (creating it when missing; the folder must exist). False
// when the file could not be written and renamed, the reason in *error when given; the old file is then
// untouched. The folder is synced afterwards where the file system allows it.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Puts a complete file, written elsewhere on the same file system, in place of the target: syncs it, renames
// it over the target and syncs the target's folder. False (the reason in *error) when the staged file could not
// be synced or renamed.
bool MoveIntoPlace(const QString& staged, const QString& target, QString* error = nullptr);

// Syncs a folder's entries to the disk, after a file in it was created, renamed or removed.
bool SyncFolder(const QString& folder);
} // namespace FileReplacement
