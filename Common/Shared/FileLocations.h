#pragma once

#include <QString>

// Every folder and file of the console program comes from these functions. Folders end with "/", files do
// not. Absolute console paths are put behind the system root (the console's own root "/", or the sandbox
// folder on a developer machine); the home folder is the system root's home folder. Locations on the USB
// stick are relative: callers put the stick's root folder in front of them. The functions only build text;
// they neither create nor check anything.

QString GetDataDirectory();
QString GetPersistentDataDirectory();
QString GetUSBProductDirectory();
QString GetUSBPlaybackDirectory();
QString GetUSBRecordDirectory();
QString GetEthernetUpMarkerFile();
QString GetUnitNameFile();
QString GetNetworkInterfacesFile();
QString GetTempNetworkInterfacesFile();
QString GetPatchesDirectory();
QString GetPatchMapFile();
QString GetCopiedPatchFile();
QString GetCopiedPatchFilterFile();
QString GetFactoryLibrariesDirectory();
QString GetUserLibrariesDirectory();
QString GetLibrariesDirectory();
QString GetFactoryShowsDirectory();
QString GetUserShowsDirectory();
QString GetShowsDirectory();
QString GetTempDirectory();
QString GetLastShowRecalledFile();
QString GetHelpDirectory();
QString GetCurrentHelpDirectory();
QString GetTranslationsDirectory();
QString GetDataSubdirectory();
QString GetSRAMDirectory();
QString GetAudioCoreSRAMFile();
QString GetSurfaceSRAMFile();
QString GetFXSRAMFile();
QString GetUpdateRequestedMarkerFile();
QString GetShutdownMarkerFile();
QString GetFirmwareHistoryFile();
QString GetUserProfilesDirectory();
QString GetEventLogsDirectory();
// The router's printout of queued messages, in the event-log folder; the router builds the same path itself
// until the program hands it this one.
QString GetMesspoolsFile();
QString GetStackTraceWarnedMarkerFile();
QString GetCoreDumpFile();
// The crash dumps as a pattern: the event-log folder followed by "*.dmp".
QString GetCrashDumpPattern();
QString GetUSBEventLogsDirectory();
QString GetMeteringViewsDirectory();
QString GetQuickNameDirectory();
QString GetPreferencesDirectory();
QString GetFactorySetupFile();
// The touch screen's calibration, a shell script of xinput lines ("ScreenCalibration.sh" in the persistent data).
QString GetScreenCalibrationScriptFile();

// Fixed paths that start-up and the forms name where they use them.
// The marker the computer keeps while a USB stick is mounted ("/home/ubuntu/.usbpresent").
QString GetUSBPresentMarkerFile();
// The folder the USB stick is mounted on ("/mnt/usb-storage/").
QString GetUSBStorageRootDirectory();
// The boot marker, relative: it lies in the current working folder.
QString GetBootedMarkerFile();
// The operating system's version file ("/home/ubuntu/.Version").
QString GetOSVersionFile();
