// The input and mix overview screens of the processing screen against the whole console in this process: a tile
// touched with QTest's mouse opens its block's page for the selected channel, and the tiles redraw from what the
// engine's objects of that channel report.

#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/TouchScreen/Processing/ChannelLibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPage.h"
#include "Oru-Core/TouchScreen/Processing/GraphicEQForm.h"
#include "Oru-Core/TouchScreen/Processing/InsertOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/OverviewDynamicsTiles.h"
#include "Oru-Core/TouchScreen/Processing/OverviewEQTiles.h"
#include "Oru-Core/TouchScreen/Processing/OverviewForms.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/PreampOverviewForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/EngineMeterWords.h"
#include "kit/FormBindings.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <vector>

namespace
{
using P = cProcessingForm;

class ProcessingOverviewScreensTest : public cProcessingScreenFixture
{
protected:
    template <class tPage>
    tPage* ShowOverview(cChannel* channel, P::ePage page)
    {
        SelectOnEngine(channel);
        Settle();
        return dynamic_cast<tPage*>(Processing()->GetPage(page));
    }
    // A started console showing input 1's overview, then the first mix's beside it: that page, or null.
    cMixOverviewForm* StartWithBothOverviews(cChannel** mix)
    {
        if (!StartConsole())
        {
            return nullptr;
        }
        Settle();
        *mix = Channels()->GetActiveMixChannels().value(0);
        if (!ShowOverview<cInputOverviewForm>(Channels()->GetChannel(STRIP_INPUT, 0), P::PAGE_INPUT_OVERVIEW) ||
            !*mix)
        {
            return nullptr;
        }
        return ShowOverview<cMixOverviewForm>(*mix, P::PAGE_MIX_OVERVIEW);
    }
    cTab* CurrentTab() const { return Processing()->GetTabWidget()->GetCurrentTab(); }
    void BackTo(P::eTab tab)
    {
        Processing()->GetTabWidget()->RequestTabChange(Processing()->GetTab(tab));
        Settle(2);
    }
    void SendTo(const char* object, UWORD method, const std::vector<UBYTE>& data)
    {
        cRecordingListener sender("Overview Screens Test Sender", 2);
        cNetObject* target = Router()->FindObject(object);
        ASSERT_NE(target, nullptr) << object;
        sender.Send(target->GetHandle(), method, data);
        Settle(3);
    }
};
} // namespace

// Input 3's overview: each tile tapped opens its page (the input group's delay page for the delay tile), a double
// click as well; the page shows input 3. A tap on the library panel is its own (the tab stays). A tile whose tab the
// selected channel lacks changes nothing, and the touch is still taken.
TEST_F(ProcessingOverviewScreensTest, ATileTouchedOpensItsPageForTheSelectedChannel)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    auto* page = ShowOverview<cInputOverviewForm>(third, P::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(CurrentTab(), Processing()->GetTab(P::TAB_INPUT_OVERVIEW));
    EXPECT_EQ(page->GetHelpTag(), QStringLiteral("Overview"));
    struct sCase
    {
        QWidget* mTile;
        P::eTab mTab;
    };
    const sCase cases[] = {
        {page->GetPreampTile(), P::TAB_PREAMP},     {page->GetPEQTile(), P::TAB_PEQ},
        {page->GetInsertTile(), P::TAB_INSERT},     {page->GetBottomLeftTile(), P::TAB_GATE},
        {page->GetCompressorTile(), P::TAB_COMP},   {page->GetDelayTile(), P::TAB_INPUT_DELAY},
    };
    for (const sCase& c : cases)
    {
        Touches::Tap(c.mTile);
        Settle(2);
        EXPECT_EQ(CurrentTab(), Processing()->GetTab(c.mTab)) << c.mTile->objectName().toStdString();
        BackTo(P::TAB_INPUT_OVERVIEW);
    }
    QTest::mouseDClick(page->GetPEQTile(), Qt::LeftButton);
    Settle(2);
    EXPECT_EQ(CurrentTab(), Processing()->GetTab(P::TAB_PEQ));
    auto* peq = dynamic_cast<cParametricForm*>(Processing()->GetPage(P::PAGE_PEQ));
    ASSERT_NE(peq, nullptr);
    EXPECT_EQ(peq->GetChannel(), third);
    BackTo(P::TAB_INPUT_OVERVIEW);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(page->eventFilter(page->GetLibraryPanel(), &press)) << "the library panel is not a tile";
    Touches::Tap(page->GetLibraryPanel(), QPoint(5, 5));
    EXPECT_EQ(CurrentTab(), Processing()->GetTab(P::TAB_INPUT_OVERVIEW));

    // A DCA has no pre-amp tab: the touch is taken and nothing changes.
    Processing()->ChangeChannel(Channels()->GetChannel(STRIP_DCA, 0));
    cTab* before = CurrentTab();
    EXPECT_TRUE(page->eventFilter(page->GetPreampTile(), &press));
    EXPECT_EQ(CurrentTab(), before);
}

