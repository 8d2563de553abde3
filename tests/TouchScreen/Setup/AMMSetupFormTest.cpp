// The automatic mic mixer page on the whole console: the mode, filter and NOM settings reach "AutoMicMixer" and a
// new page shows them again, the overview strip pages the columns, a column's switches and priority fader set its
// input in the automixer, the meters and tiles follow the automixer's gains and flags from meter words on the
// simulated board, a stereo pair keeps one column, and losing the "AMM" permission closes the setup panel.

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderImageData.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/UserControlMeter.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/AMMImages.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelControls.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelOverview.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMSetupForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/EngineMeterWords.h"
#include "kit/FormBindings.h"
#include "kit/InstalledChannelConfiguration.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QTest>

#include <memory>
#include <vector>

namespace
{
// Where the metering puts the activity and the side-chain level of input n.
constexpr int kActivityEntry = 144;
constexpr int kSideEntry = 336;

// The rows of a meter's bar lit above its least length.
int LitRows(const cUserControlMeter* meter) { return meter->GetBarLength() - meter->GetMinLength(); }

class AMMSetupFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mMixer = dynamic_cast<cAutoMicMixer*>(Router()->FindObject("AutoMicMixer"));
        ASSERT_NE(mMixer, nullptr);
        mScreen = std::make_unique<cRecordingListener>("AMM Test Sender", 8);
        MakePage();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mScreen.reset();
        }
        cConsoleScreenFixture::TearDown();
    }
    void MakePage()
    {
        // The Setup screen's row makes the page.
        mForm = dynamic_cast<cAMMSetupForm*>(SetupPages::Row(SETUP_PAGE_AMM).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        Settle();
    }
    // A parameter set from elsewhere (another unit or the surface).
    void ToMixer(UWORD parameter, const std::vector<UBYTE>& data)
    {
        mScreen->Send(mMixer->GetHandle(), parameter, data);
        Settle(4);
    }
    void Tap(QWidget* widget)
    {
        Touches::Tap(widget);
        Settle(4);
    }
    void OpenSetup()
    {
        Tap(mForm->GetSwitch("mSetupSwitch"));
        ASSERT_TRUE(mForm->GetSetupOverlay()->isVisible());
    }
    void SetMeters(int n, ULONG activity)
    {
        int dsp = 0;
        int word = 0;
        ASSERT_TRUE(FindMeterWord(kActivityEntry + n, &dsp, &word));
        mBoard->SetMeterWord(dsp, word, activity);
        ASSERT_TRUE(FindMeterWord(kSideEntry + n, &dsp, &word));
        mBoard->SetMeterWord(dsp, word, activity);
    }
    static bool Shown(const QWidget* widget) { return widget && widget->isVisibleTo(widget->window()); }

    cAutoMicMixer* mMixer = nullptr;
    cAMMSetupForm* mForm = nullptr;
    std::unique_ptr<cRecordingListener> mScreen;
};
} // namespace

// Every binding row of the page, its 48 columns and its 48 tiles is linked to an object of the running console.
TEST_F(AMMSetupFormTest, EveryBindingReachesTheAutomixer)
{
    const std::vector<std::string> problems = FormBindings::Problems();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(mForm->GetColumn(5)->GetRows()->Binding("mPriorityFader")->GetNetObject(),
              Router()->FindObject("AMMChannelControls Input 5 Priority Driver"));
}

