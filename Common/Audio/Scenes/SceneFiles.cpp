/*
 * Turns scene numbers into file paths and moves scene records and recall filters between memory
 * and disk. An invalid number yields an empty name, which the path builders pass on and the read,
 * write and remove functions refuse, so callers need no range check of their own. Reads go through
 * ReadFileStart, which applies the size limit, and writes through WriteFile, which replaces a file
 * as a whole. Scene records add a version check on top of this. No state is kept between calls.
 */
#include "Common/Audio/Scenes/SceneFiles.h"

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/FileReplacement.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const QLatin1String kSceneFilePrefix("Patch");
const QLatin1String kSceneFileSuffix(".dat");
const QLatin1String kFilterFilePrefix("Filter");

QByteArray Local(const QString& path)
{
    return path.toLocal8Bit();
}
} // namespace

QString cSceneFiles::SceneFileName(UWORD scene)
{
    if (!IsSceneNumber(scene))
    {
        LOG_ERROR("Patch %d is not a valid patch number", scene);
        return QString();
    }
    return kSceneFilePrefix + QString::number(scene) + kSceneFileSuffix;
}

// Built on SceneFileName, so the range check and its log entry are shared: 7 gives
// "FilterPatch7.dat" and 501 gives an empty name.
QString cSceneFiles::FilterFileName(UWORD scene)
{
    const QString name = SceneFileName(scene);
    return name.isEmpty() ? name : kFilterFilePrefix + name;
}

// The reverse of SceneFileName, accepting just the names it can produce. "Patch12.dat" gives 12,
// while "Patch012.dat" and "Patch501.dat" give 0, which is free to mean no match because scenes
// start at 1.
UWORD cSceneFiles::SceneNumberOfFileName(const QString& name)
{
    if (!name.startsWith(kSceneFilePrefix) || !name.endsWith(kSceneFileSuffix))
    {
        return 0;
    }
    // For "Patch12.dat" this takes 11 - 5 - 4 = 2 characters from position 5.
    const QString digits = name.mid(kSceneFilePrefix.size(), name.size() - kSceneFilePrefix.size() - kSceneFileSuffix.size());
    // Three digits are enough for 500 and keep the number within a UWORD for the cast below.
    if (digits.isEmpty() || digits.size() > 3 || digits[0] == QLatin1Char('0'))
    {
        return 0;
    }
    // Only 0 to 9 pass, so signs, spaces and digits of other scripts are refused before the
    // conversion.
    for (const QChar c : digits)
    {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        {
            return 0;
        }
    }
    const UWORD scene = static_cast<UWORD>(digits.toUInt());
    return IsSceneNumber(scene) ? scene : 0;
}

QString cSceneFiles::SceneFilePath(UWORD scene)
{
    const QString name = SceneFileName(scene);
    // An empty name must stay empty; with the folder put before it, it would become the path of
    // the folder itself.
    return name.isEmpty() ? name : GetPatchesDirectory() + name;
}

QString cSceneFiles::FilterFilePath(UWORD scene)
{
    const QString name = FilterFileName(scene);
    return name.isEmpty() ? name : GetPatchesDirectory() + name;
}

QString cSceneFiles::SceneZeroFilePath()
{
    return GetPatchesDirectory() + QLatin1String(kPatchZeroFileName);
}

QString cSceneFiles::DefaultFilterFilePath()
{
    return GetDataDirectory() + QLatin1String(kDefaultSceneFilterFileName);
}

bool cSceneFiles::MakeFolder(const QString& folder)
{
    if (QDir(folder).exists() || QDir().mkpath(folder))
    {
        return true;
    }
    LOG_ERROR("Unable to create %s", Local(folder).constData());
    return false;
}

bool cSceneFiles::IsPlainFileOrAbsent(const QString& path)
{
    const QFileInfo info(path);
    // The link test comes first because exists() follows links: one that points nowhere would
    // otherwise pass as an absent file.
    if (info.isSymLink())
    {
        return false;
    }
    return !info.exists() || info.isFile();
}

bool cSceneFiles::Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isSymLink();
}

bool cSceneFiles::ReadFile(const QString& path, qint64 limit, QByteArray& bytes)
{
    qint64 size = 0;
    return ReadFileStart(path, limit, limit, bytes, size);
}

// The limit applies to the size of the whole file, the count to the bytes taken from it, so a file
// that is too large is refused even when just its start is wanted. The bytes are empty after a
// failure, and the size is 0 unless the file could be opened.
bool cSceneFiles::ReadFileStart(const QString& path, qint64 limit, qint64 count, QByteArray& bytes, qint64& size)
{
    bytes.clear();
    size = 0;
    if (path.isEmpty() || !Exists(path))
    {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return false;
    }
    size = file.size();
    if (size > limit)
    {
        LOG_ERROR("%s is larger than %lld bytes", Local(path).constData(), static_cast<long long>(limit));
        return false;
    }
    bytes = file.read(count);
    return true;
}

