// The strip pages against the whole console on a private X server, touched and dragged through QTest: a strip
// dragged onto a layer of the strip assignments page reaches the surface's display and motor fader, a gang made on
// the ganging page moves two inputs' gain words together, the Meters screen's bars light as the DSP board's meter
// words say, and a custom meter view edited by drag and drop survives a restart of the console program's objects.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelMeteringForms.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringEditMenu.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangMemberAssignmentForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangingForm.h"
#include "Oru-Core/TouchScreen/Forms/ParentMeteringForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/StripAssignmentsForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/EngineMeterWords.h"
#include "kit/FingerDrag.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"
#include "kit/StripKey.h"
#include "kit/Touches.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

namespace
{
using tLayout = QList<QList<sChannelStripKey>>;

// The left bank's layer keys on the processing board (switch byte 9) and the first strip's display.
constexpr int kLayerSwitchByte = 9;
constexpr std::uint8_t kLayerBMask = 0x20;
constexpr std::uint8_t kFirstStripDisplay = 3;
constexpr int kMainLeftBus = 22;

class StripScreensTest : public cConsoleScreenFixture
{
protected:
    bool Start()
    {
        if (!StartConsole())
        {
            return false;
        }
        mWindow->show();
        return QTest::qWaitForWindowExposed(mWindow.get());
    }
    // The middle of the strip at a place of an editor's row, in the row.
    static QPoint PlaceInRow(cStripLayoutRow* row, int place) { return row->StripAt(place)->geometry().center(); }
};

// The console with its dialog, whose start-up unlocks the surface: the pages are reached as a user reaches them.
class StripSurfaceTest : public cShellFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mEngineSide.reset();
        }
        cShellFixture::TearDown();
    }
    bool Start()
    {
        if (!StartConsole() || !mDialog->IsStartupComplete())
        {
            return false;
        }
        Settle();
        return QTest::qWaitForWindowExposed(mDialog);
    }
    QWidget* ShowScreen(eTFTSwitchStates state)
    {
        cOruUIManagerHolder::Instance()->PressTFTSwitch(state);
        Settle(4);
        return mDialog->GetCurrentPage();
    }
    // The strip assignments page, through the Setup screen's Control group.
    cStripAssignmentsForm* OpenStripAssignments()
    {
        QWidget* page = ShowScreen(TFT_SWITCH_SETUP);
        auto* setup = page ? page->findChild<cSetupForm*>() : nullptr;
        if (!setup || !Touches::TapTab(setup->GetMetaTabWidget(), setup->GetMetaTab(SETUP_GROUP_CONTROL)) ||
            !Touches::TapTab(setup->GetTabWidget(), setup->GetPageTab(SETUP_PAGE_STRIP_ASSIGN)))
        {
            return nullptr;
        }
        Settle(4);
        return qobject_cast<cStripAssignmentsForm*>(setup->GetPage(SETUP_PAGE_STRIP_ASSIGN));
    }
    void SetEngineWord(const char* object, UWORD parameter, UWORD value)
    {
        if (!mEngineSide)
        {
            cRegistryLocker lock;
            mEngineSide = std::make_unique<cRecordingListener>("Test Engine Side", 64);
        }
        mEngineSide->Send(GetRegistryRouter()->FindObject(object)->GetHandle(), parameter,
                          {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
        Settle(4);
    }
    std::uint32_t MainGainWord(int input) const
    {
        const auto address = static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(SYMBOL_INPUT_SEND_GAINS) +
                                                        8 * kMainLeftBus + input % 8);
        return mBoard->DSPMemory(input / 8, cBoardSimulator::eMemory::MEMORY_Y, address);
    }
    static QPoint PlaceInRow(cStripLayoutRow* row, int place) { return row->StripAt(place)->geometry().center(); }

    std::unique_ptr<cRecordingListener> mEngineSide;
};
} // namespace

