#pragma once

#include "Common/Shared/UserProfile.h"

#include <QString>

class cFormBase;
class cOruUIManagerHolder;

// The Setup screen's groups, its meta tabs in their order.
enum eSetupGroup : int
{
    SETUP_GROUP_AUDIO = 0,
    SETUP_GROUP_CONTROL = 1,
    SETUP_GROUP_MEMORY = 2,
    SETUP_GROUP_CONFIG = 3,
    SETUP_GROUP_UTILITY = 4,
    NUMBER_OF_SETUP_GROUPS = 5
};

// The Setup screen's pages, in the order of the frame's members.
enum eSetupPage : int
{
    SETUP_PAGE_PAFL = 0,
    SETUP_PAGE_TALKBACK,
    SETUP_PAGE_SIGGEN,
    SETUP_PAGE_USB_AUDIO,
    SETUP_PAGE_AUDIO_SYNC,
    SETUP_PAGE_IO_PORT,
    SETUP_PAGE_AMM,
    SETUP_PAGE_STRIP_ASSIGN,
    SETUP_PAGE_NAME_AND_COLOUR,
    SETUP_PAGE_SOFTKEYS,
    SETUP_PAGE_SURFACE_PREFS,
    SETUP_PAGE_MIDI,
    SETUP_PAGE_DIMMER,
    SETUP_PAGE_SHOW_MANAGER,
    SETUP_PAGE_LIBRARY_MANAGER,
    SETUP_PAGE_MIXER_CONFIG,
    SETUP_PAGE_NETWORK,
    SETUP_PAGE_USER_PROFILES,
    SETUP_PAGE_FACTORY_SETUP,
    SETUP_PAGE_DIAGNOSTICS,
    SETUP_PAGE_DATE_TIME,
    SETUP_PAGE_CALIBRATION,
    SETUP_PAGE_FIRMWARE,
    NUMBER_OF_SETUP_PAGES
};

// When a page's tab exists.
enum eSetupPageExists : int
{
    SETUP_PAGE_ALWAYS,
    SETUP_PAGE_FULL_INTERFACE_ONLY, // only in the full touch-screen interface (mode 0)
    SETUP_PAGE_WITH_FACTORY_MARKER, // only when the factory marker was on the USB stick as the frame was built
};

// No permission guards the tab.
constexpr int kSetupPageUnguarded = -1;

// One page of the Setup screen: its tab label (translated in "cUICommonTr" with the comment "Tab label"), the
// form class it makes, its group, its place in the group's row (a larger number further right), when it exists,
// the permission that hides its tab, whether a release of hidden pages keeps it, and what makes it (a form with
// no parent, handed the managers' holder the Setup screen was given).
struct sSetupPageRow
{
    eSetupPage mPage;
    const char* mLabel;
    const char* mClassName;
    eSetupGroup mGroup;
    int mPosition;
    eSetupPageExists mExists;
    int mPermission;
    bool mNeverReleased;
    cFormBase* (*mMake)(cOruUIManagerHolder* holder);
};

// The meta tab of a group: its label and the help topic set when it becomes current.
struct sSetupGroupRow
{
    eSetupGroup mGroup;
    const char* mLabel;
    const char* mHelpTopic;
};

namespace SetupPages
{
const sSetupPageRow& Row(eSetupPage page);
const sSetupGroupRow& Group(eSetupGroup group);
// The order in which hidden pages are released.
extern const eSetupPage kReleaseOrder[];
extern const int kReleaseOrderCount;
// The factory marker, looked for on the stick: "BramlowTarvo/FactorySetupEasterEgg.dat" under its root.
QString FactoryMarkerPath();
} // namespace SetupPages