bool cSceneFiles::WriteFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
    {
        return false;
    }
    if (!IsPlainFileOrAbsent(path))
    {
        LOG_ERROR("%s is not a plain file and is left alone", Local(path).constData());
        return false;
    }
    QString error;
    if (!FileReplacement::WriteWhole(path, bytes, &error))
    {
        LOG_ERROR("Failed to write %s: %s", Local(path).constData(), Local(error).constData());
        return false;
    }
    return true;
}

bool cSceneFiles::CopyFile(const QString& from, const QString& to, qint64 limit)
{
    QByteArray bytes;
    // The target is written only after the source was read, so a missing or oversized source
    // leaves it as it was.
    return ReadFile(from, limit, bytes) && WriteFile(to, bytes);
}

// An absent file passes the first test, but QFile::remove then fails, so the result is false for
// it too.
bool cSceneFiles::RemoveFile(const QString& path)
{
    // A symbolic link is removed itself (never what it points to), so that one planted in place of a file
    // does not stay there for good.
    return !path.isEmpty() && (IsPlainFileOrAbsent(path) || QFileInfo(path).isSymLink()) && QFile::remove(path);
}

void cSceneFiles::RemoveLeftoversOfStores()
{
    // "Patch%d.dat", "FilterPatch%d.dat" (1 to 500) and "PatchZero.dat".
    StoredFiles::RemoveLeftoversIn(GetPatchesDirectory(), [](const QString& name) {
        // Dropping a leading "Filter" lets one parser check both kinds: "FilterPatch3.dat" becomes
        // "Patch3.dat" and gives 3.
        const QString scene = name.startsWith(kFilterFilePrefix) ? name.mid(kFilterFilePrefix.size()) : name;
        return SceneNumberOfFileName(scene) != 0 || name == QLatin1String(kPatchZeroFileName);
    });
    for (const QString& path : {DefaultFilterFilePath(), GetCopiedPatchFile(), GetCopiedPatchFilterFile()})
    {
        StoredFiles::RemoveLeftovers(path);
    }
}

bool cSceneFiles::ReadScene(const QString& path, cPatch& patch)
{
    return ReadSceneImage(path, patch, true);
}

bool cSceneFiles::ReadSceneHeader(const QString& path, cPatch& patch)
{
    return ReadSceneImage(path, patch, false);
}

// Shared by ReadScene and ReadSceneHeader, which differ in how much is read and which part of the
// record is filled. The version is checked before the record is touched.
bool cSceneFiles::ReadSceneImage(const QString& path, cPatch& patch, bool whole)
{
    QByteArray image;
    qint64 fileSize = 0;
    const qint64 count = whole ? cPatch::kMaximumFileSize : cPatch::kHeaderSizeVersion2;
    if (!ReadFileStart(path, cPatch::kMaximumFileSize, count, image, fileSize))
    {
        return false;
    }
    // Without the cast to UBYTE a first byte of 200 could turn negative where char is signed, and
    // slip past the upper limit. An empty file gives -1, which passes the version test and is left
    // for the record to judge.
    const int version = image.isEmpty() ? -1 : static_cast<UBYTE>(image[0]);
    if (version == 0 || version > cPatch::kFileVersion)
    {
        LOG_ERROR("Scene file %s refused: version %d", Local(path).constData(), version);
        return false;
    }
    if (!(whole ? patch.Deserialize(image) : patch.DeserializeHeader(image)))
    {
        return false;
    }
    // A file cut short gives its scene with the bytes it lacks read as 0.
    const ULONG header = cPatch::HeaderSize(static_cast<UBYTE>(version));
    // A header read alone says nothing about missing data, so the size of the file is compared
    // instead. If the header took 100 bytes and announced 50, a file of 120 would be logged as 120
    // of 150 and still be accepted.
    const ULONG size = static_cast<ULONG>(whole ? image.size() : fileSize);
    if (size < header + patch.GetLength())
    {
        LOG_ERROR("Scene file %s not read whole (%u of %u bytes): the bytes it lacks read as 0",
                  Local(path).constData(), static_cast<unsigned>(size), static_cast<unsigned>(header + patch.GetLength()));
    }
    return true;
}

// The record is serialized in memory first, so a failure there leaves the file on disk untouched.
bool cSceneFiles::WriteScene(const QString& path, const cPatch& patch)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return patch.Serialize(&buffer) && WriteFile(path, buffer.data());
}

// Both directions of the filter transfer and the copy of the default filter use this limit, so a
// file accepted by one is not too large for another.
qint64 cSceneFiles::MaximumFilterFileSize()
{
    return SceneSafeLayout::kLatestStatusSize;
}
