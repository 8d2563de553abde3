// The compressor and gate pages of the processing screen against the whole console in this process: a threshold
// dragged on each page's graph reaching the selected input's DSP words, gain-reduction words on the simulated DSP
// board moving the pages' meters (and the model panels' needle, lamps and strips), the compressor types showing
// their panels, the model chosen on the page reaching the engine, and both pages following the selected channel
// through the channel selector.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Audio/Processing/Compressor.h"
#include "GainWordFormula.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/CompThresholdMeterWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Meters/VUMeterWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/CompSkinCatalogue.h"
#include "Oru-Core/TouchScreen/Processing/CompressorForm.h"
#include "Oru-Core/TouchScreen/Processing/CompressorModelPanels.h"
#include "Oru-Core/TouchScreen/Processing/CompressorTypeNetObject.h"
#include "Oru-Core/TouchScreen/Processing/GateForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/EngineMeterWords.h"
#include "kit/EngineProbes.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <cmath>

namespace
{
constexpr int kStripSelectMask = 0x40;
constexpr double kGraphRangeDB = 92.0; // both graphs span -74 to +18 dBu
constexpr int kGateOpenOffset = 7690;

// The compressor's threshold word: ln of the linear threshold re +18 dBu, / 16, x 2^23, truncated.
ULONG CompressorThresholdWord(GAIN threshold)
{
    const double natural = (threshold / 256.0 - 18.0) / 20.0 * std::log(10.0);
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(natural / 16.0 * 8388608.0))) & 0xFFFFFF;
}

