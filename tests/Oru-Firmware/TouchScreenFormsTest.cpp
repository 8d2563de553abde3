// The shell's forms against the whole console in the process: the home screen (its status texts, the surface lock
// with and without a password, power-down), the login page, the south toolbar's status buttons, the indication
// panels, the processing screen's tab groups and pages, the event log, the firmware update page and the
// boot-failure page. Touches are mouse events on the real widgets.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/BootFailureForm.h"
#include "Oru-Core/TouchScreen/Forms/EventLogForm.h"
#include "Oru-Core/TouchScreen/Forms/FirmwareUpdateForm.h"
#include "Oru-Core/TouchScreen/Forms/HomeScreen.h"
#include "Oru-Core/TouchScreen/Forms/IndicationPanels.h"
#include "Oru-Core/TouchScreen/Forms/LanguageSetupForm.h"
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/SurfaceLockPopup.h"
#include "Oru-Core/TouchScreen/Forms/ToolbarChannelInfoDisplay.h"
#include "Oru-Core/TouchScreen/Forms/WarningNotificationButton.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/LogCapture.h"
#include "kit/ShellFixture.h"
#include "kit/ShownForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace
{
// The surface's Meters switch, to see whether the surface takes keys.
constexpr int kScreenSwitchByte = 24;
constexpr std::uint8_t kMetersSwitchMask = 0x40;

// A top-level window that keeps what the forms ask of the shell.
class cRecordingWindow : public cFormWindow
{
public:
    void ShutDown() override { ++mShutDowns; }
    void Restart() override { ++mRestarts; }
    void SetScreenState(int state) override { mScreenStates.push_back(state); }
    int mShutDowns = 0;
    int mRestarts = 0;
    std::vector<int> mScreenStates;
};

class TouchScreenFormsTest : public cShellFixture
{
protected:
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    cHomeScreen* Home() const
    {
        return static_cast<cHomeScreen*>(Processing()->GetPage(cProcessingForm::PAGE_HOME));
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        return cOruUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, number);
    }
    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QApplication::processEvents();
    }
    // Whether the surface takes a key: the Meters switch changes the page (and is put back).
    bool SurfaceTakesKeys()
    {
        QWidget* before = mDialog->GetCurrentPage();
        PressSurfaceKey(kScreenSwitchByte, kMetersSwitchMask);
        const bool taken = mDialog->GetCurrentPage() != before;
        if (taken)
        {
            PressSurfaceKey(kScreenSwitchByte, kMetersSwitchMask);
        }
        return taken;
    }
    void TypeOnKeyboard(cKeyboardForm* keyboard, const char* text)
    {
        keyboard->SetText(QString::fromLatin1(text));
        Click(keyboard->GetActionButtons().at(0));
    }
};
} // namespace

// The home screen shows the firmware version and the logged-in user; a recall names the last scene, scene 0 does
// not.
TEST_F(TouchScreenFormsTest, TheHomeScreenShowsTheSystemInformation)
{
    ASSERT_TRUE(StartConsole());
    EXPECT_EQ(Home()->GetFirmwareVersionText()->GetText(), "V1.63 - Rev. 93018");
    EXPECT_EQ(Home()->GetCurrentUserText()->GetText(), "Admin");
    cPatchIntermediate* scenes = cOruUIManagerHolder::Instance()->GetPatchIntermediate();
    emit scenes->PatchRecalled(QStringLiteral("Band"), 12);
    EXPECT_EQ(Home()->GetLastSceneText()->GetText(), "Band");
    emit scenes->PatchRecalled(QStringLiteral("Zero"), 0);
    EXPECT_EQ(Home()->GetLastSceneText()->GetText(), "Band");
    for (int i = 0; i < cHomeScreen::kCustomMeterTabs; ++i)
    {
        EXPECT_EQ(Home()->GetCustomMeterTab(i)->GetLabel(), QStringLiteral("Custom %1").arg(i + 1));
    }
    EXPECT_NE(Home()->GetCustomMeterPage(0), nullptr) << "the first tab's page is made when it shows";
    EXPECT_EQ(Home()->GetRTAPage(), nullptr) << "the others when they are first shown";
}

