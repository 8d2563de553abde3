// The Setup screen's gallery, on the whole console (engine, surface and network side on their simulated boards,
// the real managers): the Setup frame on the 800 x 600 window with every group and every page that is built, with
// content where a page lists something (shows on the console and on the stick, libraries, user profiles), and the
// pages' popups and panels: the show store keyboard, the recall question, the permissions popup, the IP keypad,
// the touch-screen calibration's targets and its confirmation, the motor-fader calibration's first step, the
// signal generator's settings panel, the language page with its choices and a list of I/O entries.

#include "Gallery.h"

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateForm.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateWidget.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/LanguageSetupForm.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelControls.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMSetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/NetworkForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/SetPermissionsForm.h"
#include "Oru-Core/TouchScreen/Setup/Config/UserProfilesForm.h"
#include "Oru-Core/TouchScreen/Setup/Memory/LibraryManagerForm.h"
#include "Oru-Core/TouchScreen/Setup/Memory/ShowManagerForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Platform/SystemRoot.h"
#include "Platform/XInputLayer.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/EngineMeterWords.h"
#include "kit/RecordingListener.h"
#include "kit/RecordingUSBAudioPlayer.h"
#include "kit/Touches.h"

#include <QDir>
#include <QParallelAnimationGroup>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SetupGallery : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        mDevice.SetCalibration({180, 3950, 210, 3870});
        cXInputLayer::SetInstance(&mDevice);
    }
    void TearDown() override
    {
        cConsoleScreenFixture::TearDown();
        cXInputLayer::SetInstance(nullptr);
    }
    // The console with the Setup frame on the window.
    void BuildFrame()
    {
        ASSERT_TRUE(StartConsole());
        mFrame = new cSetupForm(Managers());
        ShowForm(mFrame);
    }
    // The group's tab, then the page's, touched.
    template <class tPage = cFormBase>
    tPage* Open(eSetupGroup group, eSetupPage page)
    {
        EXPECT_TRUE(Touches::TapTab(mFrame->GetMetaTabWidget(), mFrame->GetMetaTab(group)));
        Settle(2);
        EXPECT_TRUE(Touches::TapTab(mFrame->GetTabWidget(), mFrame->GetPageTab(page)));
        Settle(4);
        return dynamic_cast<tPage*>(mFrame->GetCurrentPage());
    }
    void SaveWindow(const char* name)
    {
        Settle(2);
        EXPECT_FALSE(Gallery::Save(*mWindow, QString::fromLatin1(name)).isEmpty()) << name;
    }
    static void SelectRow(cListboxWidget* list, const QString& text)
    {
        for (int i = 0; i < list->GetItemCount(); ++i)
        {
            if (list->GetItemText(i) == text)
            {
                Touches::TapRow(list, i);
                return;
            }
        }
    }
    // A show archive on the console or on the stick, made from the console's own store.
    void StoreShows(cShowManagerForm* page, const QStringList& names)
    {
        cShowManager* shows = mHolder->GetShowManager();
        for (const QString& name : names)
        {
            int archived = 0;
            const QMetaObject::Connection done =
                QObject::connect(shows, &cShowManager::ShowArchived, [&archived] { ++archived; });
            shows->StoreShow(name, SHOW_LOCATION_USER);
            SettleUntil([&archived] { return archived > 0; }, 30000);
            QObject::disconnect(done);
            page->GetPopup(cShowManagerForm::POPUP_STORED)->Close();
        }
    }
    void AddLibrary(const char* name, eLibraryLocation location, const char* type)
    {
        sLibrary library;
        library.mKey = sLibraryKey(name, location, type);
        library.mData = {QByteArray("\x01\x02", 2)};
        mHolder->GetLibraryManager()->AddLibraryToList(library);
    }

    cStandInXInputLayer mDevice;
    cSetupForm* mFrame = nullptr;
};
} // namespace

// Every group's row of tabs over its first page; the Audio and Control pages that are still to come show empty.
TEST_F(SetupGallery, Groups)
{
    BuildFrame();
    const struct
    {
        eSetupGroup mGroup;
        eSetupPage mPage;
        const char* mName;
    } groups[] = {
        {SETUP_GROUP_AUDIO, SETUP_PAGE_PAFL, "SetupAudio"},
        {SETUP_GROUP_CONTROL, SETUP_PAGE_STRIP_ASSIGN, "SetupControl"},
        {SETUP_GROUP_UTILITY, SETUP_PAGE_DIAGNOSTICS, "SetupDiagnostics"},
        {SETUP_GROUP_UTILITY, SETUP_PAGE_FIRMWARE, "SetupFirmware"},
    };
    for (const auto& g : groups)
    {
        Open(g.mGroup, g.mPage);
        SaveWindow(g.mName);
    }
}

