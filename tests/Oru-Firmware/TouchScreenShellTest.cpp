// The touch screen's shell against the whole console in this process: the dialog's start-up gates and the initial
// login, the screen switches of the surface and their LEDs, page navigation with its recall block, the processing
// select switches, the crash-dump notice, the help popup, the boot-failure start, and power-down and the restarts. Touches are
// mouse events on the real widgets; the surface's keys are pressed on the simulated processing board.

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/HelpTestSupport.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Support/StartupEnquiries.h"
#include "Oru-Core/TouchScreen/Forms/BootFailureForm.h"
#include "Oru-Core/TouchScreen/Forms/FirmwareUpdateForm.h"
#include "Oru-Core/TouchScreen/Forms/HomeScreen.h"
#include "Oru-Core/TouchScreen/Forms/IndicationPanels.h"
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"
#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/ToolbarChannelInfoDisplay.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingWidget.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesTabForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/TouchScreen/Shell/TFTSwitchRotaryManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"
#include "kit/ShownForm.h"

#include <QFile>
#include <QStyle>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <thread>

namespace
{
// The surface's screen switches (switch map byte 24) and their LEDs (LED byte 77), by screen-switch state.
constexpr int kScreenSwitchByte = 24;
constexpr std::uint8_t kScreenSwitchMasks[NUMBER_OF_TFT_SWITCH_STATES] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02};
constexpr int kScreenLEDByte = 77;
// The select key of strip 1 and the Gate and Routing select switches.
constexpr int kStripOneSelectByte = 1;
constexpr std::uint8_t kStripOneSelectMask = 0x40;
constexpr int kRoutingSelectByte = 21;
constexpr std::uint8_t kRoutingSelectMask = 0x04;

class TouchScreenShellTest : public cShellFixture
{
protected:
    void PressScreenSwitch(eTFTSwitchStates state, int heldTicks = 2)
    {
        PressSurfaceKey(kScreenSwitchByte, kScreenSwitchMasks[state], heldTicks);
    }
    // The screen switch whose LED is lit; -1 for none, -2 for more than one.
    int LitScreenLED() const
    {
        int lit = -1;
        for (int state = 0; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
        {
            if (mProcessingBoard->IsLEDLit(kScreenLEDByte, static_cast<std::uint8_t>(1 << state)))
            {
                lit = lit == -1 ? state : -2;
            }
        }
        return lit;
    }
    QWidget* PageOf(int state) const { return mDialog->GetMenuHandlers().at(state)->GetExistingPage(); }
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    // Every screen shown, then the processing screen with each of its tabs in turn.
    void ShowEveryPage()
    {
        for (int state = TFT_SWITCH_METERS; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
        {
            mDialog->TFTSwitchStateChanged(static_cast<eTFTSwitchStates>(state));
        }
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
        cTabWidget* tabs = Processing()->GetTabWidget();
        for (int tab = 0; tab < cProcessingForm::NUMBER_OF_TABS; ++tab)
        {
            tabs->RequestTabChange(Processing()->GetTab(static_cast<cProcessingForm::eTab>(tab)));
        }
    }
    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QApplication::processEvents();
    }
};
} // namespace

// Without a password the stored user logs in by itself: the start-up runs through, the Processing page shows its
// Home tab, the surface's Processing LED is lit, and the south toolbar and its context-menu button take their
// places.
TEST_F(TouchScreenShellTest, AUserWithoutPasswordStartsStraightIntoTheProcessingScreen)
{
    ASSERT_TRUE(StartConsole());
    ASSERT_TRUE(mDialog->IsStartupComplete());
    EXPECT_EQ(mDialog->GetMenuHandlers().size(), NUMBER_OF_TFT_SWITCH_STATES);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_PROCESSING));
    EXPECT_EQ(mDialog->GetCurrentPage()->objectName(), "mProcessingFormHolder");
    ASSERT_NE(Processing(), nullptr);
    EXPECT_EQ(Processing()->GetTabWidget()->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_HOME));
    EXPECT_NE(Processing()->GetPage(cProcessingForm::PAGE_HOME), nullptr);
    Settle();
    EXPECT_EQ(LitScreenLED(), TFT_SWITCH_PROCESSING);
    EXPECT_EQ(ShownForm::PlaceOf(mDialog->GetLayeredLayout(), mDialog->GetSouthToolbar()), "layer 0 5,560 790x40");
    EXPECT_EQ(ShownForm::PlaceOf(mDialog->GetLayeredLayout(), mDialog->GetContextMenuButton()),
              "layer 0 336,545 128x51");
    EXPECT_NE(mDialog->GetSouthToolbar()->GetDeviceButton(), nullptr) << "the status widgets come with the login";
}

