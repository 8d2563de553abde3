// The I/O patching page against the whole console on the simulated boards: tiles touched, a type chosen, a range
// turned in and Apply pressed through QTest; the patch bay's router on the DSP board is read back. Stage boxes
// plugged into the simulated link connect and leave their panels.

#include "Common/Audio/Routing/RouterCodes.h"
#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

#include <QTest>

namespace
{
using sBox = cSimulatedStageBoxLink::sStageBox;

class OutputsFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        mBoard->StageBoxLink().SetPortUp(1, true);
        ASSERT_TRUE(StartConsole());
        mForm = new cOutputsForm(Managers());
        ShowForm(mForm);
    }
    void ShowTab(int tab)
    {
        mForm->GetTabWidget()->RequestTabChange(mForm->GetTab(tab));
        Settle(2);
        ASSERT_EQ(mForm->GetCurrentTab(), tab);
    }
    cSocketWidget* Tile(int tab, bool input, int index) const { return mForm->GetTabTiles(tab, input).at(index); }
    void Touch(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
        Settle(2);
    }
    // The type list's entry of that item type, chosen as its drop-down chooses it.
    void ChooseType(int itemType)
    {
        auto* select = mForm->GetRows()->Get<cListSelectionWidget>("mSourceTypeSelect");
        for (int i = 0; i < select->GetItemCount(); ++i)
        {
            select->SetCurrentIndex(i);
            if (auto* item = qobject_cast<cIOListItem*>(select->GetSelectedItem());
                item && item->GetIdentifier() == itemType)
            {
                Settle(4);
                return;
            }
        }
        ADD_FAILURE() << "no item of type " << itemType;
    }
    // The start turned to an entry on the touch-and-turn rotary; the stop follows.
    void TurnStartTo(int index)
    {
        mForm->GetStartDriver()->SetSelectedData(static_cast<UWORD>(index));
        Settle(6);
    }
    cSwitchWidget* Button(const char* name) const { return mForm->GetRows()->Get<cSwitchWidget>(name); }
    // What the router on the DSP board takes for a destination, as (block, channel).
    std::pair<int, int> Routed(eRouterDestination destination, UBYTE index) const
    {
        sDFFOutput output{};
        EXPECT_TRUE(RouterCodes::GetRouterOutput(destination, index, output));
        const cBoardSimulator::sRouterOutput routed = mBoard->RouterOutput(output.mBlock, output.mOutput);
        return {routed.mSourceBlock, routed.mSourceChannel};
    }
    // The router's code of an option-card port input: 16 channels a block from block 9.
    static std::pair<int, int> PortInputCode(int input) { return {9 + input / 16, input % 16}; }

    cOutputsForm* mForm = nullptr;
};
} // namespace

// An option-card input patched to input channel 5 on the page, and a console output fed from an option-card input:
// after Apply the board's router takes the port input's code at each destination, and the page is back to no
// selection.
TEST_F(OutputsFormTest, APatchAppliedOnThePageReachesTheRouterOnTheBoard)
{
    ShowTab(3);
    cSocketWidget* portInput = Tile(3, true, 20);
    Touch(portInput);
    ASSERT_EQ(mForm->GetSelectedSocketWidget(), portInput);
    EXPECT_FALSE(Button("mApplyButton")->isEnabled()) << "the present patch is loaded";
    ChooseType(1); // Input
    TurnStartTo(4);
    EXPECT_EQ(mForm->GetSourceStartIndex(), 4);
    EXPECT_EQ(mForm->GetSourceStopIndex(), 4);
    // The start and end fields stand whole under their labels.
    for (const char* name : {"mSourceStartIndexValue", "mSourceStopIndexValue"})
    {
        QWidget* field = mForm->GetRows()->Widget(name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->size(), QSize(80, 40)) << name;
        EXPECT_LE(field->geometry().bottom(), field->parentWidget()->height() - 1) << name;
    }
    ASSERT_TRUE(Button("mApplyButton")->isEnabled());
    Touch(Button("mApplyButton"));
    Settle(10);
    EXPECT_EQ(Routed(DESTINATION_INPUT_SOURCES, 4), PortInputCode(20));
    EXPECT_EQ(mForm->GetSelectedSocketWidget(), nullptr);
    EXPECT_TRUE(portInput->GetChannelName().size() > 0) << "the tile now shows its channel";

    ShowTab(2);
    cSocketWidget* localOutput = Tile(2, false, 0);
    ASSERT_EQ(localOutput->GetSocket()->GetLocation(), SOCKET_LOCATION_LOCAL);
    Touch(localOutput);
    ChooseType(17); // I/O Port In
    TurnStartTo(33);
    Touch(Button("mApplyButton"));
    Settle(10);
    EXPECT_EQ(Routed(DESTINATION_LOCAL_OUTPUTS, static_cast<UBYTE>(localOutput->GetSocket()->GetPointNumber())),
              PortInputCode(33));
}

