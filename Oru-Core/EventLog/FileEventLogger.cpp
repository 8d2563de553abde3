#include "Oru-Core/EventLog/FileEventLogger.h"

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Platform/CommandRunner.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <QThread>
#include <QTimerEvent>

namespace
{
constexpr const char* kDelimiter = " :: ";
constexpr const char* kEscapedDelimiter = "&delim;";
constexpr const char* kAmpersand = "&";
constexpr const char* kEscapedAmpersand = "&amp;";
// The standard text form of a date and time, always in the C locale.
constexpr const char* kEventTimeFormat = "ddd MMM d HH:mm:ss yyyy";
constexpr const char* kTextCodec = "ISO-8859-1";
constexpr int kSyncTimeoutMs = 30000;
// Log files may be read by anyone, written by the program's own user only.
constexpr QFile::Permissions kLogFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

QString EscapeText(const char* text)
{
    QString escaped = QString::fromLatin1(text);
    escaped.replace(QLatin1String(kAmpersand), QLatin1String(kEscapedAmpersand));
    escaped.replace(QLatin1String(kDelimiter), QLatin1String(kEscapedDelimiter));
    return escaped;
}

QString UnescapeText(QString text)
{
    text.replace(QLatin1String(kEscapedDelimiter), QLatin1String(kDelimiter));
    text.replace(QLatin1String(kEscapedAmpersand), QLatin1String(kAmpersand));
    return text;
}

// Deletes the files of the folder that match the pattern ("*.dmp").
void RemoveMatchingFiles(const QString& folder, const QString& pattern)
{
    QDir directory(folder);
    for (const QString& name : directory.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
    {
        if (!directory.remove(name))
        {
            LOG_ERROR("Unable to remove file: %s", QFile::encodeName(directory.filePath(name)).constData());
        }
    }
}

void RemoveFileIfPresent(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
    {
        LOG_ERROR("Unable to remove file: %s", QFile::encodeName(path).constData());
    }
}
} // namespace

void WriteTraceEvent(QTextStream& stream, const sTraceEvent& event)
{
    stream << QLocale::c().toString(event.mTime, QLatin1String(kEventTimeFormat)) << QLatin1String(kDelimiter)
           << EscapeText(event.mText) << '\n';
}

void ReadTraceEvent(QTextStream& stream, sTraceEvent& event)
{
    const QStringList parts = stream.readLine().split(QLatin1String(kDelimiter), Qt::KeepEmptyParts);
    if (parts.size() < 2 || parts.size() > 4)
    {
        event.mTime = QDateTime();
        event.SetText(QByteArray());
        return;
    }
    event.mTime = QLocale::c().toDateTime(parts[0], QLatin1String(kEventTimeFormat));
    event.SetText(UnescapeText(parts[1]).toLatin1());
}

cFileEventLogger* CreateFileEventLogger()
{
    return new cFileEventLogger(GetEventLogsDirectory(), QLatin1String(kEventLogFileName));
}

cFileEventLogger::cFileEventLogger(const QString& folder, const QString& fileName)
    : mFolder(folder)
    , mFileName(fileName)
    , mFileInfo(mFolder, fileName)
{
    connect(this, &cFileEventLogger::RequestingCopyLogsToUSB, this, &cFileEventLogger::CopyLogsToUSB,
            Qt::QueuedConnection);
    connect(this, &cFileEventLogger::RequestingReleaseFiles, this, &cFileEventLogger::RleaseFile,
            Qt::QueuedConnection);
}

cFileEventLogger::~cFileEventLogger()
{
    RleaseFile();
    delete mFile;
}

void cFileEventLogger::InitOnThread()
{
    mFile = new QFile(mFileInfo.filePath());
    cBaseEventLogger::InitOnThread();
    if (!mFolder.exists() && !QDir().mkpath(mFolder.absolutePath()))
    {
        LOG_ERROR("Could not create directory %s", QFile::encodeName(mFolder.absolutePath()).constData());
    }
    RotateIfNeeded();
    ReadLogFiles();
    SetInitialised();
}

QString cFileEventLogger::RotateFile(short index, short limit)
{
    QString name = mFileInfo.filePath();
    if (index != 0)
    {
        name += QLatin1Char('.') + QString::number(index);
    }
    if (QFileInfo::exists(name))
    {
        if (index < limit)
        {
            const QString next = RotateFile(static_cast<short>(index + 1), limit);
            if (!QFile::rename(name, next))
            {
                LOG_ERROR("Failed to move file while rotating event logs");
            }
        }
        else
        {
            QFile::remove(name);
        }
    }
    return name;
}

bool cFileEventLogger::RotateIfNeeded()
{
    if (!mFile)
    {
        return false;
    }
    if (!mFile->isOpen())
    {
        mFile->open(QIODevice::ReadOnly);
    }
    if (mFile->size() > kMaximumFileSize)
    {
        mFile->close();
        RotateFile(0, kRotationLimit);
        return true;
    }
    return false;
}

QStringList cFileEventLogger::FindLogFiles() const
{
    return mFolder.entryList({mFileName + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name | QDir::Reversed);
}

bool cFileEventLogger::OpenCurrentFile()
{
    if (!mFile->open(QIODevice::ReadWrite | QIODevice::Text))
    {
        LOG_ERROR("Failed to open log file");
        return false;
    }
    const qint64 size = mFile->size();
    mFile->seek(size);
    // A power cut can leave the last line torn; the next event must not be glued onto it, or its time and
    // text would be read back as part of the torn line.
    if (size > 0)
    {
        // In text mode a last '\r' reads as nothing: that line is open too.
        char last = 0;
        mFile->seek(size - 1);
        const bool read = mFile->getChar(&last);
        mFile->seek(size);
        if (!read || last != '\n')
        {
            mFile->putChar('\n');
        }
    }
    return true;
}

void cFileEventLogger::ReadLogFiles()
{
    if (!mFile)
    {
        return;
    }
    if (mFile->isOpen())
    {
        mFile->close();
    }
    const QStringList files = FindLogFiles();
    mEvents.clear();
    for (int i = qMax(0, files.size() - 2); i < files.size(); ++i)
    {
        QFile file(mFolder.filePath(files[i]));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        {
            LOG_ERROR("Could not open file %s", QFile::encodeName(files[i]).constData());
            continue;
        }
        QTextStream stream(&file);
        stream.setCodec(kTextCodec);
        // The files are Latin-1 whatever their first bytes are: a damaged file beginning with what looks like a
        // UTF-16 byte-order mark must not turn every line of it into noise.
        stream.setAutoDetectUnicode(false);
        while (!stream.atEnd())
        {
            sTraceEvent event;
            ReadTraceEvent(stream, event);
            mEvents.append(event);
        }
    }
    mWrittenCount = mEvents.size();
    if (mRecentCount > mEvents.size())
    {
        mRecentCount = mEvents.size();
    }
    if (!mReleased.load(std::memory_order_acquire))
    {
        OpenCurrentFile();
    }
}

void cFileEventLogger::Flush()
{
    if (!mFile || !mFile->isOpen())
    {
        return;
    }
    bool rotated = false;
    while (mWrittenCount < mEvents.size())
    {
        {
            QTextStream stream(mFile);
            stream.setCodec(kTextCodec);
            WriteTraceEvent(stream, mEvents[mWrittenCount]);
        }
        // The size is checked after every tenth event, so a burst cannot grow a file far past the limit.
        if (mWrittenCount % 10 == 0 && RotateIfNeeded())
        {
            OpenCurrentFile();
            rotated = true;
        }
        ++mWrittenCount;
    }
    mUnflushed = false;
    if (rotated)
    {
        ReadLogFiles();
    }
    mFile->flush();
}

void cFileEventLogger::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId || !mUnflushed)
    {
        return;
    }
    Flush();
    if (RotateIfNeeded())
    {
        ReadLogFiles();
    }
}

