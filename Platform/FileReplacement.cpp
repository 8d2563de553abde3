#include "Platform/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{
QByteArray Local(const QString& path)
{
    return QFile::encodeName(path);
}

void SetError(QString* error, const QString& text)
{
    if (error)
    {
        *error = text;
    }
}

QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Flushes what the kernel holds of an open path (a file or a folder) to the disk.
bool SyncPath(const QString& path, int flags)
{
    const int fd = ::open(Local(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
} // namespace

namespace FileReplacement
{
bool SyncFolder(const QString& folder)
{
    return SyncPath(folder.isEmpty() ? QStringLiteral(".") : folder, O_RDONLY | O_DIRECTORY);
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // The temporary file lies in the path's folder (an unnamed one where the file system has them); commit
    // flushes it to the disk before it renames it over the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    {
        SetError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    // The new file is in place; a folder that cannot be synced (a file system without that) keeps it as well.
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool MoveIntoPlace(const QString& staged, const QString& target, QString* error)
{
    if (!SyncPath(staged, O_RDONLY))
    {
        SetError(error, QStringLiteral("not synced: ") + ErrnoText());
        return false;
    }
    if (std::rename(Local(staged).constData(), Local(target).constData()) != 0)
    {
        SetError(error, QStringLiteral("not renamed: ") + ErrnoText());
        return false;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}
} // namespace FileReplacement
