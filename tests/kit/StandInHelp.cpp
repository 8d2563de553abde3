/*
 * Copies the build's help archive and version file into a given system root, stopping at the first
 * failure, which can leave one file already copied.
 */
#include "kit/StandInHelp.h"

#include <QDir>
#include <QFile>

QString StandInHelpFolder()
{
    return QStringLiteral(ORU_HELP_SET_DIR);
}

bool InstallStandInHelp(const QString& root)
{
    const QDir from(StandInHelpFolder());
    const QDir to(root + QStringLiteral("/home/ubuntu/Help"));
    if (!QDir().mkpath(to.path()))
    {
        return false;
    }
    for (const char* name : {"en_GB.tar.gz", "Version.txt"})
    {
        const QString target = to.filePath(QString::fromLatin1(name));
        // QFile::copy never overwrites, so an earlier copy has to go first.
        QFile::remove(target);
        if (!QFile::copy(from.filePath(QString::fromLatin1(name)), target))
        {
            return false;
        }
    }
    return true;
}
