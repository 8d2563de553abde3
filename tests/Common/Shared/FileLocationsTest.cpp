/*
 * Compares the path functions with a table of console paths while a temporary system root is in
 * force. A cTempSystemRoot has to exist before a path function is called, since the expected text
 * is built from that same root. The later tests change the root between calls, compare the
 * router's own path with the shared one, and join a stick path to the USB root.
 */
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct sLocation
{
    const char* mName;
    // Holds the function and not its result: the table is built during static initialisation,
    // before a test has set up its root, so the path must be worked out when the test calls it.
    std::function<QString()> mFunction;
    const char* mConsolePath; // absolute on the console, or relative to the USB root
};

// The # operator turns the function name into text, so a failed row can be told from the others in
// the output.
#define LOCATION(function, path) sLocation{#function, function, path}

// The end of the path, not the name of the function, tells a folder from a file:
// GetPreferencesDirectory is expected to give Preferences.dat, without a closing slash.
const sLocation kLocations[] = {
    LOCATION(GetDataDirectory, "/home/ubuntu/Data/"),
    LOCATION(GetPersistentDataDirectory, "/home/ubuntu/PersistentData/"),
    LOCATION(GetUSBProductDirectory, "BramlowTarvo/"),
    LOCATION(GetUSBPlaybackDirectory, "BramlowTarvo/USBPlayback/"),
    LOCATION(GetUSBRecordDirectory, "BramlowTarvo/USBRecord/"),
    LOCATION(GetEthernetUpMarkerFile, "/home/ubuntu/.eth_up"),
    LOCATION(GetUnitNameFile, "/home/ubuntu/PersistentData/UnitName.dat"),
    LOCATION(GetNetworkInterfacesFile, "/etc/network/interfaces"),
    LOCATION(GetTempNetworkInterfacesFile, "/tmp/interfaces"),
    LOCATION(GetPatchesDirectory, "/home/ubuntu/Data/Patches/"),
    LOCATION(GetPatchMapFile, "/home/ubuntu/Data/Patches/PatchMap.dat"),
    LOCATION(GetCopiedPatchFile, "/tmp/CopiedPatch.dat"),
    LOCATION(GetCopiedPatchFilterFile, "/tmp/CopiedPatchFilter.dat"),
    LOCATION(GetFactoryLibrariesDirectory, "/home/ubuntu/PersistentData/Libraries/Factory/Library.dat"),
    LOCATION(GetUserLibrariesDirectory, "/home/ubuntu/Data/Libraries/User/Library.dat"),
    LOCATION(GetLibrariesDirectory, "BramlowTarvo/Libraries/Library.dat"),
    LOCATION(GetFactoryShowsDirectory, "/home/ubuntu/PersistentData/Shows/Factory/"),
    LOCATION(GetUserShowsDirectory, "/home/ubuntu/Data/Shows/User/"),
    LOCATION(GetShowsDirectory, "BramlowTarvo/Shows/"),
    LOCATION(GetTempDirectory, "/home/ubuntu/Data/Tmp/"),
    LOCATION(GetLastShowRecalledFile, "/home/ubuntu/Data/Shows/User/LastShowRecalled.dat"),
    LOCATION(GetHelpDirectory, "/home/ubuntu/Help/"),
    LOCATION(GetCurrentHelpDirectory, "/home/ubuntu/Help/Current/"),
    LOCATION(GetTranslationsDirectory, "/home/ubuntu/Translations/"),
    LOCATION(GetDataSubdirectory, "/home/ubuntu/Data/Language.dat"),
    LOCATION(GetSRAMDirectory, "/home/ubuntu/Data/SRAM/"),
    LOCATION(GetAudioCoreSRAMFile, "/home/ubuntu/Data/SRAM/Audio Core SRAM"),
    LOCATION(GetSurfaceSRAMFile, "/home/ubuntu/Data/SRAM/Surface SRAM"),
    LOCATION(GetFXSRAMFile, "/home/ubuntu/Data/SRAM/FX SRAM"),
    LOCATION(GetUpdateRequestedMarkerFile, "/home/ubuntu/.update_requested"),
    LOCATION(GetShutdownMarkerFile, "/home/ubuntu/.shutdown_successful"),
    LOCATION(GetFirmwareHistoryFile, "/home/ubuntu/PersistentData/FirmwareHistory.dat"),
    LOCATION(GetUserProfilesDirectory, "/home/ubuntu/PersistentData/UserProfiles/"),
    LOCATION(GetEventLogsDirectory, "/home/ubuntu/PersistentData/EventLogs/"),
    LOCATION(GetMesspoolsFile, "/home/ubuntu/PersistentData/EventLogs/Messpools.txt"),
    LOCATION(GetStackTraceWarnedMarkerFile, "/home/ubuntu/.stack_trace_user_warned"),
    LOCATION(GetCoreDumpFile, "/home/ubuntu/core"),
    LOCATION(GetCrashDumpPattern, "/home/ubuntu/PersistentData/EventLogs/*.dmp"),
    LOCATION(GetUSBEventLogsDirectory, "BramlowTarvo/EventLogs/"),
    LOCATION(GetMeteringViewsDirectory, "/home/ubuntu/Data/MeteringViews/"),
    LOCATION(GetQuickNameDirectory, "/home/ubuntu/Data/QuickName/"),
    LOCATION(GetPreferencesDirectory, "/home/ubuntu/Data/Preferences/Preferences.dat"),
    LOCATION(GetFactorySetupFile, "BramlowTarvo/FactorySetupEasterEgg.dat"),
    LOCATION(GetScreenCalibrationScriptFile, "/home/ubuntu/PersistentData/ScreenCalibration.sh"),
    LOCATION(GetUSBPresentMarkerFile, "/home/ubuntu/.usbpresent"),
    LOCATION(GetUSBStorageRootDirectory, "/mnt/usb-storage/"),
    LOCATION(GetBootedMarkerFile, ".booted_successfully"),
    LOCATION(GetOSVersionFile, "/home/ubuntu/.Version"),
};
} // namespace

