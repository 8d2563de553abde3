/*
 * Represents one show file by its path, location and display name, the name being the file name
 * without its extension. It renames the file on disk and checks proposed names before they become
 * paths.
 */
#include "Oru-Core/Common/Show.h"

#include <QDir>
#include <QFile>

cShow::cShow(const QFileInfo& fileInfo, eShowLocation location) : mFileInfo(fileInfo), mLocation(location)
{
    UpdateName();
}

void cShow::UpdateName()
{
    const QString fileName = mFileInfo.fileName();
    mName = fileName.left(fileName.size() - static_cast<int>(qstrlen(kExtension)));
}

bool cShow::Rename(const QString& newName)
{
    const QString newPath = mFileInfo.absolutePath() + QLatin1Char('/') + newName + QLatin1String(kExtension);
    // QFile::rename does not overwrite an existing file. On failure the stored path and name stay
    // as they were.
    if (!QFile::rename(mFileInfo.absoluteFilePath(), newPath))
    {
        return false;
    }
    mFileInfo = QFileInfo(newPath);
    UpdateName();
    return true;
}

bool cShow::IsNameLessThan(const cShow* first, const cShow* second)
{
    // Names differing only in case count as equal for sorting.
    return first->mName.toLower() < second->mName.toLower();
}

bool cShow::IsSafeName(const QString& name, const QString& folder)
{
    if (name.isEmpty() || name.size() > kMaximumNameLength || name.startsWith(QLatin1Char('.')) ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
    {
        return false;
    }
    for (const QChar character : name)
    {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
        {
            return false;
        }
    }
    // Both paths are cleaned before they are compared, so a trailing slash on the folder makes no
    // difference; the resulting file must lie directly in that folder.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString resolved = QDir::cleanPath(QDir(folder).absoluteFilePath(name + QLatin1String(kExtension)));
    return QFileInfo(resolved).absolutePath() == base;
}
