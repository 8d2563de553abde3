/*
 * Holds the current cue list as a fixed array of scene numbers and exchanges it with files in the
 * scene folder: one for the current list and one for each saved name. Encode and Decode convert
 * between array and bytes, while Problem judges the bytes separately, so a damaged file still
 * gives the entries that can be read. Saving under a name and loading a saved list copy from file
 * to file through the current list's file, so changes in memory must be saved before they can be
 * part of a named copy. Names from callers pass IsSafeName before they become a path.
 */
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"
#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace
{
constexpr char kFileMarker = 1;

// The flag tells a file that cannot be opened from an empty one, as both return no bytes.
QByteArray ReadWhole(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}
} // namespace

cScenePlaylistManager::cScenePlaylistManager(QObject* parent) : QObject(parent)
{
    // The current list and the saved ones are replaced whole: a store cut short may have left its temporary file.
    StoredFiles::RemoveLeftoversIn(GetPatchesDirectory(), [](const QString& name) {
        // The extension is tested before the name is shortened, because chopped needs a string at
        // least as long as the part it cuts off.
        return name == QLatin1String(kCueListFileName) ||
               (name.endsWith(QLatin1String(kExtension)) && IsSafeName(name.chopped(static_cast<int>(qstrlen(kExtension)))));
    });
    mEntries.fill(kEmpty);
    LoadCurrentPlaylist();
}

QString cScenePlaylistManager::CurrentFilePath()
{
    return GetPatchesDirectory() + QLatin1String(kCueListFileName);
}

QString cScenePlaylistManager::SavedFilePath(const QString& name)
{
    return GetPatchesDirectory() + name + QLatin1String(kExtension);
}

bool cScenePlaylistManager::IsSafeName(const QString& name)
{
    return ShowFiles::IsSafeFileName(name, GetPatchesDirectory(), QLatin1String(kExtension), kMaximumNameLength);
}

// Puts the low byte first: entry 300 (0x012C) becomes 0x2C 0x01. Unused places are left out, so a
// list with gaps comes back from its file closed up, and an empty list is the marker byte alone.
QByteArray cScenePlaylistManager::Encode(const std::array<UWORD, kEntries>& entries)
{
    QByteArray bytes(1, kFileMarker);
    for (UWORD entry : entries)
    {
        if (entry != kEmpty)
        {
            bytes.append(static_cast<char>(entry & 0xFF));
            bytes.append(static_cast<char>(entry >> 8));
        }
    }
    return bytes;
}

// Takes what it can and reports nothing: byte 0 is skipped unchecked, and reading stops once
// kEntries places are filled. A value above kHighestEntry uses up no place, so the entries after
// it move up by one.
void cScenePlaylistManager::Decode(const QByteArray& bytes, std::array<UWORD, kEntries>& entries)
{
    entries.fill(kEmpty);
    int place = 0;
    for (int i = 1; i < bytes.size() && place < kEntries; i += 2)
    {
        // The cast to UBYTE comes first because char may be signed: 0x90 would otherwise widen to
        // a negative number and spoil the high byte.
        const UWORD low = static_cast<UBYTE>(bytes[i]);
        const UWORD high = i + 1 < bytes.size() ? static_cast<UBYTE>(bytes[i + 1]) : 0;
        const UWORD value = static_cast<UWORD>(low | (high << 8));
        if (value <= kHighestEntry)
        {
            entries[static_cast<size_t>(place++)] = value;
        }
    }
}

// Returns the first problem found, or an empty string. One marker byte and two bytes per entry
// make an odd size, so once the size check has passed, (size - 1) / 2 is the exact number of
// entries: 7 bytes hold 3.
QString cScenePlaylistManager::Problem(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes[0] != kFileMarker)
    {
        return QStringLiteral("no cue-list marker");
    }
    if (bytes.size() % 2 == 0)
    {
        return QStringLiteral("the file ends inside an entry");
    }
    if ((bytes.size() - 1) / 2 > kEntries)
    {
        return QStringLiteral("%1 entries where at most %2 belong").arg((bytes.size() - 1) / 2).arg(kEntries);
    }
    for (int i = 1; i + 1 < bytes.size(); i += 2)
    {
        const UWORD value = static_cast<UWORD>(static_cast<UBYTE>(bytes[i]) | (static_cast<UBYTE>(bytes[i + 1]) << 8));
        if (value > kHighestEntry)
        {
            // Entries are counted from 1 in the message: the low byte at offset 5 belongs to entry
            // 3.
            return QStringLiteral("entry %1 is no scene (%2)").arg((i + 1) / 2).arg(value);
        }
    }
    return QString();
}