// The mix overview of a mix: the external-input tile opens "Ext In", the GEQ tile "GEQ", the delay tile the mix
// delay page. Both overviews live side by side, their tiles' objects told apart by the prefix.
TEST_F(ProcessingOverviewScreensTest, TheMixOverviewOpensTheMixPagesAndLivesBesideTheInputOverview)
{
    cChannel* mix = nullptr;
    auto* page = StartWithBothOverviews(&mix);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(CurrentTab(), Processing()->GetTab(P::TAB_MIX_OVERVIEW));
    EXPECT_EQ(page->GetPreampTile()->objectName(), QStringLiteral("mExtInOverview"));
    EXPECT_EQ(page->GetPreampTile()->GetPanel()->GetTitle(), QStringLiteral("Ext In"));
    const std::pair<QWidget*, P::eTab> cases[] = {{page->GetPreampTile(), P::TAB_EXT_IN},
                                                  {page->GetBottomLeftTile(), P::TAB_GEQ},
                                                  {page->GetDelayTile(), P::TAB_MIX_DELAY}};
    for (const auto& c : cases)
    {
        Touches::Tap(c.first);
        Settle(2);
        EXPECT_EQ(CurrentTab(), Processing()->GetTab(c.second)) << c.first->objectName().toStdString();
        BackTo(P::TAB_MIX_OVERVIEW);
    }
    auto* geq = dynamic_cast<cGraphicEQForm*>(Processing()->GetPage(P::PAGE_GEQ));
    ASSERT_NE(geq, nullptr);
    EXPECT_EQ(geq->GetChannel(), mix);
    for (const char* name : {"Input Insert Overview Form", "Mix Insert Overview Form", "GEQ Overview Type Driver",
                             "Input Overview Gate Graph Widget", "Input Delay Overview Form Driver",
                             "Mix Delay Overview Form Driver", "Mix Comp Graph Widget", "Input Comp Graph Widget"})
    {
        EXPECT_NE(Router()->FindObject(name), nullptr) << name;
    }
}

