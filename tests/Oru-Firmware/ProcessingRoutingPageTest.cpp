// The routing page of the processing screen against the whole console in this process: the tabs and tiles of an
// input, a mix and a DCA; a send switched on and its level dragged on the page reaching the input's send word
// into the aux's bus (worked out here from the gain word's definition); the page following the selected channel
// within the tick; on/off tiles switched on their own and guarded by the user's permissions; and a tile's links
// moving with the mix channel it is given.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "GainWordFormula.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingWidget.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>

namespace
{
constexpr int kStripOneSelectByte = 1;
constexpr std::uint8_t kStripOneSelectMask = 0x40;
// The input mixer's assignment and send level of input i into aux bus b: base + 30 i + b.
constexpr UWORD kAuxAssign = 0x1CC0;
constexpr UWORD kAuxLevel = 0x2800;
constexpr UWORD kGroupAssign = 0x1720;

// The send word the DSP holds for a send gain (wire form, 0x8000 is 0 dB, 256 a dB): the coefficient of the gain
// less the mix headroom of 6164, 10^(dB / 20) x 2^23 - 1 on steps of 0.1 dB (1280 steps to 32768).
std::uint32_t SendWord(int wireGain)
{
    const int gain = wireGain - 0x8000 - 6164;
    const int index = gain * 1280 / -32768;
    if (index <= 0)
    {
        return 0x7FFFFF;
    }
    const int step = index * -32768 / 1280;
    return static_cast<std::uint32_t>(std::trunc(std::pow(10.0, step / 5120.0) * 8388608.0 - 1.0));
}

// A linear control's value at a position: the minimum plus the position's share of the range, rounded.
UWORD LinearValue(double position, UWORD minimum, UWORD maximum)
{
    return static_cast<UWORD>(minimum + std::floor(position * (maximum - minimum) + 0.5));
}

class ProcessingRoutingPageTest : public cProcessingScreenFixture
{
protected:
    // Selects the channel on the started console and opens the routing tab.
    cRoutingForm* OpenRoutingPage(cChannel* channel)
    {
        Settle();
        Select(channel);
        Processing()->ShowRoutingTab();
        Settle();
        return dynamic_cast<cRoutingForm*>(Processing()->GetPage(cProcessingForm::PAGE_ROUTING));
    }
    void ShowTab(cRoutingForm* page, int category)
    {
        page->GetTabWidget()->RequestTabChange(page->GetCategoryTab(category));
        Settle(2);
    }
    // The console started, the routing page of input 3 open on a tab (null when something did not come up).
    cRoutingForm* StartOnInputThree(int category)
    {
        if (!StartConsole())
        {
            return nullptr;
        }
        cRoutingForm* page = OpenRoutingPage(Channels()->GetChannel(STRIP_INPUT, 2));
        if (page)
        {
            ShowTab(page, category);
        }
        return page;
    }
    // A finger on a tile, away from its controls.
    void Touch(cRoutingWidget* tile)
    {
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 30));
        Settle(2);
    }
    // A parameter of an engine object as a new listener hears it.
    UWORD EngineWord(const char* object, UWORD method, bool byte = false)
    {
        cRecordingListener probe("Routing Probe", 2);
        probe.ListenTo(*Router()->FindObject(object), method, true);
        Settle(2);
        const auto got = probe.WithMethod(method);
        if (got.empty())
        {
            return 0xFFFF;
        }
        return byte ? got.back().GetUBYTE(0) : got.back().GetUWORD(0);
    }
    void SetEngineWord(const char* object, UWORD method, UWORD value)
    {
        SendToEngine(object, method, {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value & 0xFF)});
    }
    void SendToEngine(const char* object, UWORD method, const std::vector<UBYTE>& bytes)
    {
        cRecordingListener screen("Routing Test Screen", 2);
        screen.Send(Router()->FindObject(object)->GetHandle(), method, bytes);
        Settle(3);
    }
    // The send word of input n (0 to 47) into a bus: Y memory of DSP n / 8 at the send matrix + 8 x bus + n % 8,
    // once the USB table has sent what waits.
    ULONG InputSendWord(int n, int bus) const
    {
        mApplication->GetEngineRoot()->GetUSBManager()->USBStart();
        return mBoard->DSPMemory(static_cast<std::uint8_t>(n / 8), cBoardSimulator::eMemory::MEMORY_Y,
                                 static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(128) + 8 * bus + n % 8));
    }
    // A drag of a control by that many pixels upwards from a point (its centre without one), as the finger does it.
    void DragUp(QWidget* control, int pixels, QPoint from = QPoint(-1, -1))
    {
        from = from.x() < 0 ? control->rect().center() : from;
        const QPoint to = from - QPoint(0, pixels);
        QTest::mousePress(control, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, control->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        QTest::mouseRelease(control, Qt::LeftButton, {}, to);
        Settle(4);
    }
    cChannel* FirstOf(eChannelStripType type) const
    {
        const QList<cChannel*> channels = Channels()->GetChannels(type);
        return channels.isEmpty() ? nullptr : channels.first();
    }
    static QStringList Labels(const cTabGroup* group)
    {
        QStringList labels;
        for (const cTab* tab : group->GetTabs())
        {
            labels << tab->GetLabel();
        }
        return labels;
    }
    // A user without that permission, stored before the console starts.
    static void StoreLimitedUser(UWORD id, int permission)
    {
        cUserProfile user = cUserProfileManager::DefaultProfile(id);
        user.SetName("Limited");
        user.SetActive(true);
        user.SetPermission(false, static_cast<eUserPermissions>(permission));
        StoreProfile(id, user);
    }
    void LogIn(UWORD id)
    {
        ASSERT_TRUE(Profiles()->LoginUser(id, EmptyPasswordCheckValue(), nullptr));
        Settle(3);
    }
};
} // namespace

