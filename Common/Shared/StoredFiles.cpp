/*
 * Keeps copies of stored files that could not be read whole and deletes the temporary files that
 * interrupted stores leave. KeepUnread picks a copy name and writes the bytes, and
 * KeepUnreadAndReport adds the log line. Both public removal routines share RemoveMatching and
 * differ in how they decide that a name is a leftover. They must not run while a store is
 * replacing one of these files, as its temporary name has the same pattern.
 */
#include "Common/Shared/StoredFiles.h"

#include "KivNet/Core/LogRoutines.h"
#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// Copies kept beside one file before the oldest would have to go.
constexpr int kMostKeptCopies = 100;
// The replacement's temporary name: the file's name, a dot and six letters.
constexpr int kLeftoverSuffixLength = 7;

QByteArray Local(const QString& text)
{
    return text.toLocal8Bit();
}

// readAll() has no failure result of its own, so the error state is checked afterwards. On false,
// bytes may hold part of the file.
bool ReadAll(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return false;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The size is tested first so that at(0) is valid. The kept copy's suffix is itself a dot and six
// letters and has to be ruled out by name, or the clean-up would delete kept copies.
bool IsLeftoverSuffix(const QStringRef& suffix)
{
    if (suffix.size() != kLeftoverSuffixLength || suffix.at(0) != QLatin1Char('.') ||
        suffix == QLatin1String(StoredFiles::kUnreadSuffix))
    {
        return false;
    }
    for (int i = 1; i < suffix.size(); ++i)
    {
        const QChar c = suffix.at(i);
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
        {
            return false;
        }
    }
    return true;
}

QStringList RemoveMatching(const QString& folder, const std::function<bool(const QString&)>& isLeftover)
{
    QStringList removed;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isSymLink() || !isLeftover(entry.fileName()))
        {
            continue;
        }
        const QString path = entry.absoluteFilePath();
        // A file that cannot be removed is passed over: it is neither logged nor part of the
        // result.
        if (QFile::remove(path))
        {
            LOG_EVENT("Removing %s left by an interrupted store", Local(path).constData());
            removed.append(path);
        }
    }
    return removed;
}
} // namespace

namespace StoredFiles
{
QString KeepUnread(const QString& path)
{
    QByteArray bytes;
    if (!ReadAll(path, bytes))
    {
        return QString();
    }
    // Tries .unread, then .unread.1 and on to .unread.99. The first free name is written; a copy
    // with the same bytes is used again, so meeting the same damaged file twice adds nothing. When
    // every name is taken by other contents, the result is empty and no earlier copy is replaced.
    for (int n = 0; n < kMostKeptCopies; ++n)
    {
        const QString copy = path + QLatin1String(kUnreadSuffix) + (n == 0 ? QString() : QStringLiteral(".%1").arg(n));
        // Tested before exists(), which follows links and reports a dangling one as missing.
        if (QFileInfo(copy).isSymLink())
        {
            continue;
        }
        if (!QFileInfo::exists(copy))
        {
            return FileReplacement::WriteWhole(copy, bytes) ? copy : QString();
        }
        QByteArray kept;
        if (ReadAll(copy, kept) && kept == bytes)
        {
            return copy;
        }
    }
    return QString();
}

QString KeepUnreadAndReport(const QString& path, const char* kind, const QString& why, const QString& taken)
{
    const QString copy = KeepUnread(path);
    const QString where = copy.isEmpty() ? QStringLiteral("no copy could be kept") : QStringLiteral("a copy is kept as ") + copy;
    LOG_ERROR("%s file %s not read whole (%s): %s; %s", kind, Local(path).constData(), Local(why).constData(),
              Local(taken).constData(), Local(where).constData());
    return copy;
}

bool IsLeftoverOf(const QString& fileName, const QString& storedName)
{
    return fileName.size() == storedName.size() + kLeftoverSuffixLength && fileName.startsWith(storedName) &&
           IsLeftoverSuffix(fileName.midRef(storedName.size()));
}

QStringList RemoveLeftovers(const QString& path)
{
    const QFileInfo stored(path);
    const QString name = stored.fileName();
    return RemoveMatching(stored.absolutePath(),
                          [&name](const QString& fileName) { return IsLeftoverOf(fileName, name); });
}

QStringList RemoveLeftoversIn(const QString& folder, const std::function<bool(const QString& name)>& isStored)
{
    return RemoveMatching(folder, [&isStored](const QString& fileName) {
        // A name of seven characters or fewer leaves no stored name in front of the suffix. For
        // a.set.QwErTy, isStored is asked about a.set.
        if (fileName.size() <= kLeftoverSuffixLength ||
            !IsLeftoverSuffix(fileName.midRef(fileName.size() - kLeftoverSuffixLength)))
        {
            return false;
        }
        return isStored(fileName.left(fileName.size() - kLeftoverSuffixLength));
    });
}
} // namespace StoredFiles