class ProcessingDynamicsPagesTest : public cProcessingScreenFixture
{
protected:
    // The surface's select key of an odd-numbered strip n of the first bank: bit 0x40 of switch byte (n + 1) / 2.
    void PressSelect(int strip) { PressSurfaceKey((strip + 1) / 2, kStripSelectMask); }
    cCompressorForm* OpenCompressor()
    {
        Processing()->ShowCompTab();
        Settle();
        return dynamic_cast<cCompressorForm*>(Processing()->GetPage(cProcessingForm::PAGE_COMP));
    }
    cGateForm* OpenGate()
    {
        Processing()->ShowGateTab();
        Settle();
        return dynamic_cast<cGateForm*>(Processing()->GetPage(cProcessingForm::PAGE_GATE));
    }
    // Input n's word of a block of (stride) words per slot, on its DSP, once the USB table has sent what waits.
    ULONG InputWord(int input, eDSPSymbol symbol, ULONG stride, ULONG word)
    {
        mApplication->GetEngineRoot()->GetUSBManager()->USBStart();
        Settle(2);
        const auto dsp = static_cast<std::uint8_t>(input / 8);
        const ULONG address = SymbolAddress(symbol, stride * static_cast<ULONG>(input % 8)) + word;
        return mBoard->DSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_Y, static_cast<std::uint16_t>(address));
    }
    // The threshold the engine's block holds (a signed word at that offset of its status).
    GAIN EngineThreshold(const std::string& name, size_t offset)
    {
        cRecordingListener asker("Dynamics Test Asker", 2);
        const cNetObject* block = Router()->FindObject(name.c_str());
        if (!block)
        {
            ADD_FAILURE() << name;
            return 0;
        }
        const std::vector<UBYTE> status = EngineProbes::StatusOf(asker, *block, [this] { Settle(2); });
        if (status.size() < offset + 2)
        {
            ADD_FAILURE() << "status of " << name;
            return 0;
        }
        return static_cast<GAIN>((status[offset] << 8) | status[offset + 1]);
    }
    GAIN CompressorThreshold(const cChannel* channel)
    {
        return EngineThreshold(channel->GetCompAudioObjectName().toStdString(), 7);
    }
    GAIN GateThreshold(const cChannel* channel)
    {
        return EngineThreshold(channel->GetGateAudioObjectName().toStdString(), 1);
    }
    // A value of the selected channel's processing, set through the channel selector as another editor would.
    void SendToSelector(UWORD method, const std::vector<UBYTE>& data)
    {
        SendToChannelSelector("Dynamics Test Screen", method, data, 3);
    }
    // Sets the meter word of the point on the board and pumps until the condition holds.
    bool MeterWordMoves(const sMeterPoint& point, ULONG word, const std::function<bool()>& moved)
    {
        if (!SetMeterWordOfEntry(*mBoard, point.GetParamPoint() - 0x100D, word))
        {
            ADD_FAILURE() << "no meter word for point " << point.GetParamPoint();
            return false;
        }
        return RunUntil(moved, 60);
    }
    // The level the engine's metering sources make of the point's word.
    GAIN SourceLevel(const sMeterPoint& point) const
    {
        return MeteringSourceLevel(Router(), point.GetParamPoint() - 0x100D);
    }
    // The console started, input 3 selected by its key and its compressor page open.
    cCompressorForm* CompressorOfThirdInput()
    {
        if (!StartConsole())
        {
            ADD_FAILURE() << "the console did not start";
            return nullptr;
        }
        Settle();
        PressSelect(3);
        return OpenCompressor();
    }
    // The compressor type chosen in the page's drop-down, row by row as the user taps it.
    void ChooseType(cCompressorForm* page, int type)
    {
        cListSelectionWidget* types = page->GetTypeSelector();
        Touches::Tap(types);
        Settle(2);
        ASSERT_TRUE(types->GetPopup() && types->GetPopup()->IsDisplayed());
        Touches::TapRow(types->GetPopup()->GetList(), type);
        Settle(3);
    }
    // The type the engine's compressor block holds (byte 30 of its status).
    int EngineType(const cChannel* channel)
    {
        cRecordingListener asker("Dynamics Test Asker", 2);
        const cNetObject* block = Router()->FindObject(channel->GetCompAudioObjectName().toStdString().c_str());
        const std::vector<UBYTE> status = EngineProbes::StatusOf(asker, *block, [this] { Settle(2); });
        return status.size() > 30 ? status[30] : -1;
    }
    static std::vector<UBYTE> Gain(double dB)
    {
        const auto wire = static_cast<UWORD>(0x8000 + static_cast<int>(dB * 256));
        return {static_cast<UBYTE>(wire >> 8), static_cast<UBYTE>(wire)};
    }
    static bool HistoryShows(const cHistogramWidget* history)
    {
        for (SWORD depth : history->GetInner()->History())
        {
            if (depth > 0)
            {
                return true;
            }
        }
        return false;
    }
};
} // namespace

// Input 3 chosen with its select key; the compressor graph's threshold point dragged 30 pixels left with QTest's
// mouse: input 3's compressor takes threshold - 30 x 92 / side dB and writes its threshold word, input 1's keeps 0 dB.
TEST_F(ProcessingDynamicsPagesTest, ACompressorThresholdDraggedOnTheGraphReachesTheDSPWord)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    ASSERT_EQ(mDialog->GetSelectedChannel(), third);
    cCompressorForm* page = OpenCompressor();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetChannel(), third);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    cCompressorGraphWidget* graph = page->GetGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->isVisible());
    ASSERT_EQ(CompressorThreshold(Channels()->GetChannel(STRIP_INPUT, 2)), 0);

    graph->grab(); // paints the drag points where they are
    const QPoint from = graph->GetDragPoint(cCompressorGraphWidget::DRAG_POINT_THRESHOLD);
    Touches::Drag(graph, from, from + QPoint(-30, 0));
    Settle(3);
    const double expected = -30.0 * kGraphRangeDB / graph->GetGeometry().mSide;
    const GAIN threshold = CompressorThreshold(Channels()->GetChannel(STRIP_INPUT, 2));
    EXPECT_NEAR(threshold, std::trunc(expected * 256.0), 1.0);
    EXPECT_EQ(InputWord(2, SYMBOL_COMPRESSOR_WORDS, 25, cCompressorDriver::W_THRESHOLD),
              CompressorThresholdWord(threshold));
    EXPECT_EQ(InputWord(0, SYMBOL_COMPRESSOR_WORDS, 25, cCompressorDriver::W_THRESHOLD), CompressorThresholdWord(0))
        << "input 1's compressor is not touched";
    EXPECT_TRUE(page->GetField("mCompThresholdTextField")->GetText().startsWith(
        QString::number(threshold / 256.0, 'f', 1).left(3)))
        << page->GetField("mCompThresholdTextField")->GetText().toStdString();

    // The threshold point on the graph attaches its field to the touch-and-turn encoder.
    EXPECT_TRUE(page->GetField("mCompThresholdTextField")->IsConnected());
}