// The show manager with shows on the console and on the stick, one selected; the store keyboard; the recall
// question.
TEST_F(SetupGallery, ShowManager)
{
    BuildFrame();
    ASSERT_TRUE(SetStickPresent(true));
    auto* page = Open<cShowManagerForm>(SETUP_GROUP_MEMORY, SETUP_PAGE_SHOW_MANAGER);
    ASSERT_NE(page, nullptr);
    StoreShows(page, {"Sunday service", "Band night", "Panto 2026"});
    cShowManager* shows = mHolder->GetShowManager();
    shows->CopyShow(shows->GetShow(SHOW_LOCATION_USER, "Band night"), SHOW_LOCATION_USB);
    Settle(4);
    SelectRow(page->GetList(cShowManagerForm::LIST_SBC), "Band night");
    SaveWindow("ShowManager");

    Touches::Tap(page->GetStoreButton());
    page->GetStoreKeyboard()->SetText("Matinee");
    SaveWindow("ShowManagerStoreKeyboard");
    Touches::Tap(page->GetStoreKeyboard()->GetActionButtons().back());

    SelectRow(page->GetList(cShowManagerForm::LIST_SBC), "Band night");
    Touches::Tap(page->GetButton(cShowManagerForm::LIST_SBC, "RecallButton"));
    SaveWindow("ShowManagerRecallQuestion");
    Touches::Answer(page->GetPopup(cShowManagerForm::POPUP_RECALL_CONFIRMATION), 1);
}

// The library manager with the console's libraries and their types, one copied to the stick (selected there), another
// selected on the console.
TEST_F(SetupGallery, LibraryManager)
{
    BuildFrame();
    AddLibrary("Kick tight", LIBRARY_LOCATION_USER, "Compressor");
    AddLibrary("Bass DI", LIBRARY_LOCATION_USER, "Gate");
    AddLibrary("Alto sax", LIBRARY_LOCATION_USER, "Compressor");
    AddLibrary("Vocal warm", LIBRARY_LOCATION_USER, "EQ");
    mHolder->GetLibraryManager()->UpdateLibraryFile(LIBRARY_LOCATION_USER);
    ASSERT_TRUE(SetStickPresent(true));
    auto* page = Open<cLibraryManagerForm>(SETUP_GROUP_MEMORY, SETUP_PAGE_LIBRARY_MANAGER);
    ASSERT_NE(page, nullptr);
    SelectRow(page->GetList(cLibraryManagerForm::LIST_SBC), "Vocal warm");
    Settle(2);
    Touches::Tap(page->GetCopyToUSBButton());
    Settle(2);
    SelectRow(page->GetList(cLibraryManagerForm::LIST_SBC), "Bass DI");
    SaveWindow("LibraryManager");
}

// The USB audio page touched open from the Audio group: the stick's files with the second one playing.
TEST_F(SetupGallery, USBAudio)
{
    cUSBAudioPlayer::SetFactory([](QObject* parent) { return new cRecordingUSBAudioPlayer(parent); });
    BuildFrame();
    mHolder->GetPreferencesManager()->SetShowAllFiles(true);
    const QString stick = cFileManager::Instance()->GetUSBRootPath();
    for (const char* name : {"BramlowTarvo/USBPlayback/Walk-in music.wav", "BramlowTarvo/USBPlayback/Interval.flac",
                             "BramlowTarvo/USBRecord/Rehearsal 1.wav", "Soundcheck.wav"})
    {
        QDir().mkpath(QFileInfo(stick + name).absolutePath());
        QFile file(stick + name);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(300000, 'x'));
    }
    ASSERT_TRUE(SetStickPresent(true));
    auto* page = Open<cUSBAudioManagerForm>(SETUP_GROUP_AUDIO, SETUP_PAGE_USB_AUDIO);
    ASSERT_NE(page, nullptr);
    Touches::TapRow(page->GetFileList(), 1);
    Settle(2);
    Touches::Tap(page->GetButton("mPlayTrackButton"));
    page->Tick(83000);
    SaveWindow("SetupUSBAudio");

    // A recording named on the keyboard, a second into it, with a stick 60 % free and 60000 KB left.
    cUSBAudioManagerForm::SetDiskSpaceSource(
        {[](const QString&) { return qint64(60000); }, [](const QString&) { return 0.6f; }});
    const QString recorder = cSystemRoot::Path(QString::fromLatin1(cUSBAudioManagerForm::kRecorderProgram));
    QDir().mkpath(QFileInfo(recorder).absolutePath());
    QFile(recorder).open(QIODevice::WriteOnly);
    Touches::Tap(page->GetButton("mStopTrackButton"));
    Touches::Tap(page->GetButton("mStartStopRecording"));
    Settle(2);
    ASSERT_TRUE(page->GetRecordKeyboard() && page->GetRecordKeyboard()->IsOpen());
    SaveWindow("SetupUSBAudioRecordName");
    page->GetRecordKeyboard()->SetText(QStringLiteral("Rehearsal2"));
    Touches::Tap(page->GetRecordKeyboard()->GetActionButtons().front());
    Settle(2);
    QFile(stick + "BramlowTarvo/USBRecord/Rehearsal2.wav").open(QIODevice::WriteOnly);
    ASSERT_TRUE(SettleUntil([page] { return page->GetLabel("mRecordingTime")->GetText().startsWith("Elapsed"); },
                            3000));
    SaveWindow("SetupUSBAudioRecording");

    // The options menu over the page.
    page->GetOptionsMenu()->Open();
    if (QAbstractAnimation* animation = page->GetOptionsMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    Settle(2);
    SaveWindow("SetupUSBAudioOptions");
    Touches::Tap(page->GetButton("mStartStopRecording"));
    cUSBAudioManagerForm::SetDiskSpaceSource({});
    cUSBAudioPlayer::SetFactory({});
}

