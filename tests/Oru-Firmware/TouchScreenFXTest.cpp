// The effect rack page against the whole console in this process: a program recalled from the library page reaches
// its unit's "FX Manager" and its DSP slot on the simulated board; a control of the unit's panel moves the effect's
// DSP word; a scene recall changes the rack's button and panel; the back panel patches an insert into the engine's
// patch bay and shows a patching made elsewhere. Touches are mouse events on the real widgets. The effects' clock is
// a settable one that moves 40 ms with every tick.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXCodeImages.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/CustomScrollBar.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXBackPanel.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/FXUnitButton.h"
#include "Oru-Core/FXUnits/SMR1FXControlUnit.h"
#include "Oru-Core/FXUnits/TestFXControlUnit.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/Contrast.h"
#include "kit/FXPageFixture.h"
#include "kit/FXStatusBytes.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace
{
constexpr UBYTE kUnit3 = 2;
// The touch-and-turn encoder's slot on the processing board.
constexpr int kTouchAndTurnSlot = 39;

class TouchScreenFXTest : public cFXPageFixture
{
protected:
    // The console with the FX page on show and a factory "Big Hall" in the effects' library.
    bool StartOnTheFXPage(const std::vector<sFXEntry>& more = {})
    {
        std::vector<sFXEntry> entries{{"Big Hall", LIBRARY_LOCATION_FACTORY, IFX_PROG_HALL}};
        entries.insert(entries.end(), more.begin(), more.end());
        return cFXPageFixture::StartOnTheFXPage(entries);
    }
    static cFXUnit* Unit3() { return Unit(kUnit3); }

    // A tap on a row of a list box.
    static void TapRow(cListboxWidget* list, int row)
    {
        ASSERT_NE(list, nullptr);
        const QPoint point(list->width() / 2, cListboxWidget::GetListPadding() + row * list->GetRowHeight() +
                                                  list->GetRowHeight() / 2 - list->GetScrollOffset());
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
    }

    // A word of unit 3's slot on its DSP.
    ULONG SlotWord(cBoardSimulator::eMemory memory, eFXArea area, ULONG offset)
    {
        return cFXPageFixture::SlotWord(kUnit3, memory, area, offset);
    }

    // Recalls the factory "Big Hall" into the selected unit from the library page.
    void RecallHallFromTheLibrary()
    {
        cFXLibraryForm* library = mForm->GetLibraryForm();
        Click(library->GetButton("cFXLibraryForm::mLibraryButton"));
        ASSERT_TRUE(library->IsPopupShown());
        ASSERT_TRUE(library->IsFactoryMode());
        int family = -1;
        for (int type = 0; type < cFXLibraryForm::kClasses; ++type)
        {
            family = library->GetFactoryKeys(type).isEmpty() ? family : type;
        }
        ASSERT_GE(family, 0) << "the factory entry is listed under its effect class";
        TapRow(library->GetClassList(), family);
        ASSERT_EQ(library->GetClassList()->GetSelectedIndex(), family);
        ASSERT_TRUE(library->GetFactoryList(family)->isVisible());
        TapRow(library->GetFactoryList(family), 0);
        Click(library->GetButton("cFXLibraryForm::mRecallButton"));
    }
    bool HallRuns()
    {
        return RunUntilFX([this] {
            return Unit3()->GetProgramType() == IFX_PROG_HALL &&
                   SlotWord(cBoardSimulator::eMemory::MEMORY_P, FX_AREA_CODE, 0) ==
                       cFXCodeImages::Image(cFXProgramDefine::GetDSPCodeNumber(IFX_PROG_HALL))[0] &&
                   dynamic_cast<cSMR1FXControlUnit*>(mForm->GetFrontPanel(kUnit3));
        });
    }
};
} // namespace