// An input's page: the tabs of its routing row, a tile per mix in grids of eight, aux tiles with send level,
// pre and on, group and DCA tiles on/off only; a mix's page lists the inputs, a DCA's seven tabs and its
// fader-to-zero switch; every tile's drivers carry their own number.
TEST_F(ProcessingRoutingPageTest, EachChannelKindGetsItsTabsAndTiles)
{
    ASSERT_TRUE(StartConsole());
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cRoutingForm* page = OpenRoutingPage(third);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Processing()->GetTabWidget()->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_ROUTING));
    EXPECT_EQ(page->GetCurrentChannel(), third);
    EXPECT_EQ(Labels(page->GetTabWidget()->GetShownTabGroup()),
              QStringList({"Group", "FX", "Aux", "DCA", "Direct Out"}));
    EXPECT_EQ(page->GetCategoryTab(ROUTING_AUXES)->objectName(), "Aux Tab");
    EXPECT_TRUE(page->IsSouthToolbarContextMenuEnabled()) << "the direct-out source menu is an input's";
    EXPECT_EQ(page->GetContextMenuLabel(), "DIR OUT SRC");

    const QList<cChannel*> auxes =
        Channels()->GetChannels(STRIP_MONO_AUX) + Channels()->GetChannels(STRIP_STEREO_AUX);
    const QList<cRoutingWidget*>& auxTiles = page->GetTiles(ROUTING_AUXES);
    ASSERT_EQ(auxTiles.size(), auxes.size());
    ASSERT_GE(auxTiles.size(), 9);
    EXPECT_EQ(auxTiles.at(8)->geometry(), QRect(0, 76, 81, 76)) << "the ninth starts the second row";
    EXPECT_EQ(auxTiles.at(3)->geometry(), QRect(243, 0, 81, 76));
    cRoutingWidget* aux = auxTiles.first();
    EXPECT_EQ(aux->GetChannel(), auxes.first());
    EXPECT_FALSE(aux->IsAlternateLayout());
    EXPECT_FALSE(aux->GetSendRotary()->isHidden());
    EXPECT_FALSE(aux->GetPrePostSwitch()->isHidden());
    EXPECT_TRUE(aux->GetPanRotary()->isHidden()) << "a mono input into a mono aux has no pan";
    EXPECT_EQ(aux->GetTextDisplay()->GetText(), auxes.first()->GetName());
    EXPECT_EQ(aux->GetNumberField()->GetText(), "1");
    EXPECT_EQ(page->GetTiles(ROUTING_DCAS).size(), 16);
    for (int category : {ROUTING_GROUPS, ROUTING_DCAS})
    {
        for (cRoutingWidget* tile : page->GetTiles(category))
        {
            EXPECT_TRUE(tile->IsAlternateLayout()) << tile->GetChannel()->GetName().toStdString();
        }
    }
    // The driver names number the tiles in the order they were made; none repeats.
    const QByteArray first = aux->GetSendDriver()->GetNetObject()->GetName();
    const QByteArray next = auxTiles.at(1)->GetSendDriver()->GetNetObject()->GetName();
    EXPECT_TRUE(first.startsWith("RoutingWidget_SendDriver ")) << first.constData();
    EXPECT_EQ(next.mid(25).toInt(), first.mid(25).toInt() + 1);
    EXPECT_TRUE(FormBindings::Problems().empty());

    cChannel* aux1 = auxes.first();
    Select(aux1);
    EXPECT_EQ(Labels(page->GetTabWidget()->GetShownTabGroup()), QStringList({"Input", "FX Return", "Group", "DCA"}));
    EXPECT_EQ(page->GetTiles(ROUTING_INPUTS).size(), Channels()->GetActiveInputChannels().size());
    EXPECT_FALSE(page->TileOf(third)->IsAlternateLayout());
    EXPECT_FALSE(page->IsSouthToolbarContextMenuEnabled());

    cChannel* dca = Channels()->GetDCAChannels().at(2);
    Select(dca);
    EXPECT_EQ(page->GetCurrentChannel(), dca);
    EXPECT_EQ(Labels(page->GetTabWidget()->GetShownTabGroup()),
              QStringList({"Input", "FX Return", "Group", "FX", "Aux", "Main", "Matrix"}));
    EXPECT_FALSE(page->GetDCAZeroPanel()->isHidden());
    EXPECT_TRUE(page->GetControlPanel()->isHidden());
    ShowTab(page, ROUTING_INPUTS);
    QTest::mouseClick(page->GetDCAZeroSwitch(), Qt::LeftButton);
    Settle(3);
    EXPECT_EQ(EngineWord("DCA Levels and Mutes", cRoutingForm::kDCAZeroParameter + 2, true), 1)
        << "the third DCA's fader-to-zero switch";
}