// Without a password the lock needs only Yes and the unlock only the popup's button; the locked surface takes no
// key meanwhile.
TEST_F(TouchScreenFormsTest, WithoutPasswordTheSurfaceLocksAndUnlocksAtOnce)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    ASSERT_TRUE(SurfaceTakesKeys());
    Click(Home()->GetLockButton());
    ASSERT_TRUE(Home()->GetLockPopup()->IsDisplayed());
    Home()->ActionPopupResult(Home()->GetLockPopup(), MESSAGE_RESULT_POSITIVE);
    QApplication::processEvents();
    ASSERT_NE(Home()->GetSurfaceLockPopup(), nullptr);
    EXPECT_EQ(Home()->GetPasswordKeyboard(), nullptr);
    EXPECT_EQ(ShownForm::PlaceOf(mDialog->GetLayeredLayout(), Home()->GetSurfaceLockPopup()),
              "layer 6 modal 0,0 800x600");
    EXPECT_FALSE(SurfaceTakesKeys());

    Home()->GetSurfaceLockPopup()->ExternalCloseRequest(QPoint(1, 1));
    EXPECT_NE(ShownForm::LayerOf(mDialog->GetLayeredLayout(), Home()->GetSurfaceLockPopup()), -1)
        << "a touch beside it leaves it";
    Click(Home()->GetSurfaceLockPopup()->GetUnlockButton());
    QApplication::processEvents();
    EXPECT_EQ(ShownForm::LayerOf(mDialog->GetLayeredLayout(), Home()->GetSurfaceLockPopup()), -1);
    EXPECT_TRUE(SurfaceTakesKeys());
}

// With a password the lock asks for it (a wrong one keeps the surface free), and the unlock takes a login.
TEST_F(TouchScreenFormsTest, WithPasswordTheLockAsksForItAndTheUnlockTakesALogin)
{
    cUserProfile admin = cUserProfileManager::DefaultProfile(0);
    admin.SetPasswordCheckValue(CheckValueOf("desk42"));
    StoreProfile(0, admin);
    ASSERT_TRUE(StartConsole());
    ASSERT_TRUE(Profiles()->LoginUser(0, CheckValueOf("desk42"), nullptr));
    ASSERT_TRUE(RunUntil([this] { return mDialog->IsStartupComplete(); }));
    Settle();

    Home()->ActionPopupResult(Home()->GetLockPopup(), MESSAGE_RESULT_POSITIVE);
    ASSERT_NE(Home()->GetPasswordKeyboard(), nullptr);
    ASSERT_TRUE(Home()->GetPasswordKeyboard()->IsOpen());
    TypeOnKeyboard(Home()->GetPasswordKeyboard(), "desk41");
    ASSERT_NE(Home()->GetIncorrectPasswordPopup(), nullptr);
    EXPECT_TRUE(Home()->GetIncorrectPasswordPopup()->IsDisplayed());
    EXPECT_FALSE(Home()->GetPasswordKeyboard()->IsOpen());
    EXPECT_TRUE(SurfaceTakesKeys());

    Home()->ActionPopupResult(Home()->GetIncorrectPasswordPopup(), MESSAGE_RESULT_POSITIVE);
    TypeOnKeyboard(Home()->GetPasswordKeyboard(), "desk42");
    ASSERT_NE(Home()->GetSurfaceLockPopup(), nullptr);
    EXPECT_FALSE(SurfaceTakesKeys());

    Click(Home()->GetSurfaceLockPopup()->GetUnlockButton());
    QApplication::processEvents();
    ASSERT_NE(Home()->GetLoginFormHolder(), nullptr);
    EXPECT_EQ(ShownForm::PlaceOf(mDialog->GetLayeredLayout(), Home()->GetLoginFormHolder()),
              "layer 2 modal 0,0 800x600");
    EXPECT_FALSE(SurfaceTakesKeys()) << "still locked while the login is open";
    auto* login = static_cast<cLoginForm*>(Home()->GetLoginFormHolder()->GetForm());
    EXPECT_EQ(login->GetMode(), cLoginForm::MODE_OVERLAY);
    Click(login->GetLoginButton());
    ASSERT_NE(login->GetPasswordKeyboard(), nullptr);
    TypeOnKeyboard(login->GetPasswordKeyboard(), "desk42");
    QApplication::processEvents();
    EXPECT_EQ(ShownForm::LayerOf(mDialog->GetLayeredLayout(), Home()->GetLoginFormHolder()), -1);
    EXPECT_TRUE(SurfaceTakesKeys());
}