// "Hall" recalled from the library page into unit 3 (selected by its rack button) is loaded by "FX Manager 03": the
// program's code image and its initialisation words are in the unit's slot on DSP 13, and the rack shows the
// reverb panel. The panel's Diffusion control (an expert one), touched and turned, moves the diffusion word to
// W(0.028 x step), step = (raw - 0x8000) / 16 of the value the control set, W(x) = trunc(x x 2^23) - 1.
TEST_F(TouchScreenFXTest, AProgramFromTheLibraryPageRunsInItsSlotAndItsPanelMovesItsWords)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    EXPECT_EQ(mForm->GetSelectedUnit(), kUnit3);
    EXPECT_TRUE(mForm->GetUnitButton(kUnit3)->IsSelected());
    EXPECT_EQ(mForm->GetLibraryForm()->GetObjectNames(), QStringList{QStringLiteral("FX Manager 03")});
    RecallHallFromTheLibrary();
    ASSERT_TRUE(HallRuns());

    const ULONG* image = cFXCodeImages::Image(cFXProgramDefine::GetDSPCodeNumber(IFX_PROG_HALL));
    for (ULONG word : {0u, 7u, 511u, 1023u})
    {
        EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_P, FX_AREA_CODE, word), image[word]) << word;
    }
    // The reverbs' fixed loop gains and modulation words, which only the initialisation writes.
    const ULONG loopGains[7] = {0x400000, 0xC10000, 0x3E0000, 0xC40000, 0xBF0000, 0x3F0000, 0x3D0000};
    for (ULONG i = 0; i < 7; ++i)
    {
        EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, 51 + i), loopGains[i]) << i;
    }
    EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_X, FX_AREA_Q, 41), 0x200000u);
    EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_X, FX_AREA_Q, 42), 2048u);
    EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_O, 0), 0x7FFFFFu) << "unmuted";

    auto* panel = dynamic_cast<cSMR1FXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(mForm->GetUnitButton(kUnit3)->GetEffectFamily(), cFXProgramDefine::GetFXUnitType(IFX_PROG_HALL).mType);
    EXPECT_EQ(panel->GetLabel(6)->GetText(), QStringLiteral("Diffusion"));
    // The expert controls shown; touched, the control takes the touch-and-turn encoder beside the screen, turned
    // on the processing board.
    Click(panel->GetExpertButton());
    cValueWidget* diffusion = panel->GetValueControl(6);
    ASSERT_NE(diffusion, nullptr);
    Click(diffusion);
    ASSERT_TRUE(diffusion->IsConnected());
    Settle(4);
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 10);
    Run(6);
    auto* manager = dynamic_cast<cFXManagerNetObject*>(Router()->FindObject("FX Manager 03"));
    ASSERT_NE(manager, nullptr);
    const int raw = manager->GetCurrentValue(IFX_PARAM_REVERB_DIFFUSION, IFX_SUB_NULL);
    const int step = (raw - 0x8000) / 16;
    EXPECT_GT(step, 0) << "the turn moved the parameter";
    EXPECT_LE(step, 20);
    const ULONG expected =
        static_cast<ULONG>(static_cast<SLONG>(std::trunc(static_cast<float>(0.028 * step) * 8388608.0)) - 1) &
        0xFFFFFF;
    EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, 0), expected);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// A scene stored with "Hall" in unit 3 and recalled over another program brings the program back to the unit, its
// rack button and its panel.
TEST_F(TouchScreenFXTest, ASceneRecallChangesTheRackButtonAndThePanel)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    RecallHallFromTheLibrary();
    ASSERT_TRUE(HallRuns());
    cPatchIntermediate* scenes = Holder()->GetPatchIntermediate();
    const auto scenesIdle = [scenes] { return scenes->GetState() == cPatchIntermediate::STATE_IDLE; };
    ASSERT_TRUE(RunUntilFX(scenesIdle, 4000));
    scenes->StorePatch(1);
    ASSERT_TRUE(RunUntilFX(scenesIdle, 4000));
    ASSERT_TRUE(scenes->HasPatchData(1));

    // Another program, of another family, by a message to the engine's unit (another screen, an editor).
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_ECHO, "Echo"));
    const int echoFamily = cFXProgramDefine::GetFXUnitType(IFX_PROG_ECHO).mType;
    const int hallFamily = cFXProgramDefine::GetFXUnitType(IFX_PROG_HALL).mType;
    ASSERT_NE(echoFamily, hallFamily);
    EXPECT_EQ(mForm->GetUnitButton(kUnit3)->GetEffectFamily(), echoFamily);
    ASSERT_NE(mForm->GetFrontPanel(kUnit3), nullptr);
    EXPECT_EQ(mForm->GetFrontPanel(kUnit3)->GetEffectFamily(), echoFamily);

    scenes->RecallPatch(1);
    ASSERT_TRUE(RunUntilFX([] { return Unit3()->GetProgramType() == IFX_PROG_HALL; }, 4000));
    Run(10);
    EXPECT_EQ(mForm->GetUnitButton(kUnit3)->GetEffectFamily(), hallFamily);
    EXPECT_EQ(mForm->GetUnitButton(kUnit3)->GetProgramName()->GetText(), QStringLiteral("Big Hall"));
    auto* panel = dynamic_cast<cSMR1FXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetEffectFamily(), hallFamily);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->GetLabel(6)->GetText(), QStringLiteral("Diffusion"));
    EXPECT_EQ(SlotWord(cBoardSimulator::eMemory::MEMORY_P, FX_AREA_CODE, 0),
              cFXCodeImages::Image(cFXProgramDefine::GetDSPCodeNumber(IFX_PROG_HALL))[0]);
}