// The gate graph's threshold point dragged 20 pixels right: input 3's gate takes the threshold and writes its open
// threshold word, the coefficient of the threshold less 7690.
TEST_F(ProcessingDynamicsPagesTest, AGateThresholdDraggedOnTheGraphReachesTheDSPWord)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cGateForm* page = OpenGate();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    cGateGraphWidget* graph = page->GetGraph();
    const GAIN before = GateThreshold(Channels()->GetChannel(STRIP_INPUT, 2));
    EXPECT_FLOAT_EQ(graph->GetThreshold(), before / 256.0f) << "the graph shows input 3's gate";

    graph->grab();
    const QPoint from = graph->GetDragPoint(cGateGraphWidget::DRAG_POINT_THRESHOLD);
    Touches::Drag(graph, from, from + QPoint(20, 0));
    Settle(3);
    const double expected = before / 256.0 + 20.0 * kGraphRangeDB / graph->GetGeometry().mSide;
    const GAIN threshold = GateThreshold(Channels()->GetChannel(STRIP_INPUT, 2));
    EXPECT_NEAR(threshold, std::trunc(expected * 256.0), 1.0);
    EXPECT_EQ(InputWord(2, SYMBOL_GATE_WORDS, 10, 0), GainWordFormula::CoefficientWord(threshold - kGateOpenOffset));
    EXPECT_TRUE(page->GetField("mGateThresholdField")->IsConnected());
}

// Gain-reduction words on the simulated board: input 3's compressor reduction moves the page's gain-reduction meter
// and fills its history; its gate reduction does the same on the gate page.
TEST_F(ProcessingDynamicsPagesTest, GainReductionWordsMoveThePagesMeters)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cCompressorForm* compressor = OpenCompressor();
    ASSERT_NE(compressor, nullptr);
    SendToSelector(8240, {1}); // compressor in
    cMeterWidget* meter = compressor->GetGainReductionMeter();
    const sMeterPoint point = third->GetCompGRMeterPoint();
    EXPECT_TRUE(MeterWordMoves(point, 0x100000, [&] {
        return SourceLevel(point) < 0 && meter->GetMeterLevel() == SourceLevel(point) &&
               HistoryShows(compressor->GetHistogram());
    })) << meter->GetMeterLevel() << " against the engine's " << SourceLevel(point);
    EXPECT_TRUE(meter->IsActive()) << "the compressor is in";
    SendToSelector(8240, {0});
    EXPECT_FALSE(meter->IsActive());

    cGateForm* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    cMeterWidget* gateMeter = gate->GetGainReductionMeter();
    const sMeterPoint gatePoint = third->GetGateGRMeterPoint();
    EXPECT_TRUE(MeterWordMoves(gatePoint, 0x200000, [&] {
        return SourceLevel(gatePoint) < 0 && gateMeter->GetMeterLevel() == SourceLevel(gatePoint) &&
               HistoryShows(gate->GetHistogram());
    })) << gateMeter->GetMeterLevel() << " against the engine's " << SourceLevel(gatePoint);
    SendToSelector(8204, {1}); // gate in
    EXPECT_TRUE(gateMeter->IsActive());
    SendToSelector(8204, {0});
    EXPECT_FALSE(gateMeter->IsActive());
}