// The Users page lists the active profiles in id order; its Login button is off on the logged-in user's row; a
// login that recalls a scene asks first, and a successful one is confirmed.
TEST_F(TouchScreenFormsTest, TheUsersPageListsTheActiveProfilesAndLogsIn)
{
    cUserProfile engineer = cUserProfileManager::DefaultProfile(3);
    engineer.SetName("Engineer");
    engineer.SetActive(true);
    engineer.SetUserScene(12);
    StoreProfile(3, engineer);
    ASSERT_TRUE(StartConsole());
    cPatchIntermediate* scenes = cOruUIManagerHolder::Instance()->GetPatchIntermediate();
    Processing()->GetTabWidget()->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_USERS));
    auto* users = static_cast<cLoginForm*>(Processing()->GetPage(cProcessingForm::PAGE_USERS));
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->GetMode(), cLoginForm::MODE_PAGE);
    cListboxWidget* list = users->GetUserList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0), "Admin");
    EXPECT_EQ(list->GetItemText(1), "Engineer");
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_FALSE(users->GetLoginButton()->isEnabled()) << "Admin is logged in";

    list->SetSelectedIndex(1);
    EXPECT_TRUE(users->GetLoginButton()->isEnabled());
    EXPECT_EQ(users->GetSceneDisplay()->GetText(), QStringLiteral("12)  ") + scenes->GetPatchName(12));
    Click(users->GetLoginButton());
    ASSERT_TRUE(users->GetSceneRecallPopup()->IsDisplayed()) << "the login recalls scene 12";
    users->ActionPopupResult(users->GetSceneRecallPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_EQ(Profiles()->GetCurrentUserID(), 3);
    ASSERT_NE(users->GetLoginSuccessfulPopup(), nullptr);
    EXPECT_TRUE(users->GetLoginSuccessfulPopup()->IsDisplayed());
}

// The south toolbar's status area: the USB button's picture follows playback, recording and the disk space, the
// device button the connected devices, TALK the talkback, and a copy/paste/reset text hides every button.
TEST_F(TouchScreenFormsTest, TheSouthToolbarsStatusButtonsFollowTheirSources)
{
    ASSERT_TRUE(StartConsole());
    cSouthToolbar* toolbar = mDialog->GetSouthToolbar();
    using T = cSouthToolbar;
    struct sUSBCase
    {
        bool mPlaying;
        bool mRecording;
        bool mSpaceLow;
        T::eUSBImage mShown;
    };
    const sUSBCase cases[] = {
        {false, false, false, T::USB_IMAGE_IDLE},       {true, false, false, T::USB_IMAGE_PLAY},
        {false, true, false, T::USB_IMAGE_RECORD},      {true, true, false, T::USB_IMAGE_PLAY_RECORD},
        {true, true, true, T::USB_IMAGE_SPACE_LOW},     {false, true, true, T::USB_IMAGE_SPACE_LOW},
        {true, false, true, T::USB_IMAGE_PLAY},
    };
    for (const sUSBCase& c : cases)
    {
        toolbar->USBAudioPlayStateChange(c.mPlaying ? T::kPlaybackPlaying : 1);
        toolbar->USBAudioRecordStateChange(c.mRecording ? QProcess::Running : QProcess::NotRunning);
        toolbar->USBAudioDiskSpaceStateChange(c.mSpaceLow ? USB_AUDIO_DISK_SPACE_LOW : USB_AUDIO_DISK_SPACE_OK);
        EXPECT_EQ(toolbar->GetUSBImages(), toolbar->GetUSBImage(c.mShown)) << c.mPlaying << c.mRecording << c.mSpaceLow;
    }

    EXPECT_FALSE(toolbar->GetDeviceButton()->isVisibleTo(toolbar));
    toolbar->RivloDeviceIsConnectedChanged(true, 2);
    toolbar->RivloDeviceIsConnectedChanged(true, 0);
    toolbar->RivloDeviceIsConnectedChanged(false, 2);
    EXPECT_TRUE(toolbar->GetDeviceButton()->isVisibleTo(toolbar));
    toolbar->RivloDeviceIsConnectedChanged(false, 0);
    EXPECT_FALSE(toolbar->GetDeviceButton()->isVisibleTo(toolbar));

    emit cOruUIManagerHolder::Instance()->TalkbackStateChanged(true);
    EXPECT_TRUE(toolbar->GetTalkDisplay()->isVisibleTo(toolbar));
    toolbar->StatusMessage(QStringLiteral("Copy Input 1"));
    EXPECT_TRUE(toolbar->GetStatusTextDisplay()->isVisibleTo(toolbar));
    EXPECT_FALSE(toolbar->GetNotificationsFrame()->isVisibleTo(toolbar));
    toolbar->StatusMessage(QString());
    EXPECT_FALSE(toolbar->GetStatusTextDisplay()->isVisibleTo(toolbar));
    EXPECT_TRUE(toolbar->GetNotificationsFrame()->isVisibleTo(toolbar));
}