// The proof: input 3 selected, its Aux tab; the first aux's tile touched selects it and binds the Send
// panel; On and Pre touched and the level dragged reach the input mixer and the input's send word into the aux's
// bus, which the test works out from the gain word's definition.
TEST_F(ProcessingRoutingPageTest, ASendSwitchedOnAndDraggedOnThePageReachesTheMixWord)
{
    cRoutingForm* page = StartOnInputThree(ROUTING_AUXES);
    ASSERT_NE(page, nullptr);
    cRoutingWidget* tile = page->GetTiles(ROUTING_AUXES).first();
    cChannel* aux = tile->GetChannel();
    ASSERT_EQ(aux->GetChannelStripType(), STRIP_MONO_AUX);
    const int bus = aux->GetBusNumber();
    const UWORD assign = static_cast<UWORD>(kAuxAssign + 30 * 2 + bus);
    const UWORD level = static_cast<UWORD>(kAuxLevel + 30 * 2 + bus);
    EXPECT_TRUE(page->GetControlPanel()->isHidden());

    Touch(tile);
    ASSERT_EQ(page->GetSelectedTile(), tile);
    EXPECT_TRUE(tile->IsSelected());
    EXPECT_FALSE(page->GetControlPanel()->isHidden());
    EXPECT_FALSE(page->GetSendValue()->isHidden());
    EXPECT_FALSE(page->GetPrePostSwitch()->isHidden());
    EXPECT_TRUE(page->GetPanValue()->isHidden());
    EXPECT_TRUE(page->GetSendValue()->IsConnected()) << "the send level takes the touch-and-turn encoder";

    SendToEngine("Input Mixer", assign, {0});
    ASSERT_FALSE(page->GetOnSwitch()->IsOn()) << "a send switched off elsewhere shows off";
    EXPECT_FALSE(tile->GetOnSwitch()->IsOn());
    QTest::mouseClick(page->GetOnSwitch(), Qt::LeftButton);
    if (!page->GetPrePostSwitch()->IsOn())
    {
        QTest::mouseClick(page->GetPrePostSwitch(), Qt::LeftButton);
    }
    Settle(3);
    EXPECT_EQ(EngineWord("Input Mixer", assign, true), 1);
    EXPECT_TRUE(tile->GetOnSwitch()->IsOn()) << "the tile shows the same send";

    SetEngineWord("Input Mixer", level, cRoutingWidget::kSendMinimum);
    ASSERT_FLOAT_EQ(page->GetSendValue()->GetPosition(), 0.0f);
    DragUp(page->GetSendValue(), 189); // 189 of 270 pixels: seven tenths of the range
    const UWORD expected = LinearValue(189.0 / 270.0, cRoutingWidget::kSendMinimum, cRoutingWidget::kSendMaximum);
    Settle(4);
    EXPECT_EQ(EngineWord("Input Mixer", level), expected);
    EXPECT_EQ(InputSendWord(2, bus), SendWord(expected)) << std::hex << expected;
    EXPECT_NE(InputSendWord(2, bus), 0u);
    EXPECT_FLOAT_EQ(tile->GetSendRotary()->GetPosition(), 0.7f) << "the tile's rotary follows";

    QTest::mouseClick(page->GetOnSwitch(), Qt::LeftButton);
    Settle(4);
    EXPECT_EQ(InputSendWord(2, bus), 0u) << "switched off: silent";
}

