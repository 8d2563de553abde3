#pragma once

#include "Oru-Core/EventLog/BaseEventLogger.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

class QFile;
class QTextStream;

// The console's event logger: the in-memory logger with a rotating text file behind it. It keeps
// "EventLog.log" open in the event-log folder, appends new events once a second, starts a new file when the
// current one has grown past 25000 bytes (keeping ".1" to ".10"), reads the newest two files back at start
// and after every rotation, deletes all logs on request and packs the event-log folder into a bzip2 tar file
// on the USB stick on request. All of it runs on the logger's thread.
//
// A line of the file is the event's date and time in the C locale ("Mon Mar 16 13:05:09 2026"), " :: " and
// the escaped text; files are Latin-1.
class cFileEventLogger : public cBaseEventLogger
{
    Q_OBJECT

public:
    static constexpr qint64 kMaximumFileSize = 25000;
    static constexpr short kRotationLimit = 10;

    cFileEventLogger(const QString& folder, const QString& fileName);
    ~cFileEventLogger() override;

    // Rotates the files from index on: the file with that suffix (none for 0) moves to the next suffix, the one
    // at the limit is deleted. Returns the name it handled.
    QString RotateFile(short index, short limit);
    // Rotates when the current file is larger than 25000 bytes. True when it rotated.
    bool RotateIfNeeded();
    // The log files in the folder (names beginning with the file name), sorted by name in reverse order.
    QStringList FindLogFiles() const;
    // Rebuilds the list from the newest older file and the current file, and reopens the current file.
    void ReadLogFiles();
    // Appends the events not yet written.
    void Flush();

    // Asks the logger's thread to copy the logs to the USB stick (any thread).
    void RequestCopyLogsToUSB();
    // Writes what is unflushed and closes the file for good; returns once that is done (any thread).
    void ReleaseFiles();

    // The name of a log bundle made at that moment, without suffix: "20260316-130509".
    static QString LogBundleBaseName(const QDateTime& time);

signals:
    void LogsFinishedCopyingToUSB();
    void RequestingCopyLogsToUSB();
    void RequestingReleaseFiles();

public slots:
    void PermanentlyRemoveAllLogsSlot() override;
    void CopyLogsToUSB();
    void RleaseFile();

protected slots:
    void InitOnThread() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool OpenCurrentFile();
    void RemoveCrashDumpsAndWarnedMarker();

    QDir mFolder;
    QString mFileName;
    QFileInfo mFileInfo;
    QFile* mFile = nullptr;
    SLONG mWrittenCount = 0;
    std::atomic<bool> mReleased{false};
};

// The logger for the event-log folder and "EventLog.log".
cFileEventLogger* CreateFileEventLogger();

// Writes one event as one line.
void WriteTraceEvent(QTextStream& stream, const sTraceEvent& event);
// Reads one line into an event; a line that is not date, " :: " and text gives an empty text and no time.
void ReadTraceEvent(QTextStream& stream, sTraceEvent& event);
