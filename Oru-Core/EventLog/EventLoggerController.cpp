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
    // Events and requests already queued for the logger are handled before its thread ends.
    if (Thread()->isRunning())
    {
        QMetaObject::invokeMethod(mLogger, [] {}, Qt::BlockingQueuedConnection);
    }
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
