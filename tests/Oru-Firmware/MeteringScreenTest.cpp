// The metering screen against the whole console in this process (the engine's configuration: 44 mono inputs and
// two stereo pairs, 1 stereo group, 6 mono and 3 stereo auxes, 8 mono FX sends, 1 stereo matrix, L R): its tabs
// and pages as the Meters screen switch makes them, the strips of each page, the meter source point menu and the
// meters following the simulated DSP board's meter words.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/TouchScreen/Forms/ChannelMeteringForms.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringEditMenu.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringForm.h"
#include "Oru-Core/TouchScreen/Forms/HomeScreen.h"
#include "Oru-Core/TouchScreen/Forms/MeteringSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Forms/ParentMeteringForm.h"
#include "Oru-Core/TouchScreen/Forms/RTAForm.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "kit/EngineMeterWords.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"
#include "kit/StripKey.h"
#include "kit/Touches.h"

#include <QTest>

#include <memory>

namespace
{
using tLayout = QList<QList<sChannelStripKey>>;

class MeteringScreenTest : public cShellFixture
{
protected:
    cParentMeteringForm* Open()
    {
        if (!StartConsole())
        {
            return nullptr;
        }
        Settle();
        cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_METERS);
        Settle();
        QWidget* page = mDialog->GetScreenHandler(TFT_SWITCH_METERS)->GetExistingPage();
        mScreen = page ? page->findChild<cParentMeteringForm*>() : nullptr;
        return mScreen;
    }
    void ShowTab(cTab* tab)
    {
        mScreen->GetTabWidget()->RequestTabChange(tab);
        Settle(4);
    }
    // The level one meter shows after a few metering cycles with the word of that meter point on the board.
    int LevelAfterWord(const cMeterWidget* meter, const sMeterPoint& point, ULONG word)
    {
        int dsp = 0;
        int index = 0;
        EXPECT_TRUE(FindMeterWord(point.GetParamPoint() - 0x100D, &dsp, &index));
        mBoard->SetMeterWord(dsp, index, word);
        for (int i = 0; i < 6; ++i)
        {
            Pump();
        }
        return meter->GetMeterLevel();
    }

    // The home screen's analyser, made by the first show of its tab.
    cRTAWidget* HomeAnalyser()
    {
        auto* home = mDialog->findChild<cHomeScreen*>();
        if (!home)
        {
            return nullptr;
        }
        home->GetMetersTabWidget()->RequestTabChange(home->GetRTATab());
        Settle();
        return home->GetRTAPage() ? home->GetRTAPage()->findChild<cRTAWidget*>() : nullptr;
    }
    cRTAForm* OpenRTAPage()
    {
        if (!Open())
        {
            return nullptr;
        }
        ShowTab(mScreen->GetRTATab());
        Settle();
        return mScreen->GetRTAPage();
    }

    static cFXUnit* FXUnit(UBYTE unit) { return cOruUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(unit); }

    cParentMeteringForm* mScreen = nullptr;
};
} // namespace

// The screen builds its inputs page at once; every other page comes with the first show of its tab, once.
TEST_F(MeteringScreenTest, ThePagesAreMadeWhenTheirTabsAreFirstShown)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(mScreen->parentWidget()->objectName(), "mMeteringFormHolder");
    ASSERT_NE(mScreen->GetInputPage(), nullptr);
    EXPECT_EQ(mScreen->GetMixPage(), nullptr);
    EXPECT_EQ(mScreen->GetCustomPage(2), nullptr);
    EXPECT_EQ(mScreen->GetCustomTab(2)->GetLabel(), "Custom\n3");
    EXPECT_EQ(mScreen->GetCustomTab(2)->objectName(), "Custom\n3 Tab");

    ShowTab(mScreen->GetCustomTab(2));
    cCustomMeteringForm* custom = mScreen->GetCustomPage(2);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->GetIndex(), 2);
    EXPECT_EQ(custom->MakeStripName(3, 0), "Metering Screen, Custom 3 x3y0");
    EXPECT_NE(custom->GetEditMenu(), nullptr) << "the metering screen's custom pages have their editor";
    ShowTab(mScreen->GetInputsTab());
    ShowTab(mScreen->GetCustomTab(2));
    EXPECT_EQ(mScreen->GetCustomPage(2), custom);
    EXPECT_EQ(mScreen->GetActiveSubForm(), custom);

    ShowTab(mScreen->GetRTATab());
    ASSERT_NE(mScreen->GetRTAPage(), nullptr);
    EXPECT_EQ(mScreen->GetRTAPage()->GetRTAWidget()->GetNumberOfBands(), 31);
    Settle();
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
}