// The automatic mic mixer's logo in the south toolbar follows the number of inputs the engine's automixer holds:
// hidden with none, shown while any is on, hidden again when the last goes off.
TEST_F(TouchScreenShellTest, TheAutomixerLogoShowsWhileInputsAreOnInTheAutomixer)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cSouthToolbar* toolbar = mDialog->GetSouthToolbar();
    ASSERT_NE(toolbar->GetAMMLogoButton(), nullptr);
    EXPECT_FALSE(toolbar->GetAMMLogoButton()->isVisibleTo(toolbar));
    auto* mixer = dynamic_cast<cAutoMicMixer*>(Router()->FindObject("AutoMicMixer"));
    ASSERT_NE(mixer, nullptr);
    cRecordingListener editor("AMM Logo Test Sender", 2);
    const UWORD inputs[] = {0, 5, 10};
    for (UWORD input : inputs)
    {
        editor.Send(mixer->GetHandle(), static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + input), {1});
    }
    Settle(6);
    ASSERT_EQ(mixer->GetOnCount(), 3);
    EXPECT_EQ(toolbar->GetAMMStateSwitch()->GetCurrentState(), 3);
    EXPECT_TRUE(toolbar->GetAMMLogoButton()->isVisibleTo(toolbar));
    for (UWORD input : inputs)
    {
        editor.Send(mixer->GetHandle(), static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + input), {0});
    }
    Settle(6);
    EXPECT_EQ(toolbar->GetAMMStateSwitch()->GetCurrentState(), 0);
    EXPECT_FALSE(toolbar->GetAMMLogoButton()->isVisibleTo(toolbar));
}

// The scene panel waits for the application's word that every start-up enquiry is complete (the users' profiles
// the last), not for the managers alone: a panel made while the enquiries are still open shows nothing, and the
// moment they complete it shows the current and the next scene.
TEST_F(TouchScreenShellTest, TheScenePanelWaitsForAllStartUpEnquiries)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    EXPECT_TRUE(mApplication->AreAllEnquiriesComplete());
    cSceneIndicationPanel* shown = mDialog->GetSouthToolbar()->GetScenesPanel();
    EXPECT_TRUE(shown->GetCurrentTitle()->GetText().startsWith("Current"));

    cStartupEnquiries::Instance()->Reset();
    cSceneIndicationPanel waiting(Managers());
    EXPECT_TRUE(waiting.GetCurrentTitle()->GetText().isEmpty()) << "the managers exist, the enquiries do not";
    EXPECT_TRUE(waiting.GetNextTitle()->GetText().isEmpty());
    cStartupEnquiries::Instance()->SetComplete();
    QApplication::processEvents();
    EXPECT_EQ(waiting.GetCurrentTitle()->GetText(), shown->GetCurrentTitle()->GetText());
    EXPECT_EQ(waiting.GetNextTitle()->GetText(), shown->GetNextTitle()->GetText());
    EXPECT_FALSE(waiting.GetNextTitle()->GetText().isEmpty());
}