// The types: "Auto Slow Opto" hides the attack and release panel and shows its own; "16T" hides the graph, the
// meters and the knee panel and shows the SCF switch, which puts the side-chain panel on and off the local layer;
// "Manual RMS" brings the panel back whatever the switch says. The parallel switch swaps the dry and wet fields for
// grey ones.
TEST_F(ProcessingDynamicsPagesTest, TheCompressorTypesShowTheirPanels)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cCompressorForm* page = OpenCompressor();
    ASSERT_NE(page, nullptr);
    const auto shown = [page](const char* name) { return page->Widget(name)->isVisible(); };
    EXPECT_TRUE(page->IsSideChainPanelShown());
    EXPECT_TRUE(page->GetSideChainPanel()->isVisible());

    SendToSelector(8241, {cCompressorForm::COMPRESS_AUTO_SLOW_OPTO});
    EXPECT_EQ(page->GetTypeSelector()->GetCurrentIndex(), cCompressorForm::COMPRESS_AUTO_SLOW_OPTO);
    EXPECT_FALSE(shown("mCompAttackReleaseComponentPanel"));
    EXPECT_TRUE(shown("mSlowOptoPanel"));
    SendToSelector(8241, {cCompressorForm::COMPRESS_MANUAL_PEAK});
    EXPECT_TRUE(shown("mCompAttackReleaseComponentPanel"));
    EXPECT_TRUE(shown("mManualPeakPicture"));
    EXPECT_FALSE(shown("mSlowOptoPanel"));

    SendToSelector(8241, {cCompressorForm::COMPRESS_16T});
    for (const char* name : {"mCompGraph", "mGainReductionMeter", "mCompKneeRatioThresholdGainComponentPanel",
                             "mCompAttackReleaseComponentPanel"})
    {
        EXPECT_FALSE(shown(name)) << name;
    }
    EXPECT_TRUE(shown("mSCFSwitch"));
    EXPECT_FALSE(page->IsSideChainPanelShown()) << "the SCF switch is off";
    Touches::Tap(page->GetSwitch("mSCFSwitch"));
    Settle(2);
    EXPECT_TRUE(page->IsSideChainPanelShown());
    EXPECT_TRUE(page->GetSideChainPanel()->isVisible());
    Touches::Tap(page->GetSwitch("mSCFSwitch"));
    Settle(2);
    EXPECT_FALSE(page->IsSideChainPanelShown());
    SendToSelector(8241, {cCompressorForm::COMPRESS_MANUAL_RMS});
    EXPECT_TRUE(page->IsSideChainPanelShown());
    EXPECT_FALSE(shown("mSCFSwitch"));
    EXPECT_TRUE(shown("mCompGraph"));

    SendToSelector(8243, {1});
    EXPECT_TRUE(shown("mParallelDryLabeledComponent"));
    EXPECT_FALSE(shown("mParallelDryDisabledLabeledComponent"));
    QTest::mouseClick(page->GetField("mParallelDryTextField"), Qt::LeftButton);
    Settle(2);
    EXPECT_TRUE(page->GetField("mParallelDryTextField")->IsConnected());
    SendToSelector(8243, {0});
    EXPECT_FALSE(shown("mParallelDryLabeledComponent"));
    EXPECT_TRUE(shown("mParallelDryDisabledLabeledComponent"));
    EXPECT_FALSE(page->GetField("mParallelDryTextField")->IsConnected()) << "detached when parallel goes off";
    EXPECT_TRUE(page->GetField("mParallelDryDisabledTextField")->GetText().startsWith("-Inf dB"));
}