// 46 active inputs make groups of 12: two rows of 12 strips, a 4-pixel gap and 12 strips (25 slots), the second
// row's last two slots empty.
TEST_F(MeteringScreenTest, TheInputsStandInFourGroupsWithGapsBetween)
{
    ASSERT_NE(Open(), nullptr);
    cInputMeteringForm* inputs = mScreen->GetInputPage();
    ASSERT_EQ(inputs->GetStrips().size(), 46);
    const tLayout layout = inputs->GetStripLayout()->GetStripLayout();
    ASSERT_EQ(layout.size(), 2);
    ASSERT_EQ(layout[0].size(), 25);
    EXPECT_EQ(layout[0][0], Key(STRIP_INPUT, 0));
    EXPECT_EQ(layout[0][12], sChannelStripKey()) << "the gap after the first group";
    EXPECT_EQ(layout[0][13], Key(STRIP_INPUT, 12));
    EXPECT_EQ(layout[1][0], Key(STRIP_INPUT, 24)) << "no gap after the second group";
    EXPECT_EQ(layout[1][12], sChannelStripKey());
    EXPECT_EQ(inputs->GetStripLayout()->GetRows()[0]->StripAt(12)->width(), 4);
    EXPECT_FALSE(inputs->GetStripLayout()->GetRows()[1]->StripAt(24)->IsReal());
    // The stereo pairs 45/46 and 47/48 show as one stereo strip each.
    cChannelStripWithMeters* pair = inputs->GetStrips().at(44);
    EXPECT_EQ(pair->GetChannelKey(), Key(STRIP_INPUT, 44));
    EXPECT_TRUE(pair->GetMainMeters()->IsStereo());
}

// On the mix page a 29-pixel gap stands before every strip of another type than the strip before it.
TEST_F(MeteringScreenTest, TheMixesStandInTypesWithGapsBetween)
{
    ASSERT_NE(Open(), nullptr);
    ShowTab(mScreen->GetMixTab());
    cMixMeteringForm* mixes = mScreen->GetMixPage();
    ASSERT_NE(mixes, nullptr);
    QList<sChannelStripKey> keys = mixes->GetStripLayout()->GetStripLayout().at(0);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_NE(keys.first(), sChannelStripKey()) << "never a gap before the first strip";
    for (int i = 1; i < keys.size(); ++i)
    {
        if (keys[i] == sChannelStripKey())
        {
            ASSERT_LT(i + 1, keys.size());
            EXPECT_NE(keys[i - 1].mType, keys[i + 1].mType) << i;
        }
        else if (keys[i - 1] != sChannelStripKey())
        {
            EXPECT_EQ(keys[i - 1].mType, keys[i].mType) << i;
        }
    }
    EXPECT_EQ(mixes->GetStrips().size(), 12) << "1 stereo group, 6 + 3 auxes, the main, 1 stereo matrix";
    EXPECT_EQ(mixes->GetSourceText()->GetText(), "Post Fader");

    ShowTab(mScreen->GetFXTab());
    ASSERT_NE(mScreen->GetFXPage(), nullptr);
    EXPECT_EQ(mScreen->GetFXPage()->GetSendStrips().size(), 8);
    EXPECT_EQ(mScreen->GetFXPage()->GetReturnStrips().size(), 8);
}

