// The show manager page on the whole console, by touches: a show stored, a fader changed and the show recalled
// brings the fader's DSP words back; shows copied to the stick and back; the buttons a factory show allows; the
// names the page takes; the questions and the held screen switches of a recall.

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Setup/Memory/ShowManagerForm.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>

#include <vector>

namespace
{
// Counts the times a widget is shown: a popup that a fast background task closes again within the same tap is seen
// all the same.
class cShowCounter : public QObject
{
public:
    explicit cShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return mCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
        {
            ++mCount;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int mCount = 0;
};

class ShowManagerFormTest : public cConsoleScreenFixture
{
protected:
    using eList = cShowManagerForm::eList;

    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mForm = new cShowManagerForm(mHolder);
        ShowForm(mForm);
    }
    cShowManager* Shows() const { return mHolder->GetShowManager(); }
    cSwitchWidget* Button(eList list, const char* which) const { return mForm->GetButton(list, which); }
    std::vector<std::string> Rows(eList list) const { return Touches::RowTexts(mForm->GetList(list)); }
    void Select(eList list, const QString& name)
    {
        cListboxWidget* box = mForm->GetList(list);
        for (int i = 0; i < box->GetItemCount(); ++i)
        {
            if (box->GetItemText(i) == name)
            {
                Touches::TapRow(box, i);
                Settle(2);
                return;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // Store Show, the name typed on the keyboard's keys, Apply.
    void StoreByTouch(const QString& name)
    {
        Touches::Tap(mForm->GetStoreButton());
        cKeyboardForm* keyboard = mForm->GetStoreKeyboard();
        ASSERT_TRUE(keyboard->IsOpen());
        Touches::Type(keyboard->GetKeys(), name);
        ASSERT_EQ(keyboard->GetText(), name);
        Touches::Tap(keyboard->GetActionButtons().front());
    }
    bool WaitForPopup(cShowManagerForm::ePopup popup)
    {
        return SettleUntil([&] { return mForm->GetPopup(popup)->IsDisplayed(); }, 20000);
    }
    void Answer(cShowManagerForm::ePopup popup, int button)
    {
        Touches::Answer(mForm->GetPopup(popup), button);
        Settle(2);
    }
    // Every Y word of the 16 DSPs as the board holds them.
    std::vector<ULONG> DSPWords()
    {
        mApplication->GetEngineRoot()->GetUSBManager()->USBStart();
        std::vector<ULONG> words;
        for (int dsp = 0; dsp < 16; ++dsp)
        {
            for (int address = 0; address < 0x10000; ++address)
            {
                words.push_back(mBoard->DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_Y,
                                                  static_cast<std::uint16_t>(address)));
            }
        }
        return words;
    }
    // Pumps until the DSP words stay as they are for 300 ms: the effects units load their programs on the wall
    // clock (muted 120 ms, then 80 ms), so on a busy machine their words may still change after the first ticks.
    bool SettleToRest()
    {
        std::vector<ULONG> words = DSPWords();
        for (int attempt = 0; attempt < 30; ++attempt)
        {
            QElapsedTimer quiet;
            quiet.start();
            while (quiet.elapsed() < 300)
            {
                Pump();
            }
            std::vector<ULONG> now = DSPWords();
            if (now == words)
            {
                return true;
            }
            words = std::move(now);
        }
        return false;
    }
    void SetInputFader(UWORD level)
    {
        cRecordingListener screen("Another Screen");
        screen.Send(Object("Input Mixer").GetHandle(), sInputMixerParameters::FADER_BASE,
                    {static_cast<UBYTE>(level >> 8), static_cast<UBYTE>(level)});
        Settle(4);
    }

    cShowManagerForm* mForm = nullptr;
};
} // namespace

TEST_F(ShowManagerFormTest, AShowStoredAndRecalledFromThePageBringsTheFadersDSPWordsBack)
{
    ASSERT_TRUE(SettleToRest());
    SetInputFader(0x7600);
    StoreByTouch("gig1");
    EXPECT_TRUE(mForm->GetPopup(cShowManagerForm::POPUP_STORING)->IsDisplayed());
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_STORED));
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_STORING)->IsDisplayed());
    Answer(cShowManagerForm::POPUP_STORED, 0);
    ASSERT_NE(Shows()->GetShow(SHOW_LOCATION_USER, "gig1"), nullptr);
    EXPECT_EQ(Rows(cShowManagerForm::LIST_SBC), std::vector<std::string>{"gig1"});
    const std::vector<ULONG> stored = DSPWords();

    SetInputFader(0x5000);
    // The fader's words: those the change moved.
    const std::vector<ULONG> moved = DSPWords();
    std::vector<size_t> faderWords;
    for (size_t i = 0; i < stored.size(); ++i)
    {
        if (moved[i] != stored[i])
        {
            faderWords.push_back(i);
        }
    }
    ASSERT_FALSE(faderWords.empty()) << "the fader moved the engine's words";
    const auto faderWordsBack = [&] {
        const std::vector<ULONG> now = DSPWords();
        for (size_t i : faderWords)
        {
            if (now[i] != stored[i])
            {
                return false;
            }
        }
        return true;
    };

    Select(cShowManagerForm::LIST_SBC, "gig1");
    Touches::Tap(Button(cShowManagerForm::LIST_SBC, "RecallButton"));
    ASSERT_TRUE(mForm->GetPopup(cShowManagerForm::POPUP_RECALL_CONFIRMATION)->IsDisplayed());
    Answer(cShowManagerForm::POPUP_RECALL_CONFIRMATION, 0);
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_RECALLED));
    EXPECT_EQ(mWindow->mRecallBlocks, std::vector<bool>{true}) << "the screen switches wait";
    EXPECT_TRUE(mEvents->Contains("Recall show: gig1"));
    EXPECT_TRUE(SettleUntil(faderWordsBack)) << faderWords.size() << " words of the fader";
    Answer(cShowManagerForm::POPUP_RECALLED, 0);
    EXPECT_EQ(mWindow->mRecallBlocks, (std::vector<bool>{true, false})) << "until Show Recalled is answered";
}