// With a password for the stored user nobody is logged in at the start: only the login page is offered (a
// screen switch other than state 0 is refused) until the right password is typed; then the Processing page shows.
TEST_F(TouchScreenShellTest, APasswordKeepsTheStartAtTheInitialLoginUntilItIsTyped)
{
    cUserProfile admin = cUserProfileManager::DefaultProfile(0);
    admin.SetPasswordCheckValue(CheckValueOf("mixer7"));
    StoreProfile(0, admin);
    ASSERT_TRUE(StartConsole());
    ASSERT_FALSE(mDialog->IsStartupComplete());
    ASSERT_EQ(mDialog->GetMenuHandlers().size(), 1);
    QWidget* loginPage = mDialog->GetCurrentPage();
    EXPECT_EQ(loginPage->objectName(), "mLoginFormHolder");
    {
        cLogCapture log;
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_SCENES);
        EXPECT_TRUE(log.Contains("Unknown TFT switch state 4"));
    }
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_PROCESSING);
    EXPECT_EQ(mDialog->GetCurrentPage(), loginPage);

    auto* login = loginPage->findChild<cLoginForm*>();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->GetUserList()->GetItemCount(), 1) << "only the active profiles";
    // The row's name runs from x 8 (x 16 + 17 after the user icon) up to and with the pixel before the separator
    // left of the padlock: R - 14 - 16 (scene icon) - 17 (padlock) - 8, from y T + 4 over B - T - 11 pixels.
    const auto* row = dynamic_cast<const cUserProfileDisplayListItem*>(login->GetUserList()->GetItems().value(0));
    ASSERT_NE(row, nullptr);
    const QRect place(0, 10, 300, 36); // L 0, T 10, R 299, B 45
    const int nameLeft = row->GetCurrentUserID() == row->GetUserID() ? 16 + 17 : 8;
    const int secondSeparator = 299 - 14 - 16 - 17 - 8;
    const int innerHeight = 45 - 10 - 11;
    EXPECT_EQ(row->GetNameRect(place), QRect(QPoint(nameLeft, 14), QPoint(secondSeparator - 1, 14 + innerHeight - 1)));
    // The users' list lies in the panel's layout with the style's own margins.
    const QLayout* users = login->findChild<QWidget*>("mUserProfilePanel")->layout();
    ASSERT_NE(users, nullptr);
    const QStyle* style = users->parentWidget()->style();
    EXPECT_EQ(users->contentsMargins(),
              QMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, users->parentWidget()),
                       style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, users->parentWidget()),
                       style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, users->parentWidget()),
                       style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, users->parentWidget())));
    EXPECT_EQ(login->GetUserNameDisplay()->GetText(), "Admin");
    Click(login->GetLoginButton());
    ASSERT_NE(login->GetPasswordKeyboard(), nullptr);
    EXPECT_TRUE(login->GetPasswordKeyboard()->IsOpen());

    login->GetPasswordKeyboard()->SetText(QStringLiteral("mixer8"));
    Click(login->GetPasswordKeyboard()->GetActionButtons().at(0));
    EXPECT_TRUE(login->GetIncorrectPasswordPopup()->IsDisplayed()) << "a wrong password is refused";
    EXPECT_TRUE(Profiles()->IsNoUserLoggedIn());

    login->ActionPopupResult(login->GetIncorrectPasswordPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_TRUE(login->GetPasswordKeyboard()->GetText().isEmpty()) << "Yes opens the keyboard again, emptied";
    login->GetPasswordKeyboard()->SetText(QStringLiteral("mixer7"));
    Click(login->GetPasswordKeyboard()->GetActionButtons().at(0));
    ASSERT_TRUE(RunUntil([this] { return mDialog->IsStartupComplete(); }));
    EXPECT_EQ(Profiles()->GetCurrentUserID(), 0);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_PROCESSING));
    EXPECT_EQ(mDialog->GetMenuHandlers().size(), NUMBER_OF_TFT_SWITCH_STATES);
}

// The surface's screen switches move the page and keep one LED lit: a lit switch pressed again returns to
// Processing, the lit Processing switch again selects no channel, and a choice on the touch screen moves the LED.
TEST_F(TouchScreenShellTest, TheScreenSwitchesMoveThePageAndOneLEDFollows)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressScreenSwitch(TFT_SWITCH_METERS);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_METERS));
    EXPECT_EQ(mDialog->GetCurrentPage()->objectName(), "mMeteringFormHolder");
    EXPECT_EQ(LitScreenLED(), TFT_SWITCH_METERS);
    PressScreenSwitch(TFT_SWITCH_METERS);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_PROCESSING)) << "the lit switch returns to Processing";
    EXPECT_EQ(LitScreenLED(), TFT_SWITCH_PROCESSING);

    PressSurfaceKey(kStripOneSelectByte, kStripOneSelectMask);
    ASSERT_NE(mDialog->GetSelectedChannel(), nullptr);
    EXPECT_EQ(mDialog->GetSelectedChannel()->GetKind(), CHANNEL_KIND_INPUT);
    PressScreenSwitch(TFT_SWITCH_PROCESSING);
    EXPECT_EQ(mDialog->GetSelectedChannel(), nullptr) << "the lit Processing switch selects no channel";
    EXPECT_EQ(LitScreenLED(), TFT_SWITCH_PROCESSING);

    cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_SCENES);
    Settle(4);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_SCENES));
    EXPECT_EQ(LitScreenLED(), TFT_SWITCH_SCENES);
    cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_SCENES);
    Settle(4);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_SCENES)) << "the touch screen's choice never returns";
}

