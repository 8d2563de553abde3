/*
 * Runs the system shutdown as one fixed sequence, with the application's own steps supplied
 * beforehand as function pointers in a file-wide copy. After a log entry the running flag falls
 * and the dispatch thread stops; only then are the connection table and the application taken
 * down. The crash handler functions do nothing.
 */
#include "Oru-Firmware/StandIns/ApplicationUtility.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/EventLogger.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "Platform/CommandRunner.h"

#include <QFile>

namespace
{
sApplicationShutdownSteps gSteps;
} // namespace

void InstallCrashHandler()
{
}

void RemoveCrashHandler()
{
}

void cApplicationUtility::SetApplicationShutdownSteps(const sApplicationShutdownSteps& steps)
{
    gSteps = steps;
}

void cApplicationUtility::SystemShutdown()
{
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogEvent("System Shutdown");
    }
    SetApplicationRunning(false);
    // A step left null is skipped.
    if (gSteps.mStopDispatchThread)
    {
        gSteps.mStopDispatchThread();
    }
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        table->DeleteLostCommsControllers();
    }
    cNetworkConnection::Destroy();
    if (gSteps.mDestroyApplication)
    {
        gSteps.mDestroyApplication(false);
    }
    QFile marker(GetShutdownMarkerFile());
    // Opening for writing is enough to create the marker; it stays empty.
    if (marker.open(QIODevice::WriteOnly))
    {
        marker.close();
    }
    if (cFileEventLogger* fileLogger = qobject_cast<cFileEventLogger*>(cEventLogger::InstanceObject()))
    {
        fileLogger->ReleaseFiles();
    }
    // Runs last, so that the marker and the released log files are covered.
    cCommandRunner::Instance().Run(QStringLiteral("sync"), QStringList(), 30000);
}
