#include "Oru-Core/EventLog/EventLoggerController.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/EventLog/FileEventLogger.h"

cEventLoggerController::cEventLoggerController()
    : cThreadController(QThread::NormalPriority)
    , mLogger(CreateFileEventLogger())
{
    cEventLogger::Publish(mLogger, mLogger);
    StartWorker(mLogger);
}

cEventLoggerController::~cEventLoggerController()
{
    cEventLogger::Publish(nullptr, nullptr);
    // The logger's thread ends once it has handled the events and requests already sent to it; the logger is
    // deleted on its thread and writes what is unflushed.
    EndAfterPendingWork();
}

cEventLoggerController* CreateEventLoggerController()
{
    cEventLoggerController* controller = new cEventLoggerController;
    while (!controller->Logger()->IsInitialised())
    {
        SleepMs(1);
    }
    return controller;
}
