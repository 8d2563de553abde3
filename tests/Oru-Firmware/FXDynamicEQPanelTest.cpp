// The four-band dynamic EQ front panel against the whole console in this process: a handle dragged on its graph
// turns the band's frequency into the effect and its DSP section; live band gains set on the simulated board move
// the graph's live curves and the band's cut and boost meters; values arriving from the engine reach the graph;
// taps on the page buttons, the graph-mode corner, the in switches and the bypass switch lay out and shade the
// panel.

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/Audio/Effects/FXUnitPEQ.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"
#include "Oru-Core/FXUnits/FXThresholdMeters.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/DynEQGraphFixture.h"
#include "kit/FXPageFixture.h"
#include "kit/LogCapture.h"

#include <QTest>

#include <cmath>

namespace
{
constexpr int kTouchAndTurnSlot = 39;

// A raw value of the offset code at a signed step.
constexpr UWORD StepRaw(int step)
{
    return static_cast<UWORD>(0x8000 + 16 * step);
}

ULONG Sub(int band)
{
    return IFX_SUB_DYNAMIC_EQ_BAND_0 + static_cast<ULONG>(band);
}

class FXDynamicEQPanelTest : public cFXPageFixture
{
protected:
    cDynamicEQ4ControlUnit* ShowPanel()
    {
        cDynamicEQ4ControlUnit* panel = Show<cDynamicEQ4ControlUnit>(IFX_PROG_DYNAMIC_EQ_4, "Vocal DynEQ");
        if (panel)
        {
            // Four bands spread out: 100 Hz, 500 Hz, 2 kHz and 8 kHz.
            const UWORD codes[4] = {21398, 32098, 41314, 50530};
            for (int band = 0; band < 4; ++band)
            {
                SendValue(static_cast<UWORD>(4 + band), codes[band]);
            }
            RunUntilFX([panel] { return panel->GetGraph()->GetBand(3)->mFrequency == 50530; });
            Settle(2);
        }
        return panel;
    }
    const cFXManagerNetObject* Manager()
    {
        const std::string object = "FX Manager 0" + std::to_string(mPanelUnit + 1);
        return dynamic_cast<const cFXManagerNetObject*>(Router()->FindObject(object.c_str()));
    }
    ULONG MailboxWord(int word)
    {
        return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_X, FX_AREA_MAILBOX, static_cast<ULONG>(word));
    }
};
} // namespace

// The handle moves with the finger plus the offset of the press from its centre; the code is the handle's column
// scaled over 20 Hz..20 kHz (codes 10699..56621) of the 515 columns. The effect takes it as a turn of the band's
// frequency control, and the DSP's coefficient mailbox receives the band's all-pass section at that frequency.
TEST_F(FXDynamicEQPanelTest, AHandleDraggedOnTheGraphSetsTheBandFrequencyInTheEffectAndTheDSP)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cDynamicEQ4ControlUnit* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    // Band 3 a bell of Q 256 / 256 (width 5), so its section is the second-order all-pass.
    SendValue(3, StepRaw(5));
    ASSERT_TRUE(RunUntilFX([this] { return Manager()->GetPEQ().GetBand(3).mQ == 256; }));

    cDynEQWidget* graph = panel->GetGraph();
    (void)graph->grab();
    const cDynEQBand* band = graph->GetBand(3);
    const double handleX = band->mHandleX;
    const QPoint press(static_cast<int>(std::lround(band->mHandleX)), static_cast<int>(std::lround(band->mHandleY)));
    const int targetX = press.x() - 60;
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_EQ(graph->GetSelectedBand(), band);
    for (int x = press.x() - 10; x >= targetX; x -= 10)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, press.y()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(graph, &move);
    }
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, QPoint(targetX, press.y()));

    const UWORD expected =
        static_cast<UWORD>((targetX + (handleX - press.x())) * (56621 - 10699) / 515.0 + 10699);
    EXPECT_EQ(band->mFrequency, expected);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DYNAMIC_EQ_FREQUENCY, Sub(3)) == expected; }))
        << EngineValue(IFX_PARAM_DYNAMIC_EQ_FREQUENCY, Sub(3));
    EXPECT_EQ(Manager()->GetPEQ().GetBand(3).mFrequency, expected);
    EXPECT_EQ(Manager()->GetPEQ().GetBand(2).mFrequency, 41314) << "only band 3 moved";

    double c[5];
    ASSERT_TRUE(cFXUnitPEQ::CalculateFXPEQCoeffs(FX_BIQUAD_ALL_PASS, 0.0,
                                                 static_cast<double>(UWORDToFrequency(expected)), 1.0, c));
    for (int word = 1; word <= 5; ++word)
    {
        EXPECT_EQ(MailboxWord(word), static_cast<ULONG>(ValueToDSPWord(c[5 - word])) & 0xFFFFFF) << word;
    }
    EXPECT_EQ(MailboxWord(0), cFXSlotAddresses(mPanelUnit)[FX_AREA_T] + 5u * 3);

    // The frequency control of band 3 follows (its driver is what the drag posted to).
    auto* value = qobject_cast<cKivCCValueInterpreterQObject*>(panel->GetDriver(7)->GetDriverQObject());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), expected);

    // A band the panel does not have is refused.
    cLogCapture log;
    panel->FrequencyDraged(4, 30000);
    EXPECT_TRUE(log.Contains("Unhandled Band Index: 4"));
}