// The surface's screen switches (on a thread of their own, under the registry lock, as the dispatch thread delivers
// them) and the touch screen's choices (on the GUI thread) change the state at the same time: each change is one
// step, so afterwards exactly one LED is lit, the lit one is the manager's state, and the dialog ends on that page.
TEST_F(TouchScreenShellTest, SurfaceSwitchesAndTouchScreenChoicesAtOnceLeaveOneState)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cTFTSwitchRotaryManager* manager = mDialog->GetTFTSwitchManager();
    ASSERT_NE(manager, nullptr);
    constexpr int kRounds = 300;
    std::atomic<bool> started{false};
    std::thread surface([&] {
        started = true;
        cKivNetMessage press;
        press.SetLength(1);
        for (int round = 0; round < kRounds; ++round)
        {
            const auto state = static_cast<UWORD>(round % (NUMBER_OF_TFT_SWITCH_STATES - 1));
            press.mMethod = static_cast<UWORD>(cTFTSwitchRotaryManager::kFirstSwitchMethod + state);
            for (UBYTE down : {UBYTE(1), UBYTE(0)})
            {
                press.SetUBYTE(down, 0);
                cRegistryLocker lock;
                manager->EntrypointMessage(&press);
            }
        }
    });
    while (!started)
    {
        std::this_thread::yield();
    }
    for (int round = 0; round < kRounds; ++round)
    {
        manager->PressTFTSwitch(static_cast<eTFTSwitchStates>((round * 3 + 1) % (NUMBER_OF_TFT_SWITCH_STATES - 1)));
    }
    surface.join();
    Settle();
    // The LEDs reach the board through the surface's messages: they are waited for.
    const eTFTSwitchStates state = manager->GetCurrentState();
    EXPECT_TRUE(RunUntil([&] { return LitScreenLED() == state; }))
        << "lit " << LitScreenLED() << ", state " << state;
    EXPECT_EQ(manager->GetCurrentState(), state);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(state));
}

// Holding Setup for 50 ticks (2 s) switches to Setup at the press and then asks for the brightness page; a shorter
// press only switches.
TEST_F(TouchScreenShellTest, HoldingSetupOpensTheBrightnessPage)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cScreenMenuHandler* setup = mDialog->GetScreenHandler(TFT_SWITCH_SETUP);
    PressScreenSwitch(TFT_SWITCH_SETUP, cTFTSwitchRotaryManager::kSetupHoldTicks - 2);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_SETUP));
    EXPECT_FALSE(setup->IsBrightnessPageRequested());

    PressScreenSwitch(TFT_SWITCH_SETUP);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_PROCESSING)) << "the lit Setup switch returns";
    PressScreenSwitch(TFT_SWITCH_METERS);
    PressScreenSwitch(TFT_SWITCH_SETUP, cTFTSwitchRotaryManager::kSetupHoldTicks + 2);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_SETUP));
    EXPECT_TRUE(setup->IsBrightnessPageRequested());
    EXPECT_EQ(setup->GetRequestedScreenState(), SCREEN_STATE_BRIGHTNESS);
    EXPECT_EQ(LitScreenLED(), TFT_SWITCH_SETUP);
}

// While a show recall blocks navigation, screen-switch states wait and only the last one is shown when the block
// ends; screen state 1 still reaches the Setup screen's brightness page, screen state 0 does nothing.
TEST_F(TouchScreenShellTest, AShowRecallHoldsThePageAndReplaysTheLastState)
{
    ASSERT_TRUE(StartConsole());
    QWidget* shown = mDialog->GetCurrentPage();
    mDialog->SetShowRecallBlocked(true);
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_IO);
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_GANGING);
    EXPECT_EQ(mDialog->GetCurrentPage(), shown);
    mDialog->SetScreenState(SCREEN_STATE_USB_AUDIO);
    EXPECT_EQ(mDialog->GetScreenHandler(TFT_SWITCH_SETUP)->GetRequestedScreenState(), -1);
    mDialog->SetScreenState(SCREEN_STATE_BRIGHTNESS);
    EXPECT_TRUE(mDialog->GetScreenHandler(TFT_SWITCH_SETUP)->IsBrightnessPageRequested());
    mDialog->SetShowRecallBlocked(false);
    EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(TFT_SWITCH_GANGING));
    EXPECT_EQ(mDialog->GetRememberedState(), TFT_SWITCH_GANGING);
    cLogCapture log;
    mDialog->SetScreenState(6);
    EXPECT_TRUE(log.Contains("Unknown screen state 6"));
}

