#include "updater/UpdateThread.h"

#include "updater/OperatingSystemUpdate.h"
#include "updater/OruUpdater.h"
#include "updater/USBDeviceUpdater.h"
#include "updater/UpdatePackage.h"

#include "bootloader/Shared/FolderTree.h"
#include "bootloader/Shared/MarkerFile.h"

#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QFile>

namespace
{
QString Local(const QString& consolePath)
{
    return cSystemRoot::Path(consolePath);
}

QString StickProgram(const char* name)
{
    return QString::fromLatin1(UpdatePackage::kPrograms) + QLatin1String(name);
}

struct sBoard
{
    bool (*mPresent)();
    const char* mNode;
    const char* mImage;
    void (cUpdateThread::*mBeginning)();
    void (cUpdateThread::*mUpdated)(bool);
};

// The boards in the order they are flashed.
const sBoard kBoards[] = {
    {&cOruUpdater::CheckProcessingBoardFirmwareExists, UpdatePackage::kProcessingBoardNode,
     "Oru-ProcessingBoard.bin", &cUpdateThread::BeginningProcessingBoardUpdate, &cUpdateThread::ProcessingBoardUpdated},
    {&cOruUpdater::CheckDSPBoardFirmwareExists, UpdatePackage::kDSPBoardNode, "Oru-DSPBoard.bin",
     &cUpdateThread::BeginningDSPBoardUpdate, &cUpdateThread::DSPBoardUpdated},
    {&cOruUpdater::CheckMotorFaderFirmwareExists, UpdatePackage::kMotorFaderBoardNode, "Oru-MotorFader.bin",
     &cUpdateThread::BeginningFaderBoardUpdate, &cUpdateThread::FaderBoardUpdated},
};

struct sFolderItem
{
    bool (*mPresent)();
    const char* mInstalled;
    const char* mOnStick;
    void (cUpdateThread::*mBeginning)();
    void (cUpdateThread::*mUpdated)(bool);
};

// The folder items in the order they are replaced.
const sFolderItem kFolderItems[] = {
    {&cOruUpdater::CheckHelpExists, "/home/ubuntu/Help", UpdatePackage::kHelp, &cUpdateThread::BeginningHelpUpdate,
     &cUpdateThread::HelpUpdated},
    {&cOruUpdater::CheckTranslationsExist, "/home/ubuntu/Translations", UpdatePackage::kTranslations,
     &cUpdateThread::BeginningTranslationsUpdate, &cUpdateThread::TranslationsUpdated},
    {&cOruUpdater::CheckFactoryShowsExist, "/home/ubuntu/PersistentData/Shows/Factory", UpdatePackage::kShows,
     &cUpdateThread::BeginningFactoryShowUpdate, &cUpdateThread::FactoryShowsUpdated},
    {&cOruUpdater::CheckLibraryExists, "/home/ubuntu/PersistentData/Libraries/Factory", UpdatePackage::kLibrary,
     &cUpdateThread::BeginningLibraryUpdate, &cUpdateThread::LibraryUpdated},
};

bool ReplaceFolder(const QString& onStick, const QString& installed)
{
    return cFolderTree::ReplaceDirectory(Local(onStick), Local(installed));
}
} // namespace

cUpdateThread::cUpdateThread() = default;

cUpdateThread::~cUpdateThread() = default;

void cUpdateThread::Sync()
{
    cCommandRunner::Instance().Run(QStringLiteral("sync"), QStringList(), kSyncTimeoutMs);
}

bool cUpdateThread::InstallBootloader()
{
    const QString installed = Local(QStringLiteral("/home/ubuntu/Oru-Bootloader"));
    if (!cFolderTree::ReplaceFile(Local(StickProgram("Oru-Bootloader")), installed,
                                  Local(QStringLiteral("/home/ubuntu/Oru-Bootloader-tmp"))))
    {
        // The installed boot launcher and its version file stay as they were.
        return false;
    }
    const QString version = Local(QStringLiteral("/home/ubuntu/Oru-BootloaderVersion"));
    return cFolderTree::ReplaceFile(Local(StickProgram("Oru-BootloaderVersion")), version,
                                    version + QLatin1String("-tmp"));
}

bool cUpdateThread::InstallMainFirmware()
{
    return cFolderTree::ReplaceFile(Local(StickProgram("Oru-Firmware")),
                                    Local(QStringLiteral("/home/ubuntu/Oru-Firmware")),
                                    Local(QStringLiteral("/home/ubuntu/Oru-Firmware-tmp")));
}

void cUpdateThread::Run()
{
    bool overall = true;

    const QString core = Local(QStringLiteral("/home/ubuntu/core"));
    if (QFile::exists(core))
    {
        QFile::remove(core);
    }
    Sync();

    if (cOruUpdater::CheckBootloaderExists())
    {
        emit BeginningBootloaderUpdate();
        const bool result = InstallBootloader();
        overall = overall && result;
        emit BootloaderUpdated(result);
    }
    Sync();

    if (cOruUpdater::CheckDeviceFirmwareExists())
    {
        emit BeginningMainFirmwareUpdate();
        const bool result = InstallMainFirmware();
        overall = overall && result;
        emit MainFirmwareUpdated(result);
    }

    for (const sBoard& board : kBoards)
    {
        if (!board.mPresent())
        {
            continue;
        }
        emit(this->*board.mBeginning)();
        bool result;
        {
            cUSBDeviceUpdater updater(QString::fromLatin1(board.mNode), StickProgram(board.mImage));
            result = updater.UpdateFirmware();
        }
        overall = overall && result;
        emit(this->*board.mUpdated)(result);
    }

    for (const sFolderItem& item : kFolderItems)
    {
        if (!item.mPresent())
        {
            continue;
        }
        emit(this->*item.mBeginning)();
        const bool result = ReplaceFolder(QString::fromLatin1(item.mOnStick), QString::fromLatin1(item.mInstalled));
        emit(this->*item.mUpdated)(result);
    }

    if (cOruUpdater::CheckIfQtLibrariesExist())
    {
        ReplaceFolder(QString::fromLatin1(UpdatePackage::kQtLibraries),
                      QStringLiteral("/home/ubuntu/Data/QtLibraries"));
    }

    if (cOruUpdater::CheckOperatingSystemUpdateExists())
    {
        emit BeginningOperatingSystemUpdate();
        cOperatingSystemUpdate steps([this] { emit OperatingSystemUpdating(); });
        emit OperatingSystemUpdated(steps.Run());
    }

    if (overall)
    {
        cMarkerFile::Touch(QString::fromLatin1(FirmwarePackage::kShutdownMarker));
    }
    Sync();
    emit UpdateFinished(overall);
}