// Band gains of -6 dB on band 0 and +6 dB on band 2 set on the board's meter words of the panel's unit: the graph's
// live curves leave the 0 dB line (a cut below, a boost above) and each band's cut or boost meter rises.
TEST_F(FXDynamicEQPanelTest, LiveBandGainsOnTheBoardMoveTheLiveCurvesAndTheBandMeters)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cDynamicEQ4ControlUnit* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    cDynEQWidget* graph = panel->GetGraph();
    const int cutFloor = panel->GetCutMeter(0)->GetMeterLevel();
    const int boostFloor = panel->GetBoostMeter(2)->GetMeterLevel();

    ASSERT_TRUE(DynEQBandMeters::SetBandGain(*mBoard, 0, -6.0, mPanelUnit));
    ASSERT_TRUE(DynEQBandMeters::SetBandGain(*mBoard, 2, 6.0, mPanelUnit));
    ASSERT_TRUE(DynEQBandMeters::SetBandGain(*mBoard, 1, 0.0, mPanelUnit));
    cDynEQMeterNetObject* meter = graph->GetMeterObject();
    ASSERT_TRUE(RunUntilFX([&] { return meter->GetValue(0) != 0 && meter->GetValue(2) != 0 && meter->GetValue(1) > -64; }, 800))
        << "the graph's meters never passed their start-up cycles";
    const SWORD cut = DynEQBandMeters::EngineBandGain(Router(), 0, mPanelUnit);
    const SWORD boost = DynEQBandMeters::EngineBandGain(Router(), 2, mPanelUnit);
    EXPECT_NEAR(cut, -6 * 256, 16);
    EXPECT_NEAR(boost, 6 * 256, 16);
    EXPECT_EQ(meter->GetValue(0), cut);
    EXPECT_EQ(meter->GetValue(2), boost);

    Settle(2);
    (void)graph->grab();
    const double zero = graph->GetZeroLineY();
    const int x0 = static_cast<int>(graph->FrequencyCodeToX(21398));
    const int x2 = static_cast<int>(graph->FrequencyCodeToX(41314));
    EXPECT_GT(graph->GetBand(0)->mDynamicCurve[x0], zero + 5.0) << "a cut lies below the 0 dB line";
    EXPECT_LT(graph->GetBand(2)->mDynamicCurve[x2], zero - 10.0) << "a boost above it";
    EXPECT_NEAR(graph->GetBand(1)->mDynamicCurve[x2], zero, 0.5) << "a band at 0 dB stays on the line";

    // The meters see the gain as the repeater sends it: 0 dB of gain at -18 dB.
    ASSERT_TRUE(RunUntilFX([&] { return panel->GetCutMeter(0)->GetMeterLevel() != cutFloor; }, 100));
    ASSERT_TRUE(RunUntilFX([&] { return panel->GetBoostMeter(2)->GetMeterLevel() != boostFloor; }, 100));
    EXPECT_NEAR(panel->GetCutMeter(0)->GetMeterLevel(), cut - 4608, 16);
    EXPECT_NEAR(panel->GetBoostMeter(2)->GetMeterLevel(), boost - 4608, 16);
    EXPECT_LT(panel->GetBoostMeter(0)->GetMeterLevel(), -4608) << "a cut leaves the boost meter below its floor";
}