TEST_F(ShowManagerFormTest, AShowGoesToTheStickAndBackAndTheStickDecidesTheCopyButtons)
{
    EXPECT_EQ(mForm->GetUSBPanel()->GetTitle(), "USB - Unplugged");
    EXPECT_FALSE(mForm->GetCopyToUSBButton()->isEnabled());
    EXPECT_FALSE(mForm->GetCopyToSBCButton()->isEnabled());
    EXPECT_EQ(mForm->GetCopyToSBCButton()->geometry(), QRect(20, 200, 160, 30));
    EXPECT_EQ(mForm->GetCopyToUSBButton()->geometry(), QRect(20, 272, 160, 30));
    StoreByTouch("tour");
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_STORED));
    Answer(cShowManagerForm::POPUP_STORED, 0);

    ASSERT_TRUE(SetStickPresent(true));
    EXPECT_EQ(mForm->GetUSBPanel()->GetTitle(), "USB Shows");
    EXPECT_TRUE(mForm->GetCopyToUSBButton()->isEnabled());
    Select(cShowManagerForm::LIST_SBC, "tour");
    cShowCounter copying(mForm->GetPopup(cShowManagerForm::POPUP_COPYING));
    Touches::Tap(mForm->GetCopyToUSBButton());
    EXPECT_EQ(copying.Count(), 1) << "the copying popup shows while the copy runs";
    ASSERT_TRUE(SettleUntil([&] { return !mForm->IsCopyRunning(); }));
    Settle(2);
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_COPYING)->IsDisplayed());
    EXPECT_EQ(Rows(cShowManagerForm::LIST_USB), std::vector<std::string>{"tour"});
    const QString onStick = cFileManager::Instance()->GetUSBRootPath() + GetShowsDirectory() + "tour.tar.bz2";
    EXPECT_TRUE(QFile::exists(onStick));

    // Copying again asks first; No leaves both.
    Select(cShowManagerForm::LIST_SBC, "tour");
    Touches::Tap(mForm->GetCopyToUSBButton());
    ASSERT_TRUE(SettleUntil([&] { return !mForm->IsCopyRunning(); }));
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_OVERWRITE_ON_COPY));
    Answer(cShowManagerForm::POPUP_OVERWRITE_ON_COPY, 1);
    EXPECT_TRUE(QFile::exists(onStick));

    // The console's copy deleted, then brought back from the stick.
    Select(cShowManagerForm::LIST_SBC, "tour");
    Touches::Tap(Button(cShowManagerForm::LIST_SBC, "DeleteButton"));
    Answer(cShowManagerForm::POPUP_DELETE_SBC, 0);
    EXPECT_TRUE(Rows(cShowManagerForm::LIST_SBC).empty());
    Select(cShowManagerForm::LIST_USB, "tour");
    Touches::Tap(mForm->GetCopyToSBCButton());
    ASSERT_TRUE(SettleUntil([&] { return !mForm->IsCopyRunning(); }));
    Settle(2);
    EXPECT_EQ(Rows(cShowManagerForm::LIST_SBC), std::vector<std::string>{"tour"});
    EXPECT_TRUE(QFile::exists(cShowManager::GetLocationDirectory(SHOW_LOCATION_USER) + "tour.tar.bz2"));

    ASSERT_TRUE(SetStickPresent(false));
    EXPECT_TRUE(Rows(cShowManagerForm::LIST_USB).empty());
    EXPECT_EQ(mForm->GetUSBPanel()->GetTitle(), "USB - Unplugged");
    EXPECT_FALSE(mForm->GetCopyToUSBButton()->isEnabled());
}