// Pelmic turns NOM off (the mode parameter follows and the NOM-only settings go), NOM brings them back; the
// attenuation list, the hold field and the best mic reach the automixer, and a page made afresh shows them.
TEST_F(AMMSetupFormTest, ModeAndSettingsReachTheAutomixerAndAFreshPageShowsThem)
{
    ASSERT_EQ(mMixer->GetMode(), 1) << "NOM at first";
    OpenSetup();
    cSwitchWidget* nom = mForm->GetSwitch("mNOMSwitch");
    cSwitchWidget* pelmic = mForm->GetSwitch("mPelmicSwitch");
    EXPECT_EQ(nom->GetCurrentState(), 1);
    EXPECT_EQ(pelmic->GetCurrentState(), 0);
    EXPECT_TRUE(Shown(mForm->GetWidget("mChairPanel")));

    Tap(pelmic);
    EXPECT_EQ(nom->GetCurrentState(), 0);
    EXPECT_EQ(mMixer->GetMode(), 0);
    for (const char* nomOnly : {"Off Attenuation", "On Hold Time", "NOM Attenuation", "Chair Duck Level",
                                "Chair Sensitivity", "mChairPanel", "mBestMicSwitch", "mNOMLogo"})
    {
        EXPECT_FALSE(Shown(mForm->GetWidget(nomOnly))) << nomOnly;
    }
    EXPECT_TRUE(Shown(mForm->GetWidget("mPelmicLogo")));
    EXPECT_TRUE(Shown(mForm->GetColumn(0)->GetPriorityFader())) << "Pelmic columns show the priority fader";
    EXPECT_FALSE(Shown(mForm->GetColumn(0)->GetChairSwitch()));

    Tap(nom);
    EXPECT_EQ(pelmic->GetCurrentState(), 0);
    EXPECT_EQ(mMixer->GetMode(), 1);
    EXPECT_TRUE(Shown(mForm->GetWidget("mChairPanel")));
    EXPECT_TRUE(Shown(mForm->GetColumn(0)->GetChairSwitch()));

    // NOM attenuation "6 dB": the list's drop-down row 2.
    auto* list = mForm->GetRows()->Get<cListSelectionWidget>("mNOMAttenuationList");
    ASSERT_NE(list, nullptr);
    list->SetCurrentIndex(2);
    Settle(4);
    EXPECT_EQ(mMixer->GetNOMAttenuation(), 2);
    // The hold, as the touch-and-turn encoder would set it: 4.00 s, kept in quarters (3.00 s at first).
    cValueWidget* hold = mForm->GetField("mHoldField");
    auto* holdDriver = dynamic_cast<cUserControlDriverWrapper*>(mForm->GetRows()->Binding("mHoldField"));
    ASSERT_NE(holdDriver, nullptr);
    holdDriver->PostContinuousControllerValue(400);
    Settle(4);
    EXPECT_EQ(mMixer->GetHold(), 100);
    EXPECT_TRUE(hold->GetText().startsWith(QStringLiteral("4.00"))) << hold->GetText().toStdString();
    Tap(mForm->GetSwitch("mBestMicSwitch"));
    const bool bestMic = mForm->GetSwitch("mBestMicSwitch")->GetCurrentState() != 0;

    delete mForm->parentWidget();
    Settle(4);
    MakePage();
    EXPECT_EQ(mForm->GetSwitch("mNOMSwitch")->GetCurrentState(), 1);
    EXPECT_EQ(mForm->GetRows()->Get<cListSelectionWidget>("mNOMAttenuationList")->GetCurrentIndex(), 2);
    EXPECT_TRUE(mForm->GetField("mHoldField")->GetText().startsWith(QStringLiteral("4.00")));
    EXPECT_EQ(mForm->GetSwitch("mBestMicSwitch")->GetCurrentState() != 0, bestMic);

    // Pelmic set elsewhere: the page follows with both switches.
    ToMixer(cAutoMicMixer::P_MODE, {0});
    EXPECT_EQ(mForm->GetSwitch("mNOMSwitch")->GetCurrentState(), 0);
    EXPECT_EQ(mForm->GetSwitch("mPelmicSwitch")->GetCurrentState(), 1);
    EXPECT_TRUE(mForm->GetTile(0)->IsNOMMode() == false);
}

