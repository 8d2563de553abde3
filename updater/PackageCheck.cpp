// The updater's check of the firmware package on the USB stick, run once a second by the window's timer.

#include "updater/ImageWidget.h"
#include "updater/OruUpdater.h"
#include "updater/OruUpdaterForm.h"
#include "updater/UpdatePackage.h"

#include "bootloader/Shared/FirmwareChecksum.h"
#include "bootloader/Shared/MarkerFile.h"
#include "bootloader/Shared/ProgramExit.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace
{
QString StickPath(const QString& consolePath)
{
    return cSystemRoot::Path(consolePath);
}

QString ProgramFile(const char* name)
{
    return StickPath(QString::fromLatin1(UpdatePackage::kPrograms) + QLatin1String(name));
}

// True when every path exists; an entry of any kind counts.
bool ProgramFilesExist(const char* first, const char* second)
{
    return QFileInfo::exists(ProgramFile(first)) && QFileInfo::exists(ProgramFile(second));
}

bool StickEntryExists(const char* folder, const char* name)
{
    return QFileInfo::exists(StickPath(QString::fromLatin1(folder) + QLatin1Char('/') + QLatin1String(name)));
}

bool StickFolderExists(const char* folder)
{
    return QFileInfo(StickPath(QString::fromLatin1(folder))).isDir();
}

} // namespace

bool cOruUpdater::CheckDeviceFirmwareExists()
{
    return ProgramFilesExist("Oru-Firmware", "Oru-FirmwareVersion");
}

bool cOruUpdater::CheckDSPBoardFirmwareExists()
{
    return ProgramFilesExist("Oru-DSPBoardVersion", "Oru-DSPBoard.bin");
}

bool cOruUpdater::CheckProcessingBoardFirmwareExists()
{
    return ProgramFilesExist("Oru-ProcessingBoardVersion", "Oru-ProcessingBoard.bin");
}

bool cOruUpdater::CheckMotorFaderFirmwareExists()
{
    return ProgramFilesExist("Oru-MotorFader.bin", "Oru-MotorFaderVersion");
}

bool cOruUpdater::CheckHelpExists()
{
    return StickEntryExists(UpdatePackage::kHelp, "Version.txt");
}

bool cOruUpdater::CheckTranslationsExist()
{
    return StickFolderExists(UpdatePackage::kTranslations);
}

bool cOruUpdater::CheckFactoryShowsExist()
{
    return StickEntryExists(UpdatePackage::kShows, "Version.txt");
}

bool cOruUpdater::CheckBootloaderExists()
{
    return ProgramFilesExist("Oru-Bootloader", "Oru-BootloaderVersion");
}

bool cOruUpdater::CheckLibraryExists()
{
    return StickEntryExists(UpdatePackage::kLibrary, "Version.txt");
}

bool cOruUpdater::CheckOperatingSystemUpdateExists()
{
    return StickEntryExists(UpdatePackage::kOperatingSystem, "Version.txt");
}

bool cOruUpdater::CheckIfQtLibrariesExist()
{
    return StickFolderExists(UpdatePackage::kQtLibraries);
}

QStringList cOruUpdater::GetFileList(const QString& folder)
{
    // Links are left out, as the copy leaves them out: the digest covers exactly what gets installed, and a
    // link back into the tree cannot make the walk run without end.
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
    {
        if (!sub.isSymLink())
        {
            files += GetFileList(sub.absoluteFilePath());
        }
    }
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    {
        if (!file.isSymLink())
        {
            files << file.absoluteFilePath();
        }
    }
    return files;
}

QByteArray cOruUpdater::PackageDigest()
{
    QStringList files = GetFileList(StickPath(QString::fromLatin1(FirmwarePackage::kPackageFolder)));
    files.sort(Qt::CaseSensitive);
    return cFirmwareChecksum::DigestOfFiles(files);
}

// The items of the package, in the order in which the check handles them.
struct cOruUpdater::sPackageItem
{
    bool (*mPresent)();
    int mRow;
    QString cOruUpdater::*mCurrentVersion;
    const char* mOfferedVersionFile; // relative to the package folder
};

