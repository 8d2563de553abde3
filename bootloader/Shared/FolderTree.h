#pragma once

#include <QString>

// Folder and file operations of the boot launcher and the updater. Every listing leaves out "." and "..",
// hidden entries (names beginning with a dot) and system entries, and goes in the default order of a folder
// listing (by name, ignoring case). Symbolic links are never followed: a link is removed as a link and is
// not copied, so nothing outside a tree is touched and a link pointing back into its own tree cannot make a
// walk run without end.
class cFolderTree
{
public:
    // Removes the sub-folders (each through this function), then the plain files, then the folder itself,
    // which succeeds only when it is empty by then. A hidden or system entry is never removed, so a folder
    // that holds one stays, and so do the folders above it. Failures are ignored.
    static void DeleteDirectory(const QString& path);

    // Copies the sub-folders of source (each through this function), creates target with every missing
    // folder above it, then copies the plain files, each with its content and permission bits. An existing
    // file in target is never overwritten. The target folder is created even when source is missing.
    // Returns true only when source existed and every file and folder was copied.
    static bool CopyDirectory(const QString& source, const QString& target);

    // Puts a copy of source in place of destination without ever leaving destination missing or half
    // written: the copy goes to the temporary path first and is then renamed over destination. On failure
    // destination is left as it was and the temporary file is removed.
    static bool ReplaceFile(const QString& source, const QString& destination, const QString& temporary);

    // Puts a copy of the source folder in place of the installed folder: the tree is copied beside it
    // (installed + ".new"), and only when every file arrived are the two swapped by renaming; the old tree
    // is then removed whole. On failure the installed folder stays as it was.
    static bool ReplaceDirectory(const QString& source, const QString& installed);

    // Removes a file, a link or a whole folder with everything in it, hidden entries included; a link is
    // removed as a link.
    static void RemoveTree(const QString& path);

    // Renames over an existing file or empty folder, as the system's rename does.
    static bool RenameOver(const QString& from, const QString& to);
};