// Every location lies behind the system root (relative ones stay relative), with "/" ending the folders only.
TEST(FileLocations, EveryLocationBehindTheSystemRoot)
{
    cTempSystemRoot root;
    for (const sLocation& location : kLocations)
    {
        const QString consolePath = QLatin1String(location.mConsolePath);
        // For example, /etc/network/interfaces is expected below the temporary root, while
        // .booted_successfully has no leading slash and is expected back unchanged.
        const QString expected = consolePath.startsWith(QLatin1Char('/')) ? root.Path(consolePath) : consolePath;
        EXPECT_EQ(location.mFunction().toStdString(), expected.toStdString()) << location.mName;
    }
}

TEST(FileLocations, FollowAChangedRoot)
{
    // Declared outside the block so that the path outlives the first root and can be compared with
    // the one from the second.
    QString first;
    {
        cTempSystemRoot root;
        first = GetEventLogsDirectory();
        EXPECT_TRUE(first.startsWith(root.Root()));
    }
    // The first root has been destroyed by now. A path remembered from the first call would fail
    // both checks below.
    cTempSystemRoot other;
    EXPECT_EQ(GetEventLogsDirectory(), other.Path(QStringLiteral("/home/ubuntu/PersistentData/EventLogs/")));
    EXPECT_NE(GetEventLogsDirectory(), first);
}

// The router sits below the file locations and builds its printout path itself until the program sets it.
TEST(FileLocations, RouterBuildsTheSameMesspoolsFileUntilItIsSet)
{
    cTempSystemRoot root;
    // Two separate pieces of code build this path, so a change to one of them has to be made in
    // the other as well.
    EXPECT_EQ(cRegistryRouter::DefaultMesspoolsFile(), GetMesspoolsFile());
}

TEST(FileLocations, StickLocationsJoinTheUSBRootWithoutADoubledSeparator)
{
    cTempSystemRoot root;
    // Plain concatenation works because the root ends with a slash and the stick path starts
    // without one. Changing either convention breaks the joined path.
    const QString joined = GetUSBStorageRootDirectory() + GetUSBEventLogsDirectory();
    EXPECT_EQ(joined, root.Path(QStringLiteral("/mnt/usb-storage/BramlowTarvo/EventLogs/")));
    EXPECT_FALSE(joined.contains(QStringLiteral("//")));
}
