// Fuzz target: a USB stick with a firmware package of any shape, as the updater's package check, the boot
// launcher's stick check (the updater beside its checksum), the board flashing and the update thread read it: the
// checksum files, the version files, the package tree (files, folders and links, among them links that loop) and a
// board image.
//
// Input: a flag byte (bit 0: the stick is present; bit 1: the package checksum file begins with the package's
// true digest; bit 2: the updater's checksum file begins with the updater's true digest; bit 3: the motor-fader
// image is sent to a simulated board; bit 4: the update thread installs what the stick carries), then entries up
// to the end of the input, each a kind byte (file, folder or link), a place (one of the package's known places,
// or a name of its own below the package folder), then for a file or folder a length-counted content, for a link
// the place it points to. fuzz/make-seeds writes seeds in it.
//
// One updater window and one firmware-update screen live for the whole process on a temporary system root;
// every run gives them a fresh stick and runs one poll of each. Checks besides the sanitizers: the window shows
// one of its four package texts, and a flashed image arrives at the board byte for byte.

#include "FuzzTarget.h"

#include "bootloader/Shared/FirmwareChecksum.h"
#include "bootloader/Shared/MarkerFile.h"
#include "bootloader/Shared/ProgramExit.h"
#include "bootloader/UpdateFirmwareForm.h"
#include "kit/AttachedFlashingBoard.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"
#include "updater/OruUpdater.h"
#include "updater/OruUpdaterForm.h"
#include "updater/USBDeviceUpdater.h"
#include "updater/UpdatePackage.h"
#include "updater/UpdateThread.h"

#include "Platform/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cstdint>