// Values from the engine reach the graph through the band slots: the width picks the shape and the Q, the
// threshold step minus 18 is the graph's threshold in dBFS, the cut/boost position its slope 1/R - 1 (negated for
// a boost).
TEST_F(FXDynamicEQPanelTest, ValuesFromTheEngineReachTheGraph)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cDynamicEQ4ControlUnit* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    cDynEQWidget* graph = panel->GetGraph();

    const struct
    {
        int mBand;
        int mWidthStep;
        cDynEQBand::eDynEQBandType mType;
        int mQuality;
        const char* mText;
    } widths[] = {
        {0, 0, cDynEQBand::eDynEQBandLowShelf, 148, "Shelf"}, {1, 0, cDynEQBand::eDynEQBandBell, 148, "2.25 oct"},
        {2, 11, cDynEQBand::eDynEQBandBell, 358, "1 oct"},    {3, 0, cDynEQBand::eDynEQBandHighShelf, 148, "Shelf"},
        {3, 32, cDynEQBand::eDynEQBandBell, 3077, "1/9 oct"},
    };
    for (const auto& w : widths)
    {
        SendValue(static_cast<UWORD>(w.mBand), StepRaw(w.mWidthStep));
        EXPECT_TRUE(RunUntilFX([&] { return graph->GetBand(w.mBand)->mQuality == w.mQuality; }, 50))
            << w.mBand << " " << w.mWidthStep;
        EXPECT_EQ(graph->GetBand(w.mBand)->mType, w.mType) << w.mBand << " " << w.mWidthStep;
        EXPECT_EQ(panel->GetWidthValue(w.mBand)->GetText().trimmed().toStdString(), w.mText);
    }

    // Threshold raw minimum (step -50) and maximum (step 18).
    for (const auto& t : {std::pair<int, double>{-50, -68.0}, {18, 0.0}, {-2, -20.0}})
    {
        SendValue(12 + 1, StepRaw(t.first));
        EXPECT_TRUE(RunUntilFX([&] { return graph->GetBand(1)->mThreshold == t.second; }, 50)) << t.first;
        // The meter's marker lies on its own scale, 18 dB below the factory's.
        EXPECT_EQ(panel->GetThresholdMeter(1)->GetThreshold(), static_cast<GAIN>(256 * t.first - 4608));
    }

    // The slope of a ratio R: 1/R - 1 for a cut (positions 0..23), 0 at 24, the negative of the mirror above.
    for (const auto& s : {std::pair<int, double>{24, 0.0}, {11, 1 / 2.0 - 1}, {37, 1 - 1 / 2.0}, {0, 1 / 25.0 - 1},
                          {48, 1 - 1 / 25.0}})
    {
        SendValue(8 + 2, StepRaw(s.first));
        EXPECT_TRUE(RunUntilFX([&] { return std::abs(graph->GetBand(2)->mRatio - s.second) < 1e-12; }, 50))
            << s.first << ": " << graph->GetBand(2)->mRatio << " " << EngineValue(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2));
    }
    // Steps outside the knob's positions (the engine keeps to them) take position 0.
    EXPECT_DOUBLE_EQ(cDynamicEQ4ControlUnit::SlopeOf(StepRaw(-1)), 1 / 25.0 - 1);
    EXPECT_DOUBLE_EQ(cDynamicEQ4ControlUnit::SlopeOf(StepRaw(64)), 1 / 25.0 - 1);

    // Above/below: state 0 is above.
    SendValue(16 + 3, StepRaw(1));
    EXPECT_TRUE(RunUntilFX([&] { return !graph->GetBand(3)->mAbove; }, 50));
    SendValue(16 + 3, StepRaw(0));
    EXPECT_TRUE(RunUntilFX([&] { return graph->GetBand(3)->mAbove; }, 50));
}

