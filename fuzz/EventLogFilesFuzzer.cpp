// Fuzz target: the event-log files with any contents, read back by the file event logger as it starts
// (cFileEventLogger: the rotation check, the two newest files read line by line into events, the current file
// reopened for appending), then an event logged, flushed and the files read back once more.
//
// The input: a byte whose low two bits plus one give the number of files, then for each file a byte choosing
// its name ("EventLog.log", ".1", ".2", ".10", "EventLog.logX"; modulo 5) and its counted contents.
//
// Besides the sanitizers, the run checks that every event read holds a terminated text, that the historic list
// has no more events than the two newest files have lines, that the event logged afterwards is in the recent
// list and in the files when they are read again, and that a current file past the size limit was rotated.

#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
const char* const kSuffixes[] = {"", ".1", ".2", ".10", "X"};
const char kNewEvent[] = "Fuzz & event :: after start";

QList<sTraceEvent> AskHistoric(cFileEventLogger& logger)
{
    QList<sTraceEvent> events;
    auto connection = QObject::connect(&logger, &cBaseEventLogger::HistoricEventList,
                                       [&](QList<sTraceEvent> list, UWORD, UWORD, UWORD) { events = list; });
    logger.RequestHistoricEventList(0, 0, 0);
    QCoreApplication::sendPostedEvents(&logger);
    QObject::disconnect(connection);
    return events;
}

QList<sTraceEvent> AskRecent(cFileEventLogger& logger)
{
    QList<sTraceEvent> events;
    auto connection = QObject::connect(&logger, &cBaseEventLogger::RecentEventList,
                                       [&](QList<sTraceEvent> list, UWORD, UWORD, UWORD) { events = list; });
    logger.RequestRecentEventList(0, 0, 0);
    QCoreApplication::sendPostedEvents(&logger);
    QObject::disconnect(connection);
    return events;
}

void CheckTexts(const QList<sTraceEvent>& events)
{
    for (const sTraceEvent& event : events)
    {
        if (::strnlen(event.mText, sTraceEvent::kTextSize) >= static_cast<size_t>(sTraceEvent::kTextSize))
        {
            FuzzSupport::Fail("an event read from the files holds an unterminated text");
        }
    }
}

bool HasNewEvent(const QList<sTraceEvent>& events)
{
    for (const sTraceEvent& event : events)
    {
        if (std::strcmp(event.mText, kNewEvent) == 0)
        {
            return true;
        }
    }
    return false;
}

std::unique_ptr<cFileEventLogger> StartLogger()
{
    std::unique_ptr<cFileEventLogger> logger(CreateFileEventLogger());
    QMetaObject::invokeMethod(logger.get(), "InitOnThread", Qt::DirectConnection);
    if (!logger->IsInitialised())
    {
        FuzzSupport::Fail("the logger did not start");
    }
    return logger;
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    RegisterTraceEventMetaTypes();
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cTempSystemRoot root;
    const QDir folder(GetEventLogsDirectory());
    folder.mkpath(QStringLiteral("."));
    const int files = (input.Byte() & 0x03) + 1;
    for (int f = 0; f < files; ++f)
    {
        const char* suffix = kSuffixes[input.Byte() % 5];
        QFile file(folder.filePath(QStringLiteral("EventLog.log") + QLatin1String(suffix)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        {
            FuzzSupport::Fail("a log file could not be written");
        }
        file.write(input.Counted());
    }
    const QString current = folder.filePath(QStringLiteral("EventLog.log"));
    const bool oversized = QFileInfo(current).size() > cFileEventLogger::kMaximumFileSize;

    // The files the logger reads: the last two names in reverse name order, after a rotation and before it
    // makes a current file that is missing (or was rotated away).
    const bool currentKept = QFileInfo::exists(current) && !oversized;
    std::unique_ptr<cFileEventLogger> logger = StartLogger();
    if (oversized && !QFileInfo::exists(current + QStringLiteral(".1")))
    {
        FuzzSupport::Fail("a current file past the size limit was not rotated");
    }
    QStringList names = folder.entryList({QStringLiteral("EventLog.log*")}, QDir::Files | QDir::Hidden,
                                         QDir::Name | QDir::Reversed);
    if (!currentKept)
    {
        names.removeAll(QStringLiteral("EventLog.log"));
    }
    int lines = 0;
    for (int i = qMax(0, names.size() - 2); i < names.size(); ++i)
    {
        QFile file(folder.filePath(names[i]));
        if (file.open(QIODevice::ReadOnly))
        {
            const QByteArray bytes = file.readAll();
            lines += bytes.count('\n') + bytes.count('\r') + 1;
        }
    }
    const QList<sTraceEvent> historic = AskHistoric(*logger);
    CheckTexts(historic);
    if (historic.size() > lines)
    {
        FuzzSupport::Fail("more events were read than the files have lines");
    }

    logger->LogEvent(kNewEvent);
    QCoreApplication::sendPostedEvents(logger.get());
    if (!HasNewEvent(AskRecent(*logger)))
    {
        FuzzSupport::Fail("an event logged after the start is not among the recent events");
    }
    logger->ReleaseFiles();
    logger.reset();

    logger = StartLogger();
    const QList<sTraceEvent> again = AskHistoric(*logger);
    CheckTexts(again);
    if (!HasNewEvent(again))
    {
        FuzzSupport::Fail("an event logged after the start was not read back from the files");
    }
    logger->ReleaseFiles();
    logger.reset();
}