// A notice while the home screen is shown waits for nobody; elsewhere it shows the notification button, which leads
// to the Home page with no channel selected; the warning button leads to the Setup screen's Diagnostics.
TEST_F(TouchScreenFormsTest, TheNotificationAndWarningButtonsLeadToTheirPages)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cSouthToolbar* toolbar = mDialog->GetSouthToolbar();
    ASSERT_TRUE(Home()->isVisible());
    toolbar->ReportStatusNotificationWaiting();
    EXPECT_FALSE(toolbar->IsNotificationWaiting());

    cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_IO);
    Settle(4);
    mDialog->ReportNotification();
    QApplication::processEvents();
    EXPECT_TRUE(toolbar->GetNotificationButton()->isVisibleTo(toolbar));
    Click(toolbar->GetNotificationButton());
    Settle(4);
    EXPECT_EQ(mDialog->GetCurrentPage(), mDialog->GetMenuHandlers().at(TFT_SWITCH_PROCESSING)->GetExistingPage());
    EXPECT_EQ(Processing()->GetTabWidget()->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_HOME));
    EXPECT_FALSE(toolbar->IsNotificationWaiting()) << "the home screen has checked it";
    EXPECT_FALSE(toolbar->GetNotificationButton()->isVisibleTo(toolbar));

    cWarningNotificationButtonWidget* warning = toolbar->GetWarningButton();
    warning->ErrorEventSlot();
    warning->ErrorEventSlot();
    EXPECT_TRUE(warning->isVisibleTo(toolbar));
    Click(warning);
    Settle(4);
    EXPECT_FALSE(warning->isVisibleTo(toolbar));
    EXPECT_EQ(mDialog->GetCurrentPage(), mDialog->GetMenuHandlers().at(TFT_SWITCH_SETUP)->GetExistingPage());
    EXPECT_EQ(mDialog->GetScreenHandler(TFT_SWITCH_SETUP)->GetRequestedScreenState(), SCREEN_STATE_DIAGNOSTICS);
}