// A touch or a drag along the overview strip pages the columns: x 69 or less shows inputs 1-8, every 16 pixels
// after it one input more, 693 and beyond inputs 41-48; the highlight box follows.
TEST_F(AMMSetupFormTest, TheOverviewStripPagesTheColumns)
{
    struct sCase
    {
        int mX;
        int mFirst;
    };
    const sCase cases[] = {{69, 0}, {70, 1}, {84, 1}, {85, 2}, {300, 15}, {692, 39}, {693, 40}, {694, 40}, {779, 40}};
    QWidget* strip = mForm->GetOverviewArea();
    for (const sCase& c : cases)
    {
        // From the far end first, so every case is a change.
        mForm->SetFirstActiveInput(c.mFirst == 20 ? 21 : 20);
        QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(c.mX, 50));
        QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(c.mX, 50));
        Settle(2);
        const int expected = c.mX <= 69 ? 0 : (c.mX > 693 ? 40 : ((c.mX - 69) >> 4) + 1);
        ASSERT_EQ(expected, c.mFirst) << "table case at " << c.mX;
        EXPECT_EQ(mForm->GetFirstActiveInput(), c.mFirst) << "x " << c.mX;
        EXPECT_EQ(mForm->GetHighlightBox()->pos(), QPoint(c.mFirst * 16 + 5, 4)) << "x " << c.mX;
        for (int n = 0; n < cAMMSetupForm::kInputs; ++n)
        {
            // The second channel of a stereo pair (inputs 46 and 48 at first) has no column.
            const cChannel* channel = mForm->GetColumn(n)->GetChannel();
            const bool onPage = n >= c.mFirst && n < c.mFirst + 8 && (!channel->IsStereo() || channel->IsPrimary());
            EXPECT_EQ(Shown(mForm->GetColumn(n)), onPage) << "x " << c.mX << " input " << n + 1;
            if (onPage)
            {
                EXPECT_EQ(mForm->GetColumn(n)->pos(), QPoint((n - c.mFirst) * 98, 0));
            }
        }
    }
    // A drag ends where the finger stops; out of range is refused.
    Touches::Drag(strip, QPoint(10, 50), QPoint(150, 50));
    Settle(2);
    EXPECT_EQ(mForm->GetFirstActiveInput(), ((150 - 69) >> 4) + 1);
    mForm->SetFirstActiveInput(41);
    EXPECT_EQ(mForm->GetFirstActiveInput(), ((150 - 69) >> 4) + 1);
}

// A column's On switch puts its input into the automixer; chair and solo can be pressed only while it is on;
// the priority fader dragged in Pelmic mode raises the input's priority.
TEST_F(AMMSetupFormTest, ColumnControlsSetTheirInputInTheAutomixer)
{
    cAMMChannelControls* third = mForm->GetColumn(2);
    ASSERT_FALSE(mMixer->IsInputOn(2));
    Tap(third->GetChairSwitch());
    EXPECT_FALSE(mMixer->IsChair(2)) << "an input that is off takes no chair";
    EXPECT_FALSE(third->GetChairSwitch()->isEnabled());

    Tap(third->GetOnSwitch());
    EXPECT_TRUE(mMixer->IsInputOn(2));
    EXPECT_TRUE(third->GetChairSwitch()->isEnabled());
    Tap(third->GetChairSwitch());
    EXPECT_TRUE(mMixer->IsChair(2));
    Tap(third->GetSoloSwitch());
    EXPECT_EQ(mMixer->GetSolo(), 2);
    EXPECT_EQ(mForm->GetTile(2)->GetText()->GetText(), QStringLiteral("S"));
    EXPECT_EQ(mForm->GetTile(2)->GetFillColour(), QColor(249, 165, 51));
    Tap(third->GetSoloSwitch());
    EXPECT_EQ(mForm->GetTile(2)->GetText()->GetText(), QStringLiteral("C"));
    EXPECT_EQ(mForm->GetTile(2)->GetFillColour(), QColor(20, 224, 20));

    // Pelmic: the fader dragged to the top of its travel is +15 dB.
    ToMixer(cAutoMicMixer::P_MODE, {0});
    cFaderWidget* fader = third->GetPriorityFader();
    ASSERT_TRUE(Shown(fader));
    EXPECT_EQ(mForm->GetTile(2)->GetText()->GetText(), QStringLiteral("3")) << "Pelmic shows the number";
    const QPoint cap = fader->GetCapRect().center();
    Touches::Drag(fader, cap, QPoint(cap.x(), 0), 10);
    Settle(4);
    EXPECT_FLOAT_EQ(fader->GetPosition(), 1.0f);
    EXPECT_EQ(mMixer->GetPriority(2), static_cast<GAIN>(15 * 256));
    EXPECT_EQ(mMixer->GetPriority(3), 0);
    // The press handed the surface's control to the fader, which shows the selected picture.
    ASSERT_TRUE(fader->IsShownAsConnected());
    const QImage selected = cOruUIManagerHolder::Instance()->GetAMMImages()->Get(cAMMImages::FADER_SELECTED);
    EXPECT_EQ(fader->GetImageData()->GetBackground().toImage().convertToFormat(QImage::Format_ARGB32),
              selected.convertToFormat(QImage::Format_ARGB32));
    Tap(mForm->GetColumn(3)->GetPriorityFader());
    EXPECT_FALSE(fader->IsShownAsConnected());
    const QImage normal = cOruUIManagerHolder::Instance()->GetAMMImages()->Get(cAMMImages::FADER);
    EXPECT_EQ(fader->GetImageData()->GetBackground().toImage().convertToFormat(QImage::Format_ARGB32),
              normal.convertToFormat(QImage::Format_ARGB32));
    cFaderWidget* first = mForm->GetColumn(0)->GetPriorityFader();
    ASSERT_FALSE(first->IsShownAsConnected());
    EXPECT_EQ(fader->GetImageData()->GetBackground().cacheKey(), first->GetImageData()->GetBackground().cacheKey())
        << "the faders share one picture";
}