// The Config group's pages: mixer configuration, network (then its IP keypad), user profiles (then the
// permissions popup) and the factory page, which the marker on the stick brings.
TEST_F(SetupGallery, ConfigPages)
{
    ASSERT_TRUE(StartConsole());
    const QString marker = cFileManager::Instance()->GetUSBRootPath() + "BramlowTarvo/FactorySetupEasterEgg.dat";
    QDir().mkpath(QFileInfo(marker).absolutePath());
    QFile(marker).open(QIODevice::WriteOnly);
    ASSERT_TRUE(SetStickPresent(true));
    mFrame = new cSetupForm(Managers());
    ShowForm(mFrame);

    Open(SETUP_GROUP_CONFIG, SETUP_PAGE_MIXER_CONFIG);
    SaveWindow("MixerConfig");

    auto* network = Open<cNetworkForm>(SETUP_GROUP_CONFIG, SETUP_PAGE_NETWORK);
    ASSERT_NE(network, nullptr);
    cPopupMessage* failure = network->GetPopup(cNetworkForm::POPUP_READ_FAILURE);
    if (failure->IsDisplayed())
    {
        Touches::Answer(failure, 0);
    }
    SaveWindow("Network");
    Touches::Tap(network->GetAddressButton(cNetworkForm::ADDRESS_IP));
    SaveWindow("NetworkAddressKeypad");

    ASSERT_TRUE(mHolder->GetUserProfileManager()->LoginUser(0, EmptyPasswordCheckValue(), nullptr));
    Settle(4);
    auto* profiles = Open<cUserProfilesForm>(SETUP_GROUP_CONFIG, SETUP_PAGE_USER_PROFILES);
    ASSERT_NE(profiles, nullptr);
    Touches::TapRow(profiles->GetUserList(), 1);
    Settle(2);
    SaveWindow("UserProfiles");
    Touches::Tap(profiles->GetPermissionsButton());
    SaveWindow("UserProfilesPermissions");
    Touches::Tap(profiles->GetPermissionsForm()->GetCancelButton());

    Open(SETUP_GROUP_CONFIG, SETUP_PAGE_FACTORY_SETUP);
    SaveWindow("FactorySetup");
}

// The Utility group's date and time page, and the calibration page with its touch-screen targets (two touched)
// and the confirmation after four, and the motor faders' first step.
TEST_F(SetupGallery, UtilityPages)
{
    BuildFrame();
    Open(SETUP_GROUP_UTILITY, SETUP_PAGE_DATE_TIME);
    SaveWindow("DateTime");

    auto* calibration = Open<cCalibrateForm>(SETUP_GROUP_UTILITY, SETUP_PAGE_CALIBRATION);
    ASSERT_NE(calibration, nullptr);
    SaveWindow("Calibration");

    cCalibrateWidget* targets = calibration->GetCalibrateWidget();
    ASSERT_TRUE(targets->StartCalibration());
    targets->resize(800, 600);
    targets->show();
    const QPoint touches[] = {{52, 48}, {748, 53}, {745, 551}, {49, 547}};
    for (int i = 0; i < 2; ++i)
    {
        QTest::mouseClick(targets, Qt::LeftButton, Qt::NoModifier, touches[i]);
    }
    EXPECT_FALSE(Gallery::Save(*targets, QStringLiteral("CalibrationTargets")).isEmpty());
    for (int i = 2; i < 4; ++i)
    {
        QTest::mouseClick(targets, Qt::LeftButton, Qt::NoModifier, touches[i]);
    }
    EXPECT_FALSE(Gallery::Save(*targets, QStringLiteral("CalibrationConfirm")).isEmpty());
    targets->Reset();
    targets->hide();

    Touches::Tap(calibration->GetFaderStartButton());
    SaveWindow("CalibrationFaders");
    calibration->EndFaderCalibration();
}

