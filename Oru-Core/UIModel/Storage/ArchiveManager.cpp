#include "Oru-Core/UIModel/Storage/ArchiveManager.h"

#include "Oru-Core/UIModel/Storage/ArchiveExtractionRules.h"
#include "Oru-Core/UIModel/Storage/ParallelBzip2Reader.h"
#include "Oru-Core/UIModel/Storage/ParallelBzip2Stream.h"

#include "KivNet/Core/LogRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <vector>
#include <cstdio>

namespace
{
constexpr qint64 kChunkSize = 8192;
// Files are read this much at a time (a whole number of chunks).
constexpr qint64 kReadWindow = 32 * kChunkSize;
constexpr int kReadBlockSize = 10240;
// The most threads that unpack an archive's bzip2 blocks, besides the thread that reads them and writes the files
// one after the other (a show's recall runs it beside the touch screen's thread). That thread keeps about two
// processors' worth of block threads busy: a full show's recall on 16 cores kept 2.2 processors busy with 16 block
// threads, which all start at once as the recall begins and then outnumber the cores; the screen's thread then waited
// 4.4 ms per recall for a processor (median), with 4 block threads 1.1 ms, and the recall took about as long.
constexpr int kMostUnpackThreads = 4;
// A tar entry's header, and the unit its data is padded to.
constexpr qint64 kTarRecord = 512;
// Every path handed to libarchive must be shorter than this in the local 8-bit encoding.
constexpr int kMaximumPathBytes = 1024;

// Whether name a comes before name b, comparing each run of digits by its value and everything else character by
// character (a run with leading zeros after the same value without them, so that no two names are equal).
bool NumbersByValueBefore(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size())
    {
        if (a[i].isDigit() && b[j].isDigit())
        {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a[endA].isDigit())
            {
                ++endA;
            }
            while (endB < b.size() && b[endB].isDigit())
            {
                ++endB;
            }
            // The runs without their leading zeros: the longer is the larger, and of the same length the first
            // digit that differs decides.
            int startA = i;
            int startB = j;
            while (startA < endA - 1 && a[startA] == QLatin1Char('0'))
            {
                ++startA;
            }
            while (startB < endB - 1 && b[startB] == QLatin1Char('0'))
            {
                ++startB;
            }
            if (endA - startA != endB - startB)
            {
                return endA - startA < endB - startB;
            }
            const int order = QStringRef(&a, startA, endA - startA).compare(QStringRef(&b, startB, endB - startB));
            if (order != 0)
            {
                return order < 0;
            }
            if (endA - i != endB - j)
            {
                return endA - i < endB - j;
            }
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
        {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

QByteArray Local8(const QString& path)
{
    return QFile::encodeName(path);
}

bool PathFits(const QByteArray& path)
{
    return path.size() < kMaximumPathBytes;
}

// Reads the raw target of a symbolic link, as it is stored in the link.
QByteArray ReadLinkTarget(const QString& path)
{
    QByteArray buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink(Local8(path).constData(), buffer.data(), static_cast<size_t>(buffer.size()));
    return length > 0 ? buffer.left(static_cast<int>(length)) : QByteArray();
}

// The local 8-bit name of a user or group id, looked up on first use.
template <typename tLookup>
const QByteArray& CachedName(QHash<uint, QByteArray>& cache, uint id, tLookup lookup)
{
    auto found = cache.find(id);
    if (found == cache.end())
    {
        found = cache.insert(id, lookup());
    }
    return found.value();
}

bool IsRealDirectory(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

bool IsPresent(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

// Checks an entry before it is written below the staging folder and gives the clean names it is written under (see
// ArchiveExtractionRules); logs and returns false when it is refused.
bool AcceptEntry(struct archive_entry* entry, const QString& stagingFolder, QString& name, QString& hardlinkName)
{
    const char* rawName = archive_entry_pathname(entry);
    const mode_t type = archive_entry_filetype(entry);
    const char* hardlink = archive_entry_hardlink(entry);
    const char* symlink = archive_entry_symlink(entry);
    name = rawName ? ArchiveExtractionRules::CleanEntryName(QFile::decodeName(rawName)) : QString();
    bool accepted =
        !name.isEmpty() && PathFits(Local8(name)) && ArchiveExtractionRules::PathAvoidsLinks(stagingFolder, name);
    if (accepted && hardlink)
    {
        hardlinkName = ArchiveExtractionRules::CleanEntryName(QFile::decodeName(hardlink));
        accepted = !hardlinkName.isEmpty() && PathFits(Local8(hardlinkName)) &&
                   ArchiveExtractionRules::IsPlainFile(stagingFolder, hardlinkName);
    }
    else if (accepted && (type == AE_IFLNK || symlink))
    {
        // libarchive makes a symbolic link of every entry with a link target, whatever type the entry claims.
        accepted = type == AE_IFLNK && symlink && ArchiveExtractionRules::LinkStaysInside(name, QByteArray(symlink));
    }
    else if (accepted)
    {
        accepted = type == AE_IFREG || type == AE_IFDIR;
    }
    if (!accepted)
    {
        LOG_ERROR("Refused archive entry %s: it would not stay inside the output directory", rawName ? rawName : "");
    }
    return accepted;
}

// Checks that every staged entry can take its place in the target folder: a folder only meets a folder.
bool FindConflict(const QString& stagedFolder, const QString& targetFolder, QString& conflict)
{
    const QStringList names =
        QDir(stagedFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
    {
        const QFileInfo staged(stagedFolder + QLatin1Char('/') + name);
        const QFileInfo target(targetFolder + QLatin1Char('/') + name);
        if (!IsPresent(target))
        {
            continue;
        }
        if (IsRealDirectory(staged) != IsRealDirectory(target))
        {
            conflict = target.filePath();
            return true;
        }
        if (IsRealDirectory(staged) && FindConflict(staged.filePath(), target.filePath(), conflict))
        {
            return true;
        }
    }
    return false;
}

// Moves the staged entries into the target folder, replacing files of the same names and merging folders.
bool MoveStaged(const QString& stagedFolder, const QString& targetFolder)
{
    const QStringList names =
        QDir(stagedFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
    {
        const QString stagedPath = stagedFolder + QLatin1Char('/') + name;
        const QString targetPath = targetFolder + QLatin1Char('/') + name;
        const QFileInfo staged(stagedPath);
        const QFileInfo target(targetPath);
        if (IsRealDirectory(staged) && IsRealDirectory(target))
        {
            if (!MoveStaged(stagedPath, targetPath))
            {
                return false;
            }
            continue;
        }
        if (IsPresent(target) && !QFile::remove(targetPath))
        {
            LOG_ERROR("Could not replace %s", Local8(targetPath).constData());
            return false;
        }
        if (::rename(Local8(stagedPath).constData(), Local8(targetPath).constData()) != 0)
        {
            LOG_ERROR("Could not move %s into place", Local8(targetPath).constData());
            return false;
        }
    }
    return true;
}

// Frees a libarchive reader or writer when it goes out of scope.
struct sArchiveHandle
{
    struct archive* mArchive;
    int (*mFree)(struct archive*);

    ~sArchiveHandle()
    {
        if (mArchive)
        {
            mFree(mArchive);
        }
    }
};

// Removes the staging folder when it goes out of scope.
struct sStagingRemover
{
    QString mPath;

    ~sStagingRemover()
    {
        if (!mPath.isEmpty() && !ArchiveExtractionRules::RemoveTree(mPath))
        {
            LOG_ERROR("Could not remove %s", Local8(mPath).constData());
        }
    }
};

// libarchive's callbacks for the bzip2 stream.
int OpenBzip2(struct archive* archive, void* client)
{
    if (!static_cast<cParallelBzip2Stream*>(client)->Open())
    {
        archive_set_error(archive, EIO, "cannot create the archive file");
        return ARCHIVE_FATAL;
    }
    return ARCHIVE_OK;
}

la_ssize_t WriteBzip2(struct archive* archive, void* client, const void* buffer, size_t length)
{
    if (!static_cast<cParallelBzip2Stream*>(client)->Write(static_cast<const char*>(buffer), length))
    {
        archive_set_error(archive, EIO, "cannot write the archive file");
        return -1;
    }
    return static_cast<la_ssize_t>(length);
}

int CloseBzip2(struct archive* archive, void* client)
{
    if (!static_cast<cParallelBzip2Stream*>(client)->Close())
    {
        archive_set_error(archive, EIO, "cannot finish the archive file");
        return ARCHIVE_FATAL;
    }
    return ARCHIVE_OK;
}

la_ssize_t ReadBzip2(struct archive* archive, void* client, const void** buffer)
{
    cParallelBzip2Reader* reader = static_cast<cParallelBzip2Reader*>(client);
    const char* data = nullptr;
    qint64 length = 0;
    if (!reader->Read(data, length))
    {
        archive_set_error(archive, EIO, "%s", reader->ErrorString().toLatin1().constData());
        return ARCHIVE_FATAL;
    }
    *buffer = data;
    return static_cast<la_ssize_t>(length);
}

bool CopyEntryData(struct archive* reader, struct archive* writer)
{
    for (;;)
    {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int result = archive_read_data_block(reader, &block, &size, &offset);
        if (result == ARCHIVE_EOF)
        {
            return true;
        }
        if (result < ARCHIVE_WARN)
        {
            LOG_ERROR("Error reading data: %s", archive_error_string(reader));
            return false;
        }
        result = static_cast<int>(archive_write_data_block(writer, block, size, offset));
        if (result < ARCHIVE_WARN)
        {
            LOG_ERROR("Error writing data: %s", archive_error_string(writer));
            return false;
        }
    }
}

// The block threads of an unpacking: kMostUnpackThreads, and never more than the cores left when the thread that reads
// them and the touch screen's thread have one each (at least one).
int UnpackThreads()
{
    return std::max(1, std::min(kMostUnpackThreads, cParallelBzip2Stream::DefaultThreads() - 2));
}

// Unpacks every entry of the archive below the staging folder. False on the first refused or failed entry.
bool ExtractInto(const QString& archiveFilePath, const QString& stagingFolder)
{
    sArchiveHandle reader{archive_read_new(), archive_read_free};
    archive_read_support_filter_all(reader.mArchive);
    archive_read_support_format_all(reader.mArchive);
    const QByteArray archivePath = Local8(archiveFilePath);
    // bzip2 files are unpacked several blocks at once in front of libarchive, which then reads plain tar; every
    // other file goes to libarchive as it is.
    std::unique_ptr<cParallelBzip2Reader> bzip2;
    int opened = ARCHIVE_FATAL;
    if (PathFits(archivePath) && cParallelBzip2Reader::IsBzip2File(archiveFilePath))
    {
        bzip2 = std::make_unique<cParallelBzip2Reader>(archiveFilePath, UnpackThreads());
        if (bzip2->Open())
        {
            opened = archive_read_open(reader.mArchive, bzip2.get(), nullptr, ReadBzip2, nullptr);
        }
    }
    else if (PathFits(archivePath))
    {
        opened = archive_read_open_filename(reader.mArchive, archivePath.constData(), kReadBlockSize);
    }
    if (opened != ARCHIVE_OK)
    {
        LOG_ERROR("Could not open tar file %s", archivePath.constData());
        if (const char* reason = archive_error_string(reader.mArchive))
        {
            LOG_ERROR("Error reading archive: %s", reason);
        }
        return false;
    }

    // Owners are never restored; the secure options refuse writing through symbolic links and ".." paths.
    sArchiveHandle writer{archive_write_disk_new(), archive_write_free};
    archive_write_disk_set_options(writer.mArchive, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_ACL |
                                                        ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                        ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    const QString stagingPrefix = stagingFolder + QLatin1Char('/');

    for (;;)
    {
        struct archive_entry* entry = nullptr;
        int result = archive_read_next_header(reader.mArchive, &entry);
        if (result == ARCHIVE_EOF)
        {
            break;
        }
        if (result != ARCHIVE_OK)
        {
            LOG_ERROR("Error reading header: %s", archive_error_string(reader.mArchive));
            // A header that has to be retried is a damaged one: the entry it gives is not the archive's.
            if (result < ARCHIVE_WARN || result == ARCHIVE_RETRY)
            {
                LOG_ERROR("Fatal error");
                return false;
            }
        }
        QString name;
        QString hardlinkName;
        if (!AcceptEntry(entry, stagingFolder, name, hardlinkName))
        {
            LOG_ERROR("Fatal error");
            return false;
        }
        archive_entry_set_pathname(entry, Local8(stagingPrefix + name).constData());
        if (!hardlinkName.isEmpty())
        {
            archive_entry_set_hardlink(entry, Local8(stagingPrefix + hardlinkName).constData());
        }
        // Only the nine permission bits come across: no set-user-id, set-group-id or sticky bits. Folders stay open
        // to their owner, so that the staged tree can be moved into place, or removed after a failure.
        const mode_t folderOwner = archive_entry_filetype(entry) == AE_IFDIR ? S_IRWXU : 0;
        archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0777) | folderOwner);

        result = archive_write_header(writer.mArchive, entry);
        if (result < ARCHIVE_WARN)
        {
            LOG_ERROR("Could not extract %s: %s", Local8(name).constData(), archive_error_string(writer.mArchive));
            LOG_ERROR("Fatal error");
            return false;
        }
        if (archive_entry_size(entry) > 0 && !CopyEntryData(reader.mArchive, writer.mArchive))
        {
            LOG_ERROR("Fatal error");
            return false;
        }
        result = archive_write_finish_entry(writer.mArchive);
        if (result < ARCHIVE_WARN)
        {
            LOG_ERROR("Could not extract %s: %s", Local8(name).constData(), archive_error_string(writer.mArchive));
            LOG_ERROR("Fatal error");
            return false;
        }
    }
    // Closing the writer sets the folders' own permissions and times.
    if (archive_write_close(writer.mArchive) < ARCHIVE_WARN)
    {
        LOG_ERROR("Could not finish extracting: %s", archive_error_string(writer.mArchive));
        return false;
    }
    return true;
}

// The names of owners and groups, looked up once per archive: each lookup reads the user database.
struct sOwnerNames
{
    QHash<uint, QByteArray> mOwners;
    QHash<uint, QByteArray> mGroups;
};

// A file's times in whole seconds since the epoch, as the file system keeps them (a link's are its target's).
// Taken from the file system directly: the framework's file times are local times, and turning each back into
// seconds reads the time-zone file again, four times for every entry of an archive.
struct sFileTimes
{
    qint64 mLastRead = 0;
    qint64 mLastModified = 0;
    // The birth time where the file system keeps one, else the time of the last change of the file's metadata.
    qint64 mCreated = 0;
};

// What an entry's header tells of a file: its kind (a link to a plain file counts as that file, a link to anything
// else as a link), the permissions, size, owner, group and times of what it names (a link's own where it names
// nothing). One status read for every entry that is no link, where the framework's file information reads the
// status several times and asks the system for access rights besides, thousands of calls for a show.
struct sEntryStatus
{
    bool mPresent = false;
    unsigned mType = AE_IFREG;
    unsigned mPermissions = 0;
    qint64 mSize = 0;
    uint mOwner = 0;
    uint mGroup = 0;
    sFileTimes mTimes;
};

constexpr unsigned kStatusWanted = STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_SIZE | STATX_ATIME |
                                   STATX_MTIME | STATX_CTIME | STATX_BTIME;

void TakeStatus(const struct statx& status, sEntryStatus& entry)
{
    entry.mPermissions = status.stx_mode & 0777;
    entry.mSize = static_cast<qint64>(status.stx_size);
    entry.mOwner = status.stx_uid;
    entry.mGroup = status.stx_gid;
    entry.mTimes.mLastRead = status.stx_atime.tv_sec;
    entry.mTimes.mLastModified = status.stx_mtime.tv_sec;
    entry.mTimes.mCreated =
        (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime.tv_sec : status.stx_ctime.tv_sec;
}

sEntryStatus ReadEntryStatus(const QString& path)
{
    sEntryStatus entry;
    const QByteArray local = Local8(path);
    struct statx status = {};
    if (::statx(AT_FDCWD, local.constData(), AT_SYMLINK_NOFOLLOW, kStatusWanted, &status) != 0)
    {
        return entry;
    }
    entry.mPresent = true;
    if (!S_ISLNK(status.stx_mode))
    {
        entry.mType = S_ISDIR(status.stx_mode) ? AE_IFDIR : AE_IFREG;
        TakeStatus(status, entry);
        return entry;
    }
    struct statx target = {};
    if (::statx(AT_FDCWD, local.constData(), 0, kStatusWanted, &target) != 0)
    {
        entry.mType = AE_IFLNK;
        entry.mSize = 0;
        return entry;
    }
    entry.mType = S_ISREG(target.stx_mode) ? AE_IFREG : AE_IFLNK;
    TakeStatus(target, entry);
    return entry;
}

// The local 8-bit name of a user or a group, empty when it has none.
QByteArray OwnerName(uint id)
{
    struct passwd record = {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(4096);
    return ::getpwuid_r(static_cast<uid_t>(id), &record, buffer.data(), buffer.size(), &found) == 0 && found
               ? QByteArray(found->pw_name)
               : QByteArray();
}

QByteArray GroupName(uint id)
{
    struct group record = {};
    struct group* found = nullptr;
    std::vector<char> buffer(4096);
    return ::getgrgid_r(static_cast<gid_t>(id), &record, buffer.data(), buffer.size(), &found) == 0 && found
               ? QByteArray(found->gr_name)
               : QByteArray();
}

// Writes the header of one entry: its name and size, owner and group, times, type and permissions, and a link's
// target. Null when it was written; otherwise why not.
const char* WriteEntryHeader(struct archive* writer, const QString& inputPath, const QByteArray& entryName,
                             const sEntryStatus& status, sOwnerNames& names)
{
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, entryName.constData());
    archive_entry_set_size(entry, status.mType == AE_IFREG ? status.mSize : 0);
    const QByteArray& owner = CachedName(names.mOwners, status.mOwner, [&status] { return OwnerName(status.mOwner); });
    const QByteArray& group = CachedName(names.mGroups, status.mGroup, [&status] { return GroupName(status.mGroup); });
    if (!owner.isEmpty())
    {
        archive_entry_set_uname(entry, owner.constData());
    }
    if (!group.isEmpty())
    {
        archive_entry_set_gname(entry, group.constData());
    }
    archive_entry_set_atime(entry, status.mTimes.mLastRead, 0);
    archive_entry_set_birthtime(entry, status.mTimes.mCreated, 0);
    archive_entry_set_ctime(entry, status.mTimes.mCreated, 0);
    archive_entry_set_mtime(entry, status.mTimes.mLastModified, 0);
    archive_entry_set_filetype(entry, status.mType);
    archive_entry_set_perm(entry, status.mType == AE_IFLNK ? 0777 : status.mPermissions);
    if (status.mType == AE_IFLNK)
    {
        archive_entry_set_symlink(entry, ReadLinkTarget(inputPath).constData());
    }
    const int headerResult = archive_write_header(writer, entry);
    archive_entry_free(entry);
    return headerResult < ARCHIVE_WARN ? archive_error_string(writer) : nullptr;
}

// The bytes written so far, told to the listener (if any) after every chunk.
struct sArchiveProgress
{
    cArchiveProgressListener* mListener;
    qint64 mTotal;
    qint64 mWritten;

    void Add(qint64 bytes)
    {
        mWritten += bytes;
        if (mListener)
        {
            mListener->ArchiveProgress(mWritten, mTotal);
        }
    }
};

// Writes the data of a plain file a chunk at a time, read a window of many chunks at a time into the caller's
// buffer, so a large file never sits in memory whole. The file is read rather than mapped: the release of a
// mapping interrupts every core that runs one of the process's threads (the compressing ones among them) to drop
// it from their caches, once for every file of a show. Null when it was written; otherwise why not.
const char* WriteEntryData(struct archive* writer, const QString& inputPath, qint64 size, std::vector<char>& buffer,
                           sArchiveProgress& progress)
{
    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    {
        return "cannot be opened";
    }
    buffer.resize(static_cast<size_t>(kReadWindow));
    for (qint64 window = 0; window < size; window += kReadWindow)
    {
        const qint64 windowLength = qMin(kReadWindow, size - window);
        if (file.read(buffer.data(), windowLength) != windowLength)
        {
            return "cannot be read";
        }
        for (qint64 offset = 0; offset < windowLength;)
        {
            const qint64 chunk = qMin(kChunkSize, windowLength - offset);
            if (archive_write_data(writer, buffer.data() + offset, static_cast<size_t>(chunk)) != chunk)
            {
                return archive_error_string(writer);
            }
            offset += chunk;
            progress.Add(chunk);
        }
    }
    return nullptr;
}
} // namespace

cArchiveProgressListener::~cArchiveProgressListener() = default;

QString cArchiveManager::GetExtension(eCompressionType compression)
{
    switch (compression)
    {
    case COMPRESSION_NONE:
        return QStringLiteral("tar");
    case COMPRESSION_BZIP2:
        return QStringLiteral("tar") + QLatin1Char('.') + QStringLiteral("bz2");
    }
    return QString();
}

QString cArchiveManager::FixExtension(const QString& archiveFilePath, eCompressionType compression)
{
    const QString extension = GetExtension(compression);
    const QString suffix = QFileInfo(archiveFilePath).completeSuffix();
    QString path = archiveFilePath;
    if (suffix != extension)
    {
        path.chop(suffix.size());
        if (!path.endsWith(QLatin1Char('.')))
        {
            path += QLatin1Char('.');
        }
        path += extension;
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QStringList cArchiveManager::ListFilesRecursively(const QString& directory, qint64& totalBytes)
{
    QStringList paths;
    totalBytes = 0;
    ListFolder(directory, paths, totalBytes);
    return paths;
}

void cArchiveManager::ListFolder(const QString& directory, QStringList& paths, qint64& totalBytes)
{
    // In the order of the names, numbers in them by their value ("Patch9" before "Patch10"), each folder followed
    // by what it holds: the same files always come in the same order, whatever order the file system keeps them
    // in, and scenes stored one after the other (which change together) lie side by side in the archive, so that
    // a store after them compresses few blocks anew.
    QFileInfoList entries = QDir(directory).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return NumbersByValueBefore(a.fileName(), b.fileName());
    });
    for (const QFileInfo& info : entries)
    {
        paths.append(info.filePath());
        if (info.isFile())
        {
            totalBytes += info.size();
        }
        else if (IsRealDirectory(info))
        {
            ListFolder(info.filePath(), paths, totalBytes);
        }
    }
}

QStringList cArchiveManager::MakeRelativePaths(const QStringList& paths, const QString& baseDirectory)
{
    QStringList relative;
    relative.reserve(paths.size());
    for (const QString& path : paths)
    {
        relative.append(path.startsWith(baseDirectory) ? path.mid(baseDirectory.size()) : path);
    }
    return relative;
}

bool cArchiveManager::Archive(const QString& inputDirectory, const QString& archiveFilePath,
                              eCompressionType compression, cArchiveProgressListener* listener,
                              cBzip2BlockCache* cache)
{
    const QString input = QDir::cleanPath(QDir(inputDirectory).absolutePath());
    if (!QFileInfo(input).isDir())
    {
        LOG_ERROR("Input directory %s does not exist", Local8(input).constData());
        return false;
    }
    qint64 totalBytes = 0;
    const QStringList inputPaths = ListFilesRecursively(input, totalBytes);
    QString base = QFileInfo(input).absolutePath();
    if (!base.endsWith(QLatin1Char('/')))
    {
        base += QLatin1Char('/');
    }
    const QStringList entryNames = MakeRelativePaths(inputPaths, base);

    const QString archiveFolder = QFileInfo(archiveFilePath).absolutePath();
    if (!QDir().mkpath(archiveFolder))
    {
        LOG_ERROR("Could not make archive directory %s", Local8(archiveFolder).constData());
        return false;
    }
    return Archive(inputPaths, totalBytes, entryNames, FixExtension(archiveFilePath, compression), compression,
                   listener, cache);
}

bool cArchiveManager::Archive(const QStringList& InputFilePathList, qint64 totalBytes,
                              const QStringList& ArchiveFilePathList, const QString& archiveFilePath,
                              eCompressionType compression, cArchiveProgressListener* listener,
                              cBzip2BlockCache* cache)
{
    if (InputFilePathList.size() != ArchiveFilePathList.size())
    {
        LOG_ERROR("InputFilePathList count %d does not match ArchiveFilePathList count %d", InputFilePathList.size(),
                  ArchiveFilePathList.size());
        return false;
    }
    const QByteArray archivePath = Local8(archiveFilePath);
    if (!PathFits(archivePath))
    {
        LOG_ERROR("Path too long for an archive: %s", archivePath.constData());
        return false;
    }

    // bzip2 is compressed a block per thread, several at once, behind libarchive's plain tar stream. The stream
    // outlives the writer, whose freeing may still close it.
    std::unique_ptr<cParallelBzip2Stream> bzip2;
    sArchiveHandle writer{archive_write_new(), archive_write_free};
    archive_write_add_filter_none(writer.mArchive);
    archive_write_set_format_ustar(writer.mArchive);
    int opened = ARCHIVE_OK;
    if (compression == COMPRESSION_BZIP2)
    {
        bzip2 = std::make_unique<cParallelBzip2Stream>(archiveFilePath, cParallelBzip2Stream::DefaultThreads(), cache);
        opened = archive_write_open(writer.mArchive, bzip2.get(), OpenBzip2, WriteBzip2, CloseBzip2);
    }
    else
    {
        opened = archive_write_open_filename(writer.mArchive, archivePath.constData());
    }
    if (opened != ARCHIVE_OK)
    {
        LOG_ERROR("Could not create archive %s: %s", archivePath.constData(), archive_error_string(writer.mArchive));
        return false;
    }

    auto fail = [&](const QString& path, const char* what) {
        LOG_ERROR("Could not archive %s: %s", Local8(path).constData(), what);
        archive_write_free(writer.mArchive);
        writer.mArchive = nullptr;
        QFile::remove(archiveFilePath);
        return false;
    };

    if (listener)
    {
        listener->ArchiveProgress(0, totalBytes);
    }
    sArchiveProgress progress{listener, totalBytes, 0};
    sOwnerNames names;
    std::vector<char> buffer;
    QByteArray lastFolder;
    bool afterFolder = false;
    for (int i = 0; i < InputFilePathList.size(); ++i)
    {
        const QString& inputPath = InputFilePathList[i];
        const QByteArray entryName = Local8(ArchiveFilePathList[i]);
        if (!PathFits(Local8(inputPath)) || !PathFits(entryName))
        {
            return fail(inputPath, "path too long");
        }
        const sEntryStatus status = ReadEntryStatus(inputPath);
        if (bzip2)
        {
            // The entry's header and its data, padded to whole records, begin where the tar stream is now (the
            // entry before has been finished, its padding written). The entries of each folder begin a block (the
            // files of one folder tend to change together); a folder's own entry is a block of its own, for its
            // time changes whenever a file in it is made anew, and would change the block of the files after it.
            const qint64 data =
                status.mType == AE_IFREG ? (status.mSize + kTarRecord - 1) / kTarRecord * kTarRecord : 0;
            const bool isFolder = status.mType == AE_IFDIR;
            const QByteArray folder = entryName.left(std::max(entryName.lastIndexOf('/'), 0));
            bzip2->PieceBegins(archive_filter_bytes(writer.mArchive, 0), kTarRecord + data,
                               isFolder || afterFolder || folder != lastFolder);
            lastFolder = isFolder ? entryName : folder;
            afterFolder = isFolder;
        }
        const char* failure = WriteEntryHeader(writer.mArchive, inputPath, entryName, status, names);
        if (!failure && status.mType == AE_IFREG)
        {
            failure = WriteEntryData(writer.mArchive, inputPath, status.mSize, buffer, progress);
        }
        if (!failure && archive_write_finish_entry(writer.mArchive) < ARCHIVE_WARN)
        {
            const char* why = archive_error_string(writer.mArchive);
            failure = why ? why : "cannot be finished";
        }
        if (failure)
        {
            return fail(inputPath, failure);
        }
    }
    if (archive_write_close(writer.mArchive) != ARCHIVE_OK)
    {
        return fail(archiveFilePath, archive_error_string(writer.mArchive));
    }
    if (listener)
    {
        listener->ArchiveFinished();
    }
    return true;
}

bool cArchiveManager::Extract(const QString& archiveFilePath, const QString& outputDirectory)
{
    const QString output = QDir::cleanPath(QDir(outputDirectory).absolutePath());
    if (!QDir().mkpath(output))
    {
        LOG_ERROR("Could not make output directory %s", Local8(output).constData());
        return false;
    }
    // The archive is unpacked into a staging folder inside the output folder (same file system, so the
    // entries can be renamed into place) and moved over only when every entry came out whole.
    QTemporaryDir staging(output + QStringLiteral("/.extracting-XXXXXX"));
    // The staging folder goes on every return, whatever a refused entry made of it (a file in its place, folders
    // without write permission).
    staging.setAutoRemove(false);
    const sStagingRemover remover{staging.path()};
    const QString stagingFolder = QFileInfo(staging.path()).canonicalFilePath();
    if (!staging.isValid() || stagingFolder.isEmpty())
    {
        LOG_ERROR("Could not make output directory %s", Local8(output).constData());
        return false;
    }
    if (!ExtractInto(archiveFilePath, stagingFolder))
    {
        return false;
    }
    QString conflict;
    if (FindConflict(stagingFolder, output, conflict))
    {
        LOG_ERROR("Could not extract %s: %s is in the way", Local8(archiveFilePath).constData(),
                  Local8(conflict).constData());
        return false;
    }
    return MoveStaged(stagingFolder, output);
}