// Both overviews shown: every tile's links to the selector (graphs, faders, meters, tile drivers) are link rows,
// each linked to an object of the running engine.
TEST_F(ProcessingOverviewScreensTest, EveryTilesLinkRowsAreLinkedInTheRunningEngine)
{
    cChannel* mix = nullptr;
    ASSERT_NE(StartWithBothOverviews(&mix), nullptr);
    Settle();
    std::vector<std::string> built;
    for (const cFormRows* form : cFormRows::LiveForms())
    {
        built.push_back(form->GetTable().mForm);
    }
    for (const char* table : {"Preamp Overview Links", "PEQ Overview Links", "GEQ Overview Links",
                              "Gate Overview Links", "Compressor Overview Links", "Insert Overview Links",
                              "Delay Overview Links"})
    {
        EXPECT_NE(std::find(built.begin(), built.end(), table), built.end()) << table;
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Input 3's overview: the engine's LM band of input 3 raised to +6 dB redraws the PEQ tile's band; the engine's
// compressor threshold set to -20 dB (the wire word 0x8000 - 20 x 256) moves the compressor tile's curve; the
// compressor's title names the engine's type from the start, and the type set to 16 VU retitles it. On a mix
// overview a GEQ type of 1 gives all 28 faders the overview look 8.
TEST_F(ProcessingOverviewScreensTest, TheTilesRedrawFromTheChannelsEngineObjects)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    auto* page = ShowOverview<cInputOverviewForm>(third, P::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(page, nullptr);
    const std::string eq = third->GetPEQAudioObjectName().toStdString() + " - Intermediate";
    SendTo(eq.c_str(), 0x1006 + 1, {0x86, 0x00});
    EXPECT_EQ(page->GetPEQTile()->GetGraph()->GetGraphGain(1), 6 * 256);

    const std::string compressor = third->GetCompAudioObjectName().toStdString();
    const UWORD threshold = 0x8000 - 20 * 256;
    SendTo(compressor.c_str(), 0x1000, {static_cast<UBYTE>(threshold >> 8), static_cast<UBYTE>(threshold)});
    EXPECT_FLOAT_EQ(page->GetCompressorTile()->GetCompressorGraph()->GetThreshold(), -20.0f);
    EXPECT_EQ(page->GetCompressorTile()->GetPanel()->GetTitle(),
              cCompressorOverviewForm::TitleOf(page->GetCompressorTile()->GetCompressorGraph()->GetCompressorType()))
        << "the first title names the type the engine holds";
    SendTo(compressor.c_str(), 0x1008, {COMPRESS_16_VU});
    EXPECT_EQ(page->GetCompressorTile()->GetPanel()->GetTitle(), QStringLiteral("Compressor 16 VU"));
    EXPECT_FALSE(page->GetPEQTile()->GetOutputMeter()->IsStereo());

    cChannel* mix = Channels()->GetActiveMixChannels().value(0);
    auto* mixPage = ShowOverview<cMixOverviewForm>(mix, P::PAGE_MIX_OVERVIEW);
    ASSERT_NE(mixPage, nullptr);
    auto* geqTile = dynamic_cast<cGEQOverviewForm*>(mixPage->GetBottomLeftTile());
    ASSERT_NE(geqTile, nullptr);
    EXPECT_EQ(geqTile->GetGEQWidget()->GetNumberOfBands(), 28);
    SendTo("Channel Selector", 8276, {1});
    EXPECT_EQ(geqTile->GetGEQWidget()->GetStyle(), static_cast<eFaderStyle>(8));
    EXPECT_EQ(mixPage->GetPEQTile()->GetOutputMeter()->IsStereo(), mix->IsStereo());
}

// Gain-reduction words on the simulated board: input 3's compressor and gate reductions move the tiles' meters to
// the level the engine's metering sources make of them; the blocks switched in and out change the meters' look.
TEST_F(ProcessingOverviewScreensTest, GainReductionWordsMoveTheTilesMeters)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    auto* page = ShowOverview<cInputOverviewForm>(third, P::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(page, nullptr);
    auto* gate = dynamic_cast<cGateOverviewForm*>(page->GetBottomLeftTile());
    ASSERT_NE(gate, nullptr);
    const std::pair<cMeterWidget*, sMeterPoint> meters[] = {
        {page->GetCompressorTile()->GetGainReductionMeter(), third->GetCompGRMeterPoint()},
        {gate->GetGainReductionMeter(), third->GetGateGRMeterPoint()}};
    for (const auto& m : meters)
    {
        const int entry = m.second.GetParamPoint() - 0x100D;
        ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry, 0x100000));
        const auto moved = [&] {
            const GAIN level = MeteringSourceLevel(Router(), entry);
            return level < 0 && m.first->GetMeterLevel() == level;
        };
        EXPECT_TRUE(RunUntil(moved, 60))
            << m.first->GetMeterLevel() << " against the engine's " << MeteringSourceLevel(Router(), entry);
    }
    const std::pair<UWORD, cMeterWidget*> ins[] = {{8240, meters[0].first}, {8204, meters[1].first}};
    for (const auto& in : ins)
    {
        SendTo("Channel Selector", in.first, {1});
        EXPECT_TRUE(in.second->IsActive()) << in.first;
        SendTo("Channel Selector", in.first, {0});
        EXPECT_FALSE(in.second->IsActive()) << in.first;
    }
}
