/*
 * Holds the Setup screen's pages and groups as constant tables and answers lookups into them. From
 * a page's row cSetupForm learns whether the page gets a tab, in which group and place, and which
 * permission governs it; it calls the row's mMake when the page is first needed. Row and Group
 * index the tables directly, so the order of the rows must match the enums. The marker path is not
 * kept but worked out at each call.
 */
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateForm.h"
#include "Oru-Core/TouchScreen/Forms/DateTimeForm.h"
#include "Oru-Core/TouchScreen/Forms/EventLogForm.h"
#include "Oru-Core/TouchScreen/Forms/FirmwareUpdateForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMSetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AudioSyncForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/OptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/SigGenAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/FactorySetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/MixerConfigForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/NetworkForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/UserProfilesForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/MIDIForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/NameAndColourForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/StripAssignmentsForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SurfacePreferencesForm.h"
#include "Oru-Core/TouchScreen/Setup/Memory/LibraryManagerForm.h"
#include "Oru-Core/TouchScreen/Setup/Memory/ShowManagerForm.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"

#include <iterator>

namespace
{
// The permissions that guard Setup tabs.
constexpr int kControlSetup = 1;
constexpr int kShowManager = 2;
constexpr int kLibraryManager = 3;
constexpr int kConfiguration = 4;
// Guards the Date/Time page alone; the other Utility pages are unguarded.
constexpr int kUtility = 5;

// A page that finds what it uses itself.
template <class tForm>
cFormBase* Make(cOruUIManagerHolder*)
{
    // The holder is ignored; the parameter is there so that both templates fit the one signature
    // of a row's mMake.
    return new tForm(nullptr);
}

// A page that is handed the managers' holder.
template <class tForm>
cFormBase* MakeWithHolder(cOruUIManagerHolder* holder)
{
    // Made without a parent, as in Make: cSetupForm::MakePage keeps the pointer and hands the form
    // to AddSubForm.
    return new tForm(holder, nullptr);
}


// Each row must stand at the index of its own eSetupPage value: leaving one out still compiles but
// shifts the later ones, and Row would return the wrong page. The number after the group is the
// tab's place within it, which may differ from the row order, as AMM's 4 shows. The flag before
// the maker is true for USB Audio, Dimmer and Diagnostics, the same three that kReleaseOrder
// leaves out. Labels are the source text handed to the translation, so changing one affects its
// lookup.
const sSetupPageRow kPages[NUMBER_OF_SETUP_PAGES] = {
    {SETUP_PAGE_PAFL, "PAFL", "cPAFLForm", SETUP_GROUP_AUDIO, 1, SETUP_PAGE_ALWAYS, kSetupPageUnguarded, false,
     MakeWithHolder<cPAFLForm>},
    {SETUP_PAGE_TALKBACK, "Talkback", "cTalkbackAssignmentForm", SETUP_GROUP_AUDIO, 2, SETUP_PAGE_ALWAYS,
     kSetupPageUnguarded, false, MakeWithHolder<cTalkbackAssignmentForm>},
    {SETUP_PAGE_SIGGEN, "SigGen", "cSigGenAssignmentForm", SETUP_GROUP_AUDIO, 3, SETUP_PAGE_ALWAYS,
     kSetupPageUnguarded, false, MakeWithHolder<cSigGenAssignmentForm>},
    {SETUP_PAGE_USB_AUDIO, "USB Audio", "cUSBAudioManagerForm", SETUP_GROUP_AUDIO, 5, SETUP_PAGE_FULL_INTERFACE_ONLY,
     kSetupPageUnguarded, true, MakeWithHolder<cUSBAudioManagerForm>},
    {SETUP_PAGE_AUDIO_SYNC, "Audio Sync", "cAudioSyncForm", SETUP_GROUP_AUDIO, 6, SETUP_PAGE_ALWAYS,
     kSetupPageUnguarded, false, MakeWithHolder<cAudioSyncForm>},
    {SETUP_PAGE_IO_PORT, "I/O Port", "cOptionCardForm", SETUP_GROUP_AUDIO, 7, SETUP_PAGE_FULL_INTERFACE_ONLY,
     kSetupPageUnguarded, false, MakeWithHolder<cOptionCardForm>},
    {SETUP_PAGE_AMM, "AMM", "cAMMSetupForm", SETUP_GROUP_AUDIO, 4, SETUP_PAGE_ALWAYS, kSetupPageUnguarded, false,
     MakeWithHolder<cAMMSetupForm>},
    {SETUP_PAGE_STRIP_ASSIGN, "Strip Assign", "cStripAssignmentsForm", SETUP_GROUP_CONTROL, 1, SETUP_PAGE_ALWAYS,
     kControlSetup, false, MakeWithHolder<cStripAssignmentsForm>},
    {SETUP_PAGE_NAME_AND_COLOUR, "Name & Colour", "cNameAndColourForm", SETUP_GROUP_CONTROL, 2, SETUP_PAGE_ALWAYS,
     kControlSetup, false, MakeWithHolder<cNameAndColourForm>},
    {SETUP_PAGE_SOFTKEYS, "SoftKeys", "cSoftkeySetupForm", SETUP_GROUP_CONTROL, 3, SETUP_PAGE_ALWAYS,
     kSetupPageUnguarded, false, MakeWithHolder<cSoftkeySetupForm>},
    {SETUP_PAGE_SURFACE_PREFS, "Surface Prefs", "cSurfacePreferencesForm", SETUP_GROUP_CONTROL, 4,
     SETUP_PAGE_ALWAYS, kSetupPageUnguarded, false, MakeWithHolder<cSurfacePreferencesForm>},
    {SETUP_PAGE_MIDI, "MIDI", "cMIDIForm", SETUP_GROUP_CONTROL, 5, SETUP_PAGE_ALWAYS, kSetupPageUnguarded, false,
     MakeWithHolder<cMIDIForm>},
    {SETUP_PAGE_DIMMER, "Dimmer", "cBrightnessSetupForm", SETUP_GROUP_CONTROL, 6, SETUP_PAGE_FULL_INTERFACE_ONLY,
     kSetupPageUnguarded, true, MakeWithHolder<cBrightnessSetupForm>},
    {SETUP_PAGE_SHOW_MANAGER, "Show Manager", "cShowManagerForm", SETUP_GROUP_MEMORY, 1, SETUP_PAGE_ALWAYS,
     kShowManager, false, MakeWithHolder<cShowManagerForm>},
    {SETUP_PAGE_LIBRARY_MANAGER, "Library Manager", "cLibraryManagerForm", SETUP_GROUP_MEMORY, 2,
     SETUP_PAGE_ALWAYS, kLibraryManager, false, MakeWithHolder<cLibraryManagerForm>},
    {SETUP_PAGE_MIXER_CONFIG, "Mixer Config", "cMixerConfigForm", SETUP_GROUP_CONFIG, 1, SETUP_PAGE_ALWAYS,
     kConfiguration, false, MakeWithHolder<cMixerConfigForm>},
    {SETUP_PAGE_NETWORK, "Network", "cNetworkForm", SETUP_GROUP_CONFIG, 2, SETUP_PAGE_ALWAYS, kConfiguration, false,
     MakeWithHolder<cNetworkForm>},
    {SETUP_PAGE_USER_PROFILES, "User Profiles", "cUserProfilesForm", SETUP_GROUP_CONFIG, 3,
     SETUP_PAGE_FULL_INTERFACE_ONLY, kSetupPageUnguarded, false, MakeWithHolder<cUserProfilesForm>},
    {SETUP_PAGE_FACTORY_SETUP, "Factory Setup", "cFactorySetupForm", SETUP_GROUP_CONFIG, 4,
     SETUP_PAGE_WITH_FACTORY_MARKER, kSetupPageUnguarded, false, Make<cFactorySetupForm>},
    {SETUP_PAGE_DIAGNOSTICS, "Diagnostics", "cEventLogForm", SETUP_GROUP_UTILITY, 1, SETUP_PAGE_ALWAYS,
     kSetupPageUnguarded, true, MakeWithHolder<cEventLogForm>},
    {SETUP_PAGE_DATE_TIME, "Date/Time", "cDateTimeForm", SETUP_GROUP_UTILITY, 2, SETUP_PAGE_FULL_INTERFACE_ONLY,
     kUtility, false, MakeWithHolder<cDateTimeForm>},
    {SETUP_PAGE_CALIBRATION, "Calibration", "cCalibrateForm", SETUP_GROUP_UTILITY, 3, SETUP_PAGE_FULL_INTERFACE_ONLY,
     kSetupPageUnguarded, false, MakeWithHolder<cCalibrateForm>},
    {SETUP_PAGE_FIRMWARE, "Firmware", "cFirmwareUpdateForm", SETUP_GROUP_UTILITY, 4, SETUP_PAGE_FULL_INTERFACE_ONLY,
     kSetupPageUnguarded, false, MakeWithHolder<cFirmwareUpdateForm>},
};

// Indexed by eSetupGroup. The last text is the help topic that cSetupForm sets as its sub tag when
// the group is chosen.
const sSetupGroupRow kGroups[NUMBER_OF_SETUP_GROUPS] = {
    {SETUP_GROUP_AUDIO, "Audio", "AudioSetup"},       {SETUP_GROUP_CONTROL, "Control", "ControlSetup"},
    {SETUP_GROUP_MEMORY, "Memory", "MemorySetup"},    {SETUP_GROUP_CONFIG, "Config", "ConfigSetup"},
    {SETUP_GROUP_UTILITY, "Utility", "UtilitySetup"},
};
} // namespace