// The menu of the inputs page chooses the console-wide input point: the page's text and every input strip follow;
// the mix page keeps its point.
TEST_F(MeteringScreenTest, TheMeterSourcePointMenuMovesTheInputMeters)
{
    ASSERT_NE(Open(), nullptr);
    ShowTab(mScreen->GetMixTab());
    cInputMeteringForm* inputs = mScreen->GetInputPage();
    EXPECT_EQ(inputs->GetSourceText()->GetText(), "Post Delay");
    cMeteringSourceSelectMenu* menu = inputs->GetSourceMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->GetName(), "Input Metering Source Point Menu");
    EXPECT_FALSE(menu->GetMixList()->isEnabled());
    EXPECT_EQ(menu->GetInputList()->GetCurrentIndex(), 3) << "the engine's point arrived";

    menu->GetInputList()->SetCurrentIndex(1);
    Settle();
    EXPECT_EQ(inputs->GetSourceText()->GetText(), "Post Gate/PEQ");
    const cChannelStripWithMeters* strip = inputs->GetStrips().at(7);
    EXPECT_EQ(strip->GetMainMeters()->GetLeftMeter()->GetLinkedParameter(),
              MakeMeterPoint(METER_INPUT_POST_GATE_PEQ, 7).GetParamPoint());
    EXPECT_EQ(mScreen->GetMixPage()->GetSourceText()->GetText(), "Post Fader");
    EXPECT_EQ(mScreen->GetMixPage()->GetSourceMenu()->GetInputList()->GetCurrentIndex(), 1)
        << "the mix menu shows the input point, disabled";
}

// Meter words on the simulated DSP board reach the strips' bars through the engine and the metering repeater.
TEST_F(MeteringScreenTest, TheStripsMetersFollowTheBoardsMeterWords)
{
    ASSERT_NE(Open(), nullptr);
    const cChannelStripWithMeters* strip = mScreen->GetInputPage()->GetStrips().at(3);
    const cMeterWidget* meter = strip->GetMainMeters()->GetLeftMeter();
    const sMeterPoint point = MakeMeterPoint(METER_INPUT_POST_DELAY, 3);
    const int loud = LevelAfterWord(meter, point, 0x7FFFFF);
    const int quiet = LevelAfterWord(meter, point, 0x000400);
    EXPECT_GT(loud, quiet);
    EXPECT_GT(loud, -48 * 256);
    EXPECT_GT(strip->GetMainMeters()->GetLeftMeter()->GetBar()->GetLevelInPixels(), 0);
}

// The home screen shows the first row of the custom views without their editor, and its own analyser.
TEST_F(MeteringScreenTest, TheHomeScreenShowsTheFirstRowOfACustomView)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cCustomMeteringManager* manager = cOruUIManagerHolder::Instance()->GetCustomMeteringManager(1);
    manager->SaveState({{Key(STRIP_INPUT, 0), sChannelStripKey(), Key(STRIP_INPUT, 1)}, {Key(STRIP_STEREO_MAIN, 0)}});
    Settle();
    auto* home = mDialog->findChild<cHomeScreen*>();
    ASSERT_NE(home, nullptr);
    home->GetMetersTabWidget()->RequestTabChange(home->GetCustomMeterTab(1));
    Settle();
    auto* custom = qobject_cast<cCustomMeteringForm*>(home->GetCustomMeterPage(1));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->GetEditMenu(), nullptr);
    EXPECT_EQ(custom->GetStripLayout()->GetStripLayout(),
              (tLayout{{Key(STRIP_INPUT, 0), sChannelStripKey(), Key(STRIP_INPUT, 1)}}));
    EXPECT_EQ(custom->contentsMargins(), QMargins(3, 10, 3, 10));
    EXPECT_EQ(custom->GetStripLayout()->GetRows()[0]->StripAt(1)->width(), 29);

    home->GetMetersTabWidget()->RequestTabChange(home->GetRTATab());
    Settle();
    ASSERT_NE(home->GetRTAPage(), nullptr);
    EXPECT_NE(home->GetRTAPage()->findChild<cRTAWidget*>(), nullptr);
}