// The mix panel names the selected mix in its colour (a main mix as "Main" in a clear frame, none as nothing) and
// follows the shown mix's name only; the scene panel lights a recalled scene for 500 ms.
TEST_F(TouchScreenFormsTest, TheIndicationPanelsFollowTheMixAndTheScenes)
{
    ASSERT_TRUE(StartConsole());
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    cMixChannelIndicationPanel* mix = mDialog->GetSouthToolbar()->GetMixChannelPanel();
    cChannel* aux = Channel(STRIP_MONO_AUX, 0);
    cChannel* main = Channel(STRIP_STEREO_MAIN, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_NE(main, nullptr);
    Settle();
    // The screens' own choice of mix (the surface's, which comes on its ticks, would replace it).
    holder->SetSelectedMixChannel(aux);
    holder->GetNameColourManager()->SetName(aux->GetChannelStripKey(), QStringLiteral("Monitors"));
    EXPECT_EQ(mix->GetTypeText()->GetText(), "Aux 1");
    EXPECT_EQ(mix->GetNameText()->GetText(), "Monit");
    EXPECT_EQ(mix->GetPanel()->GetBorderColour(), aux->GetColour());
    EXPECT_TRUE(mix->GetMixWidget()->isVisibleTo(mix));
    EXPECT_FALSE(mix->GetMainText()->isVisibleTo(mix));

    holder->SetSelectedMixChannel(main);
    QApplication::processEvents();
    EXPECT_TRUE(mix->GetMainText()->isVisibleTo(mix));
    EXPECT_EQ(mix->GetMainText()->GetText(), "Main");
    EXPECT_EQ(mix->GetPanel()->GetBorderColour().alpha(), 0);
    const QString shown = mix->GetNameText()->GetText();
    holder->GetNameColourManager()->SetName(aux->GetChannelStripKey(), QStringLiteral("Wedges"));
    EXPECT_EQ(mix->GetNameText()->GetText(), shown) << "a mix no longer shown changes nothing";
    holder->SetSelectedMixChannel(nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(mix->GetMainText()->isVisibleTo(mix));
    EXPECT_FALSE(mix->GetMixWidget()->isVisibleTo(mix));

    cSceneIndicationPanel* scenes = mDialog->GetSouthToolbar()->GetScenesPanel();
    scenes->PatchRecalled(QStringLiteral("Band"), 12);
    EXPECT_EQ(scenes->GetCurrentTitle()->GetText(), "Current: 12");
    EXPECT_EQ(scenes->GetCurrentLabel()->GetText(), "Band");
    EXPECT_TRUE(scenes->IsRecallHighlighted());
    auto* timer = scenes->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), cSceneIndicationPanel::kRecallHighlightMs);
    scenes->PatchRecallTimeOut();
    EXPECT_FALSE(scenes->IsRecallHighlighted());
    scenes->PatchRecalled(QStringLiteral("Nothing"), 0);
    EXPECT_EQ(scenes->GetCurrentLabel()->GetText(), "Band");
    scenes->NextPatchChanged(QString(), 65535);
    EXPECT_EQ(scenes->GetNextTitle()->GetText(), "Next");
    EXPECT_TRUE(scenes->GetNextLabel()->GetText().isEmpty());
}

// The processing screen shows the tab group of the selected channel's kind with its help tag, and guards the
// name-and-colour button with the permission of the channel's strip type.
TEST_F(TouchScreenFormsTest, TheProcessingScreenFollowsTheChannelsKind)
{
    ASSERT_TRUE(StartConsole());
    cProcessingForm* form = Processing();
    struct sKindCase
    {
        eChannelStripType mType;
        cProcessingForm::eTab mFirstTab;
        const char* mHelpTag;
        int mPermission; // -1: unguarded
    };
    const sKindCase cases[] = {
        {STRIP_INPUT, cProcessingForm::TAB_INPUT_OVERVIEW, "InputChannelProcessing", 9},
        {STRIP_MONO_AUX, cProcessingForm::TAB_MIX_OVERVIEW, "MixChannelProcessing", 16},
        {STRIP_STEREO_MAIN, cProcessingForm::TAB_MIX_OVERVIEW, "MainChannelProcessing", 16},
        {STRIP_FX_RETURN, cProcessingForm::TAB_FX_UNIT, "FXReturnProcessing", 25},
        {STRIP_DCA, cProcessingForm::TAB_ROUTING, "DCAProcessing", 23},
        {STRIP_MONO_WEDGE, cProcessingForm::TAB_ROUTING, "MonitorProcessing", -1},
        {STRIP_MIDI_STRIP, cProcessingForm::TAB_MIDI_STRIP, "MIDIStripProcessing", 37},
    };
    for (const sKindCase& c : cases)
    {
        cChannel* channel = Channel(c.mType, 0);
        ASSERT_NE(channel, nullptr) << c.mHelpTag;
        form->ChangeChannel(channel);
        EXPECT_EQ(form->GetTabWidget()->GetCurrentTab(), form->GetTab(c.mFirstTab)) << c.mHelpTag;
        EXPECT_EQ(form->GetHelpSubTag(), QString::fromLatin1(c.mHelpTag));
        EXPECT_EQ(form->GetNameAndColourBlocker()->IsPermissionCheckEnabled(), c.mPermission >= 0) << c.mHelpTag;
        if (c.mPermission >= 0)
        {
            EXPECT_EQ(form->GetNameAndColourBlocker()->GetPermission(), c.mPermission) << c.mHelpTag;
        }
        EXPECT_FALSE(form->GetUnitNameLabel()->isVisibleTo(form));
    }
    form->ChangeChannel(nullptr);
    EXPECT_EQ(form->GetTabWidget()->GetCurrentTab(), form->GetTab(cProcessingForm::TAB_HOME));
    EXPECT_TRUE(form->GetUnitNameLabel()->isVisibleTo(form));
    EXPECT_FALSE(form->GetTab(cProcessingForm::TAB_LANGUAGES)->IsVisible()) << "no second language installed";
}

