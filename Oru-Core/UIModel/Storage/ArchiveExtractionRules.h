#pragma once

#include <QByteArray>
#include <QString>

// The rules that keep an unpacked archive inside its folder, and the removal of a staging folder left by a failed
// extraction. Entry names are judged as the relative paths they are written at below that folder (the root).
namespace ArchiveExtractionRules
{
// The entry name as the relative path it is written at: empty and "." components dropped. Empty when the name is
// refused: absolute, holding a ".." component, or naming the root itself ("", ".", "./").
QString CleanEntryName(const QString& name);

// True when a symbolic link at the clean entry name with this target resolves inside the root, whatever else the
// archive holds: the target is relative and not empty, all its ".." components come before its first name and
// climb no higher than the root. The link's own folders are real folders (see PathAvoidsLinks), so the ".."
// components climb real folders; the names after them only descend, and a name that is itself such a link lands
// inside too. Any ".." after a name ("d/..", "up/..") is refused, since the name may be, or later become, a link.
bool LinkStaysInside(const QString& cleanName, const QByteArray& target);

// True when every folder on the way from the root to the clean entry name is a real folder or not there yet: the
// entry is not written through a symbolic link (nor below a file).
bool PathAvoidsLinks(const QString& root, const QString& cleanName);

// True when the clean name is a regular file below the root, reached through real folders only. Hard links may only
// point at such files: a hard link to a symbolic link would carry the link's target to another depth.
bool IsPlainFile(const QString& root, const QString& cleanName);

// Removes the file, link or folder tree at the path without following links; folders are opened up first, so that
// entries unpacked without write or search permission go too. True when nothing is left.
bool RemoveTree(const QString& path);
} // namespace ArchiveExtractionRules