// The surface's processing select switches open the selected channel's tab: Routing for any channel, Gate for an
// input (the Gate switch reaches the dialog whenever the surface's gate section is active: its driver hears it
// here); without a channel, and while a copy waits, nothing happens.
TEST_F(TouchScreenShellTest, TheSelectSwitchesOpenTheProcessingTabsOfTheSelectedChannel)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cTabWidget* tabs = Processing()->GetTabWidget();
    PressSurfaceKey(kRoutingSelectByte, kRoutingSelectMask);
    EXPECT_EQ(tabs->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_HOME));
    PressSurfaceKey(kStripOneSelectByte, kStripOneSelectMask);
    cChannel* selected = mDialog->GetSelectedChannel();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(Processing()->GetSelectedChannel(), selected);
    EXPECT_EQ(tabs->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_INPUT_OVERVIEW));
    // The north toolbar names the channel the surface selected.
    cToolbarChannelInfoDisplay* display = Processing()->GetChannelInfoDisplay();
    EXPECT_EQ(display->GetChannel(), selected);
    EXPECT_EQ(display->GetNameLabel()->GetText(), selected->GetName());
    EXPECT_EQ(display->GetTypeLabel()->GetText(), "Ip 1");
    PressSurfaceKey(kRoutingSelectByte, kRoutingSelectMask);
    EXPECT_EQ(tabs->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_ROUTING));
    EXPECT_NE(Processing()->GetPage(cProcessingForm::PAGE_ROUTING), nullptr) << "made at its first show";

    cSwitchWidgetDriver* gate = mDialog->GetSelectSwitchDriver(2);
    EXPECT_STREQ(gate->GetSwitchObject()->GetName(), "UIDialog GateSelSwitchDriver");
    {
        cRegistryLocker lock;
        gate->SetStateFromNetwork(1);
    }
    EXPECT_EQ(tabs->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_GATE));

    mDialog->CopyPasteResetPendingChanged(CPR_TASK_COPY);
    PressSurfaceKey(kRoutingSelectByte, kRoutingSelectMask);
    EXPECT_EQ(tabs->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_GATE)) << "blocked while a copy waits";
    mDialog->CopyPasteResetPendingChanged(CPR_TASK_NONE);
    PressSurfaceKey(kRoutingSelectByte, kRoutingSelectMask);
    EXPECT_EQ(tabs->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_ROUTING));
}

// A recall frees the hidden pages before it begins: the show manager calls the dialog directly. The metering, I/O,
// scenes and ganging pages go while hidden (the scenes page with every tab's page made); the shown one and the
// Setup screen stay. A released page comes back whole on its next show, and the I/O screen's state reaches the
// new form.
TEST_F(TouchScreenShellTest, AShowRecallReleasesTheHiddenPages)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    for (eTFTSwitchStates state :
         {TFT_SWITCH_SETUP, TFT_SWITCH_METERS, TFT_SWITCH_IO, TFT_SWITCH_SCENES, TFT_SWITCH_GANGING, TFT_SWITCH_FX})
    {
        PressScreenSwitch(state);
        if (state == TFT_SWITCH_SCENES)
        {
            auto* scenes = PageOf(state)->findChild<cScenesTabForm*>();
            ASSERT_NE(scenes, nullptr);
            for (auto tab : {cScenesTabForm::TAB_CUE_LIST_EDITOR, cScenesTabForm::TAB_SCENE_SAFES})
            {
                scenes->GetTabWidget()->RequestTabChange(scenes->GetTab(tab));
                Settle(2);
            }
            ASSERT_NE(scenes->GetSceneSafesForm(), nullptr);
        }
    }
    auto* outputs = static_cast<cOutputsMenuHandler*>(mDialog->GetScreenHandler(TFT_SWITCH_IO));
    ASSERT_NE(outputs->GetForm(), nullptr);
    emit cOruUIManagerHolder::Instance()->GetShowManager()->RecallingShow();
    for (eTFTSwitchStates state : {TFT_SWITCH_METERS, TFT_SWITCH_IO, TFT_SWITCH_SCENES, TFT_SWITCH_GANGING})
    {
        EXPECT_EQ(PageOf(state), nullptr) << "the hidden page of state " << state << " went";
    }
    EXPECT_EQ(outputs->GetForm(), nullptr) << "the I/O form is forgotten with its page";
    EXPECT_NE(PageOf(TFT_SWITCH_FX), nullptr) << "the shown page stays";
    EXPECT_NE(PageOf(TFT_SWITCH_SETUP), nullptr) << "the Setup screen keeps its page, hidden or not";

    for (eTFTSwitchStates state : {TFT_SWITCH_SCENES, TFT_SWITCH_GANGING})
    {
        PressScreenSwitch(state);
        ASSERT_NE(PageOf(state), nullptr);
        EXPECT_EQ(mDialog->GetCurrentPage(), PageOf(state));
        EXPECT_TRUE(PageOf(state)->isVisible());
    }
    mDialog->ReleaseMemory();
    EXPECT_EQ(PageOf(TFT_SWITCH_SCENES), nullptr) << "the slot releases as the recall does";
    EXPECT_NE(PageOf(TFT_SWITCH_GANGING), nullptr);
    mDialog->SetScreenState(SCREEN_STATE_SURFACE_EXP);
    ASSERT_NE(outputs->GetForm(), nullptr);
    EXPECT_EQ(PageOf(TFT_SWITCH_IO)->findChild<cOutputsForm*>(), outputs->GetForm());
}