// Input 3's page on its Aux tab with the first aux selected: the surface's strip-1 select key moves the page to
// input 1 in the tick that selects it; the tab and the tile stay, the Send panel now on input 1's send; a mix
// selected shows another tab group and clears the selection.
TEST_F(ProcessingRoutingPageTest, ThePageFollowsTheSelectedChannelWithinTheTick)
{
    ASSERT_TRUE(StartConsole());
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cChannel* first = Channels()->GetChannel(STRIP_INPUT, 0);
    cRoutingForm* page = OpenRoutingPage(third);
    ASSERT_NE(page, nullptr);
    ShowTab(page, ROUTING_AUXES);
    cRoutingWidget* tile = page->GetTiles(ROUTING_AUXES).first();
    const int bus = tile->GetChannel()->GetBusNumber();
    SetEngineWord("Input Mixer", static_cast<UWORD>(kAuxLevel + bus), 0x8000);
    Touch(tile);
    ASSERT_EQ(page->GetSelectedTile(), tile);
    EXPECT_LT(page->GetSendValue()->GetPosition(), 0.1f) << "input 3's send is off";

    mProcessingBoard->PressSwitch(kStripOneSelectByte, kStripOneSelectMask);
    ASSERT_TRUE(RunUntil([this, first] { return mDialog->GetSelectedChannel() == first; }, 10));
    EXPECT_EQ(page->GetCurrentChannel(), first) << "in the same tick";
    mProcessingBoard->ReleaseSwitch(kStripOneSelectByte, kStripOneSelectMask);
    Settle(4);
    EXPECT_EQ(page->GetTabWidget()->GetCurrentTab(), page->GetCategoryTab(ROUTING_AUXES));
    EXPECT_EQ(page->GetSelectedTile(), tile);
    EXPECT_TRUE(tile->IsSelected());
    EXPECT_EQ(tile->GetMixChannel(), first);
    EXPECT_FLOAT_EQ(page->GetSendValue()->GetPosition(),
                    (0x8000 - cRoutingWidget::kSendMinimum) /
                        float(cRoutingWidget::kSendMaximum - cRoutingWidget::kSendMinimum))
        << "the Send panel shows input 1's send at 0 dB";

    Select(tile->GetChannel());
    EXPECT_EQ(Labels(page->GetTabWidget()->GetShownTabGroup()), QStringList({"Input", "FX Return", "Group", "DCA"}));
    EXPECT_EQ(page->GetSelectedTile(), nullptr) << "an aux's page has no Aux tab";
    EXPECT_FALSE(tile->IsSelected());
    EXPECT_TRUE(page->GetControlPanel()->isHidden());

    // A group's page has an Aux tab too, the aux tile a pair of it, but the page shows its own first tab: the
    // selection goes with the tab it was on.
    Select(first);
    ShowTab(page, ROUTING_AUXES);
    Touch(tile);
    ASSERT_EQ(page->GetSelectedTile(), tile);
    ASSERT_FALSE(page->GetTiles(ROUTING_GROUPS).isEmpty());
    cChannel* group = page->GetTiles(ROUTING_GROUPS).first()->GetChannel();
    Select(group);
    ASSERT_EQ(page->GetCurrentChannel(), group);
    EXPECT_EQ(page->GetTabWidget()->GetCurrentTab(), page->GetCategoryTab(ROUTING_INPUTS));
    EXPECT_EQ(tile->GetMixChannel(), group);
    EXPECT_EQ(page->GetSelectedTile(), nullptr);
    EXPECT_FALSE(tile->IsSelected());
}