// The signal generator's settings panel on a page, bound to the generator; the language page with the offered
// locales; a list of I/O entries.
TEST_F(SetupGallery, PanelsAndLists)
{
    ASSERT_TRUE(StartConsole());
    auto* page = new cFormBase;
    page->resize(780, 460);
    auto* panel = new cSigGenSettingsForm(mHolder, page);
    panel->move(20, 20);
    panel->Setup("SetupScreen", page);
    ShowForm(page);
    LinkAll(200);
    SaveWindow("SigGenSettings");

    for (const auto& set : {std::make_pair("fr", "fr_FR"), std::make_pair("de", "de_DE")})
    {
        const QString folder = GetHelpDirectory() + set.first;
        QDir().mkpath(folder);
        QFile file(folder + "/HelpLanguage.dat");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(set.second);
    }
    auto language = std::make_unique<cInterfaceLanguage>([] {});
    language->LoadLocale();
    mWindow->mLanguage = language.get();
    auto* languagePage = new cLanguageSetupForm(Managers());
    ShowForm(languagePage);
    SaveWindow("Language");
    Touches::Tap(languagePage->GetLanguageList());
    SaveWindow("LanguageChoices");
    mWindow->mLanguage = nullptr;

    auto* lists = new cFormBase;
    lists->resize(780, 460);
    auto* list = new cListboxWidget(lists);
    list->setGeometry(20, 20, 300, 400);
    list->AddItem(new cIOListItem("Unassigned", 0));
    for (int i = 1; i <= 4; ++i)
    {
        list->AddItem(new cIOListItem(QString("Mic %1").arg(i), cIOListItem::sSourceType{1}, i));
    }
    for (int i = 1; i <= 3; ++i)
    {
        list->AddItem(new cIOListItem(QString("Output %1").arg(i), cIOListItem::sNumber{i}, 10 + i));
    }
    list->SetSelectedIndex(2);
    ShowForm(lists);
    SaveWindow("IOList");
}

// The auto mic mixer page in NOM mode with inputs 1 to 6 on, two of them speaking, a chair and a mute; its
// setup panel; the page in Pelmic mode with the priority faders, one attached to the touch-and-turn control.
TEST_F(SetupGallery, AutoMicMixer)
{
    BuildFrame();
    auto* page = Open<cAMMSetupForm>(SETUP_GROUP_AUDIO, SETUP_PAGE_AMM);
    ASSERT_NE(page, nullptr);
    auto* mixer = dynamic_cast<cAutoMicMixer*>(Router()->FindObject("AutoMicMixer"));
    ASSERT_NE(mixer, nullptr);
    cRecordingListener sender("AMM Gallery Sender", 8);
    auto set = [&](UWORD parameter, UBYTE value) {
        sender.Send(mixer->GetHandle(), parameter, {value});
        Settle(2);
    };
    for (int n = 0; n < 6; ++n)
    {
        set(static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + n), 1);
    }
    set(cAutoMicMixer::P_BEST_MIC, 0);
    set(static_cast<UWORD>(cAutoMicMixer::P_CHAIR_BASE + 0), 1);
    set(static_cast<UWORD>(cAutoMicMixer::P_MUTE_BASE + 4), 1);
    // Inputs 1 and 3 speak (their activity and side-chain words on the board).
    for (int n : {0, 2})
    {
        for (int entry : {144 + n, 336 + n})
        {
            int dsp = 0;
            int word = 0;
            ASSERT_TRUE(FindMeterWord(entry, &dsp, &word));
            mBoard->SetMeterWord(dsp, word, n == 0 ? 0x100000 : 0x060000);
        }
    }
    Settle(20);
    SaveWindow("SetupAMM");

    Touches::Tap(page->GetSwitch("mSetupSwitch"));
    Settle(4);
    SaveWindow("SetupAMMSettings");

    Touches::Tap(page->GetSwitch("mPelmicSwitch"));
    Settle(4);
    Touches::Tap(page->GetSwitch("mSetupSwitch"));
    Settle(4);
    page->SetFirstActiveInput(1);
    Settle(4);
    if (QWidget* fader = page->GetColumn(2)->GetPriorityFader())
    {
        Touches::Tap(fader, QPoint(2, 2));
    }
    Settle(20);
    SaveWindow("SetupAMMPelmic");
    cRegistryLocker lock;
    sender.Unregister();
}