// The back panel shows the unit fed by its FX send; its Insert on input 5, applied, patches the unit's inputs from
// the channel's insert send and the channel's insert return from the unit's first output in the engine's patch
// bay; a patching made elsewhere (the unit fed by FX send 3 again) brings the back panel back to "Mix->Return" from
// that bus.
TEST_F(TouchScreenFXTest, TheBackPanelPatchesTheEngineAndFollowsItsPoints)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    Click(mForm->GetBackPanelSwitch());
    ASSERT_TRUE(mForm->IsBackPanelMode());
    cFXUniversalBackPanel* back = mForm->GetBackPanel(kUnit3);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    // The console's first patching: each unit fed by its own FX send and returned to its FX return channel, whose
    // stereo input gives the rack button two meters.
    EXPECT_EQ(back->GetPatchingTypeList()->GetCurrentIndex(), cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN);
    EXPECT_EQ(back->GetSelectedSystemFXAudioSource(), MakeAudioSource(SOURCE_FX_SEND, kUnit3));
    cFXUnitButton* button = mForm->GetUnitButton(kUnit3);
    EXPECT_FALSE(button->GetMeter(0)->isHidden());
    EXPECT_FALSE(button->GetMeter(1)->isHidden());

    back->GetPatchingTypeList()->SetCurrentIndex(cFXControlUnitBackPanelBase::PATCHING_INSERT);
    back->GetInsertFXChannelTypeList()->SetCurrentIndex(0); // input channels
    back->SetNumber(cFXControlUnitBackPanelBase::NUMBER_INSERT, 4);
    EXPECT_EQ(back->GetNumber(cFXControlUnitBackPanelBase::NUMBER_INSERT), 4) << "not the number shown before";
    Click(back->GetApplyButton());
    cChannelMapper* mapper = Engine()->GetAudioCore()->GetChannelMapper();
    ASSERT_TRUE(RunUntilFX([mapper] {
        return mapper->GetInputInsertReturns().Get(4) == MakeAudioSource(SOURCE_FX_OUTPUT, 8 * kUnit3);
    }));
    EXPECT_EQ(mapper->GetFXInputs().Get(4 * kUnit3), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    EXPECT_EQ(mapper->GetFXInputs().Get(4 * kUnit3 + 1), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    Run(4);
    EXPECT_TRUE(Unit3()->IsInsertMode());
    EXPECT_EQ(back->GetPatchingTypeList()->GetCurrentIndex(), cFXControlUnitBackPanelBase::PATCHING_INSERT);
    EXPECT_EQ(back->GetNumber(cFXControlUnitBackPanelBase::NUMBER_INSERT), 4);
    EXPECT_EQ(back->GetSelectedInsertFXAudioSource(false, true), MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 4));
    EXPECT_FALSE(button->GetMeter(0)->isHidden()) << "an insert on a mono input: one meter";
    EXPECT_TRUE(button->GetMeter(1)->isHidden());

    // Unit 3 fed by FX send 3 from another page of the screens.
    cAudioSendRecievePointManager* points = Holder()->GetPointManager();
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit3, SOURCE_FX_SEND, kUnit3);
    points->AssignSourceToTarget(TARGET_FX_UNIT_INPUTS, 4 * kUnit3 + 1, SOURCE_FX_SEND, kUnit3);
    ASSERT_TRUE(RunUntilFX([mapper] {
        return mapper->GetFXInputs().Get(4 * kUnit3) == MakeAudioSource(SOURCE_FX_SEND, kUnit3);
    }));
    Run(6);
    EXPECT_EQ(back->GetPatchingTypeList()->GetCurrentIndex(), cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN);
    EXPECT_EQ(back->GetSystemFXChannelTypeList()->GetCurrentIndex(), 0) << "the unit's own FX send";
    EXPECT_EQ(back->GetSelectedSystemFXAudioSource(), MakeAudioSource(SOURCE_FX_SEND, kUnit3));
    EXPECT_TRUE(Unit3()->IsSendShort());
}