// A group tile on an input's page is on/off only: a touch switches the assignment on its own switch and selects
// nothing; without "Channel Routing" it is covered and a touch changes nothing, and an aux's Send panel keeps On
// and Pre covered; without "Assignments" only the DCA tiles are covered.
TEST_F(ProcessingRoutingPageTest, OnOffTilesSwitchThemselvesAndFollowThePermissions)
{
    StoreLimitedUser(3, cRoutingWidget::kRoutingPermission);
    StoreLimitedUser(4, cRoutingWidget::kAssignmentsPermission);
    cRoutingForm* page = StartOnInputThree(ROUTING_GROUPS);
    ASSERT_NE(page, nullptr);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cRoutingWidget* group = page->GetTiles(ROUTING_GROUPS).first();
    ASSERT_TRUE(group->IsAlternateLayout());
    char name[cRoutingManager::kNameSize] = {};
    const sRoutingParams params = cOruUIManagerHolder::Instance()->GetRoutingManager()->GetRoutingParams(
        group->GetChannel(), third);
    const auto assign = static_cast<UWORD>(params.GetParamOffset(group->GetChannel(), third, name) + kGroupAssign);
    EXPECT_STREQ(name, "Input Mixer");
    const int before = EngineWord("Input Mixer", assign, true);
    QTest::mouseClick(group->GetAltOnSwitch(), Qt::LeftButton);
    Settle(3);
    EXPECT_EQ(EngineWord("Input Mixer", assign, true), before ? 0 : 1);
    EXPECT_EQ(page->GetSelectedTile(), nullptr) << "an on/off tile is never selected";
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(page->GetSelectedTile(), nullptr);

    ShowTab(page, ROUTING_AUXES);
    cRoutingWidget* aux = page->GetTiles(ROUTING_AUXES).first();
    Touch(aux);
    ASSERT_EQ(page->GetSelectedTile(), aux);
    LogIn(3);
    EXPECT_TRUE(group->IsBlocked());
    EXPECT_TRUE(group->GetBlocker()->IsBlocking());
    EXPECT_TRUE(aux->IsBlocked());
    EXPECT_FALSE(aux->GetBlocker()->IsBlocking()) << "the main layout is never covered";
    EXPECT_TRUE(page->GetOnBlocker()->IsBlocking());
    EXPECT_TRUE(page->GetPrePostBlocker()->IsBlocking());
    EXPECT_FALSE(page->GetTiles(ROUTING_DCAS).first()->IsBlocked()) << "a DCA needs Assignments";
    ShowTab(page, ROUTING_GROUPS);
    const int blockedBefore = EngineWord("Input Mixer", assign, true);
    QTest::mouseClick(group->GetBlocker(), Qt::LeftButton);
    Settle(3);
    EXPECT_EQ(EngineWord("Input Mixer", assign, true), blockedBefore) << "covered: the touch changes nothing";

    LogIn(4);
    EXPECT_FALSE(group->IsBlocked());
    EXPECT_TRUE(page->GetTiles(ROUTING_DCAS).first()->IsBlocked());
    EXPECT_FALSE(page->GetOnBlocker()->IsBlocking());
}