// The page's own "Comp Form NetObject": a type the user picks goes out on its parameter 4096; a type sent to it by
// another unit is chosen in the selector and shown, and passed on to the parameter's listeners; a type the selector
// does not list leaves the selector alone and is reported.
TEST_F(ProcessingDynamicsPagesTest, TheCompressorPagesOwnObjectCarriesTheType)
{
    cCompressorForm* page = CompressorOfThirdInput();
    ASSERT_NE(page, nullptr);
    auto* object = dynamic_cast<cCompressorTypeNetObject*>(Router()->FindObject("Comp Form NetObject"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object, page->GetTypeObject());
    cRecordingListener listener("Comp Type Test Listener", 2);
    listener.ListenTo(*object, cCompressorTypeNetObject::kType);
    Settle(2);
    listener.Clear();
    const auto sent = [&listener] {
        std::vector<int> types;
        for (const cKivNetMessage& message : listener.WithMethod(cCompressorTypeNetObject::kType))
        {
            types.push_back(message.GetLength() == 1 ? message.GetUBYTE(0) : -1);
        }
        return types;
    };

    ChooseType(page, cCompressorForm::COMPRESS_AUTO_PUNCH);
    EXPECT_EQ(page->GetTypeSelector()->GetCurrentIndex(), cCompressorForm::COMPRESS_AUTO_PUNCH);
    EXPECT_EQ(sent(), std::vector<int>{cCompressorForm::COMPRESS_AUTO_PUNCH});

    listener.Clear();
    cRecordingListener otherUnit("Comp Type Test Sender", 2);
    otherUnit.Send(object->GetHandle(), cCompressorTypeNetObject::kType, {cCompressorForm::COMPRESS_AUTO_SLOW_OPTO});
    Settle(3);
    EXPECT_EQ(page->GetTypeSelector()->GetCurrentIndex(), cCompressorForm::COMPRESS_AUTO_SLOW_OPTO);
    EXPECT_TRUE(page->Widget("mSlowOptoPanel")->isVisible());
    EXPECT_FALSE(page->Widget("mPunchPanel")->isVisible());
    EXPECT_EQ(sent(), std::vector<int>{cCompressorForm::COMPRESS_AUTO_SLOW_OPTO}) << "passed on once";

    listener.Clear();
    cLogCapture log;
    otherUnit.Send(object->GetHandle(), cCompressorTypeNetObject::kType, {9});
    Settle(3);
    EXPECT_EQ(page->GetTypeSelector()->GetCurrentIndex(), cCompressorForm::COMPRESS_AUTO_SLOW_OPTO);
    EXPECT_TRUE(log.Contains("Unhandled compressor type: 9"));
    EXPECT_EQ(sent(), std::vector<int>{9});
}

// Selecting another channel moves both pages: input 1 brings its own threshold to the graphs, a stereo mix two
// output meters and the compressor permission on the guards; the gate page stays on the last input for a mix, and a
// DCA leaves the compressor page on the mix.
TEST_F(ProcessingDynamicsPagesTest, SelectingAnotherChannelMovesThePages)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cCompressorForm* compressor = OpenCompressor();
    ASSERT_NE(compressor, nullptr);
    SendToSelector(8235, {0x76, 0x00}); // input 3's threshold -10 dB (offset by 0x8000)
    EXPECT_FLOAT_EQ(compressor->GetGraph()->GetThreshold(), -10.0f);
    cGateForm* gate = OpenGate();
    ASSERT_NE(gate, nullptr);
    SendToSelector(8199, {0x60, 0x00}); // input 3's gate threshold -32 dB
    EXPECT_FLOAT_EQ(gate->GetGraph()->GetThreshold(), -32.0f);

    PressSelect(1);
    cChannel* first = Channels()->GetChannel(STRIP_INPUT, 0);
    ASSERT_EQ(mDialog->GetSelectedChannel(), first);
    EXPECT_EQ(gate->GetChannel(), first);
    EXPECT_EQ(compressor->GetChannel(), first);
    EXPECT_FLOAT_EQ(gate->GetGraph()->GetThreshold(), GateThreshold(first) / 256.0f);
    EXPECT_FLOAT_EQ(compressor->GetGraph()->GetThreshold(), CompressorThreshold(first) / 256.0f);
    EXPECT_TRUE(compressor->GetGuards()[0]->IsPermissionCheckEnabled());

    cChannel* stereoMix = nullptr;
    for (cChannel* mix : Channels()->GetActiveMixChannels())
    {
        const int type = static_cast<int>(mix->GetChannelStripType());
        if (mix->IsStereo() && (type == 4 || type == 5 || (type >= 8 && type <= 11)))
        {
            stereoMix = mix;
            break;
        }
    }
    ASSERT_NE(stereoMix, nullptr);
    SelectOnEngine(stereoMix);
    SendToSelector(8235, {0x7B, 0x00}); // the mix's threshold -5 dB
    EXPECT_EQ(compressor->GetChannel(), stereoMix);
    EXPECT_EQ(CompressorThreshold(stereoMix), -5 * 256);
    EXPECT_FLOAT_EQ(compressor->GetGraph()->GetThreshold(), -5.0f);
    EXPECT_EQ(CompressorThreshold(Channels()->GetChannel(STRIP_INPUT, 2)), -10 * 256) << "input 3 keeps its own";
    EXPECT_EQ(gate->GetChannel(), first) << "mixes have no gate";
    EXPECT_TRUE(compressor->GetOutputMeter()->IsStereo());
    EXPECT_TRUE(compressor->GetGuards()[0]->IsPermissionCheckEnabled());

    cChannel* dca = Channels()->GetChannel(STRIP_DCA, 0);
    if (dca)
    {
        SelectOnEngine(dca);
        EXPECT_EQ(compressor->GetChannel(), stereoMix) << "a DCA has no compressor";
    }
    SelectOnEngine(Channels()->GetChannel(STRIP_INPUT, 2));
    EXPECT_FALSE(compressor->GetOutputMeter()->IsStereo());
    EXPECT_FLOAT_EQ(compressor->GetGraph()->GetThreshold(), -10.0f);
    EXPECT_FLOAT_EQ(gate->GetGraph()->GetThreshold(), -32.0f);
}