// "Unassigned" chosen while input 0 is still patched offers Apply and Cancel without the red cross; only a second
// input left patched on its own (input 0 already free) brings the cross, with Apply and no Cancel.
TEST_F(TouchScreenFXTest, TheBackPanelsUnassignedChoiceWarnsOnlyOfASecondInputLeftPatched)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    Click(mForm->GetBackPanelSwitch());
    cFXUniversalBackPanel* back = mForm->GetBackPanel(kUnit3);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetPatchingTypeList()->GetCurrentIndex(), cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN);

    back->GetPatchingTypeList()->SetCurrentIndex(cFXControlUnitBackPanelBase::PATCHING_UNASSIGNED);
    EXPECT_FALSE(back->GetAttentionIcon()->isVisibleTo(back)) << "input 0 is still patched";
    EXPECT_TRUE(back->GetApplyButton()->isEnabled());
    EXPECT_TRUE(back->GetCancelButton()->isEnabled());

    Holder()->GetPointManager()->UnassignTargetByNumber(TARGET_FX_UNIT_INPUTS, 4 * kUnit3);
    cChannelMapper* mapper = Engine()->GetAudioCore()->GetChannelMapper();
    ASSERT_TRUE(RunUntilFX([mapper] { return mapper->GetFXInputs().Get(4 * kUnit3).IsNone(); }));
    Run(4);
    ASSERT_EQ(back->GetPatchingTypeList()->GetCurrentIndex(), cFXControlUnitBackPanelBase::PATCHING_UNASSIGNED);
    EXPECT_TRUE(back->GetAttentionIcon()->isVisibleTo(back)) << "input 1 alone is still patched";
    EXPECT_TRUE(back->GetApplyButton()->isEnabled());
    EXPECT_FALSE(back->GetCancelButton()->isEnabled());
}

// The outputs list scrolls sideways under a finger dragged across it, by the distance the finger moved, and showing
// it again starts it at its beginning.
TEST_F(TouchScreenFXTest, TheBackPanelsOutputsListScrollsUnderAFinger)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    Click(mForm->GetBackPanelSwitch());
    cFXUniversalBackPanel* back = mForm->GetBackPanel(kUnit3);
    ASSERT_NE(back, nullptr);
    back->GetViewOutputsButton()->SetState(1);
    QApplication::processEvents();
    ASSERT_TRUE(back->GetOutputsView()->isVisible());
    auto* scroll = back->GetOutputsView()->findChild<cScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    auto* bar = dynamic_cast<cCustomScrollBar*>(scroll->horizontalScrollBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetHandle().size(), QSize(25, 12));
    ASSERT_GT(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);

    QWidget* viewport = scroll->viewport();
    const QPoint from(viewport->width() - 20, 40);
    Touches::Drag(viewport, from, from - QPoint(100, 0));
    EXPECT_EQ(bar->value(), 100);
    Touches::Drag(viewport, from - QPoint(100, 0), from - QPoint(60, 0));
    EXPECT_EQ(bar->value(), 60);

    back->GetViewOutputsButton()->SetState(0);
    back->GetViewOutputsButton()->SetState(1);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

// The page's tap surface: the first tap only arms it; from then on every tap posts the time since the one before
// (refused or not) to "FX Global Tap Tempo" when it lies in 5 to 2700 ms, and a gap of at most 1.2 x 2700 ms
// counts as 2700.
TEST_F(TouchScreenFXTest, TapsOnTheGlobalTapTempoPostTheIntervalBetweenThem)
{
    ASSERT_TRUE(StartOnTheFXPage());
    auto* tempo = dynamic_cast<cFXGlobalTapTempo*>(Router()->FindObject("FX Global Tap Tempo"));
    ASSERT_NE(tempo, nullptr);
    const UWORD before = tempo->GetTempo();
    const struct
    {
        long mAfter;
        int mTempo; // -1: what it was
    } taps[] = {{0, -1}, {500, 500}, {3000, 2700}, {3240, 2700}, {3241, -1}, {500, 500}, {3, -1}, {700, 700}};
    long time = 1000000;
    int expected = before;
    for (const auto& tap : taps)
    {
        time += tap.mAfter;
        mForm->GlobalTapPressed(time);
        Run(3);
        expected = tap.mTempo < 0 ? expected : tap.mTempo;
        EXPECT_EQ(tempo->GetTempo(), expected) << "a tap " << tap.mAfter << " ms after the one before";
    }
}