bool cScenePlaylistManager::WriteWhole(const QString& path, const QByteArray& bytes)
{
    // The folder is made first, so that a save also works where it does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!FileReplacement::WriteWhole(path, bytes))
    {
        LOG_ERROR("Cue list not written: %s", path.toLocal8Bit().constData());
        return false;
    }
    return true;
}

void cScenePlaylistManager::LoadCurrentPlaylist()
{
    ReadCurrentPlaylist(true);
}

// The list is emptied first and the signal sent at the end in every case, so a file that cannot be
// opened leaves an empty list, not the previous one. LoadPlaylist passes false because it logs the
// problem itself.
void cScenePlaylistManager::ReadCurrentPlaylist(bool report)
{
    mEntries.fill(kEmpty);
    bool ok = false;
    const QByteArray bytes = ReadWhole(CurrentFilePath(), ok);
    if (ok)
    {
        Decode(bytes, mEntries);
        const QString problem = report ? Problem(bytes) : QString();
        if (!problem.isEmpty())
        {
            const int taken = static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(),
                                                             [](UWORD entry) { return entry != kEmpty; }));
            StoredFiles::KeepUnreadAndReport(CurrentFilePath(), "Cue list", problem,
                                             QStringLiteral("%1 entries read").arg(taken));
        }
    }
    emit PlaylistChanged();
}

bool cScenePlaylistManager::SaveCurrentPlaylist()
{
    return WriteWhole(CurrentFilePath(), Encode(mEntries));
}

bool cScenePlaylistManager::StoreCurrentPlaylist()
{
    const bool saved = SaveCurrentPlaylist();
    // Sent even when the write failed: the list in memory stands either way, and the result tells
    // the caller about the file.
    emit PlaylistChanged();
    return saved;
}

bool cScenePlaylistManager::PlaylistExists(const QString& name) const
{
    return IsSafeName(name) && QFileInfo(SavedFilePath(name)).isFile();
}

bool cScenePlaylistManager::SavePlaylistAs(const QString& name)
{
    if (!IsSafeName(name))
    {
        LOG_ERROR("Cue list name refused: \"%s\"", name.toLocal8Bit().constData());
        return false;
    }
    bool ok = false;
    const QByteArray bytes = ReadWhole(CurrentFilePath(), ok);
    // The bytes are copied without decoding, so entries that Decode would drop are carried over
    // too. The current name changes only after the copy is written.
    if (!ok || !WriteWhole(SavedFilePath(name), bytes))
    {
        return false;
    }
    mCurrentName = name;
    emit PlaylistChanged();
    return true;
}

bool cScenePlaylistManager::LoadPlaylist(const QString& fileName)
{
    QString name = fileName;
    // The name may come with or without its extension; SavedFilePath adds it again.
    if (name.endsWith(QLatin1String(kExtension)))
    {
        name.chop(static_cast<int>(qstrlen(kExtension)));
    }
    if (!IsSafeName(name))
    {
        LOG_ERROR("Cue list name refused: \"%s\"", fileName.toLocal8Bit().constData());
        return false;
    }
    mCurrentName = name;
    if (!QFileInfo(SavedFilePath(name)).isFile())
    {
        return false;
    }
    bool ok = false;
    const QByteArray bytes = ReadWhole(SavedFilePath(name), ok);
    // The current file is replaced before mEntries is touched, so a failed write leaves the list
    // in memory as it was. After a good write, reading the file back brings the two into step.
    if (!ok || !WriteWhole(CurrentFilePath(), bytes))
    {
        return false;
    }
    // The saved list stays as it is; the current one, its copy, is named once, by the saved list's name.
    const QString problem = Problem(bytes);
    if (!problem.isEmpty())
    {
        LOG_ERROR("Cue list file %s not read whole (%s)", SavedFilePath(name).toLocal8Bit().constData(),
                  problem.toLocal8Bit().constData());
    }
    ReadCurrentPlaylist(false);
    return true;
}

bool cScenePlaylistManager::DeletePlaylist(const QString& fileName)
{
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    // IsSafeName sees only the part before the first dot, so the whole file name is searched for a
    // slash or ".." as well, since the path below is built from it.
    if (!IsSafeName(name) || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1String("..")))
    {
        LOG_ERROR("Cue list name refused: \"%s\"", fileName.toLocal8Bit().constData());
        return false;
    }
    const QString path = GetPatchesDirectory() + fileName;
    // A file that is already gone counts as removed.
    bool removed = true;
    if (QFileInfo(path).isFile())
    {
        removed = QFile::remove(path);
    }
    // Only the name is forgotten; the entries in memory and the current list's file stay.
    if (name == mCurrentName)
    {
        mCurrentName.clear();
        emit PlaylistChanged();
    }
    return removed;
}