// The model chosen in the page's drop-down with QTest touches: the engine's compressor takes the type, and the page
// swaps the standard controls for that model's panel. The 16T threshold knob turned moves the compressor's
// threshold, which the panel's threshold meter follows 18 dB down; its knee switch turns the standard soft knee on;
// a panel hidden takes its knob off the encoder.
TEST_F(ProcessingDynamicsPagesTest, ChangingTheModelSwapsThePanelAndTheEnginesModel)
{
    cCompressorForm* page = CompressorOfThirdInput();
    ASSERT_NE(page, nullptr);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cCompressorModelPanels* models = page->GetModelPanels();
    ASSERT_NE(models, nullptr);
    EXPECT_FALSE(models->Get16TPanel()->isVisible());
    EXPECT_FALSE(models->Get16VUPanel()->isVisible());

    ChooseType(page, cCompressorForm::COMPRESS_16T);
    EXPECT_EQ(EngineType(third), cCompressorForm::COMPRESS_16T);
    EXPECT_TRUE(models->Get16TPanel()->isVisible());
    EXPECT_FALSE(models->Get16VUPanel()->isVisible());
    EXPECT_FALSE(page->GetGraph()->isVisible());
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    // The SCF switch's frame is yellow while the side-chain filter is in (8233 at 0), grey while it is out.
    auto* frame = dynamic_cast<cSwitchableColouredPanel*>(page->Widget("mSCFButtonPanel"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    SendToSelector(8233, {1});
    EXPECT_EQ(frame->GetCurrentColour(), QColor(180, 180, 180));
    SendToSelector(8233, {0});
    EXPECT_EQ(frame->GetCurrentColour(), QColor(255, 255, 0));

    auto* knob = dynamic_cast<cRotaryWidget*>(models->Widget("m16TThresholdKnob"));
    ASSERT_NE(knob, nullptr);
    // A touch puts the knob on the touch-and-turn encoder; its turn to three quarters of the way sets the threshold
    // three quarters along the knob's range, -46 to +18 dB.
    Touches::Tap(knob);
    Settle(2);
    cExternalControllerManagerBase* encoder = cFormShell::GetExternalControllerManager();
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->GetConnectedWidget(), knob);
    knob->SetPosition(0.75f);
    Settle(3);
    const GAIN after = CompressorThreshold(third);
    EXPECT_EQ(after, static_cast<GAIN>(static_cast<int>(20992 + 0.75 * (37376 - 20992)) - 0x8000));
    EXPECT_EQ(models->Get16TThresholdMeter()->GetThreshold(), after - 4608);
    SendToSelector(8235, Gain(-20.0));
    EXPECT_EQ(models->Get16TThresholdMeter()->GetThreshold(), -20 * 256 - 4608) << "set elsewhere";

    auto* knee = dynamic_cast<cSwitchWidget*>(models->Widget("m16TKneeSwitch"));
    ASSERT_NE(knee, nullptr);
    Touches::Tap(knee);
    Settle(3);
    EXPECT_EQ(page->GetSwitch("mCompKneeSwitch")->GetCurrentState(), 1);
    EXPECT_TRUE(models->Get16TThresholdMeter()->GetKnee());

    ChooseType(page, cCompressorForm::COMPRESS_16_VU);
    EXPECT_EQ(EngineType(third), cCompressorForm::COMPRESS_16_VU);
    EXPECT_NE(encoder->GetConnectedWidget(), knob) << "the hidden panel's knob leaves the encoder";
    EXPECT_FALSE(models->Get16TPanel()->isVisible());
    EXPECT_TRUE(models->Get16VUPanel()->isVisible());
    ChooseType(page, cCompressorForm::COMPRESS_MANUAL_PEAK);
    EXPECT_EQ(EngineType(third), cCompressorForm::COMPRESS_MANUAL_PEAK);
    EXPECT_FALSE(models->Get16VUPanel()->isVisible());
    EXPECT_TRUE(page->GetGraph()->isVisible());
}

// Gain-reduction and side-chain words set on the simulated board: the 16 VU needle shows the engine's reduction as
// it comes (its gain button lit), then, with the input button tapped, the side-chain level 18 dB up; the threshold
// lamp above lights; the 16T gain-reduction strip shows the LEDs whose thresholds lie above the reduction.
TEST_F(ProcessingDynamicsPagesTest, GainReductionWordsMoveTheModelMeters)
{
    cCompressorForm* page = CompressorOfThirdInput();
    ASSERT_NE(page, nullptr);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cCompressorModelPanels* models = page->GetModelPanels();
    SendToSelector(8240, {1});
    SendToSelector(8235, Gain(-40.0));
    ChooseType(page, cCompressorForm::COMPRESS_16_VU);
    cVUMeterWidget* needle = models->GetNeedleMeter();
    ASSERT_NE(needle, nullptr);
    const auto lit = [models](const char* name) {
        return dynamic_cast<cSwitchWidget*>(models->Widget(name))->GetCurrentState();
    };
    EXPECT_EQ(lit("m16VUGainButton"), 1);
    EXPECT_EQ(needle->GetMeterType(), 1);

    const sMeterPoint reduction = third->GetCompGRMeterPoint();
    EXPECT_TRUE(MeterWordMoves(reduction, 0x100000, [&] {
        return SourceLevel(reduction) < 0 && needle->GetLevel() == SourceLevel(reduction);
    })) << needle->GetLevel() << " against the engine's " << SourceLevel(reduction);
    int frame = 0;
    while (frame < CompSkinCatalogue::kMeterFrames - 1 && CompSkinCatalogue::kMeterLevels[frame] < needle->GetLevel())
    {
        ++frame;
    }
    EXPECT_EQ(needle->GetCurrentFrame(), frame) << "the first frame at or above the level";

    Touches::Tap(models->Widget("m16VUInputButton"));
    Settle(2);
    EXPECT_EQ(lit("m16VUInputButton"), 1);
    EXPECT_EQ(lit("m16VUOutputButton"), 0);
    EXPECT_EQ(lit("m16VUGainButton"), 0);
    EXPECT_EQ(needle->GetLinkedParameter(), 5105);
    const sMeterPoint sideChain = third->GetPostCompSCMeterPoint();
    EXPECT_TRUE(MeterWordMoves(sideChain, 0x400000, [&] {
        return SourceLevel(sideChain) > -20 * 256 && needle->GetLevel() == SourceLevel(sideChain) + 4608 &&
               models->Get16VUThresholdMeter()->GetLevel() == SourceLevel(sideChain);
    })) << needle->GetLevel() << " against the engine's " << SourceLevel(sideChain);
    EXPECT_TRUE(RunUntil([&] { return dynamic_cast<cLEDWidget*>(models->Widget("m16VUAboveLED"))->GetState(); }));
    EXPECT_FALSE(dynamic_cast<cLEDWidget*>(models->Widget("m16VUBelowLED"))->GetState());

    ChooseType(page, cCompressorForm::COMPRESS_16T);
    const GAIN level = SourceLevel(reduction);
    // Reduction LED k (inverted) shows lit while its threshold lies above the level.
    const GAIN thresholds[] = {-10240, -7680, -5120, -3840, -2560, -2048, -1536, -1280, -1024, -768, -512, -256};
    int expected = 0;
    for (GAIN threshold : thresholds)
    {
        expected += threshold > level ? 1 : 0;
    }
    const auto shown = [models] {
        int count = 0;
        for (const cLEDWidget* led : models->GetReductionLEDs())
        {
            count += led->GetState() ? 1 : 0;
        }
        return count;
    };
    // The strip rises by 230 (0.9 dB) per meter update.
    EXPECT_TRUE(RunUntil([&] { return models->GetReductionStrip()->GetLevel() == level && shown() == expected; }, 5000))
        << shown() << " LEDs for " << level << ", " << expected << " expected; the strip at "
        << models->GetReductionStrip()->GetLevel();
}

// The listen (SEL) switches of both pages are linked without asking the selector for a value (it keeps none for
// them and says so); a press still reaches the selector, which asks the monitor for the compressor's listen.
TEST_F(ProcessingDynamicsPagesTest, TheListenSwitchesAskTheSelectorForNoValue)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cLogCapture log;
    ASSERT_NE(OpenGate(), nullptr);
    cCompressorForm* compressor = OpenCompressor();
    ASSERT_NE(compressor, nullptr);
    for (const char* request : {"M_TR4400_COMP_SELECT_SWITCH NYI", "M_TR4400_COMP_SC_SELECT_SWITCH NYI",
                                "M_TR4400_GATE_SELECT_SWITCH NYI", "M_TR4400_GATE_SC_SELECT_SWITCH NYI"})
    {
        EXPECT_EQ(log.Count(request), 0) << request;
    }
    EXPECT_TRUE(FormBindings::Problems().empty()) << "the switches still hear the selector";

    // Another listener of the compressor's listen hears the press the selector took.
    cRecordingListener other("Dynamics Test Listener", 1);
    other.ListenTo(*Router()->FindObject("Channel Selector"), 8242);
    Settle();
    cSwitchWidget* listen = compressor->GetSwitch("mSelSwitch");
    ASSERT_NE(listen, nullptr);
    QTest::mousePress(listen, Qt::LeftButton);
    Settle(3);
    const std::vector<cKivNetMessage> heard = other.WithMethod(8242);
    ASSERT_FALSE(heard.empty()) << "the press reached the selector";
    EXPECT_EQ(heard.back().GetUBYTE(0), 1);
    QTest::mouseRelease(listen, Qt::LeftButton);
    Settle(3);
}
