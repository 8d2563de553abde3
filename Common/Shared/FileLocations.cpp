/*
 * Builds path texts by joining names onto three kinds of base: the home folder, the system root's
 * mapping of an absolute path, and a relative product folder for the USB stick. The functions
 * nest, so a changed base folder moves everything built on it. No state is kept here, and the
 * closing slash of each folder is what lets the next name be appended without a check.
 */
#include "Common/Shared/FileLocations.h"

#include "Common/Shared/DataFileNames.h"
#include "Platform/SystemRoot.h"

// The base folders are derived from the system root on every call, so that a root set after start (the
// sandbox launcher, each test) is honoured; on the console the texts never change.

namespace
{
const QLatin1Char kSeparator('/');

// The parent must already end with a slash, as none is put in front of the name. The result ends
// with one again, so calls can be nested: "Data/" with "Shows" and then "User" gives
// "Data/Shows/User/".
QString Folder(const QString& parent, const char* name)
{
    return parent + QLatin1String(name) + kSeparator;
}

// Adds the slash after the home folder itself but none at the end, so it suits files and not
// parents for Folder().
QString HomeSubpath(const char* name)
{
    return cSystemRoot::HomeFolder() + kSeparator + QLatin1String(name);
}

// Adds no slash of its own: a literal that names a folder has to carry its closing one.
QString ConsolePath(const char* absolutePath)
{
    return cSystemRoot::Path(QLatin1String(absolutePath));
}
} // namespace

QString GetDataDirectory()
{
    return cSystemRoot::HomeFolder() + kSeparator + QLatin1String("Data") + kSeparator;
}

QString GetPersistentDataDirectory()
{
    return cSystemRoot::HomeFolder() + kSeparator + QLatin1String("PersistentData") + kSeparator;
}

// Has no leading slash, so the stick's root put in front of it must end with one, as
// GetUSBStorageRootDirectory() is written to do.
QString GetUSBProductDirectory()
{
    return QLatin1String("BramlowTarvo") + kSeparator;
}

QString GetUSBPlaybackDirectory()
{
    return Folder(GetUSBProductDirectory(), "USBPlayback");
}

QString GetUSBRecordDirectory()
{
    return Folder(GetUSBProductDirectory(), "USBRecord");
}

QString GetEthernetUpMarkerFile()
{
    return HomeSubpath(".eth_up");
}

QString GetUnitNameFile()
{
    return GetPersistentDataDirectory() + QLatin1String("UnitName.dat");
}

QString GetNetworkInterfacesFile()
{
    return ConsolePath("/etc/network/interfaces");
}

QString GetTempNetworkInterfacesFile()
{
    return ConsolePath("/tmp/interfaces");
}

QString GetPatchesDirectory()
{
    return Folder(GetDataDirectory(), "Patches");
}

QString GetPatchMapFile()
{
    return GetPatchesDirectory() + QLatin1String("PatchMap.dat");
}

QString GetCopiedPatchFile()
{
    return ConsolePath("/tmp/CopiedPatch.dat");
}

QString GetCopiedPatchFilterFile()
{
    return ConsolePath("/tmp/CopiedPatchFilter.dat");
}

// The result ends with kLibraryFileName and gets no slash after it, so unlike the shows folders it
// cannot be extended with Folder(). The user and USB variants below are built the same way.
QString GetFactoryLibrariesDirectory()
{
    return Folder(Folder(GetPersistentDataDirectory(), "Libraries"), "Factory") + QLatin1String(kLibraryFileName);
}

QString GetUserLibrariesDirectory()
{
    return Folder(Folder(GetDataDirectory(), "Libraries"), "User") + QLatin1String(kLibraryFileName);
}

QString GetLibrariesDirectory()
{
    return Folder(GetUSBProductDirectory(), "Libraries") + QLatin1String(kLibraryFileName);
}

QString GetFactoryShowsDirectory()
{
    return Folder(Folder(GetPersistentDataDirectory(), "Shows"), "Factory");
}

QString GetUserShowsDirectory()
{
    return Folder(Folder(GetDataDirectory(), "Shows"), "User");
}