namespace SetupPages
{
// ReleaseMemory walks this list from front to back and deletes the pages that are made and hidden.
// It names 20 of the 23 pages; a new page is not released until it is added here as well.
const eSetupPage kReleaseOrder[] = {
    SETUP_PAGE_AMM,           SETUP_PAGE_PAFL,         SETUP_PAGE_TALKBACK,        SETUP_PAGE_SIGGEN,
    SETUP_PAGE_AUDIO_SYNC,    SETUP_PAGE_IO_PORT,      SETUP_PAGE_STRIP_ASSIGN,    SETUP_PAGE_NAME_AND_COLOUR,
    SETUP_PAGE_SOFTKEYS,      SETUP_PAGE_SURFACE_PREFS, SETUP_PAGE_MIDI,           SETUP_PAGE_SHOW_MANAGER,
    SETUP_PAGE_LIBRARY_MANAGER, SETUP_PAGE_MIXER_CONFIG, SETUP_PAGE_NETWORK,       SETUP_PAGE_USER_PROFILES,
    SETUP_PAGE_FACTORY_SETUP, SETUP_PAGE_DATE_TIME,    SETUP_PAGE_CALIBRATION,     SETUP_PAGE_FIRMWARE,
};
const int kReleaseOrderCount = static_cast<int>(std::size(kReleaseOrder));

// A value out of range is logged and answered with the first row, PAFL, so the reference is valid
// either way. NUMBER_OF_SETUP_PAGES is out of range too: PageOfTab's answer for no page must be
// caught beforehand, as ShowGroupPage does, or it would pass for PAFL.
const sSetupPageRow& Row(eSetupPage page)
{
    const int index = static_cast<int>(page);
    if (index < 0 || index >= NUMBER_OF_SETUP_PAGES)
    {
        LOG_ERROR("Unknown setup page %d", index);
        return kPages[0];
    }
    return kPages[index];
}

// Falls back to the Audio row in the same way.
const sSetupGroupRow& Group(eSetupGroup group)
{
    const int index = static_cast<int>(group);
    if (index < 0 || index >= NUMBER_OF_SETUP_GROUPS)
    {
        LOG_ERROR("Unknown setup group %d", index);
        return kGroups[0];
    }
    return kGroups[index];
}

// Gives a path whether or not the file is there; the cSetupForm constructor tests for it.
QString FactoryMarkerPath()
{
    QString root = cFileManager::Instance()->GetUSBRootPath();
    if (root.isEmpty())
    {
        root = GetUSBStorageRootDirectory();
    }
    // The slash is added only when missing: a root of /media/usb becomes /media/usb/, and one that
    // already ends in a slash stays as it is.
    if (!root.endsWith(QLatin1Char('/')))
    {
        root += QLatin1Char('/');
    }
    return root + GetFactorySetupFile();
}
} // namespace SetupPages