// A block of strips dragged as one: four source strips between two touches go onto the layer at the place
// dropped, in their order.
TEST_F(StripScreensTest, ABlockOfStripsIsDraggedAsOne)
{
    ASSERT_TRUE(Start());
    auto* form = new cStripAssignmentsForm(mHolder);
    ShowForm(form);
    Touches::Tap(form->GetBlockSelectSwitch());
    cStripDragSourcesFrame* inputs = form->GetSourceFrame(0);
    Touches::Tap(inputs->GetSourceStrips().at(30), QPoint(10, 10));
    Touches::Tap(inputs->GetSourceStrips().at(33), QPoint(10, 10));
    ASSERT_EQ(inputs->GetSelection().size(), 4);
    cStripLayoutManager* left = form->GetStripLayoutManagerForBank(BANK_LEFT);
    cStripLayoutRow* layerA = left->GetRows().at(0);
    FingerDrag::Drag(inputs->GetSourceStrips().at(31), QPoint(10, 10), layerA, PlaceInRow(layerA, 2));
    Settle();
    const QList<sChannelStripKey> layer = left->GetStripLayout().at(0);
    EXPECT_EQ(layer.mid(2, 4),
              (QList<sChannelStripKey>{Key(STRIP_INPUT, 30), Key(STRIP_INPUT, 31), Key(STRIP_INPUT, 32),
                                       Key(STRIP_INPUT, 33)}));
    EXPECT_EQ(layer.at(6), Key(STRIP_INPUT, 6)) << "the places after the block keep their strips";
    EXPECT_TRUE(inputs->GetSelection().isEmpty());
}

// Strips dragged into the custom meter editor and applied are kept by the view's manager in its file: after the
// console's objects are made again the view and its editor show them.
TEST_F(StripScreensTest, AnEditedCustomViewSurvivesARestart)
{
    ASSERT_TRUE(Start());
    auto* editor = new cCustomMeteringEditMenu(Managers(), 1, nullptr);
    ShowForm(editor);
    editor->IsOpenHasChanged(true);
    cStripLayoutManager* destination = editor->GetDestination();
    cStripLayoutRow* row = destination->GetRows().at(0);
    FingerDrag::Drag(editor->GetInputsFrame()->GetSourceStrips().at(4), QPoint(10, 10), row, QPoint(20, 40));
    FingerDrag::Drag(editor->GetExtrasFrame()->GetSourceStrips().at(0), QPoint(10, 10), row, QPoint(600, 40));
    FingerDrag::Drag(editor->GetInputsFrame()->GetSourceStrips().at(7), QPoint(10, 10), row, QPoint(620, 40));
    const tLayout edited{{Key(STRIP_INPUT, 4), sChannelStripKey(), Key(STRIP_INPUT, 7)}};
    ASSERT_EQ(destination->GetStripLayout(), edited);
    EXPECT_TRUE(editor->GetApplyButton()->isEnabled());
    Touches::Tap(editor->GetApplyButton());
    Settle();
    EXPECT_EQ(mHolder->GetCustomMeteringManager(1)->GetRows(), edited);
    EXPECT_FALSE(editor->GetApplyButton()->isEnabled());

    // The program's objects go and come again in the same root.
    mHolder->SetUserInterfaceDialog(nullptr);
    mWindow = std::make_unique<cConsoleTestWindow>();
    mWindow->resize(800, 600);
    SetApplicationRunning(false);
    cOruApplication::Destroy(true);
    mApplication = nullptr;
    mHolder = nullptr;
    ASSERT_TRUE(Start());
    EXPECT_EQ(mHolder->GetCustomMeteringManager(1)->GetRows(), edited);
    auto* again = new cCustomMeteringEditMenu(Managers(), 1, nullptr);
    ShowForm(again);
    EXPECT_EQ(again->GetDestination()->GetStripLayout(), edited);
    EXPECT_FALSE(again->GetApplyButton()->isEnabled());
}