// Levels set on the simulated metering open the inputs that speak: their column and tile meters rise, a silent
// input's stay low; a mute shows the speaker-off picture and "M" on red, a bypass "B" on yellow and the bypassed
// meter picture.
TEST_F(AMMSetupFormTest, MetersFollowTheGainsAndTilesTheFlags)
{
    for (int n : {0, 1})
    {
        Tap(mForm->GetColumn(n)->GetOnSwitch());
    }
    ToMixer(cAutoMicMixer::P_BEST_MIC, {0});
    SetMeters(0, 0x100000);
    SetMeters(1, 0);
    ASSERT_TRUE(SettleUntil([this] { return mMixer->IsOpen(0) && !mMixer->IsOpen(1); }));
    Settle(8);
    // Open: 0 dB of the -40 to +10 dB range; closed: the off attenuation, below the range.
    const int rows = 165 - 18;
    EXPECT_NEAR(LitRows(mForm->GetColumn(0)->GetMeter()), rows * 40 / 50, 2);
    EXPECT_EQ(LitRows(mForm->GetColumn(1)->GetMeter()), 0);
    EXPECT_GT(LitRows(mForm->GetTile(0)->GetMeter()), 0);
    EXPECT_EQ(LitRows(mForm->GetTile(1)->GetMeter()), 0);
    EXPECT_EQ(mForm->GetTile(5)->GetText()->GetText(), QStringLiteral("6"));
    EXPECT_TRUE(mForm->GetTile(5)->GetMeter()->IsDisplayedOff()) << "an input that is off";

    ToMixer(static_cast<UWORD>(cAutoMicMixer::P_MUTE_BASE + 1), {1});
    EXPECT_TRUE(Shown(mForm->GetColumn(1)->GetSpeakerOffImage()));
    EXPECT_EQ(mForm->GetTile(1)->GetText()->GetText(), QStringLiteral("M"));
    EXPECT_EQ(mForm->GetTile(1)->GetBorderColour(), QColor(255, 0, 0));
    EXPECT_TRUE(mForm->GetColumn(1)->GetMeter()->IsDisplayedOff());

    ToMixer(cAutoMicMixer::P_BYPASS, {1});
    EXPECT_EQ(mForm->GetTile(0)->GetText()->GetText(), QStringLiteral("B"));
    EXPECT_EQ(mForm->GetTile(0)->GetBorderColour(), QColor(255, 255, 0));
    EXPECT_EQ(mForm->GetTile(7)->GetText()->GetText(), QStringLiteral("8")) << "an input that is off stays grey";
    for (int n = 0; n < 8; ++n)
    {
        EXPECT_TRUE(Shown(mForm->GetColumn(n)->GetBypassImage())) << n;
    }
}


