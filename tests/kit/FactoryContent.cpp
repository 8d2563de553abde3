/*
 * Mirrors a folder fixed at build time into a given root, each file keeping its relative path.
 */
#include "kit/FactoryContent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace FactoryContent
{
QString Folder()
{
    return QStringLiteral(ORU_FACTORY_CONTENT_DIR);
}

bool Install(const QString& root, bool withFactoryShow)
{
    const QString factoryShowVersion = QStringLiteral("home/ubuntu/PersistentData/Shows/Factory/Version.txt");
    const QDir content(Folder());
    // QDir takes an empty path as the current directory, which exists, so emptiness is tested
    // separately.
    if (Folder().isEmpty() || !content.exists())
    {
        return false;
    }
    bool installed = true;
    QDirIterator files(content.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        const QString file = files.next();
        if (!withFactoryShow && content.relativeFilePath(file) == factoryShowVersion)
        {
            continue;
        }
        const QString target = root + QLatin1Char('/') + content.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy never overwrites, so an existing target has to go first.
        QFile::remove(target);
        // The copy stands left of && so that one failure is remembered yet later files are still
        // copied.
        installed = QFile::copy(file, target) && installed;
    }
    return installed;
}
} // namespace FactoryContent