// A custom page made while the system builder still works through earlier links does not hold the GUI thread: it
// makes its strips once the builder has answered, and their meters link as on a page made with the builder idle.
TEST_F(MeteringScreenTest, ACustomPageMadeWhileTheBuilderWorksBuildsItsStripsWhenTheBuilderAnswers)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cCustomMeteringManager* manager = cOruUIManagerHolder::Instance()->GetCustomMeteringManager(1);
    manager->SaveState({{Key(STRIP_INPUT, 2), Key(STRIP_INPUT, 3)}});
    Settle();
    // A link the builder makes only when the messages are next delivered keeps it busy.
    cRecordingListener listener("Busy Builder Listener");
    AddParameterLink("Busy Builder Listener", 0x1000, "Busy Builder Listener", 0x1001, false, false, false);
    ASSERT_TRUE(GetSystemBuilder()->IsLinking());

    auto page = std::make_unique<cCustomMeteringForm>(Managers(), QStringLiteral("Busy Builder"), 1, true, true);
    int strips = 0;
    for (const QList<sChannelStripKey>& row : page->GetStripLayout()->GetStripLayout())
    {
        strips += row.size();
    }
    EXPECT_EQ(strips, 0) << "the strips wait for the builder";
    EXPECT_TRUE(IsWaitingForSystemBuilder(page.get()));

    Settle();
    EXPECT_FALSE(IsWaitingForSystemBuilder(page.get()));
    ASSERT_EQ(page->GetStripLayout()->GetStripLayout(), (tLayout{{Key(STRIP_INPUT, 2), Key(STRIP_INPUT, 3)}}));
    EXPECT_FALSE(GetSystemBuilder()->IsLinking()) << "every link of the strips made";
    auto* strip = dynamic_cast<cChannelStripWithMeters*>(page->GetStripLayout()->GetRows()[0]->StripAt(1));
    ASSERT_NE(strip, nullptr);
    const cMeterWidget* meter = strip->GetMainMeters()->GetLeftMeter();
    const sMeterPoint point = MakeMeterPoint(METER_INPUT_POST_DELAY, 3);
    const int loud = LevelAfterWord(meter, point, 0x7FFFFF);
    const int quiet = LevelAfterWord(meter, point, 0x000400);
    EXPECT_GT(loud, quiet) << "the strip's meter follows the board";
}

// A page that goes while its work waits for the builder leaves nothing behind to run.
TEST_F(MeteringScreenTest, ACustomPageDeletedWhileItWaitsForTheBuilderIsForgotten)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cRecordingListener listener("Busy Builder Listener");
    AddParameterLink("Busy Builder Listener", 0x1000, "Busy Builder Listener", 0x1001, false, false, false);
    auto page = std::make_unique<cCustomMeteringForm>(Managers(), QStringLiteral("Busy Builder"), 1, true, true);
    const cCustomMeteringForm* gone = page.get();
    ASSERT_TRUE(IsWaitingForSystemBuilder(gone));
    page.reset();
    EXPECT_FALSE(IsWaitingForSystemBuilder(gone));
    Settle();
}

// The metering screen's custom page shows every row: margins 3, 10, 3, 10 for two rows, 3, 70, 3, 70 for one. A
// key of an FX send the configuration lacks becomes a gap.
TEST_F(MeteringScreenTest, ACustomPageShowsItsViewRowByRow)
{
    ASSERT_NE(Open(), nullptr);
    cCustomMeteringManager* manager = cOruUIManagerHolder::Instance()->GetCustomMeteringManager(0);
    manager->SaveState({{Key(STRIP_INPUT, 0), sChannelStripKey(), Key(STRIP_INPUT, 1)}, {Key(STRIP_STEREO_MAIN, 0)}});
    Settle();
    ShowTab(mScreen->GetCustomTab(0));
    cCustomMeteringForm* custom = mScreen->GetCustomPage(0);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->GetStripLayout()->GetStripLayout().size(), 2);
    EXPECT_EQ(custom->contentsMargins(), QMargins(3, 10, 3, 10));

    manager->SaveState({{Key(STRIP_MONO_FX_SEND, 9), Key(STRIP_MONO_AUX, 0)}});
    Settle();
    EXPECT_EQ(custom->GetStripLayout()->GetStripLayout(), (tLayout{{sChannelStripKey(), Key(STRIP_MONO_AUX, 0)}}));
    EXPECT_EQ(custom->contentsMargins(), QMargins(3, 70, 3, 70));
}

