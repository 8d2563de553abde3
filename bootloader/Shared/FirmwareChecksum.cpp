#include "bootloader/Shared/FirmwareChecksum.h"

#include <QCryptographicHash>
#include <QFile>

namespace
{
constexpr qint64 kReadPiece = 1024;

bool AddFile(QCryptographicHash& hash, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return false;
    }
    const qint64 size = file.size();
    char piece[kReadPiece];
    while (file.pos() < size)
    {
        const qint64 got = file.read(piece, kReadPiece);
        if (got <= 0)
        {
            return false;
        }
        hash.addData(piece, static_cast<int>(got));
    }
    return true;
}
} // namespace

QByteArray cFirmwareChecksum::DigestOfFiles(const QStringList& files)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& path : files)
    {
        if (!AddFile(hash, path))
        {
            return QByteArray();
        }
    }
    return hash.result().toHex();
}

QByteArray cFirmwareChecksum::ReadChecksumFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return QByteArray();
    }
    QByteArray text = file.read(kDigestLength);
    return text.size() == kDigestLength ? text : QByteArray();
}

bool cFirmwareChecksum::Matches(const QString& checksumPath, const QByteArray& digest)
{
    if (digest.size() != kDigestLength)
    {
        return false;
    }
    return ReadChecksumFile(checksumPath) == digest;
}