TEST_F(ShowManagerFormTest, AFactoryShowAllowsRecallAndInfoOnly)
{
    StoreByTouch("base");
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_STORED));
    Answer(cShowManagerForm::POPUP_STORED, 0);
    const QString factory = cShowManager::GetLocationDirectory(SHOW_LOCATION_FACTORY);
    QDir().mkpath(factory);
    ASSERT_TRUE(QFile::copy(cShowManager::GetLocationDirectory(SHOW_LOCATION_USER) + "base.tar.bz2",
                            factory + "Factory1.tar.bz2"));
    Shows()->RefreshShowList();
    Settle(2);
    Select(cShowManagerForm::LIST_SBC, "Factory1");
    const std::vector<std::pair<const char*, bool>> buttons = {
        {"RecallButton", true}, {"InfoButton", true}, {"DeleteButton", false}, {"RenameButton", false},
        {"UpdateButton", false}};
    for (const auto& button : buttons)
    {
        EXPECT_EQ(Button(cShowManagerForm::LIST_SBC, button.first)->isEnabled(), button.second) << button.first;
    }
    Touches::Tap(Button(cShowManagerForm::LIST_SBC, "InfoButton"));
    cPopupMessage* info = mForm->GetPopup(cShowManagerForm::POPUP_INFORMATION);
    ASSERT_TRUE(info->IsDisplayed());
    EXPECT_EQ(info->objectName(), "Factory Show Info");
    // After any rebuild of the lists nothing is selected and the buttons of a list are off.
    Shows()->RefreshShowList();
    Settle(2);
    EXPECT_FALSE(Button(cShowManagerForm::LIST_SBC, "RecallButton")->isEnabled());
}