// The Languages tab shows while a second language is installed and the user holds the language permission.
TEST_F(TouchScreenFormsTest, TheLanguagesTabNeedsASecondLanguageAndThePermission)
{
    QDir().mkpath(GetTranslationsDirectory());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORU_TRANSLATIONS_DIR "/Oru-Core_de_DE.qm"),
                            QDir(GetTranslationsDirectory()).filePath("Oru-Core_de_DE.qm")));
    // Permission 38, "Language".
    const auto language = static_cast<eUserPermissions>(38);
    ASSERT_TRUE(StartConsole());
    cProcessingForm* form = Processing();
    ASSERT_TRUE(Profiles()->CurrentUserHasPermission(language));
    EXPECT_TRUE(form->GetTab(cProcessingForm::TAB_LANGUAGES)->IsVisible());
    EXPECT_EQ(mDialog->GetAvailableLocales().size(), 2);
    form->GetTabWidget()->RequestTabChange(form->GetTab(cProcessingForm::TAB_LANGUAGES));
    Settle();
    EXPECT_NE(dynamic_cast<cLanguageSetupForm*>(form->GetPage(cProcessingForm::PAGE_LANGUAGES)), nullptr)
        << "the Languages tab holds the language setup page";
    form->PermissionChanged(false, language);
    EXPECT_FALSE(form->GetTab(cProcessingForm::TAB_LANGUAGES)->IsVisible());
}

// Touching the north toolbar's channel display (or its name-and-colour button) opens the selected channel's name
// and colour popup on the processing screen's keyboard layer; it follows the channel's renames and the next
// selection, and without a channel nothing opens.
TEST_F(TouchScreenFormsTest, TheChannelDisplayOpensTheSelectedChannelsNameAndColourPopup)
{
    ASSERT_TRUE(StartConsole());
    cProcessingForm* form = Processing();
    cToolbarChannelInfoDisplay* display = form->GetChannelInfoDisplay();
    cNameAndColourPopup* popup = display->GetNameAndColourPopup();
    ASSERT_NE(popup, nullptr);
    Click(display);
    EXPECT_FALSE(popup->isVisible()) << "no channel selected";

    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    cChannel* input = Channel(STRIP_INPUT, 0);
    holder->SetSelectedChannel(input);
    QApplication::processEvents();
    Click(display);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetChannel(), input);
    bool onKeyboardLayer = false;
    for (const sLayeredWidgetDetail& detail : form->GetLocalLayerDetails())
    {
        onKeyboardLayer |= detail.mWidget == popup && detail.mLayer == eUILayerKeyboard && detail.mModal;
    }
    EXPECT_TRUE(onKeyboardLayer) << "modal on the form's keyboard layer";
    holder->GetNameColourManager()->SetName(input->GetChannelStripKey(), QStringLiteral("Kick"));
    QApplication::processEvents();
    EXPECT_EQ(popup->GetNameEdit()->GetKeyboard()->GetText(), "Kick");

    cChannel* aux = Channel(STRIP_MONO_AUX, 0);
    holder->SetSelectedChannel(aux);
    QApplication::processEvents();
    EXPECT_EQ(popup->GetChannel(), aux);
    popup->Close();
    Click(form->GetNameAndColourButton());
    EXPECT_TRUE(popup->isVisible()) << "the button opens it too";
    holder->SetSelectedChannel(nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible()) << "closed when the channel goes";
}

