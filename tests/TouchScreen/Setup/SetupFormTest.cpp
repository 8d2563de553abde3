// The Setup screen's frame on the whole console: its rows of tabs in each mode, the pages made when their tabs are
// first touched, the screen states, the tabs that follow the logged-in user's permissions and the release of
// hidden pages.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FirmwareUpdateForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/LogCapture.h"
#include "kit/Touches.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <string>
#include <vector>

namespace
{
// Drives a real cSetupForm on a started console: a test builds the frame, moves through it by
// tapping tabs or setting screen states, then reads back the rows, the page on show and which
// pages exist. The helpers all work on mFrame, so it must be set before any tab is tapped or row
// read. BuildFrame does that for the default mode; tests that need another mode or the marker file
// start the console themselves, because both have to be in place before the frame is constructed.
class SetupFormTest : public cConsoleScreenFixture
{
protected:
    cSetupForm* BuildFrame()
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from a void
        // function and this one returns the frame.
        EXPECT_TRUE(StartConsole());
        mFrame = new cSetupForm(Managers());
        ShowForm(mFrame);
        return mFrame;
    }
    // Gives the labels in tab order, with " (hidden)" appended to a tab that exists but isn't
    // visible. One comparison so checks order, wording and visibility, and tells a hidden tab from
    // one the group doesn't have at all.
    std::vector<std::string> Row(eSetupGroup group) const
    {
        std::vector<std::string> labels;
        for (const cTab* tab : mFrame->GetGroup(group)->GetTabs())
        {
            labels.push_back(tab->GetLabel().toStdString() + (tab->IsVisible() ? "" : " (hidden)"));
        }
        return labels;
    }
    void TapMeta(eSetupGroup group)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on with the page it
        // had.
        ASSERT_TRUE(Touches::TapTab(mFrame->GetMetaTabWidget(), mFrame->GetMetaTab(group)));
    }
    void TapPage(eSetupPage page)
    {
        ASSERT_TRUE(Touches::TapTab(mFrame->GetTabWidget(), mFrame->GetPageTab(page)));
    }
    std::string CurrentPageClass() const
    {
        const cFormBase* page = mFrame->GetCurrentPage();
        // "none" stands in for a null page, so a missing page shows up as a failed comparison
        // instead of a null dereference.
        return page ? page->objectName().toStdString() : "none";
    }
    // Logs the user in with a profile that lacks the permissions.
    void LogInWithout(const std::vector<int>& withdrawn)
    {
        cUIUserProfileManager* profiles = mHolder->GetUserProfileManager();
        cUserProfile profile = profiles->GetUserProfile(3);
        profile.SetName("Guest");
        profile.SetActive(true);
        // Every permission is granted first, so the withdrawn ones alone decide the result,
        // whatever profile slot 3 held before.
        for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
        {
            profile.SetPermission(true, static_cast<eUserPermissions>(p));
        }
        for (int p : withdrawn)
        {
            profile.SetPermission(false, static_cast<eUserPermissions>(p));
        }
        // Stored before the login, since LoginUser is given only the slot number and the check
        // value, not the edited copy.
        profiles->SetUserProfile(3, profile);
        ASSERT_TRUE(profiles->LoginUser(3, profile.GetPasswordCheckValue(), nullptr));
        Settle();
    }

    cSetupForm* mFrame = nullptr;
};

using tRows = std::vector<std::vector<std::string>>;
} // namespace