void cFileEventLogger::RleaseFile()
{
    if (mReleased.load(std::memory_order_acquire))
    {
        return;
    }
    if (mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
    // Everything logged before the release is written, also events whose add request is still queued.
    AddEventSlot();
    if (mUnflushed)
    {
        Flush();
        RotateIfNeeded();
    }
    if (mFile)
    {
        mFile->close();
    }
    mReleased.store(true, std::memory_order_release);
}

void cFileEventLogger::ReleaseFiles()
{
    if (QThread::currentThread() == thread())
    {
        RleaseFile();
        return;
    }
    HandOverRequest();
    emit RequestingReleaseFiles();
    while (!mReleased.load(std::memory_order_acquire) && thread()->isRunning())
    {
        SleepMs(1);
    }
}

void cFileEventLogger::RequestCopyLogsToUSB()
{
    HandOverRequest();
    emit RequestingCopyLogsToUSB();
}

void cFileEventLogger::RemoveCrashDumpsAndWarnedMarker()
{
    RemoveMatchingFiles(mFolder.absolutePath(), QFileInfo(GetCrashDumpPattern()).fileName());
    RemoveFileIfPresent(GetStackTraceWarnedMarkerFile());
}

void cFileEventLogger::PermanentlyRemoveAllLogsSlot()
{
    if (mFile && mFile->isOpen())
    {
        mFile->close();
    }
    for (const QString& name : FindLogFiles())
    {
        if (!mFolder.remove(name))
        {
            LOG_ERROR("Unable to remove file: %s", QFile::encodeName(mFolder.filePath(name)).constData());
        }
    }
    // A fresh, empty current file that only the program's own user may write.
    QFile fresh(mFileInfo.filePath());
    if (fresh.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        fresh.close();
        fresh.setPermissions(kLogFilePermissions);
    }
    else
    {
        LOG_ERROR("Failed to open log file");
    }
    RemoveFileIfPresent(GetCoreDumpFile());
    RemoveCrashDumpsAndWarnedMarker();
    cBaseEventLogger::PermanentlyRemoveAllLogsSlot();
    ReadLogFiles();
}

QString cFileEventLogger::LogBundleBaseName(const QDateTime& time)
{
    const QLocale c = QLocale::c();
    return c.toString(time.date(), QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
           c.toString(time.time(), QStringLiteral("hhmmss"));
}

void cFileEventLogger::CopyLogsToUSB()
{
    if (mUnflushed)
    {
        Flush();
    }
    const QString usbRoot = cFileManager::Instance()->GetUSBRootPath();
    const QString target =
        usbRoot + GetUSBEventLogsDirectory() + LogBundleBaseName(QDateTime::currentDateTime()) + QStringLiteral(".tar");
    // The crash dumps are handed over with the bundle: they leave the console only when it was written. Without
    // a stick root the bundle would land in the working folder, so nothing is written then.
    if (!usbRoot.isEmpty() &&
        cArchiveManager::Archive(mFolder.absolutePath(), target, cArchiveManager::COMPRESSION_BZIP2, nullptr))
    {
        RemoveCrashDumpsAndWarnedMarker();
    }
    else
    {
        LOG_ERROR("Could not copy the event logs to %s", QFile::encodeName(target).constData());
    }
    cCommandRunner::Instance().Run(QStringLiteral("sync"), QStringList(), kSyncTimeoutMs);
    emit LogsFinishedCopyingToUSB();
}
