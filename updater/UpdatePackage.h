#pragma once

// The places of a firmware package on the USB stick and of what the updater installs from it (console
// paths; the system root is put in front where they are used).
namespace UpdatePackage
{
constexpr const char* kChecksumFile = "/mnt/usb-storage/BramlowTarvo/Firmware.md5";
constexpr const char* kPrograms = "/mnt/usb-storage/BramlowTarvo/Firmware/Oru-Firmware/";
constexpr const char* kHelp = "/mnt/usb-storage/BramlowTarvo/Firmware/Help";
constexpr const char* kTranslations = "/mnt/usb-storage/BramlowTarvo/Firmware/Translations";
constexpr const char* kShows = "/mnt/usb-storage/BramlowTarvo/Firmware/Shows";
constexpr const char* kLibrary = "/mnt/usb-storage/BramlowTarvo/Firmware/Library";
constexpr const char* kOperatingSystem = "/mnt/usb-storage/BramlowTarvo/Firmware/OS/";
constexpr const char* kQtLibraries = "/mnt/usb-storage/BramlowTarvo/QtLibraries/";

constexpr const char* kDSPBoardNode = "/dev/kiv_usb_dsp";
constexpr const char* kProcessingBoardNode = "/dev/kiv_usb_proc";
constexpr const char* kMotorFaderBoardNode = "/dev/kiv_usb_motor";

constexpr const char* kRebootMarker = "/home/ubuntu/.reboot_required";
} // namespace UpdatePackage