TEST_F(SetupFormTest, EachModeHasItsRowsAndTheFactoryPageNeedsTheMarkerAsTheFrameIsBuilt)
{
    struct sCase
    {
        int mMode;
        bool mMarker;
        tRows mRows;
    };
    // Row i of a case belongs to the group whose enum value is i. The marker adds just "Factory
    // Setup" at the end of the fourth row (22 tabs become 23), while mode 1 leaves 15 tabs.
    const std::vector<sCase> cases = {
        {0, false,
         {{"PAFL", "Talkback", "SigGen", "AMM", "USB Audio", "Audio Sync", "I/O Port"},
          {"Strip Assign", "Name & Colour", "SoftKeys", "Surface Prefs", "MIDI", "Dimmer"},
          {"Show Manager", "Library Manager"},
          {"Mixer Config", "Network", "User Profiles"},
          {"Diagnostics", "Date/Time", "Calibration", "Firmware"}}},
        {0, true,
         {{"PAFL", "Talkback", "SigGen", "AMM", "USB Audio", "Audio Sync", "I/O Port"},
          {"Strip Assign", "Name & Colour", "SoftKeys", "Surface Prefs", "MIDI", "Dimmer"},
          {"Show Manager", "Library Manager"},
          {"Mixer Config", "Network", "User Profiles", "Factory Setup"},
          {"Diagnostics", "Date/Time", "Calibration", "Firmware"}}},
        {1, false,
         {{"PAFL", "Talkback", "SigGen", "AMM", "Audio Sync"},
          {"Strip Assign", "Name & Colour", "SoftKeys", "Surface Prefs", "MIDI"},
          {"Show Manager", "Library Manager"},
          {"Mixer Config", "Network"},
          {"Diagnostics"}}},
    };
    ASSERT_TRUE(StartConsole());
    const QString marker = cFileManager::Instance()->GetUSBRootPath() + "BramlowTarvo/FactorySetupEasterEgg.dat";
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << (c.mMarker ? " with" : " without") << " marker");
        mWindow->mMode = c.mMode;
        QDir().mkpath(QFileInfo(marker).absolutePath());
        if (c.mMarker)
        {
            QFile file(marker);
            // Opening for writing creates an empty file, closed again at the end of this block, so
            // it is the file's presence and not its content that the frame reacts to.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        else
        {
            // Clears a marker left over from an earlier run; when there is none, remove just
            // returns false.
            QFile::remove(marker);
        }
        // A fresh frame for each case on the one running console. It lives on the stack, so mFrame
        // is only lent to Row and is reset before the frame is destroyed.
        cSetupForm frame(Managers());
        mFrame = &frame;
        tRows rows;
        for (int g = 0; g < NUMBER_OF_SETUP_GROUPS; ++g)
        {
            rows.push_back(Row(static_cast<eSetupGroup>(g)));
        }
        EXPECT_EQ(rows, c.mRows);
        EXPECT_EQ(frame.GetPageTab(SETUP_PAGE_FACTORY_SETUP) != nullptr, c.mMarker);
        // The marker counts only as the frame is built.
        QFile::remove(marker);
        // The file is gone by now, so a true result can only come from what the frame noted while
        // it was built.
        EXPECT_EQ(frame.HasFactoryPage(), c.mMarker);
        mFrame = nullptr;
    }
}

TEST_F(SetupFormTest, APageIsMadeWhenItsTabIsFirstTouchedAndKept)
{
    BuildFrame();
    EXPECT_EQ(CurrentPageClass(), "cPAFLForm") << "the Audio group's first page shows at once";
    // A null page means it has not been constructed, not merely that it is hidden.
    EXPECT_EQ(mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER), nullptr);

    TapMeta(SETUP_GROUP_MEMORY);
    EXPECT_EQ(CurrentPageClass(), "cShowManagerForm");
    EXPECT_EQ(mFrame->GetActiveSubForm(), mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER));
    EXPECT_EQ(mFrame->GetPage(SETUP_PAGE_LIBRARY_MANAGER), nullptr) << "not shown yet";
    EXPECT_EQ(mFrame->GetHelpSubTag(), "MemorySetup");
    // A QPointer turns null when its object is destroyed, so the later comparison fails if the
    // page was deleted and made anew.
    const QPointer<cFormBase> shows = mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER);

    TapPage(SETUP_PAGE_LIBRARY_MANAGER);
    EXPECT_EQ(CurrentPageClass(), "cLibraryManagerForm");
    TapPage(SETUP_PAGE_SHOW_MANAGER);
    EXPECT_EQ(mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER), shows.data()) << "kept, not made again";
    EXPECT_TRUE(shows->isVisible());

    TapMeta(SETUP_GROUP_CONFIG);
    EXPECT_EQ(CurrentPageClass(), "cMixerConfigForm");
    EXPECT_EQ(mFrame->GetHelpSubTag(), "ConfigSetup");
    EXPECT_FALSE(shows->isVisible());
}