// Crash dumps bring one notice, which names them with every character that this program's dumps never carry
// replaced; the marker then keeps the notice away until the logs are cleared.
TEST_F(TouchScreenShellTest, DumpsBringOneNoticeNamingThem)
{
    QDir().mkpath(GetEventLogsDirectory());
    QFile dump(GetEventLogsDirectory() + QStringLiteral("3f2a-41.dmp"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.close();
    ASSERT_TRUE(StartConsole());
    ASSERT_NE(mDialog->GetCrashNotice(), nullptr);
    EXPECT_EQ(ShownForm::LayerOf(mDialog->GetLayeredLayout(), mDialog->GetCrashNotice()), eUILayerMessage);
    EXPECT_TRUE(QFileInfo::exists(GetStackTraceWarnedMarkerFile()));
    const QString text = cUserInterfaceDialog::CrashDumpNoticeText({QStringLiteral("3f2a-41.dmp"),
                                                                    QStringLiteral("<b>x</b>\n.dmp")});
    EXPECT_TRUE(text.startsWith("This Tarvo has recovered from an error\nPlease register and submit a ticket at:\n"));
    EXPECT_TRUE(text.endsWith("\n3f2a-41.dmp\n?b?x??b??.dmp")) << text.toStdString();
    mDialog->PopupResult(mDialog->GetCrashNotice(), MESSAGE_RESULT_POSITIVE);
    EXPECT_EQ(mDialog->GetCrashNotice(), nullptr);
}

TEST_F(TouchScreenShellTest, WithTheMarkerTheDumpsBringNoNotice)
{
    QDir().mkpath(GetEventLogsDirectory());
    for (const QString& path : {GetEventLogsDirectory() + QStringLiteral("a-1.dmp"), GetStackTraceWarnedMarkerFile()})
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(StartConsole());
    EXPECT_EQ(mDialog->GetCrashNotice(), nullptr);
}

// Without the DSP board the start fails: the dialog shows only the boot-failure page with the failure named, and
// the south toolbar only its help button.
TEST_F(TouchScreenShellTest, AFailedStartShowsOnlyTheBootFailurePage)
{
    mBoard.reset();
    ASSERT_TRUE(StartConsole());
    ASSERT_NE(mDialog->GetBootFailureHandler(), nullptr);
    EXPECT_TRUE(mDialog->GetMenuHandlers().isEmpty());
    EXPECT_EQ(mDialog->GetCurrentPage(), mDialog->GetBootFailureHandler()->GetPage());
    auto* failure = static_cast<cBootFailureMenuHandler*>(mDialog->GetBootFailureHandler())->GetForm();
    EXPECT_EQ(failure->GetStatusLabel()->GetText(), "Failed to connect to DSP board");
    cSouthToolbar* toolbar = mDialog->GetSouthToolbar();
    EXPECT_TRUE(toolbar->GetHelpButton()->isVisibleTo(toolbar));
    EXPECT_FALSE(toolbar->GetMixChannelPanel()->isVisibleTo(toolbar));
    EXPECT_FALSE(toolbar->GetScenesPanel()->isVisibleTo(toolbar));
    EXPECT_EQ(toolbar->GetDeviceButton(), nullptr);
    EXPECT_EQ(failure->GetFirmwarePage()->GetUpdateBlocker(), nullptr) << "any user may update after a failure";
}

// Power-down from the home screen: the interface and its network objects are torn down, the system shutdown runs
// (the clean-shutdown marker, "sync"), and the process stays with the safe-to-power-off screen.
TEST_F(TouchScreenShellTest, PowerDownLeavesTheSafeToPowerOffScreen)
{
    ASSERT_TRUE(StartConsole());
    auto* home = static_cast<cHomeScreen*>(Processing()->GetPage(cProcessingForm::PAGE_HOME));
    Click(home->GetPowerDownButton());
    ASSERT_TRUE(home->GetPowerDownPopup()->IsDisplayed());
    home->ActionPopupResult(home->GetPowerDownPopup(), MESSAGE_RESULT_POSITIVE);
    EXPECT_FALSE(mDialog->IsTornDown()) << "queued: the popup returns first";
    QApplication::processEvents();
    ASSERT_TRUE(mDialog->IsTornDown());
    EXPECT_EQ(cOruApplication::ExistingInstance(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(GetShutdownMarkerFile()));
    ASSERT_FALSE(mRunner.Commands().isEmpty());
    EXPECT_EQ(mRunner.Commands().back().mProgram, "sync");
    ASSERT_NE(mDialog->GetPowerOffText(), nullptr);
    EXPECT_EQ(mDialog->GetPowerOffText()->GetText(), "It is now safe to power off your Tarvo");
    EXPECT_EQ(mDialog->findChildren<QWidget*>().size(), mDialog->GetPowerOffText()->findChildren<QWidget*>().size() + 1)
        << "nothing but the text is left";
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_METERS);
    mDialog->SurfaceSelSwitchPressed(1);
}

// The computer's restart runs the reboot through the command runner, as a program and its arguments, once the
// system shutdown has synchronised the disk.
TEST_F(TouchScreenShellTest, TheComputersRestartRebootsAfterTheShutdown)
{
    ASSERT_TRUE(StartConsole());
    mRunner.Clear();
    mDialog->RestartSBC();
    QApplication::processEvents();
    const QList<sRecordedCommand> commands = mRunner.Commands();
    ASSERT_GE(commands.size(), 2);
    EXPECT_EQ(commands.at(commands.size() - 2).mProgram, "sync");
    EXPECT_EQ(commands.back().mProgram, "sudo");
    EXPECT_EQ(commands.back().mArguments, QStringList({"shutdown", "-r", "now"}));
    EXPECT_TRUE(QFileInfo::exists(GetShutdownMarkerFile()));
}

// The help path of what is on screen: each object's tag, its sub-tag when there is one, down the active help
// objects; an object met again ends the walk.
TEST(UserInterfaceDialogHelp, ThePathFollowsTheActiveHelpObjects)
{
    struct cLinked : cHelpLinkedObject
    {
        cLinked(const char* tag, const char* subTag)
        {
            SetHelpTag(QString::fromLatin1(tag));
            SetHelpSubTag(QString::fromLatin1(subTag));
        }
        cHelpLinkedObject* GetActiveHelpObject() override { return mNext; }
        cHelpLinkedObject* mNext = nullptr;
    };
    cLinked page("Processing", "InputChannelProcessing");
    cLinked tab("Gate", "");
    cLinked popup("NameAndColourPopup", "Keyboard");
    EXPECT_EQ(cUserInterfaceDialog::HelpPathOf(nullptr), QStringList());
    EXPECT_EQ(cUserInterfaceDialog::HelpPathOf(&tab), QStringList({"Gate"}));
    page.mNext = &tab;
    tab.mNext = &popup;
    EXPECT_EQ(cUserInterfaceDialog::HelpPathOf(&page),
              QStringList({"Processing", "InputChannelProcessing", "Gate", "NameAndColourPopup", "Keyboard"}));
    popup.mNext = &page;
    EXPECT_EQ(cUserInterfaceDialog::HelpPathOf(&tab).size(), 5) << "the loop back to the page ends the walk";
}

// The south toolbar's help button makes and opens the help popup at the help of the page on show and is lit while
// it is open; the next page closes it.
TEST_F(TouchScreenShellTest, TheHelpButtonOpensTheHelpOfThePageOnShow)
{
    HelpSet::WriteCurrent("<?xml version=\"1.0\"?>\n<TarvoHelpTree>\n"
                          "  <node tag=\"Default\" target=\"Welcome\"/>\n"
                          "  <node tag=\"InitialLogin\" target=\"SetupPage\"/>\n"
                          "</TarvoHelpTree>\n");
    HelpSet::Write(QDir(GetCurrentHelpDirectory()).filePath("HelpLanguage.dat"), "en_GB");
    cUserProfile admin = cUserProfileManager::DefaultProfile(0);
    admin.SetPasswordCheckValue(CheckValueOf("mixer7"));
    StoreProfile(0, admin);
    ASSERT_TRUE(StartConsole());
    cSwitchWidget* button = cOruUIManagerHolder::Instance()->GetHelpButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(mDialog->GetHelpPopup(), nullptr) << "made when first asked for";

    Click(button);
    cHelpPopup* popup = mDialog->GetHelpPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsClosed());
    EXPECT_EQ(button->GetCurrentState(), 1);
    EXPECT_EQ(QFileInfo(popup->GetViewer()->GetLoadedPage()).fileName(), "setup.html")
        << "the initial login's help";

    auto* login = mDialog->GetCurrentPage()->findChild<cLoginForm*>();
    ASSERT_NE(login, nullptr);
    Click(login->GetLoginButton());
    login->GetPasswordKeyboard()->SetText(QStringLiteral("mixer7"));
    Click(login->GetPasswordKeyboard()->GetActionButtons().at(0));
    ASSERT_TRUE(RunUntil([this] { return mDialog->IsStartupComplete(); }));
    EXPECT_TRUE(popup->IsClosed()) << "the Processing page closed it";
    EXPECT_EQ(button->GetCurrentState(), 0);
}

// Every form built on the rows of a table, on every page the screens have so far, is bound to objects that exist
// in the running engine.
TEST_F(TouchScreenShellTest, EveryFormsBindingRowsAreLinkedInTheRunningEngine)
{
    ASSERT_TRUE(StartConsole());
    ShowEveryPage();
    // Strip one's input selected and its compressor page shown: its parallel-path levels step through the fader law.
    PressSurfaceKey(kStripOneSelectByte, kStripOneSelectMask);
    Processing()->ShowCompTab();
    auto* home = static_cast<cHomeScreen*>(Processing()->GetPage(cProcessingForm::PAGE_HOME));
    home->GetMetersTabWidget()->RequestTabChange(home->GetRTATab());
    Settle();
    QStringList built;
    for (const sFormRowTable* table : cFormRows::BuiltTables())
    {
        built << QString::fromLatin1(table->mForm);
    }
    for (const char* form : {"Home Screen", "Login", "Processing", "South Toolbar", "Scene Indication Panel",
                             "Mix Channel Indication Panel", "Toolbar Channel Info", "Comp", "FX Strips"})
    {
        EXPECT_TRUE(built.contains(QString::fromLatin1(form))) << form;
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The forms' links follow every selection: after each channel chosen (an input, a stereo input, a mix of each
// kind, a DCA, a MIDI strip), a routing tile chosen on the routing page and a socket on the I/O page, every form
// alive and every control bound by hand is linked to what it shows now, and nothing to what it showed before.
TEST_F(TouchScreenShellTest, EveryFormsLinksFollowEverySelection)
{
    ASSERT_TRUE(StartConsole());
    ShowEveryPage();
    Settle();
    ASSERT_EQ(FormBindings::Problems(), std::vector<std::string>());
    cChannelManager* channels = cOruUIManagerHolder::Instance()->GetChannelManager();
    QList<cChannel*> chosen;
    const auto first = [&chosen](const QList<cChannel*>& list, bool stereo) {
        for (cChannel* channel : list)
        {
            if (channel && channel->IsStereo() == stereo)
            {
                chosen.append(channel);
                return;
            }
        }
    };
    first(channels->GetInputChannels(), false);
    first(channels->GetInputChannels(), true);
    for (eChannelStripType type : {STRIP_MONO_AUX, STRIP_STEREO_AUX, STRIP_MONO_GROUP, STRIP_STEREO_FX_SEND,
                                   STRIP_STEREO_MAIN, STRIP_MONO_MATRIX})
    {
        first(channels->GetChannels(type), type != STRIP_MONO_AUX && type != STRIP_MONO_GROUP &&
                                                type != STRIP_MONO_MATRIX);
    }
    first(channels->GetDCAChannels(), false);
    first(channels->GetMIDIChannels(), false);
    first(channels->GetInputChannels(), false);
    ASSERT_GE(chosen.size(), 6);
    SelectOnScreen(chosen.front());
    Processing()->ShowRoutingTab();
    Settle();
    auto* routing = dynamic_cast<cRoutingForm*>(Processing()->GetPage(cProcessingForm::PAGE_ROUTING));
    ASSERT_NE(routing, nullptr);
    int tilesTouched = 0;
    for (cChannel* channel : chosen)
    {
        SCOPED_TRACE(channel->GetName().toStdString());
        SelectOnScreen(channel);
        Settle();
        EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
        // A tile of the routing page with a send level: the send panel follows its pair.
        for (int category = 0; category < cRoutingForm::kTileCategories; ++category)
        {
            for (cRoutingWidget* tile : routing->GetTiles(category))
            {
                if (tile->isVisibleTo(routing) && !tile->IsAlternateLayout() && routing->GetSelectedTile() != tile)
                {
                    Click(tile);
                    Settle();
                    tilesTouched += routing->GetSelectedTile() == tile ? 1 : 0;
                    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>()) << "tile " << category;
                    category = cRoutingForm::kTileCategories;
                    break;
                }
            }
        }
    }
    EXPECT_GE(tilesTouched, 3);
    // Sockets of the I/O page in turn.
    mDialog->TFTSwitchStateChanged(TFT_SWITCH_IO);
    Settle();
    auto* outputs = mDialog->GetCurrentPage()->findChild<cOutputsForm*>();
    ASSERT_NE(outputs, nullptr);
    int sockets = 0;
    for (cSocketWidget* socket : outputs->findChildren<cSocketWidget*>())
    {
        if (socket->isVisibleTo(outputs) && sockets++ < 6)
        {
            Click(socket);
            Settle();
            EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>()) << socket->objectName().toStdString();
        }
    }
    EXPECT_GT(sockets, 1);
}
