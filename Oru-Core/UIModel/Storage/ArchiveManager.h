#pragma once

#include <QString>
#include <QStringList>

class cBzip2BlockCache;

// Told how far an archive has been written. The caller owns the listener.
class cArchiveProgressListener
{
public:
    virtual void ArchiveProgress(qint64 bytesWritten, qint64 bytesTotal) = 0;
    virtual void ArchiveFinished() = 0;
    virtual ~cArchiveProgressListener();
};

// Packs a folder into one tar file and unpacks tar files into a folder. Written archives are ustar,
// uncompressed or bzip2-compressed; reading takes every format and compression libarchive reads. bzip2 archives
// are one standard stream of 900 kB blocks compressed several at once (cParallelBzip2Stream); bzip2 files are
// read several blocks at once (cParallelBzip2Reader), other files through libarchive alone.
//
// Extraction is kept inside the output folder: entries with absolute paths or ".." components, entries naming
// the folder itself ("."), entries written through a symbolic link, links that could resolve out of the folder
// (see ArchiveExtractionRules), hard links to anything but a plain file and special files are refused, owners
// are never restored, and the archive is unpacked into a staging folder first, which is removed on every return,
// so that a damaged or refused archive leaves the output folder as it was. Extraction does not change the
// process's working folder.
class cArchiveManager
{
public:
    enum eCompressionType
    {
        COMPRESSION_NONE = 0,
        COMPRESSION_BZIP2 = 1
    };

    cArchiveManager() = delete;

    // Packs every file and folder below the input folder; entry names start with the folder's own name.
    // The archive's suffix is made "tar" or "tar.bz2" to match the compression and its folder is created.
    // True when the whole archive was written. A bzip2 archive written with a block cache takes the blocks that
    // the last archive written with it had and begins its blocks with entries (cParallelBzip2Stream).
    static bool Archive(const QString& inputDirectory, const QString& archiveFilePath, eCompressionType compression,
                        cArchiveProgressListener* listener, cBzip2BlockCache* cache = nullptr);

    // Packs the listed files and folders under the given entry names (same order). totalBytes is the sum of
    // the files' sizes, for the progress reports.
    static bool Archive(const QStringList& InputFilePathList, qint64 totalBytes, const QStringList& ArchiveFilePathList,
                        const QString& archiveFilePath, eCompressionType compression,
                        cArchiveProgressListener* listener, cBzip2BlockCache* cache = nullptr);

    // Unpacks the archive into the output folder (created when missing); existing files of the same names are
    // replaced. True when the whole archive was extracted; on false the output folder is unchanged.
    static bool Extract(const QString& archiveFilePath, const QString& outputDirectory);

    // "tar" or "tar.bz2"; empty for an unknown type.
    static QString GetExtension(eCompressionType compression);

    // The archive path with its complete suffix replaced by the extension of the compression type.
    static QString FixExtension(const QString& archiveFilePath, eCompressionType compression);

private:
    static QStringList ListFilesRecursively(const QString& directory, qint64& totalBytes);
    static void ListFolder(const QString& directory, QStringList& paths, qint64& totalBytes);
    static QStringList MakeRelativePaths(const QStringList& paths, const QString& baseDirectory);
};
