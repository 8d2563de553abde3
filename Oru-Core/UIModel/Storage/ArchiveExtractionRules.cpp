#include "Oru-Core/UIModel/Storage/ArchiveExtractionRules.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace
{
// The kind of thing at the path, not following a link there.
enum class eKind
{
    Missing,
    Folder,
    File,
    Other // a symbolic link or a special file
};

eKind KindOf(const QByteArray& path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
    {
        return eKind::Missing;
    }
    if (S_ISDIR(status.st_mode))
    {
        return eKind::Folder;
    }
    return S_ISREG(status.st_mode) ? eKind::File : eKind::Other;
}

// True when every folder between the root and the last component of the clean name is a real folder; with
// mayBeMissing, a folder that is not there yet (nor anything below it) is accepted too.
bool FoldersAreReal(const QString& root, const QStringList& parts, bool mayBeMissing)
{
    QByteArray path = QFile::encodeName(root);
    for (int i = 0; i + 1 < parts.size(); ++i)
    {
        path += '/' + QFile::encodeName(parts[i]);
        const eKind kind = KindOf(path);
        if (kind == eKind::Missing && mayBeMissing)
        {
            return true;
        }
        if (kind != eKind::Folder)
        {
            return false;
        }
    }
    return true;
}

QList<QByteArray> ListFolder(const QByteArray& path)
{
    QList<QByteArray> names;
    if (DIR* folder = ::opendir(path.constData()))
    {
        while (const struct dirent* item = ::readdir(folder))
        {
            const QByteArray name(item->d_name);
            if (name != "." && name != "..")
            {
                names.append(name);
            }
        }
        ::closedir(folder);
    }
    return names;
}

bool RemoveTreeAt(const QByteArray& path)
{
    const eKind kind = KindOf(path);
    if (kind == eKind::Missing)
    {
        return errno == ENOENT;
    }
    if (kind != eKind::Folder)
    {
        return ::unlink(path.constData()) == 0;
    }
    // A folder unpacked without write or search permission is opened up so that its entries can go.
    ::chmod(path.constData(), S_IRWXU);
    bool removed = true;
    for (const QByteArray& name : ListFolder(path))
    {
        removed = RemoveTreeAt(path + '/' + name) && removed;
    }
    return ::rmdir(path.constData()) == 0 && removed;
}
} // namespace

QString ArchiveExtractionRules::CleanEntryName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
    {
        return QString();
    }
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        if (part == QLatin1String(".."))
        {
            return QString();
        }
        if (part != QLatin1String("."))
        {
            kept.append(part);
        }
    }
    return kept.join(QLatin1Char('/'));
}

bool ArchiveExtractionRules::LinkStaysInside(const QString& cleanName, const QByteArray& target)
{
    if (target.isEmpty() || target.startsWith('/'))
    {
        return false;
    }
    // The link's folder lies this many real folders below the root.
    int climbable = cleanName.count(QLatin1Char('/'));
    bool descending = false;
    for (const QByteArray& part : target.split('/'))
    {
        if (part.isEmpty() || part == ".")
        {
            continue;
        }
        if (part != "..")
        {
            descending = true;
        }
        else if (descending || --climbable < 0)
        {
            return false;
        }
    }
    return true;
}

bool ArchiveExtractionRules::PathAvoidsLinks(const QString& root, const QString& cleanName)
{
    return FoldersAreReal(root, cleanName.split(QLatin1Char('/')), /*mayBeMissing=*/true);
}

bool ArchiveExtractionRules::IsPlainFile(const QString& root, const QString& cleanName)
{
    return FoldersAreReal(root, cleanName.split(QLatin1Char('/')), /*mayBeMissing=*/false) &&
           KindOf(QFile::encodeName(root + QLatin1Char('/') + cleanName)) == eKind::File;
}

bool ArchiveExtractionRules::RemoveTree(const QString& path)
{
    return !path.isEmpty() && RemoveTreeAt(QFile::encodeName(path));
}