TEST_F(ShowManagerFormTest, NamesAreCheckedBeforeAnyFileIsTouched)
{
    // An empty store closes the keyboard and asks for a name.
    Touches::Tap(mForm->GetStoreButton());
    Touches::Tap(mForm->GetStoreKeyboard()->GetActionButtons().front());
    EXPECT_FALSE(mForm->GetStoreKeyboard()->IsOpen());
    EXPECT_TRUE(mForm->GetPopup(cShowManagerForm::POPUP_EMPTY_NAME)->IsDisplayed());
    Answer(cShowManagerForm::POPUP_EMPTY_NAME, 0);

    // A name the show storage would refuse (put there past the keys) is refused as such, the keyboard left open
    // with it.
    const QStringList before = QDir(cShowManager::GetLocationDirectory(SHOW_LOCATION_USER)).entryList(QDir::Files);
    Touches::Tap(mForm->GetStoreButton());
    mForm->GetStoreKeyboard()->SetText("../etc");
    mForm->KeyboardResult(mForm->GetStoreKeyboard(), MESSAGE_RESULT_POSITIVE);
    cPopupMessage* invalid = mForm->GetPopup(cShowManagerForm::POPUP_INVALID_NAME);
    EXPECT_TRUE(invalid->IsDisplayed());
    EXPECT_EQ(invalid->GetMessage(), "Invalid Show Name.");
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_EMPTY_NAME)->IsDisplayed());
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_STORING)->IsDisplayed());
    Answer(cShowManagerForm::POPUP_INVALID_NAME, 0);
    EXPECT_TRUE(mForm->GetStoreKeyboard()->IsOpen());
    mForm->KeyboardResult(mForm->GetStoreKeyboard(), MESSAGE_RESULT_NO_ACTION);
    EXPECT_FALSE(mForm->GetStoreKeyboard()->IsOpen());
    EXPECT_EQ(QDir(cShowManager::GetLocationDirectory(SHOW_LOCATION_USER)).entryList(QDir::Files), before);

    struct sCase
    {
        const char* mName;
        bool mAcceptable;
    };
    for (const sCase& c : {sCase{"Gig2", true}, sCase{"ABCDEFGHIJKLMNOP", true}, sCase{"ABCDEFGHIJKLMNOPQ", false},
                           sCase{"a/b", false}, sCase{"..", false}, sCase{"two words", true}, sCase{"", false}})
    {
        EXPECT_EQ(cShowManagerForm::IsAcceptableName(c.mName), c.mAcceptable) << c.mName;
    }

    // Storing the name of a user show asks first; another case is another name.
    StoreByTouch("gig2");
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_STORED));
    Answer(cShowManagerForm::POPUP_STORED, 0);
    StoreByTouch("gig2");
    EXPECT_TRUE(mForm->GetPopup(cShowManagerForm::POPUP_OVERWRITE_ON_STORE)->IsDisplayed());
    Answer(cShowManagerForm::POPUP_OVERWRITE_ON_STORE, 1);
    Touches::Tap(mForm->GetStoreButton());
    mForm->GetStoreKeyboard()->SetText("Gig2");
    Touches::Tap(mForm->GetStoreKeyboard()->GetActionButtons().front());
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_OVERWRITE_ON_STORE)->IsDisplayed());
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_STORED));
    Answer(cShowManagerForm::POPUP_STORED, 0);

    // A rename to an empty name keeps the keyboard open; to a refused one it says so and renames nothing.
    Select(cShowManagerForm::LIST_SBC, "Gig2");
    Touches::Tap(Button(cShowManagerForm::LIST_SBC, "RenameButton"));
    cKeyboardForm* rename = mForm->GetRenameKeyboard(cShowManagerForm::LIST_SBC);
    ASSERT_TRUE(rename->IsOpen());
    EXPECT_EQ(rename->GetText(), "Gig2");
    rename->SetText(QString());
    Touches::Tap(rename->GetActionButtons().front());
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_TRUE(mForm->GetPopup(cShowManagerForm::POPUP_EMPTY_NAME)->IsDisplayed());
    Answer(cShowManagerForm::POPUP_EMPTY_NAME, 0);
    rename->SetText("x/y");
    Touches::Tap(rename->GetActionButtons().front());
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_TRUE(mForm->GetPopup(cShowManagerForm::POPUP_INVALID_NAME)->IsDisplayed());
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_RENAME_REFUSED)->IsDisplayed()) << "no show of that name";
    EXPECT_NE(Shows()->GetShow(SHOW_LOCATION_USER, "Gig2"), nullptr);
}

TEST_F(ShowManagerFormTest, AShowThatCannotBeExtractedReleasesTheScreenSwitchesAtOnce)
{
    const QString folder = cShowManager::GetLocationDirectory(SHOW_LOCATION_USER);
    QDir().mkpath(folder);
    QFile broken(folder + "Broken.tar.bz2");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an archive");
    broken.close();
    Shows()->RefreshShowList();
    Settle(2);
    Select(cShowManagerForm::LIST_SBC, "Broken");
    Touches::Tap(Button(cShowManagerForm::LIST_SBC, "RecallButton"));
    Answer(cShowManagerForm::POPUP_RECALL_CONFIRMATION, 0);
    ASSERT_TRUE(WaitForPopup(cShowManagerForm::POPUP_EXTRACT_FAILED));
    EXPECT_FALSE(mForm->GetPopup(cShowManagerForm::POPUP_RECALLING)->IsDisplayed());
    EXPECT_EQ(mWindow->mRecallBlocks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mEvents->Contains("Failed to extract show: Broken"));
}

TEST(ShowInformationTest, TheSizeIsInKilobytesWithSixDigitsAndTheTimeInTheConsolesForm)
{
    const QDateTime modified(QDate(2012, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(cShowManagerForm::InformationText("Gig", 1536, modified),
              "Show Name: Gig\nShow Size: 1.5KB\nLast Modified: 05.03.12  02:07:09PM");
    EXPECT_EQ(cShowManagerForm::InformationText("Big", 1234567, modified).split('\n')[1], "Show Size: 1205.63KB");
}