// The pages are handed the console's managers' holder by the screen: the firmware page it makes reads the
// running console's versions, not the texts of a page without a holder.
TEST_F(SetupFormTest, ThePagesItMakesAreHandedTheConsolesManagers)
{
    BuildFrame();
    TapMeta(SETUP_GROUP_UTILITY);
    TapPage(SETUP_PAGE_FIRMWARE);
    // The cast gives null for a missing page as well as for one of another class, and the assert
    // stops the test before either is used.
    auto* firmware = qobject_cast<cFirmwareUpdateForm*>(mFrame->GetPage(SETUP_PAGE_FIRMWARE));
    ASSERT_NE(firmware, nullptr);
    EXPECT_EQ(firmware->GetVersion(0)->GetText(), "V1.63 - Rev. 93018");
    EXPECT_EQ(firmware->GetVersion(2)->GetText(), "Version 2.05");
}

TEST_F(SetupFormTest, ScreenStatesShowTheirPagesFromAnyGroup)
{
    BuildFrame();
    // Starting in Config makes the first state cross to another group, so the group tab has to
    // follow the page.
    TapMeta(SETUP_GROUP_CONFIG);
    mFrame->SetScreenState(SCREEN_STATE_DIAGNOSTICS);
    Settle();
    EXPECT_EQ(CurrentPageClass(), "cEventLogForm");
    EXPECT_EQ(mFrame->GetMetaTabWidget()->GetCurrentTab(), mFrame->GetMetaTab(SETUP_GROUP_UTILITY));

    mFrame->SetScreenState(SCREEN_STATE_AMM);
    EXPECT_EQ(CurrentPageClass(), "cAMMSetupForm");
    mFrame->SetScreenState(SCREEN_STATE_USB_AUDIO);
    EXPECT_EQ(CurrentPageClass(), "cUSBAudioManagerForm");
    mFrame->SetScreenState(SCREEN_STATE_BRIGHTNESS);
    EXPECT_EQ(CurrentPageClass(), "cBrightnessSetupForm");

    // Captured from here so the message looked for belongs to the rejected state; the 3 in it is
    // that state's numeric value.
    cLogCapture log;
    mFrame->SetScreenState(SCREEN_STATE_HOME);
    EXPECT_TRUE(log.Contains("Unknown screen state 3"));
    EXPECT_EQ(CurrentPageClass(), "cBrightnessSetupForm") << "nothing changes";
}

TEST_F(SetupFormTest, OutsideTheFullInterfaceItsOwnStatesAndTheBrightnessPageDoNothing)
{
    ASSERT_TRUE(StartConsole());
    mWindow->mMode = 1;
    mFrame = new cSetupForm(Managers());
    ShowForm(mFrame);
    // Starts after the frame is shown, so messages from start-up don't count against the empty log
    // expected below.
    cLogCapture log;
    mFrame->SetScreenState(SCREEN_STATE_USB_AUDIO);
    mFrame->SetScreenState(SCREEN_STATE_BRIGHTNESS);
    mFrame->ShowBrightnessPage();
    EXPECT_EQ(CurrentPageClass(), "cPAFLForm");
    // The page was not even built out of sight; mode 1 has no Dimmer tab to reach it by.
    EXPECT_EQ(mFrame->GetPage(SETUP_PAGE_DIMMER), nullptr);
    EXPECT_EQ(log.Size(), 0u) << "ignored without a message";
}

