/*
 * Compares the version text stored at the last start with the running one and removes saved state
 * that belongs to other firmware. The comparison alone touches no file; the check acts on its
 * result and then stores the running text.
 */
#include "Oru-Firmware/FirmwareHistory.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace
{
// The part of the version text that names the version ("V1.63"); the rest is the revision.
constexpr std::size_t kVersionLength = 5;

void RemoveMemoryImages()
{
    for (const QString& image : {GetAudioCoreSRAMFile(), GetSurfaceSRAMFile(), GetFXSRAMFile()})
    {
        QFile::remove(image);
    }
}

void RemoveSceneFolder()
{
    QDir(GetPatchesDirectory()).removeRecursively();
}
} // namespace

eFirmwareVersionChange CompareFirmwareVersions(const QByteArray& stored, const char* running)
{
    // QByteArray::constData ends with a zero byte, so the text stops at the first zero byte of the file.
    const char* text = stored.constData();
    // With "V1.63" stored, "V1.64" differs in the fifth character and is another version, while
    // "V1.63b" differs only after it and is a revision. An empty file differs at once.
    if (std::strncmp(text, running, kVersionLength) != 0)
    {
        return FIRMWARE_VERSION_CHANGED;
    }
    return std::strcmp(text, running) != 0 ? FIRMWARE_REVISION_CHANGED : FIRMWARE_VERSION_SAME;
}

eFirmwareVersionChange CheckFirmwareHistory(const char* runningVersion)
{
    QFile history(GetFirmwareHistoryFile());
    // Opening can create the file but not its folder.
    QDir().mkpath(QFileInfo(history).absolutePath());
    if (!history.open(QIODevice::ReadWrite | QIODevice::Text))
    {
        LOG_ERROR("Couldn't open firmware history: %s", qPrintable(history.errorString()));
        RemoveMemoryImages();
        RemoveSceneFolder();
        return FIRMWARE_HISTORY_UNREADABLE;
    }
    const eFirmwareVersionChange change = CompareFirmwareVersions(history.readAll(), runningVersion);
    if (change == FIRMWARE_VERSION_CHANGED)
    {
        RemoveMemoryImages();
    }
    if (change != FIRMWARE_VERSION_SAME)
    {
        // Removal comes before the rewrite: if the program stops in between, the old text remains
        // and the next start removes again.
        RemoveSceneFolder();
        const qint64 length = static_cast<qint64>(std::strlen(runningVersion));
        // readAll left the position at the end.
        history.seek(0);
        history.write(runningVersion, length);
        history.resize(length);
    }
    history.close();
    return change;
}
