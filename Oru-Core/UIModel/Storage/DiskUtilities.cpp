/*
 * Asks the system about free space, has buffers written out and clears folders. Both space
 * functions go through one statvfs call and report 0 when it fails. Both removing functions share
 * RemoveEntries, which carries on after a failure so that as much as possible is removed.
 */
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"

#include "KivNet/Core/LogRoutines.h"
#include "Platform/CommandRunner.h"

#include <QDir>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace
{
constexpr int kCommandTimeoutMs = 30000;

// The file system's figures in bytes; false when it cannot be asked.
bool AskFileSystem(const QString& path, double& available, double& used)
{
    struct statvfs figures = {};
    if (statvfs(QFile::encodeName(path).constData(), &figures) != 0)
    {
        return false;
    }
    const double unit = static_cast<double>(figures.f_frsize);
    // f_bavail leaves out blocks reserved for the superuser, while f_bfree includes them. With 100
    // blocks, 10 free and 5 available, 90 are used and the ratio is 5 / 95, not 5 / 100.
    available = static_cast<double>(figures.f_bavail) * unit;
    used = static_cast<double>(figures.f_blocks - figures.f_bfree) * unit;
    return true;
}

// Removes every entry of the folder; false when something stayed.
bool RemoveEntries(const QString& folder)
{
    bool allGone = true;
    QDir directory(folder);
    // Hidden and System bring in dot files and broken links; left unlisted, they would make the
    // later rmdir fail.
    const QFileInfoList entries = directory.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo& entry : entries)
    {
        // isDir follows links, so without the second test the contents of a linked folder
        // elsewhere would be deleted.
        if (entry.isDir() && !entry.isSymLink())
        {
            // Only the top folder takes its emptied parents with it.
            const bool emptied = RemoveEntries(entry.absoluteFilePath());
            if (!QDir().rmdir(entry.absoluteFilePath()))
            {
                LOG_ERROR("Unable to remove directory: %s", entry.absoluteFilePath().toLocal8Bit().constData());
                allGone = false;
            }
            allGone = allGone && emptied;
        }
        else if (!QFile::remove(entry.absoluteFilePath()))
        {
            LOG_ERROR("Unable to remove file: %s", entry.absoluteFilePath().toLocal8Bit().constData());
            allGone = false;
        }
    }
    return allGone;
}
} // namespace

void SyncDisk()
{
    cCommandRunner::Instance().Run(QStringLiteral("sync"), {}, kCommandTimeoutMs);
}

qint64 GetAvailableDiskSpace(const QString& path)
{
    double available = 0;
    double used = 0;
    return AskFileSystem(path, available, used) ? static_cast<qint64>(available / 1024.0) : 0;
}

float GetFreeDiskSpaceRatio(const QString& path)
{
    double available = 0;
    double used = 0;
    // The sum is 0 on file systems that report no blocks, and would be the divisor below.
    if (!AskFileSystem(path, available, used) || available + used <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(available) / (static_cast<float>(used) + static_cast<float>(available));
}

void RecursivelyRemoveDirectory(const QString& folder)
{
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
    {
        return;
    }
    RemoveEntries(folder);
    QDir directory(folder);
    // rmpath fails on a folder that is not empty, so entries left by RemoveEntries show up here
    // and its result is not needed.
    if (directory.exists() && !QDir().rmpath(directory.absolutePath()))
    {
        LOG_ERROR("Unable to remove directory: %s", folder.toLocal8Bit().constData());
    }
}

bool EmptyDirectory(const QString& folder)
{
    if (!QDir().mkpath(folder))
    {
        return false;
    }
    return RemoveEntries(folder);
}