// The Preamp and Ext In tabs share one page; a release deletes the hidden pages but the Home and Insert pages, and
// a released page comes back at its next show. A show-tab operation for a kind without the tab does nothing.
TEST_F(TouchScreenFormsTest, TheProcessingPagesAreMadeOnceAndReleasedWhileHidden)
{
    ASSERT_TRUE(StartConsole());
    cProcessingForm* form = Processing();
    form->ChangeChannel(Channel(STRIP_INPUT, 0));
    form->ShowPreampTab();
    cFormBase* preamp = form->GetPage(cProcessingForm::PAGE_PREAMP);
    ASSERT_NE(preamp, nullptr);
    form->ShowInsertTab();
    form->ShowGEQTab();
    EXPECT_EQ(form->GetTabWidget()->GetCurrentTab(), form->GetTab(cProcessingForm::TAB_INSERT)) << "no GEQ for an input";
    form->ChangeChannel(Channel(STRIP_MONO_AUX, 0));
    form->ShowExtInTab();
    EXPECT_EQ(form->GetPage(cProcessingForm::PAGE_PREAMP), preamp) << "one page for both tabs";
    form->ShowGateTab();
    EXPECT_EQ(form->GetTabWidget()->GetCurrentTab(), form->GetTab(cProcessingForm::TAB_EXT_IN)) << "no gate for a mix";
    form->ShowGEQTab();
    ASSERT_NE(form->GetPage(cProcessingForm::PAGE_GEQ), nullptr);

    form->ReleaseMemory();
    EXPECT_EQ(form->GetPage(cProcessingForm::PAGE_PREAMP), nullptr);
    EXPECT_NE(form->GetPage(cProcessingForm::PAGE_GEQ), nullptr) << "the page on show stays";
    EXPECT_NE(form->GetPage(cProcessingForm::PAGE_HOME), nullptr);
    EXPECT_NE(form->GetPage(cProcessingForm::PAGE_INSERT), nullptr);
    EXPECT_EQ(form->GetTab(cProcessingForm::TAB_EXT_IN)->GetPage(), nullptr);
    form->ShowExtInTab();
    EXPECT_NE(form->GetPage(cProcessingForm::PAGE_PREAMP), nullptr) << "made again";

    form->ChangeChannel(nullptr);
    form->GetTabWidget()->RequestTabChange(form->GetTab(cProcessingForm::TAB_HELP));
    form->SetScreenState(SCREEN_STATE_HOME);
    EXPECT_EQ(form->GetTabWidget()->GetCurrentTab(), form->GetTab(cProcessingForm::TAB_HOME));
}

// The event log lists at most the last 1000 events, newest on top; No to the question keeps the logs; the copy
// button follows the stick.
TEST_F(TouchScreenFormsTest, TheEventLogKeepsTheNewestThousandEvents)
{
    ASSERT_TRUE(StartConsole());
    cRecordingWindow window;
    auto* form = new cEventLogForm(Managers());
    ShownForm::Show(&window, form);
    QList<sTraceEvent> events;
    for (int i = 0; i < 1200; ++i)
    {
        events.append(sTraceEvent(QDateTime(QDate(2026, 3, 16), QTime(13, 5, 9)),
                                  QStringLiteral("Event %1").arg(i).toLatin1().constData()));
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(form, "EventListSlot", Q_ARG(QList<sTraceEvent>, events)));
    cListboxWidget* list = form->GetList();
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(cEventLogForm::kMaximumItems));
    EXPECT_EQ(list->GetItemText(0), "Event 1199");
    EXPECT_EQ(list->GetItemText(999), "Event 200");
    form->EventSlot(sTraceEvent(QDateTime(QDate(2026, 3, 17), QTime(8, 0, 0)), "Newest"));
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(cEventLogForm::kMaximumItems));
    EXPECT_EQ(list->GetItemText(0), "Newest");
    EXPECT_EQ(list->GetItemText(999), "Event 201");
    auto* newest = static_cast<cEventLogListItem*>(list->GetItems().first());
    EXPECT_EQ(newest->GetDayName(), QLocale().dayName(2, QLocale::LongFormat));
    EXPECT_EQ(newest->GetTime(), "08:00:00");

    Click(form->GetClearButton());
    EXPECT_TRUE(form->GetClearPopup()->IsDisplayed());
    form->ActionPopupResult(form->GetClearPopup(), MESSAGE_RESULT_NEGATIVE);
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(cEventLogForm::kMaximumItems));
    form->USBHotplugChanged(true);
    EXPECT_TRUE(form->GetCopyButton()->isEnabled());
    form->USBHotplugChanged(false);
    EXPECT_FALSE(form->GetCopyButton()->isEnabled());

    sTraceEvent full;
    for (int i = 0; i < sTraceEvent::kTextSize; ++i)
    {
        full.mText[i] = 'x';
    }
    form->EventSlot(full);
    EXPECT_EQ(list->GetItemText(0).size(), sTraceEvent::kTextSize) << "an event text without its zero byte";
}

