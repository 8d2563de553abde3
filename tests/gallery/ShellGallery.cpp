// The touch screen's shell in the gallery: the real dialog of a whole console in this process (the engine and the
// surface on the simulated boards), rendered at 800 x 600 with its global layers: the initial login and its
// keyboard, the home screen and its surface lock, the help popup, the processing screen's frame for an input (with
// its name and colour popup) and a mix, the users page, the crash-dump notice, the power-off screen and the boot-failure page with its two tabs; then sheets of the
// south toolbar in each of its states, the north toolbars and the indication panels.

#include "Gallery.h"

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/HelpTestSupport.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/TouchScreen/Forms/BootFailureForm.h"
#include "Oru-Core/TouchScreen/Forms/EventLogForm.h"
#include "Oru-Core/TouchScreen/Forms/HomeScreen.h"
#include "Oru-Core/TouchScreen/Forms/IndicationPanels.h"
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/ToolbarChannelInfoDisplay.h"
#include "Oru-Core/TouchScreen/Forms/WarningNotificationButton.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"

#include <QDir>
#include <QWebView>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <memory>

namespace
{
// Tests run in one of two ways. Some drive the live dialog into a state and save it whole with
// SaveScreen(). Others make a sheet with Sheet(), copy widgets onto it as still pictures with
// Place(), and save the sheet. Anything the console reads at its start, such as profiles, help
// files or dumps, has to be stored before StartConsole().
class ShellGallery : public cShellFixture
{
protected:
    // The fonts the program loads, so that the texts are those of the console.
    static void SetUpTestSuite() { cApplicationUtility::LoadApplicationFonts(); }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    // The sheet is a window of the test's own and no part of the dialog, so it is deleted here,
    // before the fixture takes the console down.
    void TearDown() override
    {
        mSheet.reset();
        cShellFixture::TearDown();
    }

    // Looked up through mDialog on each call and not kept, so the tests use it after
    // StartConsole() has succeeded.
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    // The cast is unchecked: it relies on the page at PAGE_HOME being a cHomeScreen.
    cHomeScreen* Home() const { return static_cast<cHomeScreen*>(Processing()->GetPage(cProcessingForm::PAGE_HOME)); }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        return cOruUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, number);
    }
    // Settles first, so that changes still on their way through the console are in the picture.
    // The name is read as Latin-1.
    void SaveScreen(const char* name)
    {
        Settle(4);
        Gallery::Save(*mDialog, QString::fromLatin1(name));
    }

    // A sheet of pictures of widgets that live elsewhere: each picture with its caption below it.
    QWidget* Sheet(const QString& title, const QSize& size)
    {
        // A second call deletes the former sheet together with its pictures, since they are its
        // children. The caller gets a plain pointer, and ownership stays with mSheet.
        mSheet.reset(Gallery::NewForm(title, size));
        return mSheet.get();
    }
    // The widget as it is now, on the toolbar's grey where it is transparent, with its caption below.
    void Place(QWidget* widget, int x, int y, const QString& caption)
    {
        // Posted layout and update events are delivered before the widget is drawn, otherwise the
        // picture could show the state before the last change.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        QPixmap pixmap(widget->size());
        // A new QPixmap has undefined content, so it must be filled before a widget with
        // transparent parts is drawn on it.
        pixmap.fill(QColor(58, 58, 60));
        // DrawChildren without DrawWindowBackground keeps the grey fill visible behind the widget,
        // as the default flags would paint the window background over it.
        widget->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
        // The picture is a copy owned by the sheet. The widget itself stays where it is, so a test
        // can change it and place it again further down. Sheet() must have been called before.
        auto* picture = new cImageWidget(mSheet.get());
        picture->SetPixmap(pixmap, cImageWidget::SCALE_FIXED_SIZE);
        picture->move(x, y);
        // A caption wider than a small widget, centred under it.
        const int width = std::max(widget->width(), 260);
        // A widget 100 wide at x = 60 gets a caption 260 wide, and 60 + (100 - 260) / 2 = -20 is
        // raised to 0 so that the text does not start outside the sheet. A toolbar 790 wide at x =
        // 15 keeps a caption of its own width at 15.
        Gallery::Caption(mSheet.get(), caption, std::max(0, x + (widget->width() - width) / 2),
                         y + widget->height() + 4, width);
    }

    // The GUI's events for the time, as the running program delivers them (animations, timers).
    static void RunFor(int milliseconds)
    {
        // processEvents() returns as soon as nothing is pending, whatever its 20 ms limit, so the
        // loop goes on asking until the time has passed. The wait can last a little longer than
        // asked, when a handler is still running at the end.
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < milliseconds)
        {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // Null in the tests that save the dialog alone.
    std::unique_ptr<QWidget> mSheet;
};
} // namespace