// Store New asks for a name on the keyboard and stores the unit's whole setting under it as a user entry, naming
// the unit's program after it; an empty name is refused, and a name that exists asks before it overwrites.
TEST_F(TouchScreenFXTest, StoringNamesTheProgramAndAsksBeforeOverwriting)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    RecallHallFromTheLibrary();
    ASSERT_TRUE(HallRuns());
    cFXLibraryForm* library = mForm->GetLibraryForm();
    cLibraryManager* libraries = Holder()->GetLibraryManager();
    const auto stored = [libraries] { return libraries->GetQueuedCommands() == 0; };

    Click(library->GetButton("cFXLibraryForm::mStoreNewButton"));
    cKeyboardForm* keyboard = library->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    keyboard->SetText(QString());
    emit keyboard->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    EXPECT_TRUE(library->GetEmptyNamePopup()->IsDisplayed());
    library->GetEmptyNamePopup()->Close();

    Click(library->GetButton("cFXLibraryForm::mStoreNewButton"));
    keyboard->SetText(QStringLiteral("Choir Verb"));
    emit keyboard->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    ASSERT_TRUE(RunUntilFX(stored));
    Run(6);
    const sLibraryKey key(QStringLiteral("Choir Verb"), LIBRARY_LOCATION_USER, QStringLiteral("FX"));
    sLibrary entry;
    ASSERT_TRUE(libraries->FindLibrary(key, &entry));
    ASSERT_EQ(entry.mData.size(), 1);
    EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(key, entry.mData).mType,
              cFXProgramDefine::GetFXUnitType(IFX_PROG_HALL).mType);
    EXPECT_EQ(static_cast<UBYTE>(entry.mData.first().at(2)), IFX_PROG_HALL);
    EXPECT_EQ(Unit3()->GetProgramName(), QStringLiteral("Choir Verb"));
    EXPECT_EQ(mForm->GetUnitButton(kUnit3)->GetProgramName()->GetText(), QStringLiteral("Choir Verb"));
    EXPECT_FALSE(library->IsFactoryMode()) << "a store shows the user entries";
    EXPECT_EQ(library->GetUserKeys().size(), 1);

    // The same name again: the question, and on Yes the entry takes the unit's setting of now.
    Click(library->GetButton("cFXLibraryForm::mStoreNewButton"));
    keyboard->SetText(QStringLiteral("Choir Verb"));
    emit keyboard->KeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
    ASSERT_NE(library->GetOverwriteQuestion(), nullptr);
    EXPECT_TRUE(library->GetOverwriteQuestion()->IsDisplayed());
    EXPECT_EQ(library->GetUserKeys().size(), 1) << "nothing stored before the answer";
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_ECHO, "Echo"));
    library->ActionPopupResult(library->GetOverwriteQuestion(), MESSAGE_RESULT_POSITIVE);
    ASSERT_TRUE(RunUntilFX(stored));
    Run(6);
    ASSERT_TRUE(libraries->FindLibrary(key, &entry));
    EXPECT_EQ(static_cast<UBYTE>(entry.mData.first().at(2)), IFX_PROG_ECHO);
    EXPECT_EQ(library->GetUserKeys().size(), 1);
}

// A program of the same family refreshes the shown panel in place with the new program's names; a panel of a unit
// not on show goes when its unit changes program.
TEST_F(TouchScreenFXTest, AProgramOfTheSameFamilyRefreshesTheShownPanelAndAHiddenPanelGoes)
{
    ASSERT_TRUE(StartOnTheFXPage());
    ASSERT_NE(mForm->GetFrontPanel(0), nullptr) << "the first unit's panel is made with the page";
    Click(mForm->GetUnitButton(kUnit3));
    RecallHallFromTheLibrary();
    ASSERT_TRUE(HallRuns());
    cFXControlUnitBase* panel = mForm->GetFrontPanel(kUnit3);
    ASSERT_EQ(cFXProgramDefine::GetFXUnitType(IFX_PROG_CLASSIC).mType,
              cFXProgramDefine::GetFXUnitType(IFX_PROG_HALL).mType);

    ASSERT_TRUE(Load(kUnit3, IFX_PROG_CLASSIC, "Plate"));
    ASSERT_TRUE(Load(0, IFX_PROG_ECHO, "Echo"));
    EXPECT_EQ(mForm->GetFrontPanel(kUnit3), panel) << "the same panel";
    auto* reverb = dynamic_cast<cSMR1FXControlUnit*>(panel);
    ASSERT_NE(reverb, nullptr);
    EXPECT_EQ(reverb->GetProgramName()->GetText(), cFXGUIIdentity::GetProgramName(IFX_PROG_CLASSIC) + " :");
    for (int i = 0; i < cSMR1FXControlUnit::kParameters; ++i)
    {
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(IFX_PROG_CLASSIC, i);
        EXPECT_EQ(reverb->GetLabel(i)->GetText(), cFXGUIIdentity::GetParameterName(parameter)) << i;
    }
    EXPECT_EQ(mForm->GetFrontPanel(0), nullptr) << "the hidden panel of unit 1 went";
    Click(mForm->GetUnitButton(0));
    ASSERT_NE(mForm->GetFrontPanel(0), nullptr);
    EXPECT_EQ(mForm->GetFrontPanel(0)->GetEffectFamily(), cFXProgramDefine::GetFXUnitType(IFX_PROG_ECHO).mType);
    EXPECT_TRUE(mForm->GetFrontPanel(0)->isVisible());
}