// Inputs 1 and 2 made a stereo pair: input 1's column shows only that it cannot be controlled, input 2 has
// neither column nor tile.
TEST_F(AMMSetupFormTest, AStereoPairKeepsOneColumnThatCannotBeControlled)
{
    {
        sInputConfigurationSettings inputs = cChannelModelConfiguration::Current()->InputConfiguration();
        inputs.mStereoLinked[0] = true;
        cInstalledChannelConfiguration linked(cChannelModelConfiguration::Current()->MixerConfiguration(), inputs);
        cOruUIManagerHolder::Instance()->HandleInputConfigurationChanged();
        Settle();
    }
    cAMMChannelControls* first = mForm->GetColumn(0);
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Shown(first->GetStereoText()));
    EXPECT_FALSE(Shown(first->GetOnSwitch()));
    EXPECT_FALSE(Shown(first->GetMeter()));
    EXPECT_FALSE(Shown(first->GetChairSwitch()));
    EXPECT_FALSE(Shown(mForm->GetColumn(1)));
    EXPECT_TRUE(Shown(mForm->GetTile(0)));
    EXPECT_FALSE(Shown(mForm->GetTile(1)));
    EXPECT_TRUE(Shown(mForm->GetTile(2)));
}

// The graph's band 1 hands the surface's control to the low-pass field; the high-pass field taken by the control
// selects band 0 on the graph; moving the field moves the automixer's filter and the graph; paging the columns
// releases the control.
TEST_F(AMMSetupFormTest, TheSideChainGraphAndItsFieldsSelectEachOther)
{
    OpenSetup();
    cParametricWidget* graph = mForm->GetGraph();
    cValueWidget* high = mForm->GetField("mHPFField");
    cValueWidget* low = mForm->GetField("mLPFField");
    emit graph->PEQBandSelected(1);
    Settle(4);
    EXPECT_TRUE(low->IsConnected());
    Tap(high);
    EXPECT_TRUE(high->IsConnected());
    EXPECT_EQ(graph->GetSelectedBand(), 0);
    auto* driver = dynamic_cast<cUserControlDriverWrapper*>(mForm->GetRows()->Binding("mHPFField"));
    ASSERT_NE(driver, nullptr);
    driver->PostContinuousControllerValue(30000);
    Settle(6);
    EXPECT_EQ(mMixer->GetHPF(), 30000);
    EXPECT_EQ(graph->GetGraphFreq(0), 30000);

    // Paging to the same first input leaves the surface's control on the field; paging elsewhere takes it off.
    const UBYTE first = mForm->GetFirstActiveInput();
    mForm->SetFirstActiveInput(first);
    Settle(2);
    EXPECT_TRUE(high->IsConnected());
    mForm->SetFirstActiveInput(static_cast<UBYTE>(first + 1));
    Settle(2);
    EXPECT_FALSE(high->IsConnected());
}

// Losing the "AMM" permission with the setup panel open closes it; the switches and columns are covered.
TEST_F(AMMSetupFormTest, LosingThePermissionClosesTheSetupPanel)
{
    OpenSetup();
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(cAMMSetupForm::kPermission)));
    Settle(4);
    EXPECT_EQ(mForm->GetSwitch("mSetupSwitch")->GetCurrentState(), 0);
    EXPECT_FALSE(mForm->GetSetupOverlay()->isVisible());
}

// The page's pictures are read once each, however often they are asked for.
TEST_F(AMMSetupFormTest, EachPictureIsReadOnce)
{
    cAMMImages* images = cOruUIManagerHolder::Instance()->GetAMMImages();
    ASSERT_NE(images, nullptr);
    const QImage first = images->Get(cAMMImages::SPEAKER_ON);
    const int reads = images->GetReadCount();
    const QImage again = images->Get(cAMMImages::SPEAKER_ON);
    EXPECT_FALSE(again.isNull());
    EXPECT_EQ(images->GetReadCount(), reads);
    EXPECT_EQ(again.size(), QSize(24, 24));
    EXPECT_EQ(images->GetSet(cAMMImages::CHAIR_SET), images->GetSet(cAMMImages::CHAIR_SET));
}
