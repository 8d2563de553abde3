#pragma once

class QObject;

// The logging interface every part of the program uses. The console's logger runs on a thread of its
// own and publishes itself here; before it exists (and after it is gone) Instance() is null and the
// log routines only print.
class cEventLogger
{
public:
    virtual void LogEvent(const char* text) = 0;
    virtual void LogEventAlias(const char* text) = 0;
    virtual void LogErrorEvent(const char* text) = 0;
    virtual bool HasErrorEvent() = 0;
    virtual void PermanentlyRemoveAllLogs() = 0;
    virtual ~cEventLogger();

    // The published logger; when none exists, writes the debug line "Event Logger has not been
    // created yet!" and returns null.
    static cEventLogger* Instance();

    // The same logger as a framework object, for connecting to its signals; null when none exists.
    static QObject* InstanceObject();

    // Publishes (or, with nulls, withdraws) the logger. Called by the logger's controller.
    static void Publish(cEventLogger* logger, QObject* object);
};
