#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QString>

class cPatch;

// The files of the scene folder ("Patches", GetPatchesDirectory) and the other scene files, and the safe ways
// to read and write them:
// - a scene's two file names come from its number alone: "Patch%d.dat" (n = 1 to 500, decimal, no leading
//   zeros) and "Filter" followed by that name; no name read from a file or a message is ever used as a path;
// - "PatchZero.dat" (scene 0) lies in the scene folder, "DefaultSceneFilter.def" in the data folder, the scene
//   clipboard in "/tmp/CopiedPatch.dat" and "/tmp/CopiedPatchFilter.dat" (all through the file locations);
// - a file is written to a temporary file in its folder that is then renamed over the old one, so that a
//   failed write never leaves a half file and an old file is never removed first;
// - a file is read only up to the size its kind can have, and symbolic links and other non-files are refused
//   for reading and writing.
class cSceneFiles
{
public:
    static constexpr UWORD kFirstScene = 1;
    static constexpr UWORD kLastScene = 500;

    cSceneFiles() = delete;

    static bool IsSceneNumber(UWORD scene) { return scene >= kFirstScene && scene <= kLastScene; }
    // "Patch%d.dat" and "Filter" + that; empty (logged) for a number outside 1 to 500.
    static QString SceneFileName(UWORD scene);
    static QString FilterFileName(UWORD scene);
    // The scene number of a scene file name, exactly "Patch%d.dat" for 1 to 500; 0 for any other name.
    static UWORD SceneNumberOfFileName(const QString& name);

    // Paths in the scene folder; empty for a number outside 1 to 500.
    static QString SceneFilePath(UWORD scene);
    static QString FilterFilePath(UWORD scene);
    static QString SceneZeroFilePath();
    static QString DefaultFilterFilePath();

    // Creates the folder when missing; false (logged) when it cannot be made.
    static bool MakeFolder(const QString& folder);
    // A plain file, or nothing, at the path (not a link, not a folder).
    static bool IsPlainFileOrAbsent(const QString& path);
    static bool Exists(const QString& path);

    // Reads at most limit bytes of a plain file; false when it is missing, cannot be opened, is larger than
    // the limit or is not a plain file.
    static bool ReadFile(const QString& path, qint64 limit, QByteArray& bytes);
    // The same for the first count bytes of such a file, with the file's size.
    static bool ReadFileStart(const QString& path, qint64 limit, qint64 count, QByteArray& bytes, qint64& size);
    // Writes the bytes to a temporary file beside the path and renames it over the path; false (logged) when
    // any step fails, the old file then being untouched.
    static bool WriteFile(const QString& path, const QByteArray& bytes);
    // Reads one file (at most limit bytes) and writes it over the other as above.
    static bool CopyFile(const QString& from, const QString& to, qint64 limit);
    // Removes a plain file, or a symbolic link itself; false for anything else.
    static bool RemoveFile(const QString& path);
    // Removes what writes cut short (a crash, a kill, a power cut) left beside the scene files, the default
    // recall filter and the scene clipboard: the temporary files of their whole-file replacements, each logged.
    static void RemoveLeftoversOfStores();

    // A scene file read into the record (cPatch::Deserialize), or written from it (version 2).
    static bool ReadScene(const QString& path, cPatch& patch);
    static bool WriteScene(const QString& path, const cPatch& patch);
    // Only the header of a scene file read into the record (cPatch::DeserializeHeader), with the same checks
    // and logs as ReadScene: what the scene table needs of each of the show's 500 scenes (whether it holds
    // data), without reading and copying their data.
    static bool ReadSceneHeader(const QString& path, cPatch& patch);

    // The largest recall-filter file: the status of a recall-filter manager in its latest version.
    static qint64 MaximumFilterFileSize();

private:
    // A scene file, whole or its header alone, read into the record and checked.
    static bool ReadSceneImage(const QString& path, cPatch& patch, bool whole);
};
