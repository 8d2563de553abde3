#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

// The current cue list: up to 500 scenes (scene indexes, 0xFFFF for an empty place) that the scene pages step
// through, kept in "Cuelist.dat" in the scene folder; saved lists are "<name>.cue" beside it.
//
// File format: the byte 1, then the low and the high byte of every non-empty entry in list order. A current list
// that is not read whole (no marker byte, a file that ends inside an entry, an entry that is no scene, more than
// 500 entries) is kept as it was beside it and named in the log; only a store or a load writes it again.
//
// Cue-list names become file names: a name with a path separator, "..", a leading dot, a control character or
// more than kMaximumNameLength characters is refused. Files are written whole under a temporary name and
// renamed into place, so a failed save or load leaves the old file; failures are reported by the results.
class cScenePlaylistManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kEntries = 500;
    static constexpr UWORD kEmpty = 0xFFFF;
    static constexpr UWORD kHighestEntry = 500;
    static constexpr int kMaximumNameLength = 64;
    static constexpr const char* kExtension = ".cue";

    explicit cScenePlaylistManager(QObject* parent = nullptr);

    // The entries, which the editor fills before StoreCurrentPlaylist.
    std::array<UWORD, kEntries>& Entries() { return mEntries; }
    const QString& GetCurrentName() const { return mCurrentName; }

    void LoadCurrentPlaylist();
    bool SaveCurrentPlaylist();
    bool StoreCurrentPlaylist();
    bool PlaylistExists(const QString& name) const;
    bool SavePlaylistAs(const QString& name);
    bool LoadPlaylist(const QString& fileName);
    bool DeletePlaylist(const QString& fileName);

    static bool IsSafeName(const QString& name);
    // The file form of a list and back.
    static QByteArray Encode(const std::array<UWORD, kEntries>& entries);
    static void Decode(const QByteArray& bytes, std::array<UWORD, kEntries>& entries);
    // Why a list's bytes are not read whole by Decode; empty when they are.
    static QString Problem(const QByteArray& bytes);

signals:
    void PlaylistChanged();

private:
    // Reads the current list; one not read whole is kept beside it and named when report is set (a loaded list is
    // named by its own file, which stays as it is).
    void ReadCurrentPlaylist(bool report);
    static QString CurrentFilePath();
    static QString SavedFilePath(const QString& name);
    static bool WriteWhole(const QString& path, const QByteArray& bytes);

    std::array<UWORD, kEntries> mEntries;
    QString mCurrentName;
};