// A tile given one mix channel and then another keeps only the second's links; a tile without a source channel
// logs and takes no mix channel; the scaling of the meters and graphs by the formula.
TEST_F(ProcessingRoutingPageTest, ATileLinksOnlyItsCurrentPair)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* input = Channels()->GetChannel(STRIP_INPUT, 4);
    const QList<cChannel*> auxes = Channels()->GetChannels(STRIP_MONO_AUX);
    ASSERT_GE(auxes.size(), 2);
    cRoutingWidget tile(Managers(), nullptr, nullptr);
    tile.SetChannel(input);
    tile.SetMixChannel(auxes.at(0));
    tile.SetMixChannel(auxes.at(1));
    Settle(3);
    const cNetObject& mixer = *Router()->FindObject("Input Mixer");
    const auto levelOf = [input](const cChannel* aux) {
        return static_cast<UWORD>(kAuxLevel + 30 * input->GetIndex() + aux->GetBusNumber());
    };
    EXPECT_FALSE(FormBindings::Hears(*tile.GetSendDriver()->GetNetObject(), mixer, levelOf(auxes.at(0))));
    EXPECT_TRUE(FormBindings::Hears(*tile.GetSendDriver()->GetNetObject(), mixer, levelOf(auxes.at(1))));

    cLogCapture log;
    cRoutingWidget orphan(Managers(), nullptr, nullptr);
    orphan.SetMixChannel(auxes.at(0));
    EXPECT_EQ(orphan.GetMixChannel(), nullptr);
    EXPECT_TRUE(log.Contains("Routing Widget Channel cannot be NULL!"));

    // floor((value - minimum) x span / (maximum - minimum)).
    const struct
    {
        int mValue, mMinimum, mMaximum, mSpan, mExpected;
    } cases[] = {{0x8000, 0x5800, 0x8A00, 100, 80}, {5, 0, 10, 3, 1}, {-5, -10, 0, 7, 3}, {0, 0, 3, 10, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(cRoutingWidget::ScaleToRange(c.mValue, c.mMinimum, c.mMaximum, c.mSpan), c.mExpected)
            << c.mValue << " " << c.mSpan;
    }
}

// Inputs 45/46, a stereo pair: the Direct Out tab's fader, dragged, sets both direct outputs to a gain of the fader
// law; the source chosen in the "DIR OUT SRC" menu shows below it.
TEST_F(ProcessingRoutingPageTest, AStereoInputsDirectOutFaderDrivesBothOutputs)
{
    ASSERT_TRUE(StartConsole());
    cChannel* pair = Channels()->GetChannel(STRIP_INPUT, 44);
    ASSERT_TRUE(pair->IsStereo());
    cRoutingForm* page = OpenRoutingPage(pair);
    ASSERT_NE(page, nullptr);
    page->GetTabWidget()->RequestTabChange(page->GetDirectOutTab());
    Settle(2);
    SetEngineWord("Direct Output, Input Channel 45", 4097, 0);
    SetEngineWord("Direct Output, Input Channel 46", 4097, 0);
    cFaderWidget* fader = page->GetDirectOutFader();
    ASSERT_TRUE(fader->isVisible());
    DragUp(fader, 120, fader->GetCapRect().center());
    const UWORD left = EngineWord("Direct Output, Input Channel 45", 4097);
    EXPECT_NE(left, 0);
    EXPECT_EQ(EngineWord("Direct Output, Input Channel 46", 4097), left) << "the partner follows";
    bool onTheLaw = false;
    for (int position = 0; position < 256; ++position)
    {
        onTheLaw = onTheLaw || GainWordFormula::LawGain(position) == left;
    }
    EXPECT_TRUE(onTheLaw) << std::hex << left;
    EXPECT_FALSE(page->GetDirectOutValue()->GetTextDisplay()->GetText().isEmpty());

    page->GetDirectOutSourceMenu()->GetSourceList()->SetCurrentIndex(cDirectOutSourceSelectMenu::EntryOfSourcePoint(7));
    Settle(3);
    EXPECT_EQ(page->GetDirectOutSourceText()->GetText(), "Post Delay");
}

