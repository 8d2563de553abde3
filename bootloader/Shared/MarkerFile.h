#pragma once

#include <QString>

// The marker files through which the three programs and the computer's start-up sequence meet. Paths are
// console paths ("/home/ubuntu/.perform_update"); the system root is put in front here.
class cMarkerFile
{
public:
    static bool Exists(const QString& consolePath);

    // Opens the file for reading and writing and closes it at once: a missing file is created empty, an
    // existing one keeps its content. Returns false when it could not be opened.
    static bool Touch(const QString& consolePath);

    // Creates the file empty, emptying it when it exists.
    static bool CreateEmpty(const QString& consolePath);
};

// Places on the USB stick and the markers shared by the boot launcher and the updater.
namespace FirmwarePackage
{
constexpr const char* kUSBPresentMarker = "/home/ubuntu/.usbpresent";
constexpr const char* kPackageFolder = "/mnt/usb-storage/BramlowTarvo/Firmware";
constexpr const char* kShutdownMarker = "/home/ubuntu/.shutdown_successful";
} // namespace FirmwarePackage