// The panel's library scroller offers the stored entries of the unit's family in the order of their names, where
// they are stored being no matter; its driver's value v (0 to 256) selects entry trunc(v x n / 256 - 1), clamped to
// the n entries, and recalls it into the unit when the selection moves, and only then.
TEST_F(TouchScreenFXTest, TheLibraryScrollerRecallsTheFamilysEntriesByName)
{
    ASSERT_TRUE(StartOnTheFXPage({{"b Room", LIBRARY_LOCATION_USER, IFX_PROG_ROOM},
                                  {"A Plate", LIBRARY_LOCATION_FACTORY, IFX_PROG_CLASSIC},
                                  {"c EMT", LIBRARY_LOCATION_USB, IFX_PROG_EMT},
                                  {"Slap Echo", LIBRARY_LOCATION_FACTORY, IFX_PROG_ECHO}}));
    Click(mForm->GetUnitButton(kUnit3));
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_HALL, "Hall"));
    auto* panel = dynamic_cast<cSMR1FXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    cFXLibraryScroller* scroller = panel->GetLibraryScroller();
    QStringList names;
    for (const sLibraryKey& key : scroller->GetLibraryKeys())
    {
        names << key.mName;
    }
    ASSERT_EQ(names, (QStringList{"A Plate", "b Room", "Big Hall", "c EMT"}));
    const UWORD programs[4] = {IFX_PROG_CLASSIC, IFX_PROG_ROOM, IFX_PROG_HALL, IFX_PROG_EMT};

    const int n = names.size();
    cLibraryManager* libraries = Holder()->GetLibraryManager();
    for (int v : {0, 127, 128, 191, 192, 255, 256})
    {
        const int index = std::clamp(static_cast<int>(std::trunc(v * n / 256.0 - 1.0)), 0, n - 1);
        scroller->StorePosition(static_cast<float>(v) / 256.0f);
        EXPECT_EQ(scroller->GetLastRecalledIndex(), index) << v;
        ASSERT_TRUE(RunUntilFX([libraries] { return libraries->GetQueuedCommands() == 0; }));
        ASSERT_TRUE(RunUntilFX([&programs, index] { return Unit3()->GetProgramType() == programs[index]; }))
            << v;
    }

    // Within the same entry nothing is recalled; back on an entry left before, it is recalled again.
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_HALL, "Hall"));
    scroller->StorePosition(1.0f);
    Run(10);
    EXPECT_EQ(Unit3()->GetProgramType(), IFX_PROG_HALL);
    scroller->StorePosition(0.0f);
    EXPECT_TRUE(RunUntilFX([] { return Unit3()->GetProgramType() == IFX_PROG_CLASSIC; }));
}

// A parameter the program fixes (the gated resonator's reflection pattern) on the generic panel takes its fixed
// value and its control stays off the touch-and-turn encoder; the others attach on a touch.
TEST_F(TouchScreenFXTest, AFixedParameterKeepsItsValueAndItsControlOffTheEncoder)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_GATED_RESONATOR, "Gated Resonator"));
    auto* panel = dynamic_cast<cTestFXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    auto* manager = dynamic_cast<cFXManagerNetObject*>(Router()->FindObject("FX Manager 03"));
    ASSERT_NE(manager, nullptr);
    for (int slot = 0; slot < 13; ++slot)
    {
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(IFX_PROG_GATED_RESONATOR, slot);
        if (parameter.mParameterType == IFX_PARAM_NULL)
        {
            continue;
        }
        const bool fixed = parameter.mMode == sIFXCCParameter::kModeFixed;
        cValueWidget* control = panel->GetValueControl(slot);
        EXPECT_EQ(control->IsExternalControlBlocked(), fixed) << slot;
        Click(control);
        Settle(2);
        EXPECT_EQ(control->IsConnected(), !fixed) << slot;
        if (fixed)
        {
            EXPECT_EQ(manager->GetCurrentValue(parameter.mParameterType, parameter.mParameterSubType),
                      parameter.mFixedValue)
                << slot;
        }
    }
    EXPECT_TRUE(panel->GetValueControl(9)->IsExternalControlBlocked()) << "the table fixes the reflection pattern";
}

