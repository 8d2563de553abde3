/*
 * Tests for and creates marker files, putting the system root in front of each console path before
 * the disk is used.
 */
#include "bootloader/Shared/MarkerFile.h"

#include "Platform/SystemRoot.h"

#include <QFile>

bool cMarkerFile::Exists(const QString& consolePath)
{
    return QFile::exists(cSystemRoot::Path(consolePath));
}

bool cMarkerFile::Touch(const QString& consolePath)
{
    QFile file(cSystemRoot::Path(consolePath));
    const bool opened = file.open(QIODevice::ReadWrite);
    // Closing a file that failed to open does nothing, so no branch is needed.
    file.close();
    return opened;
}

bool cMarkerFile::CreateEmpty(const QString& consolePath)
{
    QFile file(cSystemRoot::Path(consolePath));
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.close();
    return opened;
}