const cOruUpdater::sPackageItem cOruUpdater::kPackageItems[] = {
    {&cOruUpdater::CheckDeviceFirmwareExists, kRowMainFirmware, &cOruUpdater::mCurrentMainFirmwareVersion,
     "Oru-Firmware/Oru-FirmwareVersion"},
    {&cOruUpdater::CheckMotorFaderFirmwareExists, kRowFaderBoard, &cOruUpdater::mCurrentFaderBoardVersion,
     "Oru-Firmware/Oru-MotorFaderVersion"},
    {&cOruUpdater::CheckProcessingBoardFirmwareExists, kRowProcessingBoard,
     &cOruUpdater::mCurrentProcessingBoardVersion, "Oru-Firmware/Oru-ProcessingBoardVersion"},
    {&cOruUpdater::CheckDSPBoardFirmwareExists, kRowDSPBoard, &cOruUpdater::mCurrentDSPBoardVersion,
     "Oru-Firmware/Oru-DSPBoardVersion"},
    {&cOruUpdater::CheckHelpExists, kRowHelp, &cOruUpdater::mCurrentHelpVersion, "Help/Version.txt"},
    {&cOruUpdater::CheckTranslationsExist, kRowTranslations, &cOruUpdater::mCurrentMainFirmwareVersion,
     "Oru-Firmware/Oru-FirmwareVersion"},
    {&cOruUpdater::CheckFactoryShowsExist, kRowFactoryShows, &cOruUpdater::mCurrentFactoryShowsVersion,
     "Shows/Version.txt"},
    {&cOruUpdater::CheckBootloaderExists, kRowBootloader, &cOruUpdater::mCurrentBootloaderVersion,
     "Oru-Firmware/Oru-BootloaderVersion"},
    {&cOruUpdater::CheckLibraryExists, kRowFactoryLibraries, &cOruUpdater::mCurrentFactoryLibrariesVersion,
     "Library/Version.txt"},
    {&cOruUpdater::CheckOperatingSystemUpdateExists, kRowOperatingSystem,
     &cOruUpdater::mCurrentOperatingSystemVersion, "OS/Version.txt"},
};

void cOruUpdater::TimerFired()
{
    const QString usbMarker = QString::fromLatin1(FirmwarePackage::kUSBPresentMarker);
    if (!cMarkerFile::Exists(usbMarker))
    {
        // The program ends when control returns to the event loop; the poll still runs to its end.
        cProgramExit::Quit();
    }

    const QString packageFolder = QString::fromLatin1(FirmwarePackage::kPackageFolder);
    const bool packageGood =
        QFileInfo(StickPath(packageFolder)).isDir() &&
        cFirmwareChecksum::Matches(StickPath(QString::fromLatin1(UpdatePackage::kChecksumFile)), PackageDigest());

    if (packageGood)
    {
        bool anyPresent = false;
        for (const sPackageItem& item : kPackageItems)
        {
            const bool present = item.mPresent();
            ui->SetRowVisible(item.mRow, present);
            if (!present)
            {
                continue;
            }
            anyPresent = true;
            const sUpdaterRowWidgets widgets = ui->Row(item.mRow);
            widgets.mOldVersion->setText((this->*item.mCurrentVersion).simplified());
            widgets.mNewVersion->setText(
                ReadVersionFile(packageFolder + QLatin1Char('/') + QLatin1String(item.mOfferedVersionFile))
                    .simplified());
            widgets.mStatus->SetPixmap(mTickPixmap);
        }
        if (anyPresent)
        {
            ui->mStatusLabel->setText(tr("Firmware found, press Update to continue"));
            ui->mUpdateButton->setEnabled(true);
            return;
        }
    }
    else
    {
        HideAllRows();
    }

    if (!cMarkerFile::Exists(usbMarker))
    {
        ui->mStatusLabel->setText(tr("Insert USB key to update firmware"));
    }
    else if (!packageGood)
    {
        ui->mStatusLabel->setText(tr("Corrupt firmware found, please re-download"));
    }
    else
    {
        ui->mStatusLabel->setText(tr("No firmware found, please re-download"));
    }
    ui->mUpdateButton->setEnabled(false);
}