// A range longer than one socket selects the run from the touched tile; on the console's tab it runs on from the
// console inputs into the USB inputs. Cancel restores the present patch; touching the primary tile again
// deselects it; changing tab deselects.
TEST_F(OutputsFormTest, ARangeSelectsARunAndCancelOrATouchUndoesIt)
{
    ShowTab(2);
    cSocketWidget* last = Tile(2, true, 7);
    Touch(last);
    const int appliedStart = mForm->GetSourceStartIndex();
    // One tile: its name and number, and the INFO popup lists what its send point feeds.
    EXPECT_EQ(mForm->GetRows()->Get<cTextDisplay>("mSocketDescription")->GetText(),
              QStringLiteral("Socket: %1, 48").arg(last->GetSocket()->GetLocationNameWithDirection()));
    EXPECT_TRUE(mForm->IsSouthToolbarContextMenuEnabled());
    EXPECT_EQ(mForm->GetInfoContainer()->GetTitle(), QStringLiteral("Destinations"));
    EXPECT_EQ(cFormShell::GetExternalControllerManager()->GetConnectedWidget(),
              mForm->GetRows()->Widget("mSourceStopIndexValue"))
        << "the rotary turns the end of the range";
    EXPECT_TRUE(mForm->GetInfoText()->GetText().startsWith(
        last->GetSocket()->GetSendPoint()->GetRecievePoints().first()->GetDescription() + QLatin1Char('\n')));
    ChooseType(2); // Mono Group
    EXPECT_EQ(mForm->GetSourceStartIndex(), 0) << "a new type moves the range to its start";
    mForm->GetStopDriver()->SetSelectedData(2);
    Settle(6);
    ASSERT_EQ(mForm->GetSelectedSocketWidgets().size(), 3);
    EXPECT_EQ(mForm->GetSelectedSocketWidgets()[1]->GetSocket()->GetLocation(), SOCKET_LOCATION_USB);
    EXPECT_TRUE(mForm->GetSelectedSocketWidgets()[2]->IsSelected());
    EXPECT_TRUE(Button("mCancelButton")->isEnabled());
    EXPECT_FALSE(mForm->IsSouthToolbarContextMenuEnabled()) << "no INFO for a run";
    EXPECT_TRUE(mForm->GetRows()->Get<cTextDisplay>("mSocketDescription")->GetText().isEmpty());

    Touch(Button("mCancelButton"));
    EXPECT_EQ(mForm->GetSourceStartIndex(), appliedStart);
    EXPECT_FALSE(Button("mApplyButton")->isEnabled());
    EXPECT_FALSE(Button("mCancelButton")->isEnabled());

    Touch(last);
    EXPECT_EQ(mForm->GetSelectedSocketWidget(), nullptr);
    Touch(last);
    ASSERT_EQ(mForm->GetSelectedSocketWidget(), last);
    ShowTab(3);
    EXPECT_EQ(mForm->GetSelectedSocketWidget(), nullptr);
    EXPECT_FALSE(last->IsSelected());
    EXPECT_EQ(cFormShell::GetExternalControllerManager()->GetConnectedWidget(), nullptr);
}

// A stage box plugged into the link shows on the "Rivlo" panel with its name; unplugged, the panel is back to
// setup only.
TEST_F(OutputsFormTest, AStageBoxOnTheLinkConnectsItsPanelAndLeavesIt)
{
    cSocketGroupWidget* rivlo = mForm->GetDeviceGroup(0);
    ASSERT_NE(rivlo, nullptr);
    EXPECT_FALSE(rivlo->IsConnected());
    sBox box;
    box.mMAC = {0x41, 0x22, 0x33, 0x44, 0xC1, 0x00};
    box.mBoardId = 0;
    box.mPort = 1;
    const int index = mBoard->StageBoxLink().AddBox(box);
    ASSERT_TRUE(SettleUntil([rivlo] { return rivlo->IsConnected(); }));
    EXPECT_EQ(rivlo->GetTitleText(), QStringLiteral("Rivlo (CONNECTED - Velta1)"));
    EXPECT_EQ(rivlo->GetConnectedArea(), rivlo->rect());

    mBoard->StageBoxLink().RemoveBox(index);
    ASSERT_TRUE(SettleUntil([rivlo] { return !rivlo->IsConnected(); }));
    EXPECT_EQ(rivlo->GetTitleText(), QStringLiteral("Rivlo (NO DEVICE - SETUP ONLY)"));

    // An expander-sized box reported as the stage box is shown behind it, on the "Rivlo EXP" panel.
    box.mBoardId = 1;
    const int expander = mBoard->StageBoxLink().AddBox(box);
    cSocketGroupWidget* behind = mForm->GetDeviceGroup(1);
    ASSERT_TRUE(SettleUntil([behind] { return behind->IsConnected(); }));
    EXPECT_FALSE(rivlo->IsConnected());
    EXPECT_EQ(behind->GetDeviceName(), QStringLiteral("Velta2"));
    EXPECT_EQ(behind->GetDeviceInputCount(), 8);
    mBoard->StageBoxLink().RemoveBox(expander);
    EXPECT_TRUE(SettleUntil([behind] { return !behind->IsConnected(); }));
}