// An aux's page carries its send-source tap point: a point chosen in the list reaches the aux's "Send Source
// Select" (both sides of a stereo aux, whose name ends in the side; a mono aux's in its number and a blank); one set
// elsewhere shows in the list; an input's page has no list.
TEST_F(ProcessingRoutingPageTest, AnAuxsSendSourceFollowsItsList)
{
    ASSERT_TRUE(StartConsole());
    cChannel* mono = FirstOf(STRIP_MONO_AUX);
    cChannel* stereo = FirstOf(STRIP_STEREO_AUX);
    ASSERT_TRUE(mono && stereo);
    cRoutingForm* page = OpenRoutingPage(Channels()->GetChannel(STRIP_INPUT, 0));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetSourceSelect()->isHidden());
    Select(mono);
    ASSERT_FALSE(page->GetSourceSelect()->isHidden());
    page->GetSourceSelect()->SetCurrentIndex(cDirectOutSourceSelectMenu::EntryOfSourcePoint(7));
    Settle(3);
    EXPECT_EQ(EngineWord("Send Source Select, Mono Aux 01 ", 4096, true), 7);
    SendToEngine("Send Source Select, Mono Aux 01 ", 4096, {2});
    EXPECT_EQ(page->GetSourceSelect()->GetSelectedItemText(), "Post Gate");
    EXPECT_EQ(EngineWord("Send Source Select, Mono Aux 01 ", 4096, true), 2) << "not sent back over";

    Select(stereo);
    page->GetSourceSelect()->SetCurrentIndex(cDirectOutSourceSelectMenu::EntryOfSourcePoint(4));
    Settle(3);
    EXPECT_EQ(EngineWord("Send Source Select, Stereo Aux 01 Left", 4096, true), 4);
    EXPECT_EQ(EngineWord("Send Source Select, Stereo Aux 01 Right", 4096, true), 4);
    EXPECT_EQ(EngineWord("Send Source Select, Mono Aux 01 ", 4096, true), 2) << "the mono aux is unlinked";
    EXPECT_TRUE(FormBindings::Problems().empty());
}

// A mixer configuration change clears the selection and makes the tiles again, one per mix, linked to the
// selected channel's pairs at once.
TEST_F(ProcessingRoutingPageTest, AMixerConfigurationChangeMakesTheTilesAgain)
{
    cRoutingForm* page = StartOnInputThree(ROUTING_AUXES);
    ASSERT_NE(page, nullptr);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    Touch(page->GetTiles(ROUTING_AUXES).first());
    ASSERT_NE(page->GetSelectedTile(), nullptr);

    cOruUIManagerHolder::Instance()->HandleMixerConfigurationChanged(false);
    Settle(4);
    EXPECT_EQ(page->GetSelectedTile(), nullptr);
    EXPECT_TRUE(page->GetControlPanel()->isHidden());
    EXPECT_EQ(page->GetCurrentChannel(), third);
    const QList<cChannel*> auxes =
        Channels()->GetChannels(STRIP_MONO_AUX) + Channels()->GetChannels(STRIP_STEREO_AUX);
    ASSERT_EQ(page->GetTiles(ROUTING_AUXES).size(), auxes.size());
    cRoutingWidget* tile = page->GetTiles(ROUTING_AUXES).first();
    EXPECT_EQ(tile->GetMixChannel(), third);
    const auto level = static_cast<UWORD>(kAuxLevel + 30 * 2 + auxes.first()->GetBusNumber());
    EXPECT_TRUE(FormBindings::Hears(*tile->GetSendDriver()->GetNetObject(), *Router()->FindObject("Input Mixer"),
                                    level));
}
