#pragma once

// Names and paths of the program's data files, written in one place. Absolute paths are console paths:
// whoever opens one puts the system root in front (see FileLocations.h).
constexpr const char* kLogrotateProgram = "/usr/sbin/logrotate";
constexpr const char* kLogrotateConfigFilePath = "/etc/logrotate.d/Oru-Firmware";
constexpr const char* kOSVersionFilePath = "/home/ubuntu/.Version";
constexpr const char* kUserProfileFileNameFormat = "User %1";
constexpr const char* kUserProfileFileSuffix = "prof";
constexpr const char* kEventLogFileName = "EventLog.log";
constexpr const char* kLibraryFileName = "Library.dat";
constexpr const char* kHelpTagsFileName = "tags.xml";
constexpr const char* kHelpMapFileName = "map.xml";
constexpr const char* kHelpVersionFileName = "Version.txt";
constexpr const char* kCustomMeteringViewFileNameFormat = "Custom%1.dat";
constexpr const char* kPatchZeroFileName = "PatchZero.dat";
constexpr const char* kCueListFileName = "Cuelist.dat";
constexpr const char* kDefaultSceneFilterFileName = "DefaultSceneFilter.def";
constexpr const char* kChannelQuickNameFileName = "ChannelQuickName.dat";
constexpr const char* kPreferencesFileName = "Preferences.dat";

// Fixed texts shown by several screens.
constexpr const char* kPleaseWaitText = "Please wait...";
constexpr const char* kRestartDeskQuestion = "This will restart the desk.\nContinue?";
constexpr const char* kShutDownDeskQuestion = "Shut down the desk.\nContinue?";
constexpr const char* kEmptyNameText = "Empty Name";
constexpr const char* kPleaseEnterANameText = "Please enter a name";
