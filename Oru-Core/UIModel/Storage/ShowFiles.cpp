/*
 * Provides the file handling that show members share: building paths, copying by hard link,
 * checking names, and turning values into text lines and back. The copying helpers go through
 * LinkOrCopy, while MoveFolderFiles renames first. cHeldFile takes a file from the file manager
 * when constructed and releases it for the same requester when destroyed, turning syncing off for
 * files under WorkFolder.
 */
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

namespace ShowFiles
{
QString WorkFolder()
{
    return QDir::cleanPath(GetTempDirectory() + QStringLiteral("Show"));
}

QString MemberFilePath(const QDir& showFolder, const char* subfolder, const char* fileName)
{
    return showFolder.absolutePath() + QLatin1Char('/') + QLatin1String(subfolder) + QLatin1Char('/') +
           QLatin1String(fileName);
}

void CopyIntoMember(const QDir& showFolder, const char* subfolder, const QString& fromPath, const char* fileName)
{
    const QString folder = showFolder.absoluteFilePath(QLatin1String(subfolder));
    QDir().mkpath(folder);
    LinkOrCopy(fromPath, folder + QLatin1Char('/') + QLatin1String(fileName));
}

bool LinkOrCopy(const QString& fromPath, const QString& toPath)
{
    // A hard link copies no data; it fails across file systems and when toPath exists, and the
    // code below then decides.
    if (::link(QFile::encodeName(fromPath).constData(), QFile::encodeName(toPath).constData()) == 0)
    {
        return true;
    }
    QFile from(fromPath);
    QFile to(toPath);
    // The existence test keeps WriteOnly from truncating a file already there, which is one reason
    // the link may have failed.
    if (QFileInfo::exists(toPath) || !from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
    {
        return false;
    }
    const QByteArray bytes = from.readAll();
    const bool copied = to.write(bytes) == bytes.size() && to.setPermissions(from.permissions());
    to.close();
    if (!copied)
    {
        // After a short write or refused permissions, no partial file may stay behind that looks
        // like a copy.
        QFile::remove(toPath);
    }
    return copied;
}

bool IsSafeFileName(const QString& name, const QString& folder, const QString& extension, int maximumLength)
{
    if (name.isEmpty() || name.size() > maximumLength || name.startsWith(QLatin1Char('.')) ||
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
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString resolved = QDir::cleanPath(QDir(folder).absoluteFilePath(name + extension));
    // Both paths are cleaned before the comparison, so a name passes only when its file would lie
    // directly in the folder, not in a subfolder or above it.
    return QFileInfo(resolved).absolutePath() == base;
}

QString StatusLine(const UBYTE* bytes, int count)
{
    QString line;
    // Four characters are the most that one byte needs, as in "255,".
    line.reserve(count * 4);
    for (int i = 0; i < count; ++i)
    {
        line += QString::number(bytes[i]);
        line += QLatin1Char(',');
    }
    return line;
}

std::vector<UBYTE> ParseStatusLine(const QString& line)
{
    QStringList parts = line.split(QLatin1Char(','));
    // For "1,0,12," the split gives four parts, the last one empty; a line without a comma has a
    // single part and so gives no bytes.
    parts.removeLast();
    std::vector<UBYTE> bytes;
    bytes.reserve(static_cast<size_t>(parts.size()));
    for (const QString& part : qAsConst(parts))
    {
        bytes.push_back(static_cast<UBYTE>(part.toInt() & 0xFF));
    }
    return bytes;
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

bool ReadBoolLine(QTextStream& stream)
{
    return stream.readLine() == QLatin1String("true");
}

UWORD ReadWordLine(QTextStream& stream)
{
    // A number above the range wraps: 65537 gives 1.
    return static_cast<UWORD>(stream.readLine().toInt() & 0xFFFF);
}

void CopyFolderFiles(const QString& fromFolder, const QString& toFolder)
{
    QDir().mkpath(toFolder);
    const QFileInfoList entries =
        QDir(fromFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
    {
        LinkOrCopy(entry.absoluteFilePath(), toFolder + QLatin1Char('/') + entry.fileName());
    }
}

void MoveFolderFiles(const QString& fromFolder, const QString& toFolder)
{
    QDir().mkpath(toFolder);
    const QFileInfoList entries =
        QDir(fromFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
    {
        const QString target = toFolder + QLatin1Char('/') + entry.fileName();
        // Neither QFile::rename nor QFile::copy overwrites, so a file already at the target keeps
        // its content and the source stays where it is.
        if (QFileInfo::exists(target) || !QFile::rename(entry.absoluteFilePath(), target))
        {
            QFile::copy(entry.absoluteFilePath(), target);
        }
    }
}
} // namespace ShowFiles

// The prefix test includes the slash, so a sibling folder whose name merely begins like the work
// folder's does not count as part of it. The manager may give no file, which leaves mFile null.
cHeldFile::cHeldFile(const QString& path, void* requester)
    : mFile(cFileManager::Instance()->GetFile(sFileDef{path, false}, requester)), mRequester(requester)
{
    // The work folder is packed into an archive that is synced before it is put in place, and removed again: its
    // files need not wait for the disk one by one.
    if (mFile && QDir::cleanPath(path).startsWith(ShowFiles::WorkFolder() + QLatin1Char('/')))
    {
        mFile->SetSynced(false);
    }
}

cHeldFile::~cHeldFile()
{
    if (mFile)
    {
        cFileManager::Instance()->ReleaseFile(mFile, mRequester);
    }
}

bool cHeldFile::ReadVersion(UBYTE& version)
{
    return mFile && mFile->ReadVersion(version);
}

QTextStream& cHeldFile::Stream()
{
    // Needs a file: test the object or use a successful ReadVersion first, since mFile is not
    // checked here.
    return *mFile->GetTextStream();
}

void cHeldFile::Rewrite(UBYTE version, const std::function<void(QTextStream&)>& write)
{
    if (mFile)
    {
        mFile->Rewrite(version, write);
    }
}
