#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

// The scene allocation table "PatchMap.dat" of the scene folder, held as a memory-mapped view of the file: a
// change of an entry reaches the file without an explicit write. 50500 bytes, 500 entries of 101 bytes; entry
// i describes scene i + 1: the used flag (0 free, 1 used), the scene file name (50 bytes, NUL-terminated) and
// the recall-filter file name (50 bytes, "Filter" + the scene file name).
//
// The table may come from a show archive on a USB stick, so its names are never used as paths: the files of
// scene n are always "Patch<n>.dat" and "FilterPatch<n>.dat" (cSceneFiles). An entry is accepted as used only
// when its two names are exactly those (read within their 50-byte fields); any other used entry is logged and
// cleared when the table is opened. Entries that are taken get the derived names written.
//
// Not thread-safe: the scene manager uses it on the dispatch thread.
class cPatchAllocationTable
{
public:
    static constexpr UWORD kEntries = 500;
    static constexpr int kEntrySize = 101;
    static constexpr int kNameFieldSize = 50;
    static constexpr qint64 kFileSize = static_cast<qint64>(kEntries) * kEntrySize;

    enum eOpenResult
    {
        OPEN_FAILED,
        // The file had the right size and is mapped; foreign entries are cleared.
        OPEN_MAPPED,
        // The file had another size (or was new): it is resized to 50500 bytes, mapped, cleared and must be
        // rebuilt.
        OPEN_RESIZED,
    };

    cPatchAllocationTable() = default;
    ~cPatchAllocationTable();

    cPatchAllocationTable(const cPatchAllocationTable&) = delete;
    cPatchAllocationTable& operator=(const cPatchAllocationTable&) = delete;

    // Opens the file read-write (created when absent) and maps it; a table held before is released first.
    // A failure logs "Failed to open patch allocation" and leaves no table.
    eOpenResult Open(const QString& path);
    void Close();
    bool IsOpen() const { return mMap != nullptr; }

    // Scene 1 to 500; false for any other number and while no table is held.
    bool IsUsed(UWORD scene) const;
    // Marks the entry used with the scene's own file names.
    bool Take(UWORD scene);
    // Clears the used flag; the names stay.
    bool Free(UWORD scene);
    // Clears flag and names.
    bool Clear(UWORD scene);
    void ClearAll();
    // The number of free entries (500 without a table).
    UWORD CountFree() const;

    // The names stored in the entry, each within its 50 bytes (at most 49 characters before a NUL); empty
    // when the field holds no NUL.
    QByteArray StoredSceneFileName(UWORD scene) const;
    QByteArray StoredFilterFileName(UWORD scene) const;
    // The stored names are the scene's own ("Patch<n>.dat", "FilterPatch<n>.dat").
    bool HasOwnNames(UWORD scene) const;

    // Clears every entry, then enters every plain file of the folder named "Patch<n>.dat" (n = 1 to 500) as
    // scene n. Returns the scenes entered, in increasing order.
    QVector<UWORD> Rebuild(const QString& folder);

private:
    UBYTE* Entry(UWORD scene) const;
    // Used entries whose names are not their scene's own are cleared (logged).
    void ClearForeignEntries();

    QFile mFile;
    UBYTE* mMap = nullptr;
};
