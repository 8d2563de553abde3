// Oru-Firmware: the console program. Builds the console through its application object, starts the
// dispatch and action-tick threads, marks the boot and runs the event loop; afterwards it tears everything
// down in a fixed order. SIGINT and SIGTERM stop it through the same orderly routine as a shutdown from the
// touch screen. A start that has not booted after a few seconds says what it is doing and waiting for, every few
// seconds until it has (StartupWatch).
//
//   Oru-Firmware [nodialog | surfacesim]

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/ProductVersion.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/CrashDump/CrashHandler.h"
#include "Oru-Core/EventLog/EventLoggerController.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Firmware/MainDialog.h"
#include "Oru-Firmware/OruApplication.h"
#include "Oru-Firmware/SandboxNetworkSettings.h"
#include "Oru-Firmware/ShutdownSignalWatcher.h"
#include "Platform/StartupWatch.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// A start takes about two seconds: one that takes more than this is named every so often until it boots.
constexpr int kStartReportMs = 5000;
} // namespace

int main(int argc, char** argv)
{
    InstallCrashHandler();
    StartupWatch::Begin(kStartReportMs);
    const qint64 startTime = QDateTime::currentMSecsSinceEpoch();
    cApplicationUtility::SetProgramStartTime(startTime);
    StartupWatch::Step("the application object (the display)");
    auto* application = new QApplication(argc, argv);
    char applicationName[256];
    std::snprintf(applicationName, sizeof applicationName, "%s %s", kProductName, kProductVersionText);
    QApplication::setApplicationName(QString::fromLatin1(applicationName));
    auto signalWatcher = std::make_unique<cShutdownSignalWatcher>();
    cApplicationUtility::RegisterMetaTypes();
    StartupWatch::Step("the event log");
    cEventLoggerController* eventLoggerController = CreateEventLoggerController();

    StartupWatch::Step("the network settings and the connection table");
    ApplySandboxNetworkSettings();
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    cOruApplication* oruApplication = cOruApplication::Instance();
    qInfo("Start-up status: %d", static_cast<int>(oruApplication->GetStatus()));
    StartupWatch::Step("the user-interface managers");
    cOruUIManagerHolder::Instance();
    oruApplication->StartDispatchThread();
    StartupWatch::Step("the fonts");
    cApplicationUtility::LoadApplicationFonts();

    // The first window, by the first argument compared as a whole: "nodialog" the touch screen, "surfacesim" the
    // surface simulator with the touch screen in it, anything else (or none) the developer launcher, which is
    // made here, shown and kept until the event loop has ended.
    const char* firstWindow = argc > 1 ? argv[1] : "";
    StartupWatch::Step("the first window");
    std::unique_ptr<cMainDialog> launcher;
    if (std::strcmp(firstWindow, "nodialog") == 0)
    {
        oruApplication->ShowMainUI();
    }
    else if (std::strcmp(firstWindow, "surfacesim") == 0)
    {
        oruApplication->ShowSurfaceSimulator();
    }
    else
    {
        launcher = std::make_unique<cMainDialog>(oruApplication, nullptr);
        launcher->show();
    }

    StartupWatch::Step("the action tick");
    oruApplication->StartActionTick();
    StartupWatch::End();
    qDebug() << "Booted in: " << QDateTime::currentMSecsSinceEpoch() - startTime << "ms";
    QFile bootedMarker(GetBootedMarkerFile());
    if (bootedMarker.open(QIODevice::ReadWrite))
    {
        bootedMarker.close();
    }
    qDebug() << "Booted";
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogEvent("System Started");
    }
    cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());

    // Ctrl+C and SIGTERM, the sandbox's power switch, stop the console as a shutdown from the touch screen
    // does, then the event loop ends and the tear-down below runs. A signal that came during the start is
    // handled as soon as the event loop runs.
    QObject::connect(signalWatcher.get(), &cShutdownSignalWatcher::ShutdownRequested, [] {
        cApplicationUtility::SystemShutdown();
        QCoreApplication::quit();
    });
    SetApplicationRunning(true);
    const int exitCode = QApplication::exec();
    SetApplicationRunning(false);

    // The tear-down. The application's own order is in one place: its Stop() and then its members, last to first
    // (Oru-Firmware/OruApplication.h). What main() set up for everyone goes after it:
    // 1. The launcher and its tool windows, while everything they reach stands.
    launcher.reset();
    // 2. An event loop that ended without the orderly stop (its last window was closed) takes it now: "System
    //    Shutdown" is logged, the application stops (the windows torn down, the dispatch thread and the network
    //    side stopped) and goes, and the clean-shutdown marker is written. After a stop from the touch screen or a
    //    signal it has run already.
    if (cOruApplication::ExistingInstance())
    {
        cApplicationUtility::SystemShutdown();
    }
    // 3. The windows the shutdown kept, torn down by it to plain windows.
    cOruApplication::DeleteOrphanedWindows();
    // 4. What the windows, the managers and the engine used: the pictures, the files, the fonts, then the registry
    //    and the event log.
    cGraphicsFactory::Destroy();
    cImageManager::Release();
    cFileManager::DeleteInstance();
    cApplicationUtility::RemoveApplicationFonts();
    DestroyRegistry();
    delete eventLoggerController;
    RemoveCrashHandler();
    // 5. Signals that come during the tear-down are taken and ignored: the stop is already under way.
    signalWatcher.reset();
    delete application;
    return exitCode;
}
