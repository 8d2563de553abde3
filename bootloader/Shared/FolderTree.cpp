#include "bootloader/Shared/FolderTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{
constexpr QDir::Filters kListed = QDir::NoDotAndDotDot;

QFileInfoList Entries(const QString& path, QDir::Filters kind)
{
    return QDir(path).entryInfoList(kind | kListed, QDir::Name | QDir::IgnoreCase);
}

bool EntryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

void cFolderTree::DeleteDirectory(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isSymLink())
    {
        QFile::remove(folder);
        return;
    }
    for (const QFileInfo& sub : Entries(folder, QDir::Dirs))
    {
        if (sub.isSymLink())
        {
            QFile::remove(sub.absoluteFilePath());
        }
        else
        {
            DeleteDirectory(sub.absoluteFilePath());
        }
    }
    for (const QFileInfo& file : Entries(folder, QDir::Files))
    {
        QFile::remove(file.absoluteFilePath());
    }
    QDir().rmdir(folder);
}

bool cFolderTree::CopyDirectory(const QString& source, const QString& target)
{
    bool copied = QFileInfo(source).isDir();
    for (const QFileInfo& sub : Entries(source, QDir::Dirs))
    {
        if (!sub.isSymLink())
        {
            copied = CopyDirectory(source + QLatin1Char('/') + sub.fileName(),
                                   target + QLatin1Char('/') + sub.fileName()) &&
                     copied;
        }
    }
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
    {
        return false;
    }
    for (const QFileInfo& file : Entries(source, QDir::Files))
    {
        if (!file.isSymLink())
        {
            copied = QFile::copy(file.absoluteFilePath(), target + QLatin1Char('/') + file.fileName()) && copied;
        }
    }
    return copied;
}

bool cFolderTree::RenameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool cFolderTree::ReplaceFile(const QString& source, const QString& destination, const QString& temporary)
{
    RemoveTree(temporary);
    if (!QFile::copy(source, temporary))
    {
        RemoveTree(temporary);
        return false;
    }
    if (!RenameOver(temporary, destination))
    {
        RemoveTree(temporary);
        return false;
    }
    return true;
}

bool cFolderTree::ReplaceDirectory(const QString& source, const QString& installed)
{
    const QString folder = QDir::cleanPath(installed);
    const QString fresh = folder + QLatin1String(".new");
    const QString previous = folder + QLatin1String(".old");
    RemoveTree(fresh);
    if (!CopyDirectory(source, fresh))
    {
        RemoveTree(fresh);
        return false;
    }
    RemoveTree(previous);
    const bool hadPrevious = EntryExists(folder);
    if (hadPrevious && !RenameOver(folder, previous))
    {
        RemoveTree(fresh);
        return false;
    }
    if (!RenameOver(fresh, folder))
    {
        if (hadPrevious)
        {
            RenameOver(previous, folder);
        }
        RemoveTree(fresh);
        return false;
    }
    RemoveTree(previous);
    return true;
}

void cFolderTree::RemoveTree(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
    {
        QDir(path).removeRecursively();
    }
    else if (EntryExists(path))
    {
        QFile::remove(path);
    }
}