// The firmware page shows the six versions; Yes to the update leaves the marker and restarts the program, No does
// neither; outside a boot failure the button needs the "Utility" permission.
TEST_F(TouchScreenFormsTest, TheFirmwarePageRequestsTheUpdateWithARestart)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cRecordingWindow window;
    auto* form = new cFirmwareUpdateForm(Managers());
    ShownForm::Show(&window, form);
    EXPECT_EQ(form->GetVersion(0)->GetText(), "V1.63 - Rev. 93018");
    EXPECT_EQ(form->GetVersion(2)->GetText(), "Version 2.05") << "the DSP board's reply, word and number apart";
    EXPECT_EQ(form->GetVersion(4)->GetText(), "Help version unavailable");
    EXPECT_EQ(form->GetLabel(5)->GetText(), "Operating System:");
    // Every version starts at the same place, the first row's too.
    for (int row = 1; row < cFirmwareUpdateForm::kRows; ++row)
    {
        EXPECT_NEAR(form->GetVersion(row)->x(), form->GetVersion(0)->x(), 3) << row;
    }
    const struct
    {
        const char* mText;
        const char* mShown;
    } texts[] = {{"Version3.12", "Version 3.12"}, {"Version 1.40", "Version 1.40"}, {"Version", "Version"},
                 {"USB Failed", "USB Failed"},     {"V1.63 - Rev. 93018", "V1.63 - Rev. 93018"}};
    for (const auto& text : texts)
    {
        EXPECT_EQ(cFirmwareUpdateForm::DisplayedVersion(QLatin1String(text.mText)), text.mShown) << text.mText;
    }
    ASSERT_NE(form->GetUpdateBlocker(), nullptr);
    EXPECT_EQ(form->GetUpdateBlocker()->GetPermission(), 5);

    form->ActionPopupResult(form->GetUpdatePopup(), MESSAGE_RESULT_NEGATIVE);
    EXPECT_FALSE(QFileInfo::exists(GetUpdateRequestedMarkerFile()));
    EXPECT_EQ(window.mRestarts, 0);
    Click(form->GetUpdateButton());
    EXPECT_TRUE(form->GetUpdatePopup()->IsDisplayed());
    form->ActionPopupResult(form->GetUpdatePopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_TRUE(QFileInfo::exists(GetUpdateRequestedMarkerFile()));
    EXPECT_EQ(window.mRestarts, 1);
}

// The boot-failure page names each failure code; Retry restarts the program and Power Down shuts it down.
TEST_F(TouchScreenFormsTest, TheBootFailurePageNamesTheFailureAndOffersRetryAndPowerDown)
{
    const char* const texts[] = {"Failed to connect to DSP board", "Failed to connect to motor faders",
                                 "Failed to connect to surface processing board", "Failed to program Vk FPGA",
                                 "Failed to program Rivlo FPGA", "Failed to program DSPs", "USB audio link failure"};
    for (int code = 1; code <= 7; ++code)
    {
        EXPECT_EQ(cBootFailureForm::FailureText(code), QString::fromLatin1(texts[code - 1])) << code;
    }
    {
        cLogCapture log;
        EXPECT_EQ(cBootFailureForm::FailureText(8), "Unhandled boot failure");
        EXPECT_TRUE(log.Contains("Unhandled boot failure"));
    }
    ASSERT_TRUE(StartConsole());
    cRecordingWindow window;
    auto* form = new cBootFailureForm(Managers());
    ShownForm::Show(&window, form);
    EXPECT_EQ(form->GetNorthToolbar()->GetTitle(), "Boot Failure");
    EXPECT_EQ(form->GetTabWidget()->GetCurrentTab()->GetPage(), form->GetEventLogPage());
    form->ActionPopupResult(form->GetRetryPopup(), MESSAGE_RESULT_NEGATIVE);
    form->ActionPopupResult(form->GetRetryPopup(), MESSAGE_RESULT_POSITIVE);
    form->ActionPopupResult(form->GetPowerDownPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_EQ(window.mRestarts, 1);
    EXPECT_EQ(window.mShutDowns, 1);
}
