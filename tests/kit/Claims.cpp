/*
 * Holds a claim as the open, locked descriptor of a file named after it; closing the descriptor is
 * the whole release, and the file stays on disk.
 */
#include "kit/Claims.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int Claims::Claim(const QString& folderName, const QString& name)
{
    const QString folder = QDir::temp().filePath(folderName);
    if (!QDir().mkpath(folder))
    {
        return kUnclaimable;
    }
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        return kUnclaimable;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting; any flock failure is reported as
    // kTaken.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(descriptor);
        return kTaken;
    }
    return descriptor;
}

void Claims::Release(int claim)
{
    if (claim >= 0)
    {
        ::close(claim);
    }
}
