#pragma once

#include "KivNet/Core/ThreadController.h"

class cFileEventLogger;

// Runs the console's event logger on a thread of its own and publishes it as the program's event logger.
// Deleting the controller withdraws the logger and lets its thread end once it has handled what was already
// sent to it; the logger is deleted on its thread and writes what is unflushed.
class cEventLoggerController : public cThreadController
{
    Q_OBJECT

public:
    cEventLoggerController();
    ~cEventLoggerController() override;

    cFileEventLogger* Logger() const { return mLogger; }

private:
    cFileEventLogger* mLogger;
};

// Creates the controller and returns it once the logger has opened and read its log files.
cEventLoggerController* CreateEventLoggerController();