TEST_F(ShellGallery, InitialLogin)
{
    // Both profiles start from the defaults and are stored before StartConsole(), so that the
    // login page finds them when the console comes up.
    cUserProfile admin = cUserProfileManager::DefaultProfile(0);
    admin.SetPasswordCheckValue(CheckValueOf("mixer7"));
    admin.SetComment("Front of house");
    StoreProfile(0, admin);
    cUserProfile engineer = cUserProfileManager::DefaultProfile(1);
    engineer.SetName("Engineer");
    engineer.SetActive(true);
    engineer.SetUserScene(3);
    StoreProfile(1, engineer);
    ASSERT_TRUE(StartConsole());
    SaveScreen("login");
    auto* login = mDialog->GetCurrentPage()->findChild<cLoginForm*>();
    ASSERT_NE(login, nullptr);
    // The login button's handler is called directly. The password keyboard it brings up is the one
    // filled in next.
    login->LoginButtonPressed();
    // One character short of the stored password "mixer7", so the check value cannot match and the
    // last picture shows the refusal.
    login->GetPasswordKeyboard()->SetText(QStringLiteral("mixer"));
    SaveScreen("login-keyboard");
    // Hands the form the keyboard's positive answer, as if the text had been confirmed there.
    login->KeyboardResult(login->GetPasswordKeyboard(), MESSAGE_RESULT_POSITIVE);
    SaveScreen("login-incorrect-password");
}

TEST_F(ShellGallery, HomeScreen)
{
    ASSERT_TRUE(StartConsole());
    cPatchIntermediate* scenes = cOruUIManagerHolder::Instance()->GetPatchIntermediate();
    // The signal is emitted by hand, so the listeners get a scene's name and number without a
    // scene having been stored or recalled first.
    emit scenes->PatchRecalled(QStringLiteral("Act Two"), 12);
    // The surface's notices slide out of their drawer (400 ms).
    emit Home()->GetSurfaceDeviceButton()->Pressed();
    // 500 ms leaves 100 ms to spare after the 400 ms slide. A shorter wait could catch the drawer
    // half open.
    RunFor(500);
    SaveScreen("home");
    // Answers the lock popup in place of a tap on it, which locks the surface for the second
    // picture.
    Home()->ActionPopupResult(Home()->GetLockPopup(), MESSAGE_RESULT_POSITIVE);
    SaveScreen("home-surface-locked");
}

