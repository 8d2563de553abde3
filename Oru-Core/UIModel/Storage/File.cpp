/*
 * Holds a file's whole content in a memory buffer on which both a text and a data stream work.
 * Open loads the buffer, and Store writes it back as a whole when it differs from mStored, the
 * content last known to be on disk. Store runs on Release, Truncate and destruction, while Flush
 * only moves text from the stream into the buffer. Text waits in the stream until flushed, so it
 * must be flushed before the buffer's position or data is used.
 */
#include "Oru-Core/UIModel/Storage/File.h"

#include "KivNet/Core/LogRoutines.h"
#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{
// The Qt 4.6 format, for binary files.
constexpr int kDataStreamVersion = 12;

// Replaces the file whole (a temporary file beside it renamed over it), leaving the syncing to the system.
bool WriteUnsynced(const QString& path, const QByteArray& bytes, QString* error)
{
    // The temporary file lies in the same folder because rename works only within one file system.
    // There it swaps the name in one step, so a reader finds either the old content or the new.
    const QString temporary = path + QStringLiteral(".writing");
    QFile file(temporary);
    // The permissions a synced replacement gives: those of the file it replaces, else read-write for the owner and
    // readable for the others.
    const QFileInfo target(path);
    const QFileDevice::Permissions permissions =
        target.exists() ? target.permissions()
                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther;
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.setPermissions(permissions) &&
                         file.write(bytes) == bytes.size();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
    {
        *error = written ? QStringLiteral("not renamed") : file.errorString();
        QFile::remove(temporary);
        return false;
    }
    return true;
}
} // namespace

// Existence is asked before Open, whose read-write mode creates a missing file.
cFile::cFile(const sFileDef& definition)
    : mFileName(definition.mPath), mBinary(definition.mBinary), mExisted(QFile::exists(definition.mPath))
{
    Open();
}

cFile::~cFile()
{
    if (mContent.isOpen())
    {
        Store();
    }
    // The streams let go of the buffer before it is closed, so neither is left working on a closed
    // device.
    mTextStream.setDevice(nullptr);
    mDataStream.setDevice(nullptr);
    mContent.close();
}

bool cFile::EnsureDirectoryExists(const QString& filePath)
{
    const QString folder = QFileInfo(filePath).path();
    QDir directory(folder);
    return directory.exists() || directory.mkpath(QStringLiteral("."));
}

void cFile::Open()
{
    if (!mExisted)
    {
        EnsureDirectoryExists(mFileName);
    }
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (!mBinary)
    {
        // Line ends are translated at the buffer only. The file itself is opened without Text, so
        // mStored holds the bytes as they are on disk.
        mode |= QIODevice::Text;
    }
    // Opened read-write so that a missing file is made as before; the streams then work on its content.
    QFile file(mFileName);
    if (!file.open(QIODevice::ReadWrite))
    {
        LOG_ERROR("Cannot open: %s, %d, - %s", mFileName.toLocal8Bit().constData(), static_cast<int>(file.error()),
                  file.errorString().toLocal8Bit().constData());
    }
    else
    {
        mStored = file.readAll();
        mContent.setData(mStored);
        mContent.open(mode);
    }
    mExisted = file.exists();
    mTextStream.setDevice(&mContent);
    // This codec maps each byte to one character, so any byte read as text can be written back
    // unchanged.
    mTextStream.setCodec("ISO-8859-1");
    mDataStream.setDevice(&mContent);
    mDataStream.setVersion(kDataStreamVersion);
}

// The requester is only an address to compare. The holder may acquire again, but nothing is
// counted, so one Release frees the file.
bool cFile::Acquire(void* requester)
{
    if (mHolder && mHolder != requester)
    {
        return false;
    }
    mHolder = requester;
    if (!mContent.isOpen())
    {
        Open();
    }
    return true;
}

bool cFile::Release(void* requester)
{
    if (requester != mHolder)
    {
        return false;
    }
    mHolder = nullptr;
    if (mContent.isOpen())
    {
        Store();
        // Closing makes the next Acquire load the file from disk again, including changes made
        // there in the meantime.
        mContent.close();
    }
    return true;
}

void cFile::Rewind()
{
    // The stream goes first: its seek writes pending text at the old position and drops what it
    // had read ahead.
    mTextStream.seek(0);
    mContent.reset();
}

QStringList cFile::ReadRemainingLines(bool* lastLineEnded)
{
    QStringList lines;
    if (!mContent.isOpen())
    {
        *lastLineEnded = true;
        return lines;
    }
    while (!mTextStream.atEnd())
    {
        lines.append(mTextStream.readLine());
    }
    *lastLineEnded = lines.isEmpty() || mContent.data().endsWith('\n');
    return lines;
}

void cFile::Truncate()
{
    if (!mContent.isOpen())
    {
        return;
    }
    // Without this flush the position would not yet include the waiting text, and the cut would
    // fall too early.
    mTextStream.flush();
    mContent.buffer().truncate(static_cast<int>(mContent.pos()));
    Store();
}

void cFile::Flush()
{
    mTextStream.flush();
}

void cFile::Store()
{
    mTextStream.flush();
    // A file that was only read causes no disk write. After a failed write mStored stays as it
    // was, so the next Store tries again.
    if (mContent.data() == mStored)
    {
        return;
    }
    QString error;
    if (!(mSynced ? FileReplacement::WriteWhole(mFileName, mContent.data(), &error)
                  : WriteUnsynced(mFileName, mContent.data(), &error)))
    {
        LOG_ERROR("Cannot store: %s - %s", mFileName.toLocal8Bit().constData(), error.toLocal8Bit().constData());
        return;
    }
    mStored = mContent.data();
}

void cFile::WriteVersion(UBYTE version)
{
    if (!mContent.isOpen())
    {
        LOG_ERROR("Cannot write version to unopened file");
        return;
    }
    Rewind();
    mTextStream << kVersionStart << static_cast<unsigned>(version) << kVersionEnd << '\n';
    mTextStream.flush();
}

// New content is written over the old from the start. If 30 bytes replace 50, the last 20 of the
// old ones remain until Truncate cuts them off and stores the result.
void cFile::Rewrite(UBYTE version, const std::function<void(QTextStream&)>& write)
{
    WriteVersion(version);
    write(mTextStream);
    Flush();
    Truncate();
}

bool cFile::ReadVersion(UBYTE& version)
{
    if (!mContent.isOpen())
    {
        LOG_ERROR("Cannot read version from unopened file");
        return false;
    }
    // On success the stream stands at the line after the version. Without a version line it
    // returns to this position, so the caller can read on as if nothing had been tried.
    const qint64 position = mTextStream.pos();
    if (position != 0)
    {
        Rewind();
    }
    QString line = mTextStream.readLine();
    const QString start = QLatin1String(kVersionStart);
    const QString end = QLatin1String(kVersionEnd);
    if (line.startsWith(start) && line.endsWith(end))
    {
        line.remove(start);
        line.remove(end);
        version = static_cast<UBYTE>(line.toInt() & 0xFF);
        return true;
    }
    mTextStream.seek(position);
    return false;
}