// Input 40 dragged onto the first place of layer B of the left bank: the assignment is applied at once, and with the
// surface on layer B the first strip's display names input 40 and its motor fader stands at the input's level.
TEST_F(StripSurfaceTest, AStripDraggedOntoALayerReachesTheSurface)
{
    ASSERT_TRUE(Start());
    cStripAssignmentsForm* form = OpenStripAssignments();
    ASSERT_NE(form, nullptr);
    Touches::Tap(form->GetLayerButton(1));
    cStripLayoutManager* left = form->GetStripLayoutManagerForBank(BANK_LEFT);
    ASSERT_EQ(left->GetFocusedRowIndex(), 1);
    cStripDragSourcesFrame* inputs = form->GetSourceFrame(0);
    cChannelStripWidget* source = inputs->GetSourceStrips().at(39);
    ASSERT_EQ(source->GetKey(), Key(STRIP_INPUT, 39));
    cStripLayoutRow* layerB = left->GetRows().at(1);
    Settle();

    FingerDrag::Drag(source, QPoint(10, 10), layerB, PlaceInRow(layerB, 0));
    Settle();
    EXPECT_EQ(left->GetStripLayout().at(1).at(0), Key(STRIP_INPUT, 39));
    EXPECT_EQ(left->GetStripLayout().at(1).size(), 12) << "the place was replaced, not inserted";
    EXPECT_EQ(cOruUIManagerHolder::Instance()->GetBankSwitcherManager()->GetAssignedChannelStripKey(BANK_LEFT, 1, 0), Key(STRIP_INPUT, 39));
    EXPECT_FALSE(form->GetUndoList().isEmpty());

    SetEngineWord("Input Mixer", 0x1600 + 39, 0x7600);
    cBankSwitcher* switcher = mApplication->GetSurface()->GetBankSwitcherManager()->GetBankSwitcher(BANK_LEFT);
    if (switcher->GetLayer() != 1)
    {
        PressSurfaceKey(kLayerSwitchByte, kLayerBMask);
    }
    Settle(40);
    ASSERT_EQ(switcher->GetLayer(), 1);
    const cSimulatedCharacterDisplay display = mProcessingBoard->Display(kFirstStripDisplay);
    EXPECT_EQ(display.Line(0).left(2), QByteArray("Ip"));
    EXPECT_EQ(display.Line(1).left(2), QByteArray("40"));
    EXPECT_EQ(mMotorBoard->Position(0), FaderLaw::PositionOfGain(0x7600));
}

// Inputs 1 and 2 ganged on the ganging page: the first motor fader moves both inputs' gain words together.
TEST_F(StripSurfaceTest, AGangMadeOnThePageMovesBothInputsTogether)
{
    ASSERT_TRUE(Start());
    QWidget* page = ShowScreen(TFT_SWITCH_GANGING);
    auto* form = page ? page->findChild<cGangingForm*>() : nullptr;
    ASSERT_NE(form, nullptr);
    Touches::Tap(form->GetMemberForm()->GetStrip(STRIP_INPUT, 0), QPoint(10, 10));
    Touches::Tap(form->GetMemberForm()->GetStrip(STRIP_INPUT, 1), QPoint(10, 10));
    Touches::Tap(form->GetApplyButton());
    Settle(10);
    const std::uint32_t before = MainGainWord(1);
    mMotorBoard->MoveFader(0, 60);
    Settle(10);
    EXPECT_NE(MainGainWord(0), before);
    EXPECT_EQ(MainGainWord(1), MainGainWord(0)) << "the ganged input follows";
    EXPECT_EQ(MainGainWord(2), before) << "an input outside the gang stays";
}


// Input 4's meter on the Meters screen as the X server shows it: a loud word on the DSP board lights more of its bar
// than a quiet one.
TEST_F(StripSurfaceTest, TheMetersFollowTheBoardsMeterWordsOnScreen)
{
    ASSERT_TRUE(Start());
    QWidget* page = ShowScreen(TFT_SWITCH_METERS);
    auto* screen = page ? page->findChild<cParentMeteringForm*>() : nullptr;
    ASSERT_NE(screen, nullptr);
    const cMeterWidget* meter = screen->GetInputPage()->GetStrips().at(3)->GetMainMeters()->GetLeftMeter();
    int dsp = 0;
    int word = 0;
    ASSERT_TRUE(FindMeterWord(MakeMeterPoint(METER_INPUT_POST_DELAY, 3).GetParamPoint() - 0x100D, &dsp, &word));
    // The lit rows of the bar in the screen's picture: a lit segment is brighter than the dimmed scale.
    auto litRows = [&](ULONG level) {
        mBoard->SetMeterWord(dsp, word, level);
        Settle(12);
        QTest::qWait(60);
        const QPoint at = meter->mapTo(mDialog, QPoint(0, 0));
        const QImage shown = mDialog->windowHandle()->screen()->grabWindow(mDialog->winId(), at.x(), at.y(),
                                                                            meter->width(), meter->height())
                                 .toImage();
        int rows = 0;
        for (int y = 0; y < shown.height(); ++y)
        {
            rows += qGray(shown.pixel(shown.width() / 2, y)) > 90 ? 1 : 0;
        }
        return rows;
    };
    const int quiet = litRows(0x000400);
    const int loud = litRows(0x7FFFFF);
    EXPECT_GT(loud, quiet + meter->height() / 2) << loud << " " << quiet;
}