TEST_F(SetupFormTest, TabsFollowThePermissionsOfTheLoggedInUser)
{
    BuildFrame();
    LogInWithout({1, 2, 3, 4, 5});
    EXPECT_EQ(Row(SETUP_GROUP_CONTROL), (std::vector<std::string>{"Strip Assign (hidden)", "Name & Colour (hidden)",
                                                                   "SoftKeys", "Surface Prefs", "MIDI", "Dimmer"}));
    EXPECT_EQ(Row(SETUP_GROUP_CONFIG),
              (std::vector<std::string>{"Mixer Config (hidden)", "Network (hidden)", "User Profiles"}));
    EXPECT_EQ(Row(SETUP_GROUP_UTILITY),
              (std::vector<std::string>{"Diagnostics", "Date/Time (hidden)", "Calibration", "Firmware"}));
    EXPECT_FALSE(mFrame->GetMetaTab(SETUP_GROUP_MEMORY)->IsVisible()) << "both memory pages are hidden";
    // A hidden group tab can't be tapped, so TapTab reports false.
    EXPECT_FALSE(Touches::TapTab(mFrame->GetMetaTabWidget(), mFrame->GetMetaTab(SETUP_GROUP_MEMORY)));

    // Granting one of the two brings the Memory group back.
    mFrame->PermissionChanged(true, static_cast<eUserPermissions>(3));
    EXPECT_TRUE(mFrame->GetMetaTab(SETUP_GROUP_MEMORY)->IsVisible());
    EXPECT_EQ(Row(SETUP_GROUP_MEMORY), (std::vector<std::string>{"Show Manager (hidden)", "Library Manager"}));
    TapMeta(SETUP_GROUP_MEMORY);
    // Show Manager comes first in the row but is hidden, so the group opens on the page that is
    // visible.
    EXPECT_EQ(CurrentPageClass(), "cLibraryManagerForm");

    // Another permission leaves the tabs alone.
    mFrame->PermissionChanged(false, static_cast<eUserPermissions>(0));
    EXPECT_EQ(Row(SETUP_GROUP_AUDIO).size(), 7u);
    // A tab hidden by this change would still be counted in the row, but its label would end in "
    // (hidden)".
    EXPECT_EQ(Row(SETUP_GROUP_AUDIO).front(), "PAFL");
}

TEST_F(SetupFormTest, ReleasingMemoryKeepsThePageOnScreenAndThePagesThatStay)
{
    BuildFrame();
    // These steps leave six pages made: PAFL from the start, USB Audio, Diagnostics, Show Manager,
    // Library Manager and Mixer Config, the last one on screen. Library Manager is the page Memory
    // showed last, which matters further down.
    mFrame->SetScreenState(SCREEN_STATE_USB_AUDIO);
    mFrame->SetScreenState(SCREEN_STATE_DIAGNOSTICS);
    TapMeta(SETUP_GROUP_MEMORY);
    TapPage(SETUP_PAGE_LIBRARY_MANAGER);
    TapMeta(SETUP_GROUP_CONFIG);
    const QPointer<cFormBase> shows = mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER);
    const QPointer<cFormBase> mixer = mFrame->GetPage(SETUP_PAGE_MIXER_CONFIG);
    const QPointer<cFormBase> usb = mFrame->GetPage(SETUP_PAGE_USB_AUDIO);
    const QPointer<cFormBase> diagnostics = mFrame->GetPage(SETUP_PAGE_DIAGNOSTICS);
    // Without this, the null check after the release would also pass for a page that was never
    // made.
    ASSERT_FALSE(shows.isNull());

    mFrame->ReleaseMemory();
    // Checked with no event processing in between, so the page must be deleted within
    // ReleaseMemory itself, not queued for later.
    EXPECT_TRUE(shows.isNull());
    EXPECT_EQ(mFrame->GetPage(SETUP_PAGE_LIBRARY_MANAGER), nullptr);
    EXPECT_EQ(mFrame->GetPage(SETUP_PAGE_PAFL), nullptr);
    EXPECT_FALSE(mixer.isNull()) << "on screen";
    // USB Audio and Diagnostics are hidden too, yet survive: being off screen is not enough for a
    // page to be released.
    EXPECT_FALSE(usb.isNull());
    EXPECT_FALSE(diagnostics.isNull());
    // GetPage returns null for the released page, so this checks that no null entry is left among
    // the sub-forms.
    EXPECT_FALSE(mFrame->GetSubForms().contains(mFrame->GetPage(SETUP_PAGE_LIBRARY_MANAGER)));

    TapMeta(SETUP_GROUP_MEMORY);
    // The group's choice of page outlives the page itself: Library Manager was deleted and is
    // built again here.
    EXPECT_EQ(CurrentPageClass(), "cLibraryManagerForm") << "the group shows the page it showed last";
    TapPage(SETUP_PAGE_SHOW_MANAGER);
    ASSERT_NE(mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER), nullptr) << "made again on its next showing";
    EXPECT_EQ(CurrentPageClass(), "cShowManagerForm");
    EXPECT_EQ(mFrame->GetActiveSubForm(), mFrame->GetPage(SETUP_PAGE_SHOW_MANAGER));
}