namespace
{
using FuzzSupport::WriteFile;

constexpr const char* kStick = "/mnt/usb-storage";
constexpr const char* kUpdaterProgram = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater/Oru-Updater";
constexpr const char* kUpdaterChecksum = "/mnt/usb-storage/BramlowTarvo/Firmware/Updater/checksum";
constexpr const char* kMotorFaderImage = "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-MotorFader.bin";

// The places the package check, the boot launcher and the update look at (console paths).
const char* const kPlaces[] = {
    UpdatePackage::kChecksumFile,
    FirmwarePackage::kPackageFolder,
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-Firmware",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-FirmwareVersion",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-DSPBoard.bin",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-DSPBoardVersion",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-ProcessingBoard.bin",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-ProcessingBoardVersion",
    kMotorFaderImage,
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-MotorFaderVersion",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-Bootloader",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/Oru-BootloaderVersion",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Help/Version.txt",
    UpdatePackage::kTranslations,
    "/mnt/usb-storage/BramlowTarvo/Firmware/Shows/Version.txt",
    "/mnt/usb-storage/BramlowTarvo/Firmware/Library/Version.txt",
    "/mnt/usb-storage/BramlowTarvo/Firmware/OS/Version.txt",
    UpdatePackage::kQtLibraries,
    "/mnt/usb-storage/BramlowTarvo/Firmware/Updater",
    kUpdaterProgram,
    kUpdaterChecksum,
};
constexpr int kPlaceCount = sizeof kPlaces / sizeof kPlaces[0];

cOruUpdater* gWindow = nullptr;
cUpdateFirmwareForm* gBootScreen = nullptr;

QString RootPath(const QString& consolePath)
{
    return cSystemRoot::Path(consolePath);
}

// A console path below the package folder from a name of the input: its parts joined with "/", empty parts
// and "." and ".." left out, so that it stays on the stick.
QString OwnPlace(const QByteArray& name)
{
    return QString::fromLatin1(FirmwarePackage::kPackageFolder) + QLatin1Char('/') + FuzzSupport::PathBelow(name);
}

QString Place(cFuzzInput& input)
{
    const std::uint8_t selector = input.Byte();
    if (selector < kPlaceCount)
    {
        return QString::fromLatin1(kPlaces[selector]);
    }
    return OwnPlace(input.Counted());
}

// Writes a checksum file that begins with the true digest, keeping what the input gave after its first 32 bytes.
void Seal(const char* checksumFile, const QByteArray& digest)
{
    const QString path = RootPath(QString::fromLatin1(checksumFile));
    QFile existing(path);
    QByteArray tail;
    if (existing.open(QIODevice::ReadOnly))
    {
        tail = existing.readAll().mid(cFirmwareChecksum::kDigestLength);
    }
    existing.close();
    if (QFileInfo(path).isSymLink() || QFileInfo(path).isDir())
    {
        return;
    }
    WriteFile(path, digest + tail);
}

void CheckStatusText()
{
    static const QStringList kTexts = {
        QStringLiteral("Firmware found, press Update to continue"),
        QStringLiteral("Corrupt firmware found, please re-download"),
        QStringLiteral("No firmware found, please re-download"),
        QStringLiteral("Insert USB key to update firmware"),
    };
    if (!kTexts.contains(gWindow->Form().mStatusLabel->text()))
    {
        FuzzSupport::Fail("the updater shows a text of its own making");
    }
}

// Sends the motor-fader image to a simulated board; what the board received must be the image.
void Flash()
{
    const QFileInfo image(RootPath(QString::fromLatin1(kMotorFaderImage)));
    cAttachedFlashingBoard board(UpdatePackage::kMotorFaderBoardNode);
    cUSBDeviceUpdater updater(QString::fromLatin1(UpdatePackage::kMotorFaderBoardNode),
                              QString::fromLatin1(kMotorFaderImage));
    const bool flashed = updater.UpdateFirmware();
    if (!image.isFile())
    {
        return;
    }
    QFile file(image.filePath());
    if (!file.open(QIODevice::ReadOnly))
    {
        return;
    }
    const QByteArray bytes = file.readAll();
    if (!flashed || (!bytes.isEmpty() && (!board.ImageComplete() || board.ReceivedImage() != bytes)))
    {
        FuzzSupport::Fail("the board did not receive the image byte for byte");
    }
}

// The update thread installs everything the stick carries (the boards are absent, so their flashing fails); it
// must end, and it reports the end once.
void Install()
{
    cUpdateThread thread;
    int finished = 0;
    QObject::connect(&thread, &cUpdateThread::UpdateFinished, [&finished] { ++finished; });
    thread.start();
    thread.Join();
    QCoreApplication::processEvents();
    if (finished != 1)
    {
        FuzzSupport::Fail("the update thread did not report its end once");
    }
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartWidgetApplication(argc, argv);
    // The window's quit requests (a stick that is gone) are not followed.
    cProgramExit::SetHandler([] {});
    static cTempSystemRoot root;
    gWindow = new cOruUpdater;
    gBootScreen = new cUpdateFirmwareForm;
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const std::uint8_t flags = input.Byte();

    QDir(RootPath(QString::fromLatin1(kStick))).removeRecursively();
    QDir().mkpath(RootPath(QString::fromLatin1(kStick)));
    QFile::remove(RootPath(QString::fromLatin1(FirmwarePackage::kUSBPresentMarker)));
    if (flags & 1)
    {
        cMarkerFile::CreateEmpty(QString::fromLatin1(FirmwarePackage::kUSBPresentMarker));
    }
    while (!input.AtEnd())
    {
        FuzzSupport::MakeTreeEntry(input, [](cFuzzInput& in) { return RootPath(Place(in)); });
    }
    // The updater's checksum file is part of the package: it is sealed first.
    if (flags & 4)
    {
        Seal(kUpdaterChecksum, cFirmwareChecksum::DigestOfFiles({RootPath(QString::fromLatin1(kUpdaterProgram))}));
    }
    if (flags & 2)
    {
        Seal(UpdatePackage::kChecksumFile, cOruUpdater::PackageDigest());
    }

    gWindow->TimerFired();
    CheckStatusText();
    gBootScreen->TimerEvent();
    if (flags & 8)
    {
        Flash();
    }
    if (flags & 16)
    {
        Install();
    }
}
