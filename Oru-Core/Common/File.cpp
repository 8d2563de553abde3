/*
 * Wraps a settings file and the text stream over it, with one holder at a time. The constructor
 * opens the file; Release closes it and a later Acquire opens it again. Text waits in the stream's
 * own buffer, so each method that moves, cuts or closes the file first makes the stream write it
 * out.
 */
#include "Oru-Core/Common/File.h"

#include "KivNet/Core/LogRoutines.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// The Qt 4.6 format, for binary files.
constexpr int kDataStreamVersion = 12;
} // namespace

cFile::cFile(const sFileDef& definition)
    : mFileName(definition.mPath), mBinary(definition.mBinary), mExisted(QFile::exists(definition.mPath)),
      mFile(definition.mPath)
{
    Open();
}

cFile::~cFile()
{
    // Detaching the stream flushes its pending text, so this has to come before the file is
    // closed.
    mTextStream.setDevice(nullptr);
    mDataStream.setDevice(nullptr);
    if (mFile.isOpen())
    {
        mFile.close();
    }
}

bool cFile::EnsureDirectoryExists(const QString& filePath)
{
    const QString folder = QFileInfo(filePath).path();
    QDir directory(folder);
    // mkpath(".") creates the folder itself with its parents: for "a/b/c.txt" that is "a/b".
    return directory.exists() || directory.mkpath(QStringLiteral("."));
}

void cFile::Open()
{
    if (!mExisted)
    {
        // Opening read-write creates a missing file but not its folders.
        EnsureDirectoryExists(mFileName);
    }
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (!mBinary)
    {
        mode |= QIODevice::Text;
    }
    if (!mFile.open(mode))
    {
        LOG_ERROR("Cannot open: %s, %d, - %s", mFileName.toLocal8Bit().constData(), static_cast<int>(mFile.error()),
                  mFile.errorString().toLocal8Bit().constData());
    }
    mExisted = mFile.exists();
    mTextStream.setDevice(&mFile);
    // setDevice resets the codec, so the codec has to be set after it on each opening.
    mTextStream.setCodec("ISO-8859-1");
    mDataStream.setDevice(&mFile);
    mDataStream.setVersion(kDataStreamVersion);
}

// A null mHolder means the file is free. True only says that the requester holds it; IsOpen tells
// whether opening worked.
bool cFile::Acquire(void* requester)
{
    if (mHolder && mHolder != requester)
    {
        return false;
    }
    mHolder = requester;
    if (!mFile.isOpen())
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
    if (mFile.isOpen())
    {
        mTextStream.flush();
        mFile.close();
    }
    return true;
}

void cFile::Rewind()
{
    // The stream's seek also drops text it has read ahead, which moving the file alone would leave
    // behind.
    mTextStream.seek(0);
    mFile.reset();
}

void cFile::Truncate()
{
    // Flushing first makes the file position count the buffered text: 40 bytes written over a
    // 100-byte file cut it to 40.
    mTextStream.flush();
    mFile.resize(mFile.pos());
}

void cFile::Flush()
{
    mTextStream.flush();
    mFile.flush();
}

void cFile::WriteVersion(UBYTE version)
{
    if (!mFile.isOpen())
    {
        LOG_ERROR("Cannot write version to unopened file");
        return;
    }
    Rewind();
    // The cast makes version 7 come out as a digit, not as a character code. Only these bytes are
    // overwritten; the rest of the file stays.
    mTextStream << kVersionStart << static_cast<unsigned>(version) << kVersionEnd << '\n';
    mTextStream.flush();
}

bool cFile::ReadVersion(UBYTE& version)
{
    if (!mFile.isOpen())
    {
        LOG_ERROR("Cannot read version from unopened file");
        return false;
    }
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
        // Only the low byte is kept, so 258 reads as 2. Text that is not a number reads as 0 and
        // still counts as success.
        version = static_cast<UBYTE>(line.toInt() & 0xFF);
        return true;
    }
    mTextStream.seek(position);
    return false;
}