// Every FX send and return strip, on the FX page, on a custom page and among the custom editor's sources, is shown
// while its FX unit's send (or return) takes the short path: the console's first patching (each unit fed by its
// own FX send and returned to its FX return) shows them all; unit 2 fed from elsewhere hides its send strips only,
// its first output feeding an insert return as well hides its return strips, and patching both back shows them
// again.
TEST_F(MeteringScreenTest, TheFXStripsShowWhileTheirUnitTakesTheShortPath)
{
    ASSERT_NE(Open(), nullptr);
    constexpr UBYTE kUnit = 2;
    cCustomMeteringManager* manager = cOruUIManagerHolder::Instance()->GetCustomMeteringManager(0);
    manager->SaveState({{Key(STRIP_MONO_FX_SEND, kUnit), Key(STRIP_FX_RETURN, kUnit), Key(STRIP_MONO_AUX, 0)}});
    Settle();
    ShowTab(mScreen->GetCustomTab(0));
    cCustomMeteringForm* custom = mScreen->GetCustomPage(0);
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(custom->GetEditMenu(), nullptr);
    ShowTab(mScreen->GetFXTab());
    cFXMeteringForm* fx = mScreen->GetFXPage();
    ASSERT_NE(fx, nullptr);
    ASSERT_GT(fx->GetReturnStrips().size(), kUnit);
    const auto strip = [](QWidget* parent, const sChannelStripKey& key) -> QWidget* {
        for (cChannelStripWidget* candidate : parent->findChildren<cChannelStripWidget*>())
        {
            if (candidate->GetKey() == key && candidate->HasChannel())
            {
                return candidate;
            }
        }
        return nullptr;
    };
    QWidget* editor = custom->GetEditMenu()->GetFXFrame();
    const sChannelStripKey send = Key(STRIP_MONO_FX_SEND, kUnit);
    const sChannelStripKey fxReturn = Key(STRIP_FX_RETURN, kUnit);
    const std::vector<QWidget*> sends = {fx->GetSendStrips().at(kUnit), strip(custom, send), strip(editor, send)};
    const std::vector<QWidget*> returns = {fx->GetReturnStrips().at(kUnit), strip(custom, fxReturn),
                                           strip(editor, fxReturn)};
    const auto shown = [](const std::vector<QWidget*>& strips) {
        std::vector<int> visible;
        for (QWidget* widget : strips)
        {
            visible.push_back(widget ? (widget->isHidden() ? 0 : 1) : -1);
        }
        return visible;
    };
    const std::vector<int> all = {1, 1, 1};
    const std::vector<int> none = {0, 0, 0};
    EXPECT_EQ(shown(sends), all);
    EXPECT_EQ(shown(returns), all);
    EXPECT_FALSE(strip(custom, Key(STRIP_MONO_AUX, 0))->isHidden());

    cAudioSendRecievePointManager* points = cOruUIManagerHolder::Instance()->GetPointManager();
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit, SOURCE_DIRECT_OUTPUT, 0);
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit + 1, SOURCE_DIRECT_OUTPUT, 0);
    ASSERT_TRUE(RunUntil([] { return !FXUnit(kUnit)->IsSendShort(); }, 200));
    Settle();
    EXPECT_EQ(shown(sends), none);
    EXPECT_EQ(shown(returns), all);

    points->AssignSourceToTarget(TARGET_INPUT_INSERT_RETURNS, 6, SOURCE_FX_OUTPUT, 8 * kUnit);
    ASSERT_TRUE(RunUntil([] { return !FXUnit(kUnit)->IsReturnShort(); }, 200));
    Settle();
    EXPECT_EQ(shown(returns), none);
    points->UnassignTargetByNumber(TARGET_INPUT_INSERT_RETURNS, 6);
    ASSERT_TRUE(RunUntil([] { return FXUnit(kUnit)->IsReturnShort(); }, 200));
    Settle();
    EXPECT_EQ(shown(returns), all);

    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit, SOURCE_FX_SEND, kUnit);
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit + 1, SOURCE_FX_SEND, kUnit);
    ASSERT_TRUE(RunUntil([] { return FXUnit(kUnit)->IsSendShort(); }, 200));
    Settle();
    EXPECT_EQ(shown(sends), all);
}