// The touch-and-turn encoder on the generic panel's fields: a wide frequency field (the speaker matrix's
// "HPFFreqLR", a frequency code over ten octaves) shows a new value at every detent, in both directions, and at
// the top of its range shows the top; a field the program fixes (the tremolo's "ModLFOSelct") is drawn disabled
// with its fixed value, and a touch does not attach it.
TEST_F(TouchScreenFXTest, TheGenericPanelsFieldsAnswerTheEncoderOrShowTheyAreFixed)
{
    constexpr int kTouchAndTurnSlot = 39;
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    std::vector<UWORD> values(24, 0);
    values[2] = 0x7FC0; // about 548 Hz
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_SPEAKER_MATRIX, "SpkrMatrix", values));
    auto* panel = dynamic_cast<cTestFXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    cValueWidget* field = panel->GetValueControl(2);
    Click(field);
    Settle(4);
    ASSERT_TRUE(field->IsConnected());
    for (int direction : {1, -1})
    {
        for (int detent = 0; detent < 5; ++detent)
        {
            const QString before = field->GetText();
            mProcessingBoard->TurnRotary(kTouchAndTurnSlot, direction);
            Run(3);
            Settle(2);
            EXPECT_NE(field->GetText().toStdString(), before.toStdString())
                << "detent " << detent << " of " << direction;
        }
    }
    // Turned fast to the top: the top of the range, and a further detent keeps it.
    for (int turn = 0; turn < 40; ++turn)
    {
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 60);
        Run(1);
    }
    Run(3);
    Settle(2);
    const sIFXDSPParameterType type =
        cFXProgramDefine::GetProgramParameterTypeDefinition(IFX_PROG_SPEAKER_MATRIX, 2);
    auto* manager = dynamic_cast<cFXManagerNetObject*>(Router()->FindObject("FX Manager 03"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetCurrentValue(type.mType, IFX_SUB_NULL), type.mMaximum);
    const QString top = field->GetText();
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 1);
    Run(3);
    Settle(2);
    EXPECT_EQ(field->GetText().toStdString(), top.toStdString());

    ASSERT_TRUE(Load(kUnit3, IFX_PROG_TREMOLO, "Tremolo"));
    panel = dynamic_cast<cTestFXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    cValueWidget* fixed = panel->GetValueControl(0);
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_FALSE(fixed->GetText().trimmed().isEmpty()) << "the fixed value is shown";
    QTest::mouseClick(fixed, Qt::LeftButton);
    Settle(2);
    EXPECT_FALSE(fixed->IsConnected());
}

// The generic panel shows the slots its program uses, each with its name and value, and hides the slots the
// program leaves empty instead of showing "Null" in them; another program of the family shows its own slots.
TEST_F(TouchScreenFXTest, TheGenericPanelShowsOnlyTheSlotsItsProgramUses)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    for (UWORD program : {IFX_PROG_TWO_TAP_DELAY, IFX_PROG_GATED_RESONATOR})
    {
        ASSERT_TRUE(Load(kUnit3, program, cFXProgramDefine::GetProgramName(program)));
        auto* panel = dynamic_cast<cTestFXControlUnit*>(mForm->GetFrontPanel(kUnit3));
        ASSERT_NE(panel, nullptr) << program;
        int used = 0;
        for (int slot = 0; slot < cTestFXControlUnit::kPerPage; ++slot)
        {
            const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(program, slot);
            const bool inUse = parameter.mParameterType != IFX_PARAM_NULL;
            used += inUse ? 1 : 0;
            EXPECT_EQ(panel->GetValueControl(slot)->isVisible(), inUse) << program << " slot " << slot;
            EXPECT_EQ(panel->GetParameterName(slot)->isVisible(), inUse) << program << " slot " << slot;
            if (inUse)
            {
                EXPECT_EQ(panel->GetParameterName(slot)->GetText(), cFXGUIIdentity::GetParameterName(parameter));
            }
        }
        EXPECT_GT(used, 0) << program;
        EXPECT_LT(used, cTestFXControlUnit::kPerPage) << program << " leaves slots empty";
    }
}

// Selecting an FX return channel whose unit returns into it selects that unit on the FX page.
TEST_F(TouchScreenFXTest, SelectingAnFXReturnSelectsItsUnit)
{
    ASSERT_TRUE(StartOnTheFXPage());
    ASSERT_EQ(mForm->GetSelectedUnit(), 0);
    cChannel* fxReturn = nullptr;
    for (UBYTE n = 0; n < 16 && !fxReturn; ++n)
    {
        cChannel* channel = Holder()->GetChannelManager()->GetChannel(STRIP_FX_RETURN, n);
        fxReturn = channel && channel->GetIndex() / 2 == kUnit3 ? channel : nullptr;
    }
    ASSERT_NE(fxReturn, nullptr);
    ASSERT_TRUE(Unit3()->IsReturnShort());
    Holder()->SetSelectedChannel(fxReturn);
    Run(2);
    EXPECT_EQ(mForm->GetSelectedUnit(), kUnit3);
    EXPECT_TRUE(mForm->GetUnitButton(kUnit3)->IsSelected());
    ASSERT_NE(mForm->GetFrontPanel(kUnit3), nullptr);
    EXPECT_TRUE(mForm->GetFrontPanel(kUnit3)->isVisible());
    EXPECT_EQ(mForm->GetLibraryForm()->GetFXUnit(), kUnit3);
}