QString GetShowsDirectory()
{
    return Folder(GetUSBProductDirectory(), "Shows");
}

QString GetTempDirectory()
{
    return Folder(GetDataDirectory(), "Tmp");
}

// Lies among the user shows, so code that lists or empties that folder meets this file too.
QString GetLastShowRecalledFile()
{
    return GetUserShowsDirectory() + QLatin1String("LastShowRecalled.dat");
}

// The closing slash is needed by GetCurrentHelpDirectory(), which uses this text as a parent.
QString GetHelpDirectory()
{
    return ConsolePath("/home/ubuntu/Help/");
}

QString GetCurrentHelpDirectory()
{
    return Folder(GetHelpDirectory(), "Current");
}

QString GetTranslationsDirectory()
{
    return ConsolePath("/home/ubuntu/Translations/");
}

// Gives the path of Language.dat itself, so nothing may be appended to it.
QString GetDataSubdirectory()
{
    return GetDataDirectory() + QLatin1String("Language.dat");
}

QString GetSRAMDirectory()
{
    return Folder(GetDataDirectory(), "SRAM");
}

// The three names built on the SRAM folder contain spaces and need quoting in a shell command.
QString GetAudioCoreSRAMFile()
{
    return GetSRAMDirectory() + QLatin1String("Audio Core SRAM");
}

QString GetSurfaceSRAMFile()
{
    return GetSRAMDirectory() + QLatin1String("Surface SRAM");
}

QString GetFXSRAMFile()
{
    return GetSRAMDirectory() + QLatin1String("FX SRAM");
}

// Written with a fixed folder and mapped by the system root, so it does not go through
// HomeFolder() as the markers made with HomeSubpath() do.
QString GetUpdateRequestedMarkerFile()
{
    return ConsolePath("/home/ubuntu/.update_requested");
}

QString GetShutdownMarkerFile()
{
    return ConsolePath("/home/ubuntu/.shutdown_successful");
}

QString GetFirmwareHistoryFile()
{
    return GetPersistentDataDirectory() + QLatin1String("FirmwareHistory.dat");
}

QString GetUserProfilesDirectory()
{
    return Folder(GetPersistentDataDirectory(), "UserProfiles");
}

QString GetEventLogsDirectory()
{
    return Folder(GetPersistentDataDirectory(), "EventLogs");
}

QString GetMesspoolsFile()
{
    return GetEventLogsDirectory() + QLatin1String("Messpools.txt");
}

QString GetStackTraceWarnedMarkerFile()
{
    return HomeSubpath(".stack_trace_user_warned");
}

QString GetCoreDumpFile()
{
    return HomeSubpath("core");
}

// The star is plain text here; the caller has to match it against the folder's contents.
QString GetCrashDumpPattern()
{
    return GetEventLogsDirectory() + QLatin1String("*.dmp");
}

QString GetUSBEventLogsDirectory()
{
    return Folder(GetUSBProductDirectory(), "EventLogs");
}

QString GetMeteringViewsDirectory()
{
    return Folder(GetDataDirectory(), "MeteringViews");
}

QString GetQuickNameDirectory()
{
    return Folder(GetDataDirectory(), "QuickName");
}

// Ends with kPreferencesFileName and without a slash added here, like the library paths.
QString GetPreferencesDirectory()
{
    return Folder(GetDataDirectory(), "Preferences") + QLatin1String(kPreferencesFileName);
}

QString GetFactorySetupFile()
{
    return GetUSBProductDirectory() + QLatin1String("FactorySetupEasterEgg.dat");
}

QString GetScreenCalibrationScriptFile()
{
    return GetPersistentDataDirectory() + QLatin1String("ScreenCalibration.sh");
}

QString GetUSBPresentMarkerFile()
{
    return ConsolePath("/home/ubuntu/.usbpresent");
}

QString GetUSBStorageRootDirectory()
{
    return ConsolePath("/mnt/usb-storage/");
}

// Not put behind the system root, so a different root does not move it.
QString GetBootedMarkerFile()
{
    return QStringLiteral(".booted_successfully");
}

QString GetOSVersionFile()
{
    return ConsolePath(kOSVersionFilePath);
}