// A page whose view holds no strip (the view a console starts with: one empty row; or gaps and sends beyond the
// configuration only) says so and where strips are added; its first strip takes the words away. The home screen's
// page, which has no editor, points to the Meters screen's page of the same name.
TEST_F(MeteringScreenTest, ACustomPageWithoutStripsSaysHowToAddThem)
{
    ASSERT_NE(Open(), nullptr);
    cCustomMeteringManager* manager = cOruUIManagerHolder::Instance()->GetCustomMeteringManager(2);
    manager->SaveState({{}});
    Settle();
    ShowTab(mScreen->GetCustomTab(2));
    cCustomMeteringForm* custom = mScreen->GetCustomPage(2);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(PanelStateWords::Shown(custom),
              QStringLiteral("No meters on this page yet.\nAdd strips with SETUP below."));
    auto* words = custom->findChild<cTextDisplay*>(QLatin1String(PanelStateWords::kObjectName));
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->isVisible());
    EXPECT_TRUE(custom->rect().contains(words->geometry())) << "on the page";

    for (const tLayout& stripless : {tLayout{{sChannelStripKey(), sChannelStripKey()}, {}},
                                     tLayout{{Key(STRIP_MONO_FX_SEND, 9)}}})
    {
        manager->SaveState(stripless);
        Settle();
        EXPECT_FALSE(PanelStateWords::Shown(custom).isEmpty()) << "gaps only";
    }
    manager->SaveState({{sChannelStripKey(), Key(STRIP_INPUT, 3)}});
    Settle();
    EXPECT_TRUE(PanelStateWords::Shown(custom).isEmpty()) << "a strip shown";
    EXPECT_FALSE(words->isVisible());

    // The home screen shows the first row only: a strip in the second row leaves its page without strips.
    manager->SaveState({{}, {Key(STRIP_INPUT, 3)}});
    Settle();
    auto* home = mDialog->findChild<cHomeScreen*>();
    ASSERT_NE(home, nullptr);
    home->GetMetersTabWidget()->RequestTabChange(home->GetCustomMeterTab(2));
    Settle();
    auto* homePage = qobject_cast<cCustomMeteringForm*>(home->GetCustomMeterPage(2));
    ASSERT_NE(homePage, nullptr);
    EXPECT_EQ(PanelStateWords::Shown(homePage),
              QStringLiteral("No meters on this page yet.\nChoose its strips on the Meters screen: Custom 3, SETUP."));
    EXPECT_TRUE(PanelStateWords::Shown(custom).isEmpty()) << "the Meters screen's page shows the second row";
}

// The analyser page's settings panel under the page's own names beside the home screen's analyser; its "Show Peak
// Band" switch turns the loudest band off for every analyser of the console, and the flag stays off across a
// restart of the program's objects.
TEST_F(MeteringScreenTest, ThePeakBandSwitchTurnsEveryAnalyserOffForGood)
{
    cRTAForm* page = OpenRTAPage();
    ASSERT_NE(page, nullptr);
    cRTAWidget* home = HomeAnalyser();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(page->GetRTAWidget(), home);
    for (const char* name : {"MeteringScreen RTA Left Channel Meter 0", "HomeScreen RTA Left Channel Meter 0",
                             "MeteringScreen SigGen Level TextField", "MeteringScreen SigGen Meter"})
    {
        EXPECT_NE(GetRegistryRouter()->FindObject(name), nullptr) << name;
    }
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    EXPECT_EQ(page->GetSigGenSettingsPanel()->minimumHeight(), 161);

    const cBankSwitcherManager* flag = mApplication->GetSurface()->GetBankSwitcherManager();
    ASSERT_TRUE(flag->ShowsAnalyserPeak()) << "on after a reset of the battery-backed memory";
    EXPECT_NE(page->GetPeakBandSwitch()->GetCurrentState(), 0);
    EXPECT_TRUE(home->IsPeakBandShown());
    Touches::Tap(page->GetPeakBandSwitch());
    Settle();
    EXPECT_FALSE(flag->ShowsAnalyserPeak());
    EXPECT_FALSE(home->IsPeakBandShown());
    EXPECT_FALSE(page->GetRTAWidget()->IsPeakBandShown());

    SetApplicationRunning(false);
    cOruApplication::Destroy(true);
    cOruApplication::DeleteOrphanedWindows();
    page = OpenRTAPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(mApplication->GetSurface()->GetBankSwitcherManager()->ShowsAnalyserPeak());
    EXPECT_EQ(page->GetPeakBandSwitch()->GetCurrentState(), 0);
    EXPECT_FALSE(page->GetRTAWidget()->IsPeakBandShown());
}