// Taps on the page buttons swap the band controls and move the threshold meters; a tap on the top-left corner
// enlarges the graph, releasing a knob from the encoder for good; the in and bypass switches shade the bands.
TEST_F(FXDynamicEQPanelTest, PagesGraphModeAndShadesFollowTheTaps)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cDynamicEQ4ControlUnit* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    cDynEQWidget* graph = panel->GetGraph();

    EXPECT_EQ(panel->GetPage(), 0);
    EXPECT_TRUE(panel->GetKnob(1)->isVisible());
    EXPECT_TRUE(panel->GetCutMeterFrame(1)->isVisible());
    EXPECT_FALSE(panel->GetFrequencyValue(1)->isVisible());
    EXPECT_EQ(panel->GetThresholdMeter(1)->pos(), QPoint(192 + 131, 190));

    Click(panel->GetPageButton(1));
    Run(2);
    EXPECT_EQ(panel->GetPage(), 1);
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_FALSE(panel->GetKnob(band)->isVisible());
        EXPECT_FALSE(panel->GetMarks(band)->isVisible());
        EXPECT_FALSE(panel->GetThresholdValue(band)->isVisible());
        EXPECT_FALSE(panel->GetBoostMeterFrame(band)->isVisible());
        EXPECT_TRUE(panel->GetFrequencyValue(band)->isVisible());
        EXPECT_TRUE(panel->GetWidthValue(band)->isVisible());
        EXPECT_TRUE(panel->GetThresholdMeter(band)->isVisible());
        EXPECT_EQ(panel->GetThresholdMeter(band)->pos(), QPoint(230 + 131 * band, 174));
    }
    // A frequency value on the encoder is released when its page goes.
    Click(panel->GetFrequencyValue(2));
    Settle(4);
    ASSERT_TRUE(panel->GetFrequencyValue(2)->IsConnected());
    Click(panel->GetPageButton(0));
    Run(2);
    Settle(4);
    EXPECT_FALSE(panel->GetFrequencyValue(2)->IsConnected());
    EXPECT_TRUE(panel->GetKnob(2)->isVisible());

    // A knob on the encoder, then graph mode.
    Click(panel->GetKnob(2));
    Settle(4);
    ASSERT_TRUE(panel->GetKnob(2)->IsConnected());
    const UWORD before = EngineValue(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2));
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return EngineValue(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2)); }));
    EXPECT_NE(EngineValue(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2)), before);
    Click(panel->GetGraphModeArea());
    Settle(4);
    EXPECT_TRUE(panel->IsGraphMode());
    EXPECT_EQ(graph->geometry(), QRect(137, 5, 515, 262));
    EXPECT_TRUE(panel->GetLargeGraphBackground()->isVisible());
    EXPECT_FALSE(panel->GetKnob(2)->IsConnected());
    Click(panel->GetGraphModeArea());
    Settle(4);
    EXPECT_FALSE(panel->IsGraphMode());
    EXPECT_EQ(graph->geometry(), QRect(137, 5, 515, 140));
    EXPECT_FALSE(panel->GetLargeGraphBackground()->isVisible());
    EXPECT_FALSE(panel->GetKnob(2)->IsConnected()) << "leaving graph mode gives the encoder back to none";
    const UWORD turned = EngineValue(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2));
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 10);
    Run(10);
    EXPECT_EQ(EngineValue(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, Sub(2)), turned);

    // Every band out at the start: all shaded and grey. Each in switch tapped in.
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_TRUE(panel->GetShade(band)->isVisible()) << band;
        EXPECT_TRUE(graph->IsBandGrey(graph->GetBand(band))) << band;
        Click(dynamic_cast<QWidget*>(panel->GetControl(static_cast<UWORD>(24 + band))));
    }
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DYNAMIC_EQ_BAND_IN, Sub(3)) == StepRaw(1); }));
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_FALSE(panel->GetShade(band)->isVisible()) << band;
        EXPECT_FALSE(graph->IsBandGrey(graph->GetBand(band))) << band;
    }
    // Band 2 out: only it shaded.
    Click(dynamic_cast<QWidget*>(panel->GetControl(24 + 2)));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DYNAMIC_EQ_BAND_IN, Sub(2)) == StepRaw(0); }));
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(panel->GetShade(band)->isVisible(), band == 2) << band;
        EXPECT_EQ(graph->IsBandGrey(graph->GetBand(band)), band == 2) << band;
    }
    // Bypass: every band shaded and grey; off again: band 2 alone.
    Click(dynamic_cast<QWidget*>(panel->GetControl(32)));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DYNAMIC_EQ_BYPASS) == StepRaw(1); }));
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_TRUE(panel->GetShade(band)->isVisible()) << band;
        EXPECT_TRUE(graph->IsBandGrey(graph->GetBand(band))) << band;
    }
    Click(dynamic_cast<QWidget*>(panel->GetControl(32)));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DYNAMIC_EQ_BYPASS) == StepRaw(0); }));
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(panel->GetShade(band)->isVisible(), band == 2) << band;
    }
}