// The back panel's input source name and its six labels and names take the colours of the unit's effect family
// (a program of another family changes them), and every one of them that shows reads on the rear picture at 4.5:1
// or better: the brightest drawn pixel of its box (the text) against the box's median pixel (the plate).
TEST_F(TouchScreenFXTest, TheBackPanelsTextsTakeTheirFamilysColoursAndReadOnItsRearPicture)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    Click(mForm->GetBackPanelSwitch());
    cFXUniversalBackPanel* back = mForm->GetBackPanel(kUnit3);
    ASSERT_NE(back, nullptr);
    QStringList rows = cFXUniversalBackPanel::GetLabelRows();
    rows.append(QStringLiteral("mInputSourceName"));
    const QColor* previous = nullptr;
    for (UWORD program : {IFX_PROG_ECHO, IFX_PROG_CHORUS, IFX_PROG_TREMOLO})
    {
        ASSERT_TRUE(Load(kUnit3, program, cFXProgramDefine::GetProgramName(program)));
        Run(4);
        const int family = cFXProgramDefine::GetFXUnitType(program).mType;
        const sTextStyle* nameStyle = back->GetText("mInputSourceName")->GetStyle();
        EXPECT_EQ(nameStyle, cFXUniversalBackPanel::GetInputSourceNameStyle(family)) << program;
        EXPECT_NE(nameStyle->mColour, previous) << program;
        previous = nameStyle->mColour;
        int measured = 0;
        // The Mix->Return view shows the source's texts, the Insert view the insert's.
        for (int view : {cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN, cFXControlUnitBackPanelBase::PATCHING_INSERT})
        {
            back->GetPatchingTypeList()->SetCurrentIndex(view);
            Run(2);
            const QImage drawn = back->grab().toImage();
            for (const QString& row : rows)
            {
                cTextDisplay* text = back->GetText(row.toLatin1().constData());
                ASSERT_NE(text, nullptr) << row.toStdString();
                if (row != QLatin1String("mInputSourceName"))
                {
                    EXPECT_EQ(text->GetStyle(), cFXUniversalBackPanel::GetLabelStyle(family)) << row.toStdString();
                }
                if (!text->isVisibleTo(back) || text->GetText().isEmpty())
                {
                    continue;
                }
                const QRect box = text->geometry();
                const QColor plate = Contrast::PixelAt(drawn, box, 0.5);
                const QColor ink = Contrast::PixelAt(drawn, box, 1.0);
                EXPECT_GE(Contrast::Ratio(ink, plate), Contrast::kReadable)
                    << program << " " << row.toStdString() << " " << ink.name().toStdString() << " on "
                    << plate.name().toStdString();
                ++measured;
            }
        }
        EXPECT_GE(measured, 5) << program;
        back->GetPatchingTypeList()->SetCurrentIndex(cFXControlUnitBackPanelBase::PATCHING_MIX_RETURN);
        Run(2);
    }
}

// The generic panel's output meters draw their bar as one lit gradient, red at the top, yellow, green at the
// bottom, without the scale's lines across it: a full-scale level on output 1's meter of unit 3 lights every row
// of the bar.
TEST_F(TouchScreenFXTest, TheGenericPanelsOutputMetersShowAFullWordAsAGradientBar)
{
    ASSERT_TRUE(StartOnTheFXPage());
    Click(mForm->GetUnitButton(kUnit3));
    // The distortion is edited on the generic panel.
    ASSERT_TRUE(Load(kUnit3, IFX_PROG_DISTORTION, "Distortion"));
    auto* panel = dynamic_cast<cTestFXControlUnit*>(mForm->GetFrontPanel(kUnit3));
    ASSERT_NE(panel, nullptr);
    cMeterWidget* meter = panel->GetOutputMeter(1);
    Settle(4);
    // A full-scale level as the metering repeater hands it to the meter.
    meter->NewMeterValue(meter->GetTop());
    QApplication::processEvents();
    ASSERT_EQ(meter->GetBar()->GetLevelInPixels(), meter->GetMaxPixels());
    const QImage bar = meter->GetBar()->grab().toImage();
    ASSERT_GT(bar.height(), 10);
    const int x = bar.width() / 2;
    const auto reddish = [](const QColor& c) { return c.red() > 180 && c.green() < 120; };
    const auto yellowish = [](const QColor& c) { return c.red() > 180 && c.green() > 180; };
    const auto greenish = [](const QColor& c) { return c.green() > 180 && c.red() < 120; };
    EXPECT_TRUE(reddish(bar.pixelColor(x, 1))) << bar.pixelColor(x, 1).name().toStdString();
    EXPECT_TRUE(greenish(bar.pixelColor(x, bar.height() - 2))) << bar.pixelColor(x, bar.height() - 2).name().toStdString();
    bool yellow = false;
    for (int y = 1; y < bar.height() - 1; ++y)
    {
        const QColor c = bar.pixelColor(x, y);
        EXPECT_GE(std::max({c.red(), c.green(), c.blue()}), 180) << "row " << y << " " << c.name().toStdString();
        yellow = yellow || yellowish(c);
    }
    EXPECT_TRUE(yellow);
}
