// Fuzz target: archives as they come on a USB stick or from another unit (any format and compression libarchive
// reads), extracted by the archive manager into a fresh folder.
//
// Input: the first byte chooses whether the output folder already holds a few entries (bit 0: a file, a folder
// with a file, and a link to the file); the rest is the archive file. Every run works in a fresh folder
// ("run") inside the target's own temporary folder, beside a canary file; afterwards the run folder is removed.
//
// Checks besides the sanitizers: nothing appears outside the output folder (the temporary folder holds only the
// canary and the run folder, the run folder only the archive and the output folder); the canary and the archive
// keep their contents and the canary gets no second name; no symbolic link in the output leads out of it; no
// entry keeps a set-user-id, set-group-id or sticky bit or another owner; and a failed extraction leaves the
// output folder as it was.

#include "FuzzTarget.h"

#include "Oru-Core/UIModel/Storage/ArchiveExtractionRules.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "kit/EventCapture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace
{
using FuzzSupport::ReadFile;
using FuzzSupport::WriteFile;

const QByteArray kCanaryContents = "canary: nothing may write here\n";

// The target's own temporary folder, removed when the process ends.
QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/oru-archive-fuzz-XXXXXX"));
    return folder;
}

QString WorkPath(const QString& name)
{
    return WorkFolder().path() + QLatin1Char('/') + name;
}

QStringList Names(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Every entry below a folder (links not followed) with what it is: its type, permission bits and owner, and
// the contents of a file or the target of a link.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        {
            continue;
        }
        QByteArray description = QByteArray::number(status.st_mode, 8) + ' ' + QByteArray::number(status.st_uid);
        if (S_ISREG(status.st_mode))
        {
            description += ' ' + QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Md5).toHex();
        }
        else if (S_ISLNK(status.st_mode))
        {
            description += ' ' + QFile::encodeName(QFileInfo(path).symLinkTarget());
        }
        entries.insert(path.mid(folder.size()), description);
    }
    return entries;
}

// Where a path leads when every symbolic link on it is followed, as the kernel would (components that do not
// exist are taken as they are written). Empty for a loop of links.
QString Resolve(const QString& path)
{
    QStringList pending = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved;
    for (int hops = 0; !pending.isEmpty();)
    {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
        {
            continue;
        }
        if (part == QLatin1String(".."))
        {
            resolved = resolved.left(qMax(0, resolved.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        const QString next = resolved + QLatin1Char('/') + part;
        const QFileInfo info(next);
        if (!info.isSymLink())
        {
            resolved = next;
            continue;
        }
        if (++hops > 40)
        {
            return QString();
        }
        QByteArray raw(4096, '\0');
        const ssize_t length = ::readlink(QFile::encodeName(next).constData(), raw.data(), raw.size());
        if (length <= 0)
        {
            return QString();
        }
        const QString written = QFile::decodeName(raw.left(static_cast<int>(length)));
        if (written.startsWith(QLatin1Char('/')))
        {
            resolved.clear();
        }
        pending = written.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return resolved.isEmpty() ? QStringLiteral("/") : resolved;
}

void CheckOutput(const QString& output)
{
    const QString prefix = output + QLatin1Char('/');
    QDirIterator it(output, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        if (it.fileName().startsWith(QLatin1String(".extracting-")) && it.fileInfo().isDir() &&
            QFileInfo(path).path() == output)
        {
            FuzzSupport::Fail("the staging folder was left behind");
        }
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        {
            continue;
        }
        if (!S_ISLNK(status.st_mode) && (status.st_mode & 07000) != 0)
        {
            FuzzSupport::Fail("an extracted entry kept a set-user-id, set-group-id or sticky bit");
        }
        if (status.st_uid != ::geteuid())
        {
            FuzzSupport::Fail("an extracted entry kept the archive's owner");
        }
        if (S_ISLNK(status.st_mode))
        {
            const QString target = Resolve(path);
            if (!target.isEmpty() && target != output && !target.startsWith(prefix))
            {
                FuzzSupport::Fail("a symbolic link in the output leads out of the output folder");
            }
        }
    }
}

// The entries the output folder may already hold.
void Prepopulate(const QString& output)
{
    QDir().mkpath(output + QStringLiteral("/d"));
    WriteFile(output + QStringLiteral("/a"), "a file that was here before\n");
    WriteFile(output + QStringLiteral("/d/b"), "another one\n");
    QFile::link(QStringLiteral("a"), output + QStringLiteral("/l"));
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    if (!WorkFolder().isValid() || !WriteFile(WorkPath(QStringLiteral("canary")), kCanaryContents))
    {
        FuzzSupport::Fail("the work folder could not be made");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    const bool prepopulate = (input.Byte() & 1) != 0;
    const QByteArray archive = input.Rest();

    cEventCapture events;
    const QString run = WorkPath(QStringLiteral("run"));
    const QString archivePath = run + QStringLiteral("/archive.tar");
    const QString output = run + QStringLiteral("/out");
    if (!QDir().mkpath(run) || !WriteFile(archivePath, archive))
    {
        FuzzSupport::Fail("the run folder could not be made");
    }
    if (prepopulate)
    {
        Prepopulate(output);
    }
    const QMap<QString, QByteArray> before = Snapshot(output);

    const bool extracted = cArchiveManager::Extract(archivePath, output);

    if (Names(WorkFolder().path()) != QStringList({QStringLiteral("canary"), QStringLiteral("run")}) ||
        Names(run) != QStringList({QStringLiteral("archive.tar"), QStringLiteral("out")}))
    {
        FuzzSupport::Fail("an entry appeared outside the output folder");
    }
    struct stat canary;
    if (ReadFile(WorkPath(QStringLiteral("canary"))) != kCanaryContents ||
        ::lstat(QFile::encodeName(WorkPath(QStringLiteral("canary"))).constData(), &canary) != 0 ||
        canary.st_nlink != 1)
    {
        FuzzSupport::Fail("the file beside the run folder was changed or linked");
    }
    if (ReadFile(archivePath) != archive)
    {
        FuzzSupport::Fail("the extraction changed the archive");
    }
    CheckOutput(output);
    if (!extracted && Snapshot(output) != before)
    {
        FuzzSupport::Fail("a failed extraction changed the output folder");
    }
    if (!ArchiveExtractionRules::RemoveTree(run))
    {
        FuzzSupport::Fail("the run folder could not be removed");
    }
}