// One console output selected shows its polarity switch, linked to the engine's output polarity: touched, the
// router on the board inverts that output. A run of two hides it. The monitor-mode buttons show on the "Monitor"
// tab only, and screen state 4 brings the console's tab whatever tab was shown.
TEST_F(OutputsFormTest, ThePolaritySwitchInvertsTheSelectedOutputOnTheRouter)
{
    ShowTab(2);
    cSocketWidget* output = Tile(2, false, 1);
    Touch(output);
    cSwitchWidget* polarity = Button("mPolaritySwitch");
    ASSERT_TRUE(polarity->isVisible());
    EXPECT_FALSE(Button("mStereoLinkSwitch")->isVisible()) << "not a personal-monitor output";
    const auto destination = static_cast<UBYTE>(output->GetSocket()->GetPointNumber());
    sDFFOutput routerOutput{};
    ASSERT_TRUE(RouterCodes::GetRouterOutput(DESTINATION_LOCAL_OUTPUTS, destination, routerOutput));
    EXPECT_FALSE(mBoard->RouterOutput(routerOutput.mBlock, routerOutput.mOutput).mInverted);
    Touch(polarity);
    Settle(10);
    EXPECT_TRUE(mBoard->RouterOutput(routerOutput.mBlock, routerOutput.mOutput).mInverted);

    ChooseType(2); // Mono Group
    mForm->GetStopDriver()->SetSelectedData(1);
    Settle(6);
    ASSERT_EQ(mForm->GetSelectedSocketWidgets().size(), 2);
    EXPECT_FALSE(polarity->isVisible());

    EXPECT_FALSE(Button("mAviomModeButton")->isVisible());
    ShowTab(5);
    EXPECT_TRUE(Button("mAviomModeButton")->isVisible());
    EXPECT_TRUE(Button("mKeloOneModeButton")->isVisible());
    mForm->SetScreenState(SCREEN_STATE_SURFACE_EXP);
    Settle(2);
    EXPECT_EQ(mForm->GetCurrentTab(), 2);
    EXPECT_FALSE(Button("mAviomModeButton")->isVisible());
}

// Pair mode on a stereo destination: from an even socket a range of two pairs selects four tiles and Apply patches
// the left side of each pair from the first socket of the pair; from an odd socket the stereo warning holds Apply.
TEST_F(OutputsFormTest, PairModePatchesEachPairFromItsFirstSocketAndAnOddStartIsRefused)
{
    ShowTab(0);
    Touch(Tile(0, true, 5));
    ChooseType(3); // Stereo Group
    EXPECT_TRUE(mForm->IsStereoAssignment());
    EXPECT_EQ(mForm->GetRows()->Get<cTextDisplay>("mStereoWarningTextField")->GetText(),
              QStringLiteral("Stereo assignment only works over Odd(L)/Even(R) pair"));
    EXPECT_FALSE(Button("mApplyButton")->isEnabled());

    Touch(Tile(0, true, 4));
    ChooseType(3);
    mForm->GetStopDriver()->SetSelectedData(1);
    Settle(6);
    ASSERT_EQ(mForm->GetSelectedSocketWidgets().size(), 4);
    EXPECT_TRUE(mForm->GetRows()->Get<cTextDisplay>("mStereoWarningTextField")->GetText().isEmpty());
    ASSERT_TRUE(Button("mApplyButton")->isEnabled());
    Touch(Button("mApplyButton"));
    Settle(10);
    cAudioSendRecievePointManager* points = mHolder->GetPointManager();
    for (int pair = 0; pair < 2; ++pair)
    {
        EXPECT_EQ(points->GetRecievePoint(TARGET_STEREO_GROUP_EXT_INS_LEFT, static_cast<UBYTE>(pair))->GetSendPoint(),
                  Tile(0, true, 4 + 2 * pair)->GetSocket()->GetSendPoint())
            << "pair " << pair;
    }
    EXPECT_NE(Tile(0, true, 5)->GetSocket()->GetSendPoint()->GetRecievePoints().first()->GetType(),
              TARGET_STEREO_GROUP_EXT_INS_LEFT)
        << "the second socket of a pair gets no task";
}