TEST_F(ShellGallery, HelpPopup)
{
    // The help tree, its page and the language file are written before the console starts, so that
    // they are in place when the help is first opened.
    HelpSet::WriteCurrent("<?xml version=\"1.0\"?>\n<TarvoHelpTree>\n"
                          "  <node tag=\"Default\" target=\"Welcome\"/>\n"
                          "  <node tag=\"Processing\" target=\"SetupPage\"/>\n"
                          "</TarvoHelpTree>\n");
    HelpSet::Write(QDir(GetCurrentHelpDirectory()).filePath("setup.html"),
                   "<html><body style=\"background:#282828;color:#e0e0e0;font-family:sans-serif\">"
                   "<h2 style=\"color:#ffa500\">The Processing screen</h2>"
                   "<p>With no channel selected the screen shows the home tabs: the home screen, the quick start, "
                   "this help and the users.</p><p>Select a channel on the surface to see its processing.</p>"
                   "</body></html>");
    HelpSet::Write(QDir(GetCurrentHelpDirectory()).filePath("HelpLanguage.dat"), "en_GB");
    ASSERT_TRUE(StartConsole());
    emit cOruUIManagerHolder::Instance()->GetHelpButton()->Pressed();
    // Fatal on failure, because the popup is dereferenced in the lines that follow.
    ASSERT_NE(mDialog->GetHelpPopup(), nullptr);
    // The page loads once the events run.
    bool loaded = false;
    QObject::connect(mDialog->GetHelpPopup()->GetViewer()->GetView(), &QWebView::loadFinished,
                     [&loaded](bool) { loaded = true; });
    QElapsedTimer waited;
    waited.start();
    // Ends at the signal or after 10 seconds, so a page that does not load cannot hang the run.
    // The flag says that loading has finished and not how it went, as the lambda ignores its
    // argument.
    while (!loaded && waited.elapsed() < 10000)
    {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Not fatal, so that the picture is still saved after a timeout and shows what the popup had
    // come to.
    EXPECT_TRUE(loaded);
    // The popup slides up in 400 ms.
    RunFor(600);
    SaveScreen("help-popup");
}

TEST_F(ShellGallery, ProcessingFrame)
{
    ASSERT_TRUE(StartConsole());
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    cChannel* input = Channel(STRIP_INPUT, 0);
    // The name is set before the channel is selected, so the screen opens with it.
    holder->GetNameColourManager()->SetName(input->GetChannelStripKey(), QStringLiteral("Kick In"));
    holder->SetSelectedChannel(input);
    // The selection is worked off first, so that the gate tab is asked for on a screen that
    // already shows the input.
    QApplication::processEvents();
    Processing()->ShowGateTab();
    SaveScreen("processing-input");
    Processing()->GetChannelInfoDisplay()->ShowNameAndColourPopup();
    SaveScreen("processing-name-and-colour");
    // Closed before the next selection, or the popup could still lie over the pictures of the mix
    // and the DCA.
    Processing()->GetChannelInfoDisplay()->GetNameAndColourPopup()->Close();
    holder->SetSelectedChannel(Channel(STRIP_MONO_AUX, 2));
    SaveScreen("processing-mix");
    holder->SetSelectedChannel(Channel(STRIP_DCA, 1));
    SaveScreen("processing-dca");
    // Without a selected channel the screen goes back to its home tabs, and the users tab is one
    // of these. The selection is therefore cleared before the tab is requested.
    holder->SetSelectedChannel(nullptr);
    Processing()->GetTabWidget()->RequestTabChange(Processing()->GetTab(cProcessingForm::TAB_USERS));
    SaveScreen("processing-users");
}

TEST_F(ShellGallery, CrashNoticeAndPowerOff)
{
    QDir().mkpath(GetEventLogsDirectory());
    // An empty file is enough: its presence in the event log directory at the start brings up the
    // notice. It must exist before StartConsole().
    QFile dump(GetEventLogsDirectory() + QStringLiteral("5c1e9a2f-3311.dmp"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.close();
    ASSERT_TRUE(StartConsole());
    SaveScreen("crash-dump-notice");
    // The notice is answered first, so that it does not cover the power-off screen.
    mDialog->PopupResult(mDialog->GetCrashNotice(), MESSAGE_RESULT_POSITIVE);
    mDialog->ShutDown();
    QApplication::processEvents();
    // Saved directly and not through SaveScreen(), whose Settle(4) would keep the console going
    // after ShutDown(). The single round of events above is what lets the screen change.
    Gallery::Save(*mDialog, QStringLiteral("power-off"));
}

TEST_F(ShellGallery, BootFailure)
{
    // With the simulated board gone before the start, the console comes up on its boot-failure
    // page. StartConsole() is still expected to return true.
    mBoard.reset();
    ASSERT_TRUE(StartConsole());
    // The unchecked cast relies on the boot-failure handler being of this class.
    auto* failure = static_cast<cBootFailureMenuHandler*>(mDialog->GetBootFailureHandler())->GetForm();
    QList<sTraceEvent> events;
    const char* const texts[] = {"Application Started - V1.63 - Rev. 93018", "ERROR: Unable to open /dev/kiv_usb_dsp",
                                 "System Started"};
    for (const char* text : texts)
    {
        // A fixed date and time keep the picture the same from run to run.
        events.append(sTraceEvent(QDateTime(QDate(2026, 3, 16), QTime(13, 5, 9)), text));
    }
    // The slot is called by name through the meta-object, so a wrong name or argument type shows
    // up at run time and not when compiling. The type in Q_ARG must be spelled as in the slot's
    // signature.
    QMetaObject::invokeMethod(failure->GetEventLogPage(), "EventListSlot", Q_ARG(QList<sTraceEvent>, events));
    SaveScreen("boot-failure");
    // The cast makes clear that a tab's index is meant, as other tests pass a tab pointer to a
    // call of this name, and a bare 0 could also be read as a null pointer.
    failure->GetTabWidget()->RequestTabChange(UBYTE(1));
    SaveScreen("boot-failure-firmware");
    failure->GetTabWidget()->RequestTabChange(UBYTE(0));
    // The button's release is called directly and raises the question, which is saved over the
    // first tab.
    failure->GetPowerDownButton()->Released();
    SaveScreen("boot-failure-power-down-question");
}

// The south toolbar in each of its states, one under the other.
TEST_F(ShellGallery, SouthToolbarStates)
{
    ASSERT_TRUE(StartConsole());
    // This is the dialog's own toolbar, and its states add up: what one step switches on is still
    // there in the next picture unless a later call changes it. Moving a step therefore changes
    // the pictures after it.
    cSouthToolbar* toolbar = mDialog->GetSouthToolbar();
    QWidget* sheet = Sheet(QStringLiteral("South toolbar"), QSize(820, 570));
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    holder->SetSelectedMixChannel(Channel(STRIP_MONO_AUX, 0));
    emit holder->GetPatchIntermediate()->PatchRecalled(QStringLiteral("Act Two"), 12);
    QApplication::processEvents();
    // Ends the short highlight of a scene just recalled by hand, so that the picture does not
    // depend on how much time has passed.
    toolbar->GetScenesPanel()->PatchRecallTimeOut();
    Place(toolbar, 15, 40, QStringLiteral("logged in, nothing to report"));

    // These handlers are called directly with the states that devices and processes would report,
    // so no USB stick or player is needed.
    toolbar->USBAudioPlayStateChange(cSouthToolbar::kPlaybackPlaying);
    toolbar->RivloDeviceIsConnectedChanged(true, 0);
    toolbar->GetWarningButton()->ErrorEventSlot();
    emit holder->TalkbackStateChanged(true);
    // Four inputs switched into the engine's automatic mic mixer, which the toolbar's logo follows.
    cRecordingListener ammEditor("Gallery AMM Editor", 2);
    // If the mixer is not found the loop below is skipped without an error, and the picture then
    // lacks the logo's active state.
    const cNetObject* mixer = Router()->FindObject("AutoMicMixer");
    for (UWORD input = 0; mixer && input < 4; ++input)
    {
        // The on switches of neighbouring inputs lie 5 parameters apart, so input 3 is set at
        // P_ON_BASE + 15.
        ammEditor.Send(mixer->GetHandle(), static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + input * 5), {1});
    }
    holder->PressTFTSwitch(TFT_SWITCH_IO);
    // The switch changes travel to the engine and back before the toolbar shows them, so they are
    // given time before the picture.
    Settle(2);
    mDialog->ReportNotification();
    Place(toolbar, 15, 110, QStringLiteral("talkback, device, USB playing, warning, automatic mixer, notification"));

    toolbar->USBAudioRecordStateChange(QProcess::Running);
    Place(toolbar, 15, 180, QStringLiteral("USB playing and recording"));
    toolbar->USBAudioDiskSpaceStateChange(USB_AUDIO_DISK_SPACE_LOW);
    toolbar->SetContextMenuTabShown(true);
    Place(toolbar, 15, 250, QStringLiteral("recording with little space left; the recess of a context menu"));
    toolbar->StatusMessage(QStringLiteral("Select a channel to paste the compressor onto"));
    holder->SetSelectedMixChannel(Channel(STRIP_STEREO_MAIN, 0));
    Place(toolbar, 15, 320, QStringLiteral("a copy, paste or reset status text; the main mix selected"));

    // Declared before the toolbar that is given its address, so it is destroyed after it.
    cFormWindow failed;
    cSouthToolbar bootFailure(Managers(), &failed, true);
    Place(&bootFailure, 15, 390, QStringLiteral("after a boot failure: the help button only"));
    Gallery::Caption(sheet, QStringLiteral("The south toolbar is 790 x 40; its context-menu tab (the dialog's) rises over it."),
                     15, 470, 790);
    Gallery::Save(*sheet, QStringLiteral("south-toolbar-states"));
}

// North toolbars (a title, a title with its subtitle, the processing screen's channel display) and the indication
// panels of the south toolbar in their states.
TEST_F(ShellGallery, ToolbarsAndIndicationPanels)
{
    ASSERT_TRUE(StartConsole());
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    QWidget* sheet = Sheet(QStringLiteral("North toolbars and indication panels"), QSize(820, 420));
    cNorthToolbar title;
    // No layout holds these toolbars, so they need a size of their own: Place() takes the
    // picture's size from the widget. Two of 390 at x = 15 and 415 fit the sheet's 820 with a gap
    // of 10.
    title.resize(390, 40);
    title.SetTitle(QStringLiteral("Boot Failure"));
    Place(&title, 15, 40, QStringLiteral("a title"));
    cNorthToolbar subtitle;
    subtitle.resize(390, 40);
    subtitle.SetTitle(QStringLiteral("Setup"));
    subtitle.SetSubtitle(QStringLiteral("Show Manager"));
    Place(&subtitle, 415, 40, QStringLiteral("a title and its subtitle"));
    cChannel* dca = Channel(STRIP_DCA, 1);
    holder->GetNameColourManager()->SetName(dca->GetChannelStripKey(), QStringLiteral("Drums"));
    holder->GetNameColourManager()->SetLCDBacklightColour(dca->GetChannelStripKey(), static_cast<eLCDBacklightColours>(3));
    // Name and colour are given time to arrive before the DCA is selected and its display drawn.
    Settle(2);
    holder->SetSelectedChannel(dca);
    QApplication::processEvents();
    Place(Processing()->GetNorthToolbar(), 15, 110, QStringLiteral("processing: the selected DCA"));
    holder->SetSelectedChannel(nullptr);
    QApplication::processEvents();
    // The same live toolbar as in the picture before, now with nothing selected. The first picture
    // is a copy and does not change with it.
    Place(Processing()->GetNorthToolbar(), 315, 110, QStringLiteral("processing: no channel, the unit's name"));
    Q_UNUSED(sheet);

    // A panel of the test's own, apart from the one in the dialog's toolbar, so it can be set to
    // any mix without touching the console's selection.
    cMixChannelIndicationPanel mix(Managers());
    cChannel* aux = Channel(STRIP_MONO_AUX, 1);
    holder->GetNameColourManager()->SetName(aux->GetChannelStripKey(), QStringLiteral("Monitors"));
    holder->GetNameColourManager()->SetLCDBacklightColour(aux->GetChannelStripKey(), static_cast<eLCDBacklightColours>(5));
    Settle(2);
    mix.SetMixChannel(aux);
    Place(&mix, 60, 180, QStringLiteral("an aux"));
    mix.SetMixChannel(Channel(STRIP_STEREO_MAIN, 0));
    Place(&mix, 220, 180, QStringLiteral("the main mix"));
    mix.SetMixChannel(nullptr);
    Place(&mix, 380, 180, QStringLiteral("no mix"));

    cSceneIndicationPanel scenes(Managers());
    scenes.PatchRecalled(QStringLiteral("Act Two"), 12);
    scenes.NextPatchChanged(QStringLiteral("Encore"), 13);
    // Has to follow the recall at once: after 500 ms the green would be gone.
    Place(&scenes, 15, 250, QStringLiteral("a scene just recalled (green for 500 ms)"));
    scenes.PatchRecallTimeOut();
    Place(&scenes, 300, 250, QStringLiteral("current and next scene"));
    // An empty name with the number 0xFFFF stands for no next scene.
    scenes.NextPatchChanged(QString(), 0xFFFF);
    Place(&scenes, 15, 320, QStringLiteral("at the end of the cue list"));
    Gallery::Save(*sheet, QStringLiteral("toolbars-and-indication-panels"));
}
