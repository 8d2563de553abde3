/*
 * Derives a show's name from the file name of its archive and keeps the two in step when the
 * archive is renamed.
 */
#include "Oru-Core/UIModel/Storage/Show.h"

#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QDir>
#include <QFile>

cShow::cShow(const QFileInfo& fileInfo, eShowLocation location) : mFileInfo(fileInfo), mLocation(location)
{
    UpdateName();
}

void cShow::UpdateName()
{
    const QString fileName = mFileInfo.fileName();
    // Cuts the 8 characters of the extension: "Hall.tar.bz2" has 12, so "Hall" remains.
    mName = fileName.left(fileName.size() - static_cast<int>(qstrlen(kExtension)));
}

bool cShow::Rename(const QString& newName)
{
    const QString newPath = mFileInfo.absolutePath() + QLatin1Char('/') + newName + QLatin1String(kExtension);
    if (!QFile::rename(mFileInfo.absoluteFilePath(), newPath))
    {
        return false;
    }
    // Reached only after a successful rename, so a refusal leaves path and name as they were.
    mFileInfo = QFileInfo(newPath);
    UpdateName();
    return true;
}

bool cShow::IsNameLessThan(const cShow* first, const cShow* second)
{
    return first->mName.toLower() < second->mName.toLower();
}

bool cShow::IsSafeName(const QString& name, const QString& folder)
{
    return ShowFiles::IsSafeFileName(name, folder, QLatin1String(kExtension), kMaximumNameLength);
}
